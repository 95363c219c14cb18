/*
 * Splits the targets of a segment file into words under eight option sets and prints, for each
 * set, the word count, the time and a checksum of the resulting words. The targets are read into
 * memory first, so file reading stays out of the timings. Equal checksums from two runs on the
 * same input indicate that the word lists agree field by field, while the times can be compared
 * separately.
 */
#include "bench/tokenizer/segments_bench.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/utf.h"
#include "lang/special_word_list.h"
#include "lang/word_list.h"
#include "tools/common/segment_file.h"

namespace qv::bench {

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// FNV-1a over every field of every word, in order.
struct Checksum {
  std::uint64_t value = 1469598103934665603ull;
  // Takes the low byte first by shifting, so the sum doesn't depend on the machine's byte order;
  // the multiplication wraps modulo 2^64.
  void Add(std::uint32_t x) {
    for (int i = 0; i < 4; ++i) {
      value = (value ^ (x & 0xFF)) * 1099511628211ull;
      x >>= 8;
    }
  }
};

}  // namespace

int RunSegmentsBench(int argc, char** argv) {
  const char* segmentsPath = nullptr;
  const char* specialPath = nullptr;
  bool dump = false;
  for (int i = 1; i < argc; ++i) {
    // A flag given last, without its value, matches no branch and is ignored, as is an unknown
    // argument.
    if (std::strcmp(argv[i], "--segments") == 0 && i + 1 < argc)
      segmentsPath = argv[++i];
    else if (std::strcmp(argv[i], "--special") == 0 && i + 1 < argc)
      specialPath = argv[++i];
    else if (std::strcmp(argv[i], "--dump") == 0)
      dump = true;
  }
  if (segmentsPath == nullptr) {
    std::fprintf(stderr, "bench_tokenizer: --segments FILE [--special QVSW] [--dump]\n");
    return 2;
  }
  std::vector<std::u16string> targets;
  {
    tools::SegmentFileReader reader{std::filesystem::path(segmentsPath)};
    if (!reader.IsOpen()) {
      std::fprintf(stderr, "bench_tokenizer: cannot open %s\n", segmentsPath);
      return 2;
    }
    tools::SegmentLine line;
    while (reader.Next(line))
      targets.push_back(line.target);
  }
  // Stays null without --special, and FromSegment is then passed a null list.
  std::unique_ptr<TOsLSpecialWordList> special;
  if (specialPath != nullptr) {
    const auto start = Clock::now();
    special = std::make_unique<TOsLSpecialWordList>(std::filesystem::path(specialPath));
    std::printf("special words: %zu entries loaded in %.2f ms\n", special->Count(),
                SecondsSince(start) * 1e3);
  }
  std::printf("%zu segments\n", targets.size());
  Checksum all;
  // Runs through each combination of the low three option bits; 5, for example, sets bits 0 and 2.
  for (int options = 0; options < 8; ++options) {
    const auto optionSet = TOsLWordList::TOptions::FromByte(static_cast<std::uint8_t>(options));
    // One kept list, as the speller keeps it.
    TOsLWordList list(std::u16string_view(), optionSet, nullptr);
    Checksum sum;
    std::size_t words = 0;
    // The timed span includes the hashing and, with --dump, the printing, so compare times only
    // between runs without --dump.
    const auto start = Clock::now();
    for (const std::u16string& target : targets) {
      list.FromSegment(target, optionSet, special.get());
      words += list.Words().size();
      for (const TOsLWord& w : list.Words()) {
        sum.Add(static_cast<std::uint32_t>(w.FPos));
        sum.Add(static_cast<std::uint32_t>(w.FLen));
        // Packs two fields into one value: class 3 with flags 0x10 gives 0x1003.
        sum.Add(static_cast<std::uint32_t>(w.FClass) | (std::uint32_t{w.FFlags} << 8));
        sum.Add(w.FExtraFlags);
        if (dump) {
          std::printf("%d %d %d %d 0x%04X 0x%04X\n", options, w.FPos, w.FLen, int{w.FClass},
                      w.FFlags, w.FExtraFlags);
        }
      }
      // Marks the end of a segment, so the same words divided differently among segments change
      // the sum, and a segment without words still counts.
      sum.Add(0xFFFFFFFFu);
    }
    const double seconds = SecondsSince(start);
    std::printf("options %d: %zu words, %.1f ms, checksum %016llx\n", options, words, seconds * 1e3,
                static_cast<unsigned long long>(sum.value));
    // Add takes 32 bits, so the 64-bit sum goes in as two halves, low half first.
    all.Add(static_cast<std::uint32_t>(sum.value));
    all.Add(static_cast<std::uint32_t>(sum.value >> 32));
  }
  std::printf("all options: checksum %016llx\n", static_cast<unsigned long long>(all.value));
  return 0;
}

}  // namespace qv::bench
