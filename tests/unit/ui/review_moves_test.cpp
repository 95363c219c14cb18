// The bulk moves of the review: the word classes, where selection and focus end, and the
// batches against the same moves made one word at a time.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>

#include "tests/unit/ui/review_fixture.h"

namespace qv::test {
namespace {

// Pins down how the review dialog's bulk moves behave, from the test that picks the words to the
// state they leave. This first test checks IsOfMoveClass alone, on a word and its instances. The
// ReviewMoves tests then build a dialog with Words, set selection and focus by text, run one move,
// and read both lists, the selections and the recorded view calls back. The last test replays
// random word sets through the batches and through single moves and expects equal lists. Each
// round calls Check again, directly or through Words, so rounds do not build on each other's
// lists.
TEST(WordClass, TestsOfTheClassMoves) {
  struct Case {
    std::u16string text;
    std::vector<std::u16string> sources;  // one instance per source
    // Expected answers for three of the four classes; mcAll has no flag because it must accept
    // each word here, even the empty one.
    bool upper, upperInSource, abbreviation;
  };
  // Digits count differently inside and beside a word: R2D2 is not upper case because of its own
  // digits, while NASA in "NASA1" still counts as found. The final dot makes an abbreviation, so
  // "etc." is one and "etc" is not. The empty text passes both upper-case classes, as nothing in
  // it breaks the rule, but has no dot to pass the third.
  const Case cases[] = {
      {u"NASA", {u"NASA rocks", u"to NASA."}, true, true, false},
      {u"NASA", {u"NASA rocks", u"no agency"}, true, false, false},
      {u"NASA", {u"Nasa rocks"}, true, false, false},       // exact case only
      {u"NASA", {u"NASAs and xNASA"}, true, false, false},  // letters touch both
      {u"NASA", {u"NASA1 and 2NASA"}, true, true, false},   // digits do not
      {u"NASA", {u"xNASA, then NASA"}, true, true, false},  // a later occurrence counts
      {u"NASA", {}, true, true, false},                     // no instance fails the test
      {u"\u00C9T\u00C9", {u"\u00C9T\u00C9"}, true, true, false},
      {u"NASA's", {u"NASA's"}, false, false, false},
      {u"R2D2", {u"R2D2"}, false, false, false},
      {u"U.S.", {u"U.S."}, false, false, true},
      {u"e-MAIL", {u"e-MAIL"}, false, false, false},
      {u"etc.", {}, false, false, true},
      {u"approx.", {}, false, false, true},
      {u"etc", {}, false, false, false},
      {u"", {}, true, true, false},
  };
  for (const Case& c : cases) {
    // Owns the instances that the word is given as raw pointers. Declared before the word, it is
    // destroyed after it, so the pointers stay valid for the word's whole life.
    TSegmentList segments;
    TUnknownWord word(c.text);
    for (const std::u16string& source : c.sources) {
      segments.push_back(std::make_unique<TSegmentData>(1, source, c.text));
      word.Add(segments.back().get());
    }
    const std::string name = Utf16ToUtf8(c.text) + " in " + std::to_string(c.sources.size());
    EXPECT_TRUE(IsOfMoveClass(mcAll, c.text, word)) << name;
    EXPECT_EQ(IsOfMoveClass(mcUpperCase, c.text, word), c.upper) << name;
    EXPECT_EQ(IsOfMoveClass(mcUpperCaseInSource, c.text, word), c.upperInSource) << name;
    EXPECT_EQ(IsOfMoveClass(mcAbbreviation, c.text, word), c.abbreviation) << name;
  }
}

// The helpers name words by text and look the index up at the moment of use, because each move
// shifts the rows and entries behind it.
class ReviewMoves : public ReviewFixture {
 protected:
  // Every target one word, once; the word list in alphabetical order.
  TSpellerConfirmDialog& Words(const std::vector<std::u16string>& aWords) {
    TSpellerConfirmDialog& dialog = Check(wmDiscard, aWords);
    // The order is fixed here because tests compare the whole word list with alphabetical texts
    // and some select by row number. Case does not separate words: FBI stands between beta and
    // gamma.
    dialog.SetSortOrder(TSpellerConfirmDialog::LsWord, false);
    dialog.SortWords();
    return dialog;
  }

  // Clearing first makes the selection exactly aTexts. Each text must be in the word list, as the
  // index found is passed on unchecked.
  void SelectRows(const Texts& aTexts) {
    dialog_->ClearRowSelection();
    for (const std::string& text : aTexts)
      dialog_->SetRowSelected(dialog_->UnknownWords().IndexOfText(Utf8ToUtf16(text)), true);
  }

