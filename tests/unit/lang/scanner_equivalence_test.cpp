// The indexed reading must answer exactly as the plain one, and a recogniser's Lo must be
// a true bound: the tokenizer reuses answers on the strength of it.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "common/utf.h"
#include "lang/detail/recognisers_impl.h"
#include "lang/detail/text_index.h"
#include "lang/detail/word_flags_impl.h"

namespace qv::lang::detail {
namespace {

// Characters that steer the recognisers, with runs of them likely.
std::u16string RandomText(std::mt19937& rng, std::size_t length) {
  // A character repeated here is drawn more often: '0' stands four times, '.' twice. The lone
  // surrogate at the end puts malformed UTF-16 into the texts, so the recognisers must agree on
  // that too.
  static const std::u16string alphabet =
      u"0000111999aAeExXfFzZ.,.,:;/@%?#&*!-+=<>()[]{}'\"_\u00B7~$ \u00A0\u2019\u00E9\u2212\xD800";
  std::u16string text;
  // Both bounds of the distribution are inclusive, hence the size less one.
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> repeat(1, 4);
  while (text.size() < length) {
    const char16_t c = alphabet[pick(rng)];
    // The length is tested here as well, so the last run is cut short and the text has exactly the
    // length asked for.
    for (int r = repeat(rng); r > 0 && text.size() < length; --r)
      text.push_back(c);
  }
  return text;
}

void ExpectSame(const Recognition& a, const Recognition& b, const std::u16string& where) {
  EXPECT_EQ(a.end, b.end) << Utf16ToUtf8(where);
  // Class and kind are compared only for equal, non-zero ends; after differing ends they would
  // only repeat the failure.
  if (a.end == b.end && a.end > 0) {
    EXPECT_EQ(a.cls, b.cls) << Utf16ToUtf8(where);
    EXPECT_EQ(a.kind, b.kind) << Utf16ToUtf8(where);
  }
}

// Takes the recogniser as a generic lambda, so that one body is compiled for both scanner types.
// Both scanners are made anew for each call, so that the Lo() compared at the end comes from this
// one recognition and no earlier one.
template <class F>
void Compare(const std::u16string& text, const TextIndex& index, std::size_t b, std::size_t e,
             F recogniser) {
  PlainScanner plain(text);
  IndexedScanner indexed(index);
  const Recognition p = recogniser(plain, b, e);
  const Recognition i = recogniser(indexed, b, e);
  const std::u16string range = text.substr(b, e - b);
  ExpectSame(p, i, range);
  EXPECT_EQ(plain.Lo(), indexed.Lo()) << Utf16ToUtf8(range);
}

TEST(IndexedScanner, AnswersLikeThePlainOneForEveryRecogniser) {
  // A fixed seed repeats the same texts on each run with the same library, so a failure can be
  // reproduced.
  std::mt19937 rng(20240611);
  for (int round = 0; round < 300; ++round) {
    const std::u16string text = RandomText(rng, 200);
    const TextIndex index(text);
    std::uniform_int_distribution<std::size_t> pos(0, text.size());
    for (int k = 0; k < 40; ++k) {
      std::size_t b = pos(rng);
      std::size_t e = pos(rng);
      if (b > e)
        std::swap(b, e);
      // The positions may coincide, since both are drawn from 0 to the text's size. An empty range
      // never reaches RecogniseCore; the recognisers below are skipped for it altogether.
      Compare(text, index, b, e, [](auto& s, std::size_t x, std::size_t y) {
        return x < y ? RecogniseCore(s, x, y) : Recognition{x};
      });
      if (b == e)
        continue;
      Compare(text, index, b, e,
              [](auto& s, std::size_t x, std::size_t y) { return RecogniseIPv4Impl(s, x, y); });
      Compare(text, index, b, e, [](auto& s, std::size_t x, std::size_t y) {
        return RecogniseGroupedNumberImpl(s, x, y, u'.', u',');
      });
      Compare(text, index, b, e, [](auto& s, std::size_t x, std::size_t y) {
        return RecogniseGroupedNumberImpl(s, x, y, u',', u'.');
      });
      Compare(text, index, b, e,
              [](auto& s, std::size_t x, std::size_t y) { return RecogniseVersionImpl(s, x, y); });
      Compare(text, index, b, e, [](auto& s, std::size_t x, std::size_t y) {
        return RecogniseURIImpl(s, x, y, true);
      });
      Compare(text, index, b, e, [](auto& s, std::size_t x, std::size_t y) {
        return RecogniseURIImpl(s, x, y, false);
      });
      for (bool apostrophes : {false, true}) {
        EXPECT_EQ(PlainWordFlags(text, b, e, apostrophes),
                  IndexedWordFlags(index, b, e, apostrophes))
            << Utf16ToUtf8(text.substr(b, e - b));
      }
    }
  }
}

TEST(PlainScanner, ItsLoBoundsWhatTheAnswerDependsOn) {
  std::mt19937 rng(7);
  for (int round = 0; round < 2000; ++round) {
    const std::u16string text = RandomText(rng, 40);
    // The start stays below the size, so the range up to the end of the text is never empty.
    std::uniform_int_distribution<std::size_t> pos(0, text.size() - 1);
    const std::size_t b = pos(rng);
    const std::size_t e = text.size();
    PlainScanner s(text);
    const Recognition r = RecogniseCore(s, b, e);
    // Any end above Lo must leave the answer as it was. With Lo at 12 and a text of 40, the ends
    // 13 to 39 are tried, each on a new scanner; with Lo at 39 there is nothing to try.
    for (std::size_t shorter = s.Lo() + 1; shorter < e; ++shorter) {
      PlainScanner t(text);
      const Recognition again = RecogniseCore(t, b, shorter);
      ExpectSame(r, again, text.substr(b, shorter - b));
    }
  }
}

}  // namespace
}  // namespace qv::lang::detail
