// Tokenizer throughput on real British English text and on inputs built to make a naive
// splitter quadratic, each at 10 KB, 100 KB and 1 MB so that the growth with size shows.
//
//   bench_tokenizer [CORPUS]   CORPUS: a UTF-8 text (default build/corpus/en_GB.txt)
//   bench_tokenizer --segments FILE [--special QVSW] [--dump]   see segments_bench.h
//
// Prints one line per input: size, time per run, MB/s (of UTF-16 text), words/s and the
// time per character relative to the 10 KB run of the same input.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "bench/tokenizer/segments_bench.h"
#include "common/utf.h"
#include "lang/word_list.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
  double seconds;  // per run
  std::size_t words;
};

Figures Measure(const std::u16string& text) {
  const qv::TOsLWordList::TOptions options{qv::TOsLWordList::opCleanAllRTFEscapedChars,
                                           qv::TOsLWordList::opNonBreakableApostrophes};
  std::size_t runs = 0;
  std::size_t words = 0;
  const auto start = Clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  do {
    qv::TOsLWordList list(text, options, nullptr);
    words = list.Words().size();
    ++runs;
  } while (elapsed() < 0.5 || runs < 3);
  return {elapsed() / static_cast<double>(runs), words};
}

std::u16string Repeat(const std::u16string& unit, std::size_t size) {
  std::u16string text;
  text.reserve(size + unit.size());
  while (text.size() < size)
    text += unit;
  text.resize(size);
  return text;
}

void Report(const char* name, const std::function<std::u16string(std::size_t)>& make) {
  double base = 0;
  for (std::size_t kb : {10, 100, 1000}) {
    const std::u16string text = make(kb * 1000 / 2);  // kb of UTF-16
    const Figures f = Measure(text);
    const double bytes = static_cast<double>(text.size() * 2);
    const double perChar = f.seconds / static_cast<double>(text.size());
    if (kb == 10)
      base = perChar;
    std::printf("%-24s %5zu KB %10.3f ms %9.2f MB/s %12.0f words/s  x%.2f\n", name, kb,
                f.seconds * 1e3, bytes / f.seconds / 1e6, static_cast<double>(f.words) / f.seconds,
                perChar / base);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--segments")
    return qv::bench::RunSegmentsBench(argc, argv);
  const std::string corpusPath = argc > 1 ? argv[1] : "build/corpus/en_GB.txt";
  std::ifstream in(corpusPath, std::ios::binary);
  std::u16string corpus;
  if (in) {
    corpus = qv::Utf8ToUtf16(
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  }
  if (corpus.empty()) {
    std::fprintf(stderr, "bench_tokenizer: no corpus at %s (run bench/corpus/build_corpus)\n",
                 corpusPath.c_str());
  } else {
    std::printf("corpus: %s, %zu UTF-16 code units\n", corpusPath.c_str(), corpus.size());
    Report("en_GB text", [&](std::size_t n) { return Repeat(corpus, n); });
  }
  Report("!!! (one word)", [](std::size_t n) { return std::u16string(n, u'!'); });
  Report("a-a-a- (one word)", [](std::size_t n) { return Repeat(u"a-", n); });
  Report("a. b. c.", [](std::size_t n) { return Repeat(u"a. ", n); });
  Report("x'y'z' (one word)", [](std::size_t n) { return Repeat(u"x'", n); });
  Report("!@!. (one word)", [](std::size_t n) { return Repeat(u"!@!.", n); });
  Report("1,000. (one word)", [](std::size_t n) { return Repeat(u"1,000.", n); });
  Report("a/b/ (one word)", [](std::size_t n) { return u"http://h/" + Repeat(u"a/", n); });
  Report("((((x)))) nested", [](std::size_t n) {
    return std::u16string(n / 2, u'(') + u"x" + std::u16string(n / 2, u')');
  });
  return 0;
}
