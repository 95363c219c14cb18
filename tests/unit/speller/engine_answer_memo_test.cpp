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

TEST(EngineAnswerMemo, StaysWithinItsLimitsAndNeverGivesAWrongAnswer) {
  TEngineAnswerMemo memo({/*MaxEntries=*/4, /*MaxTextBytes=*/20, /*MaxWordBytes=*/8});
  for (int i = 0; i < 100; ++i) {
    const std::string word = "w" + std::to_string(i);
    memo.Remember(word, i % 2 == 0);
    EXPECT_LE(memo.Count(), 4u);
  }
  for (int i = 0; i < 100; ++i) {
    const auto answer = memo.Find("w" + std::to_string(i));
    if (answer) {
      EXPECT_EQ(*answer, i % 2 == 0) << i;
    }
  }
  EXPECT_EQ(memo.Find("w99"), false) << "the latest answer is kept";

  memo.Clear();
  for (const char* word : {"abcdefg", "bcdefgh", "cdefghi"})
    memo.Remember(word, true);
  EXPECT_LE(memo.Count(), 2u) << "20 bytes hold two words of seven";
  memo.Remember("far too long", true);
  EXPECT_EQ(memo.Find("far too long"), std::nullopt);
}

}  // namespace
}  // namespace qv
