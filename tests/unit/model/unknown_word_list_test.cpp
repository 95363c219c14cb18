/*
 * Exercises a list of words that is ordered and searched by key, each word gathering the segments
 * it was found in. Adding a text either creates an entry or records one more occurrence on the
 * entry with the same key, while adding a word object hands the object over only if its key is
 * new. Entries leave through Delete, which frees them, or Extract, which returns them to the
 * caller.
 */
#include "model/unknown_word_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/collation.h"

namespace qv {
namespace {

class UnknownWordListTest : public testing::Test {
 protected:
  // Declared before the list because its words keep plain pointers to the segments; members are
  // destroyed in reverse order, so the segments outlive them.
  TSegmentData s1{1, u"", u""};
  TSegmentData s2{2, u"", u""};
  TUnknownWordList list;
};

// Both spellings have the key "teh". As they differ, neither can stand for the entry, and its
// shown text becomes the key.
TEST_F(UnknownWordListTest, MergesSpellingsThatShareAKeyIntoTheKeyForm) {
  list.Add(u"Teh", &s1);
  list.Add(u"teh", &s2);
  ASSERT_EQ(list.Count(), 1);
  const TUnknownWord* word = list.GetUnknownWord(0);
  EXPECT_EQ(word->Text(), u"teh");
  EXPECT_EQ(word->Key(), u"teh");
  EXPECT_EQ(word->Data(), (std::vector<const TSegmentData*>{&s1, &s2}));
}

TEST_F(UnknownWordListTest, KeepsTheFirstSpellingWhileEveryOccurrenceIsSpeltAlike) {
  list.Add(u"Teh", &s1);
  list.Add(u"Teh", &s2);
  list.Add(u"Teh", &s2);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.GetUnknownWord(0)->Text(), u"Teh");
  // s2 appears twice: every occurrence is recorded, even within one segment.
  EXPECT_EQ(list.GetUnknownWord(0)->Data(), (std::vector<const TSegmentData*>{&s1, &s2, &s2}));
  // The entry's string is the key, not the shown text.
  EXPECT_EQ(list.GetText(0), u"teh");
  std::int32_t index = -1;
  // Find compares with keys as they are and does not derive one from its argument, so callers must
  // pass a key.
  EXPECT_FALSE(list.Find(u"Teh", index));
  EXPECT_TRUE(list.Find(u"teh", index));
  EXPECT_EQ(index, 0);
}

// "NASA" has no lower-case letter and is its own key, while "Nasa" is lowered to "nasa", so the
// two never merge.
TEST_F(UnknownWordListTest, AllCapitalsKeepTheirOwnKey) {
  list.Add(u"NASA", &s1);
  list.Add(u"Nasa", &s1);
  ASSERT_EQ(list.Count(), 2);
  std::int32_t index = -1;
  EXPECT_TRUE(list.Find(u"NASA", index));
  EXPECT_TRUE(list.Find(u"nasa", index));
}

TEST_F(UnknownWordListTest, AddingWithoutSegmentRecordsNoInstance) {
  list.Add(u"colour", nullptr);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_TRUE(list.GetUnknownWord(0)->Data().empty());
}

TEST_F(UnknownWordListTest, AWordObjectWithAPresentKeyStaysWithTheCaller) {
  list.Add(u"teh", &s1);
  auto duplicate = std::make_unique<TUnknownWord>(u"Teh");
  // Add takes the pointer by reference and empties it only on success. After false the caller
  // still owns the word.
  EXPECT_FALSE(list.Add(duplicate));
  EXPECT_NE(duplicate, nullptr);
  auto fresh = std::make_unique<TUnknownWord>(u"Colour");
  EXPECT_TRUE(list.Add(fresh));
  EXPECT_EQ(fresh, nullptr);
  EXPECT_EQ(list.Count(), 2);
}

TEST_F(UnknownWordListTest, ExtractHandsTheWordOverAndDeleteFreesIt) {
  list.Add(u"teh", &s1);
  std::unique_ptr<TUnknownWord> word = list.Extract(0);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(word->Text(), u"teh");
  EXPECT_EQ(word->Data().size(), 1u);

  list.Add(u"alpha", nullptr);
  list.Add(u"beta", nullptr);
  EXPECT_FALSE(list.Delete(u"gamma"));
  EXPECT_TRUE(list.Delete(u"alpha"));
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.GetText(0), u"beta");
}

