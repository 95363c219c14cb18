/*
 * Stores the pieces a word was split into and asks for them again at other positions. The tests
 * check that positions are shifted to the new place, that near misses find nothing, and that the
 * bounds on word length and word count hold. The bulk tests store each word's index in the flags
 * of its piece, so a hit that returns another word's pieces shows up.
 */
#include "lang/detail/split_memo.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace qv::lang::detail {
namespace {

using Described = std::tuple<std::size_t, std::size_t, int, int>;

// Turns pieces into tuples, which compare and print without any operators on Piece itself.
std::vector<Described> Describe(const std::vector<Piece>& aPieces) {
  std::vector<Described> out;
  for (const Piece& p : aPieces)
    out.emplace_back(p.pos, p.len, p.cls, p.flags);
  return out;
}

TEST(SplitMemo, GivesBackThePiecesAtTheNewPositionOfTheWord) {
  SplitMemo memo;
  std::vector<Piece> pieces;
  EXPECT_FALSE(memo.Find(u"(word),", 3, pieces));
  // The pieces are handed over with positions in the text where the word began at 10. Asked for at
  // 3, each moves by the same distance: 11 becomes 11 - 10 + 3 = 4, while lengths, classes and
  // flags stay.
  memo.Remember(
      u"(word),", 10,
      {{10, 1, TOsLWord::wcWord, 1}, {11, 4, TOsLWord::wcWord, 2}, {15, 2, TOsLWord::wcSymbol, 3}});
  ASSERT_TRUE(memo.Find(u"(word),", 3, pieces));
  EXPECT_EQ(Describe(pieces), (std::vector<Described>{{3, 1, TOsLWord::wcWord, 1},
                                                      {4, 4, TOsLWord::wcWord, 2},
                                                      {8, 2, TOsLWord::wcSymbol, 3}}));
  // Emptied so that the check below can show that failed look-ups add no pieces.
  pieces.clear();
  EXPECT_FALSE(memo.Find(u"(word);", 0, pieces));
  EXPECT_FALSE(memo.Find(u"(word)", 0, pieces));
  EXPECT_TRUE(pieces.empty());
  memo.Clear();
  EXPECT_FALSE(memo.Find(u"(word),", 3, pieces));
}

TEST(SplitMemo, LongWordsAreNotKeptAndAFullMemoStartsAfresh) {
  SplitMemo memo;
  std::vector<Piece> pieces;
  // One character beyond the limit, the shortest word that must be turned away.
  const std::u16string longWord(SplitMemo::kMaxWordLength + 1, u'x');
  memo.Remember(longWord, 0, {{0, longWord.size(), TOsLWord::wcWord, 0}});
  EXPECT_FALSE(memo.Find(longWord, 0, pieces));

  // Past its bound the memo forgets, but never answers wrongly.
  const auto word = [](std::size_t i) {
    // The last two characters encode i in base 26, so no two indices share a word: 27 gives 'b'
    // and U+0101, 1 gives 'b' and U+0100.
    return u"w" + std::u16string(1, char16_t(u'a' + i % 26)) +
           std::u16string(1, char16_t(0x100 + i / 26));
  };
  const std::size_t count = SplitMemo::kMaxWords + 10;
  for (std::size_t i = 0; i < count; ++i)
    memo.Remember(word(i), 0, {{0, 1, TOsLWord::wcWord, static_cast<std::uint16_t>(i)}});
  std::size_t known = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // Cleared before each look-up, so that the size check counts this word's pieces alone.
    pieces.clear();
    if (!memo.Find(word(i), 0, pieces))
      continue;
    ++known;
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].flags, static_cast<std::uint16_t>(i));
  }
  // Some words must survive and some must be gone; how many is left open.
  EXPECT_GT(known, 0u);
  EXPECT_LT(known, count);
  pieces.clear();
  EXPECT_TRUE(memo.Find(word(count - 1), 0, pieces)) << "the latest word is kept";
}

TEST(SplitMemo, KeepsEveryWordAsItsTableGrows) {
  SplitMemo memo;
  const auto word = [](std::size_t i) {
    const std::string digits = std::to_string(i);
    return u"(" + std::u16string(digits.begin(), digits.end()) + u")";
  };
  // One word short of the limit, so every word must still be there at the end. The word numbered
  // kWords was never stored and serves as the miss.
  constexpr std::size_t kWords = SplitMemo::kMaxWords - 1;  // many growths, no fresh start
  for (std::size_t i = 0; i < kWords; ++i)
    memo.Remember(word(i), 0, {{1, 1, TOsLWord::wcWord, static_cast<std::uint16_t>(i)}});
  std::vector<Piece> pieces;
  for (std::size_t i = 0; i < kWords; ++i) {
    pieces.clear();
    ASSERT_TRUE(memo.Find(word(i), 0, pieces)) << i;
    ASSERT_EQ(pieces.size(), 1u);
    // The index is cut to 16 bits on both sides, so the comparison would hold even for indices
    // above 65535.
    ASSERT_EQ(pieces[0].flags, static_cast<std::uint16_t>(i));
  }
  EXPECT_FALSE(memo.Find(word(kWords), 0, pieces));
}

}  // namespace
}  // namespace qv::lang::detail
