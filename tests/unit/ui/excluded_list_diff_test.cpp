/*
 * Tests how the box of excluded words is brought in line with a changed list by replacing one run
 * of entries, or by a rebuild when too little stays. The fixture makes matching shown entries and
 * lists from strings, one letter an entry. DiffExcludedList works out the change from both, and
 * ApplyExcludedListChange then updates the shown entries, so the diff has to be taken before they
 * are altered. A random test carries out the same change on a plain vector in place of the box.
 * The last test covers the grouping of selected entries into runs.
 */
#include "ui/excluded_list_diff.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/utf.h"

namespace qv {
namespace {

// Owns the words that the lists and shown entries point to, so those pointers hold for the whole
// test.
class ExcludedListDiffTest : public testing::Test {
 protected:
  // One word per text, made once, so equal texts name the same word unless asked otherwise.
  TUnknownWord* Word(const std::u16string& aText) {
    // Looking up a new text inserts a null pointer, which is filled at once. Later insertions do
    // not move the word, since the map holds it by pointer.
    auto& word = words_[aText];
    if (!word)
      word = std::make_unique<TUnknownWord>(aText);
    return word.get();
  }
  // An x in aSelected selects the entry at the same position; positions past its end stay
  // unselected.
  TExcludedList List(const std::u16string& aTexts, const std::u16string& aSelected = u"") {
    TExcludedList list;
    for (std::size_t i = 0; i < aTexts.size(); ++i)
      list.Insert(Word(aTexts.substr(i, 1)), i < aSelected.size() && aSelected[i] == u'x');
    return list;
  }
  // Takes its words from the same map as List, so equal letters match by pointer as well as by
  // text.
  std::vector<TShownExcludedEntry> Shown(const std::u16string& aTexts) {
    std::vector<TShownExcludedEntry> shown;
    for (char16_t c : aTexts)
      shown.push_back({Word(std::u16string(1, c)), std::u16string(1, c)});
    return shown;
  }
  std::map<std::u16string, std::unique_ptr<TUnknownWord>> words_;
};

TEST_F(ExcludedListDiffTest, KeepsTheEntriesAroundTheOneChangedRun) {
  struct Case {
    const char* name;
    std::u16string shown;
    std::u16string list;
    TExcludedListChange change;
  };
  // The change reads as position, entries removed, entries added, rebuild. From "abcd" to "ad",
  // the first and last entries stay, so two go at position 1. An unchanged list gives its end, 3,
  // as the position. Rebuild needs more changed than kept: with 2 kept, 2 added is still an edit,
  // while 3 added is a rebuild.
  const Case cases[] = {
      {"unchanged", u"abc", u"abc", {3, 0, 0, false}},
      {"one entry inserted inside", u"ac", u"abc", {1, 0, 1, false}},
      {"a run removed inside", u"abcd", u"ad", {1, 2, 0, false}},
      {"an entry appended", u"ab", u"abc", {2, 0, 1, false}},
      {"the first entry removed", u"abc", u"bc", {0, 1, 0, false}},
      {"filled from empty", u"", u"ab", {0, 0, 2, true}},
      {"emptied", u"ab", u"", {0, 2, 0, true}},
      {"every entry replaced", u"ab", u"cd", {0, 2, 2, true}},
      {"as much changed as kept", u"ab", u"abcd", {2, 0, 2, false}},
      {"more changed than kept", u"ab", u"abcde", {2, 0, 3, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DiffExcludedList(Shown(c.shown), List(c.list)), c.change);
  }
}

TEST_F(ExcludedListDiffTest, AnEntryOfTheSameTextForAnotherWordCountsAsChanged) {
  const TExcludedList list = List(u"abc");
  std::vector<TShownExcludedEntry> shown = Shown(u"abc");
  // Same text at another address, so only the pointer comparison can tell the entries apart. The
  // neighbours still match, which leaves one entry removed and one added at position 1.
  const TUnknownWord other(u"b");
  shown[1].Word = &other;
  EXPECT_EQ(DiffExcludedList(shown, list), (TExcludedListChange{1, 1, 1, false}));
  ApplyExcludedListChange(shown, list, DiffExcludedList(shown, list));
  EXPECT_EQ(shown[1].Word, list[1].Word);
}

// Applied to a box that holds the shown texts, the change leaves exactly the list's texts,
// and the shown entries become the list's, whatever the two were.
TEST_F(ExcludedListDiffTest, AppliedChangeLeavesTheBoxAndTheShownEntriesAsTheList) {
  // A fixed seed makes a failing round, whose number is printed, come up again on the next run.
  std::mt19937 random(19);
  const std::u16string alphabet = u"abcdefgh";
  const auto draw = [&] {
    std::u16string texts;
    // Each letter is in or out by a coin toss, so a draw is in ascending order, has no duplicates
    // and may be empty.
    for (char16_t c : alphabet) {
      if (random() % 2 == 0)
        texts.push_back(c);
    }
    return texts;
  };
  for (int round = 0; round < 500; ++round) {
    const std::u16string before = draw();
    const TExcludedList list = List(draw());
    std::vector<TShownExcludedEntry> shown = Shown(before);
    std::vector<std::u16string> box(before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
      box[i] = before.substr(i, 1);
    const TExcludedListChange change = DiffExcludedList(shown, list);
    // A rebuild ignores the position and counts and refills the box from the list.
    if (change.Rebuild) {
      box.clear();
      for (std::int32_t i = 0; i < list.Count(); ++i)
        box.push_back(list[i].Text);
    } else {
      // Removal comes first, so the new entries go in where the old run stood. Everything before
      // the position is equal on both sides, so box and list indexes agree: for "ac" to "abc",
      // nothing is erased and list entry 1 goes in at 1.
      box.erase(box.begin() + static_cast<std::ptrdiff_t>(change.At),
                box.begin() + static_cast<std::ptrdiff_t>(change.At + change.Removed));
      for (std::size_t i = 0; i < change.Added; ++i) {
        box.insert(box.begin() + static_cast<std::ptrdiff_t>(change.At + i),
                   list[static_cast<std::int32_t>(change.At + i)].Text);
      }
    }
    ApplyExcludedListChange(shown, list, change);
    // The sizes are asserted before the loop, which indexes the box and the shown entries by the
    // list's count.
    ASSERT_EQ(box.size(), static_cast<std::size_t>(list.Count())) << round;
    ASSERT_EQ(shown.size(), box.size()) << round;
    for (std::int32_t i = 0; i < list.Count(); ++i) {
      const auto at = static_cast<std::size_t>(i);
      ASSERT_EQ(box[at], list[i].Text) << round;
      ASSERT_EQ(shown[at], (TShownExcludedEntry{list[i].Word, list[i].Text})) << round;
    }
  }
}

TEST_F(ExcludedListDiffTest, SelectedEntriesComeAsRuns) {
  // Both ends of a run are inclusive, so a single entry gives {3, 3}, and a run that reaches the
  // last entry is closed as well.
  EXPECT_EQ(SelectedRuns(List(u"abcdefg", u"xx-x--x")),
            (std::vector<TIndexRun>{{0, 1}, {3, 3}, {6, 6}}));
  EXPECT_EQ(SelectedRuns(List(u"abc", u"---")), std::vector<TIndexRun>{});
  EXPECT_EQ(SelectedRuns(List(u"abc", u"xxx")), (std::vector<TIndexRun>{{0, 2}}));
}

}  // namespace
}  // namespace qv
