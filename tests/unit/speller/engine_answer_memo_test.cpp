#include "speller/engine_answer_memo.h"

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

TEST(EngineAnswerMemo, GivesBackEachAnswerForTheExactText) {
  TEngineAnswerMemo memo;
  memo.Remember("colour", true);
  memo.Remember("Colour", false);
  EXPECT_EQ(memo.Find("colour"), true);
  EXPECT_EQ(memo.Find("Colour"), false);
  EXPECT_EQ(memo.Find("colou"), std::nullopt);
  memo.Clear();
  EXPECT_EQ(memo.Find("colour"), std::nullopt);
}

std::string NumberedWord(int aNumber) {
  std::string word = std::to_string(aNumber);
  word.push_back('w');
  return word;
}

TEST(EngineAnswerMemo, StaysWithinItsLimitsAndNeverGivesAWrongAnswer) {
  TEngineAnswerMemo memo({/*MaxEntries=*/4, /*MaxTextBytes=*/20, /*MaxWordBytes=*/8});
  for (int i = 0; i < 100; ++i) {
    memo.Remember(NumberedWord(i), i % 2 == 0);
    EXPECT_LE(memo.Count(), 4u);
  }
  for (int i = 0; i < 100; ++i) {
    const auto answer = memo.Find(NumberedWord(i));
    if (answer) {
      EXPECT_EQ(*answer, i % 2 == 0) << i;
    }
  }
  EXPECT_EQ(memo.Find("99w"), false) << "the latest answer is kept";

  memo.Clear();
  for (const char* word : {"abcdefg", "bcdefgh", "cdefghi"})
    memo.Remember(word, true);
  EXPECT_LE(memo.Count(), 2u) << "20 bytes hold two words of seven";
  memo.Remember("far too long", true);
  EXPECT_EQ(memo.Find("far too long"), std::nullopt);
}

TEST(EngineAnswerMemo, KeepsEveryAnswerAsTheTableGrowsAndAfterAClear) {
  TEngineAnswerMemo memo;
  constexpr int kWords = 20000;  // many times the first table size
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < kWords; ++i)
      memo.Remember(NumberedWord(i), i % 3 == 0);
    memo.Remember(NumberedWord(6), false);  // a word already known keeps its first answer
    EXPECT_EQ(memo.Count(), static_cast<std::size_t>(kWords));
    for (int i = 0; i < kWords; ++i)
      ASSERT_EQ(memo.Find(NumberedWord(i)), i % 3 == 0) << i;
    EXPECT_EQ(memo.Find(NumberedWord(kWords)), std::nullopt);
    EXPECT_EQ(memo.Find(""), std::nullopt);
    memo.Clear();
    EXPECT_EQ(memo.Find(NumberedWord(1)), std::nullopt);
  }
}

// Short words are kept in their slots and longer ones in the text buffer: words on either
// side of that length, and words that differ only in their last byte, keep their own answers
// through growth and a clear.
TEST(EngineAnswerMemo, WordsOfEveryLengthKeepTheirOwnAnswers) {
  TEngineAnswerMemo memo;
  const auto word = [](std::size_t aLength, char aLast) {
    return std::string(aLength, 'w') + aLast;
  };
  for (int round = 0; round < 2; ++round) {
    for (std::size_t n = 0; n < 40; ++n) {
      memo.Remember(word(n, 'a'), true);
      memo.Remember(word(n, 'b'), false);
    }
    for (std::size_t n = 0; n < 40; ++n) {
      ASSERT_EQ(memo.Find(word(n, 'a')), true) << n;
      ASSERT_EQ(memo.Find(word(n, 'b')), false) << n;
      ASSERT_EQ(memo.Find(word(n, 'c')), std::nullopt) << n;
    }
    EXPECT_EQ(memo.Count(), 80u);
    memo.Clear();
  }
}

}  // namespace
}  // namespace qv