  void SelectEntries(const Texts& aTexts) {
    dialog_->ClearExcludedSelection();
    for (const std::string& text : aTexts)
      dialog_->SetExcludedSelected(dialog_->Excluded().IndexOfExact(Utf8ToUtf16(text)), true);
  }

  // Reads in row order, not in the order of selecting: rows selected as gamma, beta, FBI come back
  // as beta, FBI, gamma. Expected lists must be written that way.
  Texts SelectedRows() const {
    Texts texts;
    for (std::int32_t i = 0; i < dialog_->RowCount(); ++i) {
      if (dialog_->RowSelected(i))
        texts.push_back(Utf16ToUtf8(dialog_->UnknownWords()[i]->Text()));
    }
    return texts;
  }

  Texts SelectedEntries() const {
    Texts texts;
    for (std::int32_t i = 0; i < dialog_->Excluded().Count(); ++i) {
      if (dialog_->Excluded()[i].Selected)
        texts.push_back(Utf16ToUtf8(dialog_->Excluded()[i].Text));
    }
    return texts;
  }

  // A negative row means no focus and reads as "-", which the case tables use for the same state.
  std::string FocusedRow() const {
    const std::int32_t row = dialog_->FocusedRow();
    return row < 0 ? "-" : Utf16ToUtf8(dialog_->UnknownWords()[row]->Text());
  }

  std::string CurrentEntry() const {
    const std::int32_t entry = dialog_->Excluded().ItemIndex();
    return entry < 0 ? "-" : Utf16ToUtf8(dialog_->Excluded()[entry].Text);
  }

