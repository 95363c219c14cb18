// qvspell check's count of distinct reported words.
#include "tools/qvspell/distinct_words.h"

#include <gtest/gtest.h>

#include <string>

namespace qv::tools {
namespace {

TEST(DistinctWords, CountsEachWordOnceWhateverItsLength) {
  TDistinctWords words;
  const std::u16string huge(70000, u'x');  // past what 16 bits of length hold
  struct Step {
    std::u16string word;
    bool added;
  };
  const Step steps[] = {
      {u"teh", true},        {u"Teh", true}, {u"teh", false},     {u"", true},
      {u"", false},          {huge, true},   {huge + u"y", true}, {huge, false},
      {u"\U0001F600", true}, {u"te", true},  {u"teh", false},
  };
  for (const Step& step : steps)
    EXPECT_EQ(words.Insert(step.word), step.added) << step.word.size();
  // Seven of the eleven steps add a word: teh, Teh, the empty word, the two huge ones, the emoji
  // and te. Case and a single extra letter at the end both make a word distinct.
  EXPECT_EQ(words.Size(), 7u);
}

TEST(DistinctWords, KeepsEveryWordAcrossGrowthAndMerges) {
  TDistinctWords first;
  TDistinctWords later;
  for (int i = 0; i < 50000; ++i) {
    const std::string number = std::to_string(i);
    const std::u16string word(number.begin(), number.end());
    EXPECT_TRUE((i < 30000 ? first : later).Insert(word)) << i;
    // The numbers 20000 to 29999 go into both sets, so each holds 30000 words and the merge must
    // yield 50000, not 60000.
    if (i >= 20000 && i < 30000) {
      EXPECT_TRUE(later.Insert(word)) << i;  // in both
    }
  }
  EXPECT_EQ(first.Size(), 30000u);
  EXPECT_EQ(later.Size(), 30000u);
  first.Merge(later);
  EXPECT_EQ(first.Size(), 50000u);
  EXPECT_EQ(later.Size(), 0u);
  EXPECT_FALSE(first.Insert(u"49999"));
  EXPECT_FALSE(first.Insert(u"0"));
  EXPECT_TRUE(first.Insert(u"50000"));
  // Merging empties the other set but leaves it usable, so a new word can still go in.
  EXPECT_TRUE(later.Insert(u"0"));
}

}  // namespace
}  // namespace qv::tools