TEST_F(UnknownWordListTest, IndexesOutsideTheListAreRangeErrorsThatChangeNothing) {
  list.Add(u"teh", &s1);
  // With one entry, index 1 equals the count and is already outside.
  EXPECT_THROW(list.GetText(1), std::out_of_range);
  EXPECT_THROW(list.Delete(-1), std::out_of_range);
  EXPECT_THROW(list.Extract(1), std::out_of_range);
  EXPECT_EQ(list.Count(), 1);
}

// Many words in random order: the list stays in collation order with unique keys, and
// positions, lookups and removals agree with a plain sorted reference.
TEST_F(UnknownWordListTest, StaysOrderedAndIndexedThroughManyInsertionsAndRemovals) {
  std::vector<std::u16string> words;
  for (int i = 0; i < 3000; ++i) {
    std::u16string w;
    // Writes i in base 7 with the letters a to g, lowest digit first: 8 becomes "bb". The test for
    // an empty string lets 0 give "a".
    for (int n = i; n > 0 || w.empty(); n /= 7)
      w.push_back(static_cast<char16_t>(u'a' + n % 7));
    // The capital X makes every third word one whose key differs from its spelling: 9 gives "Xcb"
    // with the key "xcb". No other word contains an x, so all 3000 keys are distinct.
    words.push_back(i % 3 == 0 ? u"X" + w : w);
  }
  // A fixed seed, so that a failure can be repeated.
  std::mt19937 random(42);
  std::shuffle(words.begin(), words.end(), random);
  for (const auto& w : words)
    list.Add(w, &s1);
  for (const auto& w : words)
    list.Add(w, &s2);  // second occurrences, no new entries

  std::vector<std::u16string> expected;
  for (const auto& w : words)
    expected.push_back(TUnknownWord::KeyOf(w));
  // The reference must be sorted by the collation itself; an order by character codes need not
  // agree with it.
  std::sort(expected.begin(), expected.end(),
            [](const auto& a, const auto& b) { return platform::CompareText(a, b) < 0; });
  expected.erase(std::unique(expected.begin(), expected.end()), expected.end());

  ASSERT_EQ(list.Count(), static_cast<std::int32_t>(expected.size()));
  for (std::int32_t i = 0; i < list.Count(); ++i) {
    ASSERT_EQ(list.GetText(i), expected[static_cast<std::size_t>(i)]);
    // One occurrence from each of the two passes.
    ASSERT_EQ(list.GetUnknownWord(i)->Data().size(), 2u);
    std::int32_t found = -1;
    ASSERT_TRUE(list.Find(expected[static_cast<std::size_t>(i)], found));
    ASSERT_EQ(found, i);
  }
  // Extract from the back, as the review does, and from the middle.
  while (list.Count() > 0) {
    // At 3000 entries this removes index 1500, at 2999 the last one, 2998; every fifth removal
    // thus shifts the entries behind it.
    const std::int32_t at = list.Count() % 5 == 0 ? list.Count() / 2 : list.Count() - 1;
    ASSERT_EQ(list.Extract(at)->Key(), expected[static_cast<std::size_t>(at)]);
    expected.erase(expected.begin() + at);
    // After the last removal the reference is empty, and back() on it would be undefined.
    if (list.Count() > 0) {
      ASSERT_EQ(list.GetText(list.Count() - 1), expected.back());
    }
  }
}

TEST_F(UnknownWordListTest, BulkInsertionAppendsAndSortsAtTheEnd) {
  // Bulk insertion nests: sorting waits for the EndBulkInsert that matches the first begin.
  list.BeginBulkInsert();
  list.BeginBulkInsert();
  for (auto w : {u"gamma", u"alpha", u"beta"}) {
    auto word = std::make_unique<TUnknownWord>(w);
    list.Add(word);
  }
  list.EndBulkInsert();
  EXPECT_EQ(list.GetText(0), u"gamma");  // still unsorted at depth 1
  list.EndBulkInsert();
  EXPECT_EQ(list.GetText(0), u"alpha");
  EXPECT_EQ(list.GetText(2), u"gamma");
}

}  // namespace
}  // namespace qv