  // Two checks, since a depth of zero at the end would not by itself show an imbalance that evened
  // out on the way.
  void ExpectBalancedUpdates() const {
    EXPECT_EQ(view_.UpdateDepth(), 0);
    EXPECT_FALSE(view_.UnbalancedUpdate());
  }
};

TEST_F(ReviewMoves, DiscardWhereKeepsTheSelectionAndFocusOfTheWordsThatStay) {
  struct Case {
    const char* name;
    Texts selected;
    std::string focused;
    Texts unknown, selectedAfter;
    std::string focusedAfter;
  };
  const Texts all = {"alpha", "beta", "FBI", "gamma", "NASA"};
  // In the second case FBI leaves with the focus while beta and gamma stay selected; beta gets the
  // focus because it is the upper row, although gamma was selected first.
  const Case cases[] = {
      {"both stay",
       {"alpha", "gamma"},
       "gamma",
       {"alpha", "beta", "gamma"},
       {"alpha", "gamma"},
       "gamma"},
      // The focused word left: the first remaining selected word in text order.
      {"focused word leaves",
       {"gamma", "beta", "FBI"},
       "FBI",
       {"alpha", "beta", "gamma"},
       {"beta", "gamma"},
       "beta"},
      // Nothing selected stays: the focused word, selected as well.
      {"selection leaves", {"FBI"}, "beta", {"alpha", "beta", "gamma"}, {"beta"}, "beta"},
      // Neither stays: the first row.
      {"both leave", {"FBI"}, "NASA", {"alpha", "beta", "gamma"}, {"alpha"}, "alpha"},
  };
  for (const Case& c : cases) {
    Words({u"alpha", u"beta", u"FBI", u"gamma", u"NASA", u"zeta"});
    // Gives the excluded list a selected entry before the batch runs, so the test can tell whether
    // the batch drops old selections or only adds to them.
    dialog_->DiscardWord(u"zeta");  // excluded and selected before
    ASSERT_EQ(Unknown(), all);
    SelectRows(c.selected);
    dialog_->SetFocusedRow(dialog_->UnknownWords().IndexOfText(Utf8ToUtf16(c.focused)));

    dialog_->DiscardWhere(mcUpperCase);
    EXPECT_EQ(Unknown(), c.unknown) << c.name;
    EXPECT_EQ(Excluded(), (Texts{"FBI", "NASA", "zeta"})) << c.name;
    EXPECT_EQ(SelectedEntries(), (Texts{"FBI", "NASA"})) << c.name;  // only the arrivals
    EXPECT_EQ(SelectedRows(), c.selectedAfter) << c.name;
    EXPECT_EQ(FocusedRow(), c.focusedAfter) << c.name;
    // Stops the test here if nothing was recorded, because back() on an empty container is
    // undefined.
    ASSERT_FALSE(view_.RowsMadeVisible().empty());
    EXPECT_EQ(view_.RowsMadeVisible().back(), dialog_->FocusedRow()) << c.name;
    ExpectBalancedUpdates();
  }
}

TEST_F(ReviewMoves, DiscardWhereThatEmptiesTheListLeavesNoFocusAndFocusesTheWordList) {
  Words({u"FBI", u"NASA"});
  dialog_->DiscardWhere(mcUpperCase);
  EXPECT_EQ(Unknown(), Texts{});
  EXPECT_EQ(dialog_->FocusedRow(), -1);
  EXPECT_EQ(dialog_->SelectedRowCount(), 0);
  EXPECT_EQ(Excluded(), (Texts{"FBI", "NASA"}));
  ASSERT_TRUE(view_.HasFocusedList());
  // The word list gets the focus even though it has no row left to stand on.
  EXPECT_EQ(view_.FocusedList(), rlWordList);
  ExpectBalancedUpdates();
}

TEST_F(ReviewMoves, AcceptWhereSelectsWhatArrivedAndTheEntryThatTookTheirPlace) {
  struct Case {
    const char* name;
    TMoveClass test;
    Texts excluded;  // before, with "beta" left in the word list
    Texts unknown, excludedAfter, selectedRows;
    std::string focusedRow, currentEntry;
  };
  // In the first case FBI is entry 1 and NASA entry 3, so the lowest moved index is 1, and once
  // both are gone entry 1 is gamma. In the second NASA was entry 1 and only entry 0 remains, so
  // the choice falls back to alpha.
  const Case cases[] = {
      {"entries follow",
       mcUpperCase,
       {"alpha", "FBI", "gamma", "NASA"},
       {"beta", "FBI", "NASA"},
       {"alpha", "gamma"},
       {"FBI", "NASA"},
       "FBI",
       "gamma"},
      // The lowest moved index is past the end: the last entry.
      {"last entries",
       mcUpperCase,
       {"alpha", "NASA"},
       {"beta", "NASA"},
       {"alpha"},
       {"NASA"},
       "NASA",
       "alpha"},
      {"abbreviations",
       mcAbbreviation,
       {"alpha", "etc.", "NASA"},
       {"beta", "etc."},
       {"alpha", "NASA"},
       {"etc."},
       "etc.",
       "NASA"},
      // Nothing moved: the first row takes the focus, without being selected.
      {"none", mcAbbreviation, {"alpha", "NASA"}, {"beta"}, {"alpha", "NASA"}, {}, "beta", "-"},
  };
  for (const Case& c : cases) {
    std::vector<std::u16string> words = {u"beta"};
    for (const std::string& text : c.excluded)
      words.push_back(Utf8ToUtf16(text));
    Words(words);
    for (const std::string& text : c.excluded)
      dialog_->DiscardWord(Utf8ToUtf16(text));
    // The excluded texts in the table must be in list order, or the indexes the cases are built on
    // would be wrong.
    ASSERT_EQ(Excluded(), c.excluded) << c.name;
    // With no selection and no current entry beforehand, whatever is found afterwards was set by
    // AcceptWhere. In the "none" case the current entry must therefore still read "-".
    dialog_->ClearExcludedSelection();
    dialog_->SetExcludedItemIndex(-1);

    dialog_->AcceptWhere(c.test);
    EXPECT_EQ(Unknown(), c.unknown) << c.name;  // sorted
    EXPECT_EQ(Excluded(), c.excludedAfter) << c.name;
    EXPECT_EQ(SelectedRows(), c.selectedRows) << c.name;
    EXPECT_EQ(FocusedRow(), c.focusedRow) << c.name;
    EXPECT_EQ(CurrentEntry(), c.currentEntry) << c.name;
    // The current entry must also be the only selected one, so the expected selection is derived
    // from it.
    EXPECT_EQ(SelectedEntries(), c.currentEntry == "-" ? Texts{} : Texts{c.currentEntry}) << c.name;
    ExpectBalancedUpdates();
  }
  ASSERT_TRUE(view_.HasFocusedList());
  EXPECT_EQ(view_.FocusedList(), rlExcludedList);  // none had it: the excluded list
}

TEST_F(ReviewMoves, AcceptSelectionSelectsTheMovedRowsAndTheEntryThatTookTheirPlace) {
  Words({u"alpha", u"beta", u"gamma", u"delta"});
  // Moves all four words, giving the entries alpha, beta, delta, gamma. Beta and delta are entries
  // 1 and 2, and after they leave entry 1 is gamma.
  dialog_->DiscardWhere(mcAll);
  ASSERT_EQ(Unknown(), Texts{});
  SelectEntries({"beta", "delta"});
  dialog_->AcceptSelection();
  EXPECT_EQ(Excluded(), (Texts{"alpha", "gamma"}));
  EXPECT_EQ(Unknown(), (Texts{"beta", "delta"}));
  EXPECT_EQ(SelectedRows(), (Texts{"beta", "delta"}));
  EXPECT_EQ(SelectedEntries(), Texts{"gamma"});  // took the place of beta
  ExpectBalancedUpdates();
}

// All back: sorted, the first row alone selected and focused.
TEST_F(ReviewMoves, AcceptAllBringsEveryWordBackSortedWithTheFirstRowSelected) {
  Words({u"alpha", u"beta", u"gamma", u"delta"});
  dialog_->DiscardWhere(mcAll);
  // Two words go back first, so AcceptAll meets a word list that already holds selected rows. It
  // has to merge alpha and gamma in and replace the selection of beta and delta with the first
  // row.
  SelectEntries({"beta", "delta"});
  dialog_->AcceptSelection();
  ASSERT_EQ(Unknown(), (Texts{"beta", "delta"}));
  dialog_->AcceptAll();
  EXPECT_EQ(Unknown(), (Texts{"alpha", "beta", "delta", "gamma"}));
  EXPECT_EQ(Excluded(), Texts{});
  EXPECT_EQ(SelectedRows(), Texts{"alpha"});
  EXPECT_EQ(FocusedRow(), "alpha");
  EXPECT_EQ(view_.RowsMadeVisible().back(), 0);
  ExpectBalancedUpdates();
}

TEST_F(ReviewMoves, DiscardSelectionHandsTheFocusToTheRowThatTakesItsPlace) {
  struct Case {
    const char* name;
    Texts selected;
    std::string focused;
    Texts unknown;
    std::string focusedAfter;  // also the only selected row; "-" for none
  };
  // With b and d selected and the focus on d, row 3, one selected row lies above it, so the focus
  // goes to 3 - 1 = 2, now e. With c and e selected and the focus on e, 4 - 1 = 3 is past the
  // three rows left, so the last row, d, takes it. An unselected focused row keeps the focus at
  // its new index.
  const Case cases[] = {
      {"focused row selected", {"b"}, "b", {"a", "c", "d", "e"}, "c"},
      {"rows above the focus", {"b", "d"}, "d", {"a", "c", "e"}, "e"},
      {"focused row last", {"c", "e"}, "e", {"a", "b", "d"}, "d"},
      {"focused row not selected", {"a", "c"}, "b", {"b", "d", "e"}, "b"},
      {"no focus", {"b"}, "-", {"a", "c", "d", "e"}, "-"},
      {"every row", {"a", "b", "c", "d", "e"}, "c", {}, "-"},
  };
  for (const Case& c : cases) {
    Words({u"a", u"b", u"c", u"d", u"e"});
    SelectRows(c.selected);
    dialog_->SetFocusedRow(
        c.focused == "-" ? -1 : dialog_->UnknownWords().IndexOfText(Utf8ToUtf16(c.focused)));
    dialog_->DiscardSelection();
    EXPECT_EQ(Unknown(), c.unknown) << c.name;
    EXPECT_EQ(FocusedRow(), c.focusedAfter) << c.name;
    EXPECT_EQ(SelectedRows(), c.focusedAfter == "-" ? Texts{} : Texts{c.focusedAfter}) << c.name;
    // Works because each case lists its selected words alphabetically, the order in which the
    // entries are read.
    EXPECT_EQ(SelectedEntries(), c.selected) << c.name;
    ExpectBalancedUpdates();
  }
}

// The entry shown selected after a move is the current one, whose instance is previewed,
// whichever entry was current before (here the one the user last stood on).
TEST_F(ReviewMoves, EveryMoveMakesTheSelectedExcludedEntryTheCurrentOne) {
  const std::vector<std::u16string> words{u"aa", u"bb", u"cc", u"dd", u"ee"};
  // Returns the text only when the current entry is also selected; otherwise it gives a string
  // that no case expects, so a mismatch between the two fails the test.
  const auto current = [](const TSpellerConfirmDialog& aDialog) {
    const std::int32_t index = aDialog.Excluded().ItemIndex();
    return index >= 0 && aDialog.Excluded()[index].Selected
               ? Utf16ToUtf8(aDialog.Excluded()[index].Text)
               : std::string("(none selected)");
  };
  struct Case {
    const char* name;
    std::function<void(TSpellerConfirmDialog&)> move;
    std::string expected;
  };
  const Case cases[] = {
      {"one word", [](TSpellerConfirmDialog& d) { d.DiscardWord(u"dd"); }, "dd"},
      {"the selection",
       [](TSpellerConfirmDialog& d) {
         d.ClearRowSelection();
         // Row numbers are sure here: the list is sorted and only ee, the last word, has left.
         // Both words land before ee, and cc, the first of them, must become current.
         d.SetRowSelected(2, true);  // cc, before the current entry
         d.SetRowSelected(3, true);  // dd
         d.SetFocusedRow(3);
         d.DiscardSelection();
       },
       "cc"},
      {"a class", [](TSpellerConfirmDialog& d) { d.DiscardWhere(mcAll); }, "aa"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSpellerConfirmDialog& dialog = Words(words);
    dialog.DiscardWord(u"ee");
    dialog.SetExcludedItemIndex(0);  // ee, as the user left it
    c.move(dialog);
    EXPECT_EQ(current(dialog), c.expected);
  }
}

TEST_F(ReviewMoves, DiscardSelectionWithoutASelectionDoesNothing) {
  Words({u"a", u"b"});
  dialog_->ClearRowSelection();
  dialog_->DiscardSelection();
  EXPECT_EQ(Unknown(), (Texts{"a", "b"}));
  // Shows that the empty move also leaves the keyboard focus where it was, not just the lists.
  EXPECT_FALSE(view_.HasFocusedList());
}

// The batches must leave both lists exactly as the moves of one word at a time, in the
// same order, would: case variants in the excluded list stand in their order of arrival.
TEST_F(ReviewMoves, BatchesMatchTheMovesOfOneWordAtATime) {
  const std::u16string pool[] = {u"NASA", u"nasa", u"Nasa.", u"FBI", u"fbi", u"etc.", u"ETC.",
                                 u"abc",  u"ABC",  u"Abc",   u"x",   u"X",   u"U.S.", u"us"};
  // The fixed seed repeats the same draws on each run, so a failing round number can be
  // reproduced.
  std::mt19937 random(7);
  for (int round = 0; round < 40; ++round) {
    std::vector<std::u16string> words;
    for (const std::u16string& word : pool) {
      // Keeps about two words in three, so rounds differ in which case variants meet.
      if (random() % 3 != 0)
        words.push_back(word);
    }
    std::shuffle(words.begin(), words.end(), random);
    // Both classes are drawn outside run, so the two passes share them. The cast needs the four
    // class values to be 0 to 3.
    const auto discardClass = static_cast<TMoveClass>(random() % 4);
    const auto acceptClass = static_cast<TMoveClass>(random() % 4);
    // Starts over from the same words on each call, which makes the single and the batch pass
    // comparable.
    const auto run = [&](bool aBatch) {
      Check(wmDiscard, words);
      // A few words excluded first, so the batches meet entries already there.
      for (std::size_t i = 0; i < words.size(); i += 3)
        dialog_->DiscardWord(words[i]);
      if (aBatch) {
        dialog_->DiscardWhere(discardClass);
      } else {
        // Runs from the last row up, since removing row i shifts only the rows after it and those
        // are already done. The direction also sets the order of arrival that the batch has to
        // reproduce for variants such as NASA and nasa.
        for (std::int32_t i = dialog_->RowCount() - 1; i >= 0; --i) {
          const TUnknownWord* word = dialog_->UnknownWords()[i];
          if (IsOfMoveClass(discardClass, word->Text(), *word))
            dialog_->MoveToExcluded(i);
        }
      }
      // Taken before anything is accepted back, because the second move could remove the very
      // entries whose order differs.
      const Texts afterDiscard = Excluded();
      if (aBatch) {
        dialog_->AcceptWhere(acceptClass);
      } else {
        // Downward again, so a removal does not shift entries still to be visited. The entry
        // reference is not used after its move.
        for (std::int32_t i = dialog_->Excluded().Count() - 1; i >= 0; --i) {
          const TExcludedEntry& entry = dialog_->Excluded()[i];
          if (IsOfMoveClass(acceptClass, entry.Text, *entry.Word))
            dialog_->MoveToUnknown(i);
        }
        // Only the single moves need this, as AcceptWhere leaves the word list sorted by itself.
        dialog_->SortWords();
      }
      return std::make_pair(afterDiscard, std::make_pair(Excluded(), Unknown()));
    };
    const auto single = run(false);
    const auto batch = run(true);
    EXPECT_EQ(batch, single) << "round " << round;
  }
}

}  // namespace
}  // namespace qv::test
