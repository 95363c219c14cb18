/*
 * Checks a memo that hands back the result of an earlier segment check: which lookups may hit,
 * which texts are too long to keep, and how old results make room for new ones. The helpers turn
 * plain word lists into the memo's packed form and back, so the tests compare ordinary vectors.
 * Remember and Find both derive the hash from the target and options, as the memo expects its
 * callers to do. Each test builds its own memo, so no state passes between them.
 */
#include "speller/segment_result_memo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

using Words = std::vector<std::u16string>;
using TResult = TSegmentResultMemo::TResult;

// Reported is taken from the word list, so it agrees with the packed words; Find below relies on
// that when it compares the two.
TResult ResultOf(const Words& aWords, std::int32_t aTotal) {
  TResult result;
  for (const std::u16string& word : aWords)
    TSegmentResultMemo::AppendWord(result.Words, word);
  result.TotalWords = aTotal;
  result.Reported = static_cast<std::int32_t>(aWords.size());
  return result;
}

// Each view is copied into a string of its own, so the list stays valid after the result is gone.
Words WordsOf(const TResult& aResult) {
  Words words;
  TSegmentResultMemo::ForEachWord(aResult.Words,
                                  [&](std::u16string_view aWord) { words.emplace_back(aWord); });
  return words;
}

// The found result's words and total, or nothing.
std::optional<std::pair<Words, std::int32_t>> Find(TSegmentResultMemo& aMemo,
                                                   std::u16string_view aTarget,
                                                   std::uint8_t aOptions,
                                                   std::u16string_view aSource) {
  TResult result;
  // Text put in beforehand shows whether a hit replaces the words: if it only appended, the
  // leftover would turn up in the list.
  result.Words = u"left over";
  if (!aMemo.Find(TSegmentResultMemo::HashOf(aTarget, aOptions), aTarget, aOptions, aSource,
                  result))
    return std::nullopt;
  EXPECT_EQ(result.Reported, static_cast<std::int32_t>(WordsOf(result).size()));
  return std::pair(WordsOf(result), result.TotalWords);
}

// The source is no part of the hash. Results for one target and different sources therefore share
// a hash, and only the stored source tells them apart.
void Remember(TSegmentResultMemo& aMemo, std::u16string_view aTarget, std::uint8_t aOptions,
              std::optional<std::u16string_view> aSource, const Words& aWords,
              std::int32_t aTotal) {
  aMemo.Remember(TSegmentResultMemo::HashOf(aTarget, aOptions), aTarget, aOptions, aSource,
                 ResultOf(aWords, aTotal));
}

TEST(SegmentResultMemo, KeysOnTargetOptionsAndOnlyTheSourceThatWasLookedAt) {
  TSegmentResultMemo memo;
  Remember(memo, u"Teh cat", 3, std::nullopt, {u"Teh"}, 2);
  // Same target, options and hash as the next entry: the second must not replace the first.
  Remember(memo, u"A trip to Qwertyville", 3, u"Besuch in Qwertyville", {}, 4);
  Remember(memo, u"A trip to Qwertyville", 3, u"Besuch in Bern", {u"Qwertyville"}, 4);
  Remember(memo, u"", 0, std::nullopt, {}, 0);
  // An empty word and a lone full stop must survive packing as words of their own.
  Remember(memo, u"words . and  empty", 1, std::nullopt, {u"", u".", u"and"}, 3);

  const struct {
    const char* name;
    std::u16string target;
    std::uint8_t options;
    std::u16string source;
    // No value means a miss is expected; an empty list means a hit that reported nothing.
    std::optional<Words> words;
    std::int32_t total;
  } cases[] = {
      {"a source not looked at is any source", u"Teh cat", 3, u"whatever", Words{u"Teh"}, 2},
      {"other options", u"Teh cat", 1, u"", std::nullopt, 0},
      {"another target", u"Teh cot", 3, u"", std::nullopt, 0},
      {"a target's prefix", u"Teh ca", 3, u"", std::nullopt, 0},
      {"the source looked at", u"A trip to Qwertyville", 3, u"Besuch in Qwertyville", Words{}, 4},
      {"another source looked at", u"A trip to Qwertyville", 3, u"Besuch in Bern",
       Words{u"Qwertyville"}, 4},
      {"a third source", u"A trip to Qwertyville", 3, u"Besuch in Qwertyvill", std::nullopt, 0},
      {"the empty target", u"", 0, u"x", Words{}, 0},
      {"words of any length", u"words . and  empty", 1, u"", Words{u"", u".", u"and"}, 3},
  };
  for (const auto& c : cases) {
    const auto found = Find(memo, c.target, c.options, c.source);
    // Stops on a mismatch, since the body below dereferences the expected words whenever something
    // was found.
    ASSERT_EQ(found.has_value(), c.words.has_value()) << c.name;
    if (found) {
      EXPECT_EQ(found->first, *c.words) << c.name;
      EXPECT_EQ(found->second, c.total) << c.name;
    }
  }
  memo.Clear();
  EXPECT_EQ(memo.Count(), 0u);
  EXPECT_EQ(Find(memo, u"Teh cat", 3, u""), std::nullopt);
}

