#include "speller/source_match.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace qv {
namespace {

TEST(TargetMatchesSource, IgnoresOuterBlanksAndNonAlphanumericDifferencesOfEqualLength) {
  const struct {
    std::u16string source, target;
    bool matches;
  } cases[] = {
      {u"Hello world", u"Hello world", true},
      {u"  Hello world\t", u"Hello world", true},
      {u"\"Quoted\"", u"\u201CQuoted\u201D", true},
      {u"End.", u"End!", true},
      {u"a b", u"a-b", true},
      {u"Hello world", u"Hello word", false},  // lengths differ
      {u"Hello world", u"Hello worle", false},
      {u"Page 1", u"Page 2", false},            // digits count
      {u"Page \u0661", u"Page \u0662", false},  // so do other decimal digits
      {u"", u"", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TargetMatchesSource(c.source, c.target), c.matches)
        << std::string(c.target.begin(), c.target.end());
  }
}

TEST(FindWholeWord, FindsTheFirstOccurrenceNoLetterTouches) {
  const struct {
    std::u16string word, text;
    bool found;
    std::int32_t position;
  } cases[] = {
      {u"Paris", u"Paris", true, 1},
      {u"Paris", u"to Paris.", true, 4},
      {u"Paris", u"Parisian Paris", true, 10},
      {u"Paris", u"3Paris4", true, 2},  // digits bound a word
      {u"Paris", u"\u00E9Paris", false, 0},
      {u"aa", u"aaa aa", true, 5},     // the search restarts one character on
      {u"Paris", u"paris", false, 0},  // case-sensitive
      {u"Paris", std::u16string(u"x\0 Paris", 8), false, 0},  // the text ends at NUL
      {u"", u"anything", false, 0},
  };
  for (const auto& c : cases) {
    const TWholeWordMatch match = FindWholeWord(c.word, c.text);
    EXPECT_EQ(match.Found, c.found) << std::string(c.word.begin(), c.word.end());
    EXPECT_EQ(match.Position, c.position) << std::string(c.word.begin(), c.word.end());
  }
}

// The indexed finder answers exactly as the plain search, on long texts built from a few
// letters, digits and separators so that words recur and touch each other.
TEST(WholeWordFinder, AgreesWithThePlainSearchOnLongTexts) {
  std::mt19937 random(7);
  const std::u16string alphabet = u"abAB1 .\u00E9\u00B7";
  auto pick = [&](std::size_t n) {
    std::u16string s;
    for (std::size_t i = 0; i < n; ++i)
      s.push_back(alphabet[random() % alphabet.size()]);
    return s;
  };
  for (int round = 0; round < 20; ++round) {
    const std::u16string text = pick(2000);
    TWholeWordFinder finder(text);
    for (int probe = 0; probe < 300; ++probe) {
      const std::u16string word = pick(1 + random() % 4);
      const TWholeWordMatch expected = FindWholeWord(word, text);
      const TWholeWordMatch actual = finder.Find(word);
      ASSERT_EQ(actual.Found, expected.Found);
      ASSERT_EQ(actual.Position, expected.Position);
    }
  }
}

// One index serves text after text (the speller keeps it): each text's runs and answers are
// its own, so a word found in one text is looked for afresh in the next, where it may stand
// elsewhere or not at all, and a word asked twice gets the same answer.
TEST(WholeWordFinder, AReusedIndexAnswersEachTextAfresh) {
  std::mt19937 random(11);
  const std::u16string alphabet = u"abAB1 .\u00E9";
  auto pick = [&](std::size_t n) {
    std::u16string s;
    for (std::size_t i = 0; i < n; ++i)
      s.push_back(alphabet[random() % alphabet.size()]);
    return s;
  };
  std::vector<std::u16string> words;
  for (int i = 0; i < 200; ++i)
    words.push_back(pick(1 + random() % 3));
  TWholeWordIndex index;
  for (int round = 0; round < 30; ++round) {
    // Long texts and short ones (below the index's threshold) in turn.
    const std::u16string text = pick(round % 3 == 2 ? 100 : 600 + random() % 1500);
    TWholeWordFinder finder(text, index);
    for (int pass = 0; pass < 2; ++pass) {
      for (const std::u16string& word : words) {
        const TWholeWordMatch expected = FindWholeWord(word, text);
        const TWholeWordMatch actual = finder.Find(word);
        ASSERT_EQ(actual.Found, expected.Found) << round;
        ASSERT_EQ(actual.Position, expected.Position) << round;
      }
    }
    index.ReleaseIfLarge();
  }
}

}  // namespace
}  // namespace qv
