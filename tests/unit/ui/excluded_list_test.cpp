/*
 * Exercises a list of words that is sorted without regard to case and keeps a selection mark per
 * entry and one current index. The fixture creates the words and owns them, while the lists under
 * test are given raw pointers. The tests build lists by insertion, then check lookups, a batch
 * insertion against single ones, and what removal does to the marks and the index.
 */
#include "ui/excluded_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/utf.h"

namespace qv {
namespace {

class ExcludedListTest : public testing::Test {
 protected:
  // Each word sits in its own allocation, so the pointer stays valid when words_ grows and until
  // the fixture is destroyed.
  TUnknownWord* Word(const std::u16string& text) {
    words_.push_back(std::make_unique<TUnknownWord>(text));
    return words_.back().get();
  }
  static std::vector<std::string> Texts(const TExcludedList& list) {
    std::vector<std::string> texts;
    for (std::int32_t i = 0; i < list.Count(); ++i)
      texts.push_back(Utf16ToUtf8(list[i].Text));
    return texts;
  }
  std::vector<std::unique_ptr<TUnknownWord>> words_;
};

TEST_F(ExcludedListTest, NewEntryGoesAfterItsEqualsIgnoringCase) {
  TExcludedList list;
  // "NASA" lands behind "nasa" and "Nasa" behind both, so words equal but for case keep their
  // order of insertion.
  for (const char16_t* text : {u"nasa", u"Apple", u"NASA", u"banana", u"Nasa", u"apple"})
    list.Insert(Word(text), false);
  EXPECT_EQ(Texts(list),
            (std::vector<std::string>{"Apple", "apple", "banana", "nasa", "NASA", "Nasa"}));
}

TEST_F(ExcludedListTest, LookupsFindTheFirstCaseVariantOrTheExactText) {
  TExcludedList list;
  for (const char16_t* text : {u"nasa", u"NASA", u"Nasa", u"zebra"})
    list.Insert(Word(text), false);
  EXPECT_EQ(list.IndexOfIgnoreCase(u"NaSa"), 0);
  EXPECT_EQ(list.IndexOfExact(u"NASA"), 1);
  EXPECT_EQ(list.IndexOfExact(u"Nasa"), 2);
  // Variants of this word exist but none has this exact spelling; below, a prefix or a longer word
  // is no match either.
  EXPECT_EQ(list.IndexOfExact(u"NaSa"), -1);
  EXPECT_EQ(list.IndexOfIgnoreCase(u"nas"), -1);
  EXPECT_EQ(list.IndexOfExact(u"zebras"), -1);
}

TEST_F(ExcludedListTest, ExactLookupPassesCaseVariantsBeyondAscii) {
  // "école" and "ÉCOLE" differ in a letter outside ASCII; the capitals must still be
  // found behind the lower-case entry.
  TExcludedList list;
  list.Insert(Word(u"\u00E9cole"), false);
  list.Insert(Word(u"\u00C9COLE"), false);
  ASSERT_EQ(list.IndexOfIgnoreCase(u"\u00C9COLE"), 0);
  EXPECT_EQ(list.IndexOfExact(u"\u00C9COLE"), 1);
  EXPECT_EQ(list.IndexOfExact(u"\u00E9cole"), 0);
}

TEST_F(ExcludedListTest, BatchInsertEqualsInsertingOneByOne) {
  // Case variants of a few stems, so that ties are common.
  const std::vector<std::u16string> stems = {u"teh", u"colour", u"nasa", u"abc", u"zed"};
  // The fixed seed yields the same words on each run, so a failure can be repeated.
  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    std::vector<TUnknownWord*> existing, added;
    for (int i = 0; i < 30; ++i) {
      std::u16string text = stems[random() % stems.size()] + std::u16string(1, u'a' + i % 3);
      // The text holds only lower-case ASCII letters here, which the arithmetic below relies on;
      // the digit is appended after the loop.
      for (char16_t& c : text) {
        if (random() % 2)
          c = static_cast<char16_t>(c - u'a' + u'A');
      }
      (i < 12 ? existing : added).push_back(Word(text + std::u16string(1, u'0' + i % 10)));
    }
    TExcludedList single, batch;
    for (TUnknownWord* word : existing) {
      single.Insert(word, false);
      batch.Insert(word, false);
    }
    single.SetItemIndex(5);
    batch.SetItemIndex(5);
    // Remembered by pointer, since insertions before position 5 move the entry to a higher index.
    TUnknownWord* const current = single[5].Word;
    for (TUnknownWord* word : added)
      single.Insert(word, true);
    batch.InsertMany(added, true);
    ASSERT_EQ(batch.Count(), single.Count());
    for (std::int32_t i = 0; i < single.Count(); ++i) {
      EXPECT_EQ(batch[i].Word, single[i].Word) << "round " << round << " position " << i;
      EXPECT_EQ(batch[i].Selected, single[i].Selected);
    }
    // The current entry stays on its word.
    EXPECT_EQ(single[single.ItemIndex()].Word, current);
    EXPECT_EQ(batch.ItemIndex(), single.ItemIndex());
  }
}

TEST_F(ExcludedListTest, RemovalKeepsOrderSelectionAndTheCurrentEntry) {
  TExcludedList list;
  TUnknownWord* a = Word(u"alpha");
  TUnknownWord* b = Word(u"beta");
  TUnknownWord* c = Word(u"gamma");
  TUnknownWord* d = Word(u"delta");
  for (TUnknownWord* word : {a, b, c, d})
    list.Insert(word, false);
  list.SetSelected(3, true);  // gamma
  list.SetItemIndex(3);
  // The order is alpha, beta, delta, gamma: taking out beta moves gamma from index 3 to 2, and
  // deleting alpha then moves it to 1.
  list.Remove({b});
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"alpha", "delta", "gamma"}));
  EXPECT_EQ(list.ItemIndex(), 2);
  EXPECT_TRUE(list[2].Selected);
  EXPECT_EQ(list.SelectedCount(), 1);
  list.Delete(0);
  EXPECT_EQ(list.ItemIndex(), 1);
  list.Delete(1);  // the current entry itself
  EXPECT_EQ(list.ItemIndex(), -1);
  EXPECT_EQ(Texts(list), std::vector<std::string>{"delta"});
}

}  // namespace
}  // namespace qv