TEST(SegmentResultMemo, TakesNoTextPastItsLimit) {
  // The generation size is generous, so only the text limit can turn an entry away.
  TSegmentResultMemo memo({/*MaxTextUnits=*/8, /*MaxGenerationBytes=*/1 << 20});
  const std::u16string eight(8, u'a');
  const std::u16string nine(9, u'a');
  // The limit is inclusive: eight units fit, nine do not.
  EXPECT_TRUE(memo.Takes(eight));
  EXPECT_FALSE(memo.Takes(nine));
  Remember(memo, eight, 0, std::nullopt, {}, 1);
  Remember(memo, nine, 0, std::nullopt, {}, 1);
  Remember(memo, u"b", 0, nine, {}, 1);  // a source looked at counts too
  Remember(memo, u"c", 0, eight, {}, 1);
  EXPECT_TRUE(Find(memo, eight, 0, u""));
  EXPECT_FALSE(Find(memo, nine, 0, u""));
  EXPECT_FALSE(Find(memo, u"b", 0, nine));
  EXPECT_TRUE(Find(memo, u"c", 0, eight));
}

TEST(SegmentResultMemo, KeepsTwoGenerationsAndMovesAResultInUseOn) {
  // Room for some hundred results a generation.
  TSegmentResultMemo memo({/*MaxTextUnits=*/512, /*MaxGenerationBytes=*/32 * 1024});
  const auto target = [](int aNumber) {
    const std::string digits = std::to_string(aNumber);
    // 48 fixed units before the digits keep the entries nearly equal in size, so generations fill
    // evenly.
    return u"segment " + std::u16string(40, u'x') + std::u16string(digits.begin(), digits.end());
  };
  const auto remember = [&](int aNumber) {
    Remember(memo, target(aNumber), 0, std::nullopt, {u"x"}, aNumber);
  };

  // The count falls when the second turn drops the first generation.
  int last = 0;
  std::size_t full = 0;
  for (;; ++last) {
    // Ends the loop with a failure if the count never falls.
    ASSERT_LT(last, 5000);
    remember(last);
    if (memo.Count() < full)
      break;
    // Holds the highest count seen before the drop, which the bound further down uses again.
    full = memo.Count();
  }
  EXPECT_GT(full, 100u);
  EXPECT_FALSE(Find(memo, target(0), 0, u"")) << "dropped with the first generation";
  // The entry numbered last caused the turn and opened the new generation, so last - 1 is in the
  // one before.
  EXPECT_TRUE(Find(memo, target(last - 1), 0, u"")) << "the generation before is kept";
  EXPECT_TRUE(Find(memo, target(last), 0, u""));

  // A result found again and again outlives every turn; its neighbour does not.
  memo.Clear();
  remember(0);
  remember(1);
  for (int i = 2; i < 1000; ++i) {
    remember(i);
    if (i % 5 == 0) {
      // The lookup itself keeps entry 0 alive by moving it on; every fifth insertion is far more
      // often than a generation turns.
      ASSERT_TRUE(Find(memo, target(0), 0, u"")) << i;
    }
    // A tenth is allowed for such copies: a peak of 200 would permit 220.
    ASSERT_LE(memo.Count(), full + full / 10) << i;  // a moved result may stand twice
  }
  const auto found = Find(memo, target(0), 0, u"");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->first, Words{u"x"});
  // The total is the entry's own number, so this is entry 0's result and not a neighbour's.
  EXPECT_EQ(found->second, 0);
  EXPECT_FALSE(Find(memo, target(1), 0, u""));
}

}  // namespace
}  // namespace qv
