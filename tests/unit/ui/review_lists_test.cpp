// The list operations of the review in both working modes.
#include <gtest/gtest.h>

#include <random>

#include "tests/unit/ui/review_fixture.h"

namespace qv::test {
namespace {

using ReviewLists = ReviewFixture;

TEST_F(ReviewLists, StoredDecisionsOfTheModeStartInTheExcludedList) {
  struct Case {
    TWorkingMode mode;
    Texts confirmed, discarded;
    Texts unknown, excluded;
  };
  // teh occurs twice; the other words once, in key order after the count sort.
  const Case cases[] = {
      {wmDiscard, {"wrod"}, {"teh", "absent"}, {"nasa", "wrod"}, {"teh"}},
      {wmAccept, {"wrod", "absent"}, {"teh"}, {"nasa", "teh"}, {"wrod"}},
      // This run merged Teh and teh into teh: the stored Teh matches nothing.
      {wmDiscard, {}, {"Teh"}, {"teh", "nasa", "wrod"}, {}},
  };
  for (const Case& c : cases) {
    confirmed_.Clear();
    discarded_.Clear();
    Record(confirmed_, c.confirmed);
    Record(discarded_, c.discarded);
    Check(c.mode, {u"Teh wrod", u"teh nasa"});
    EXPECT_EQ(Unknown(), c.unknown) << "mode " << int(c.mode);
    EXPECT_EQ(Excluded(), c.excluded) << "mode " << int(c.mode);
  }
}

TEST_F(ReviewLists, OkRebuildsTheCallersListsByMode) {
  struct Case {
    const char* name;
    TWorkingMode mode;
    std::vector<std::u16string> targets;
    Texts stored;  // decisions of the mode from an earlier run
    TReviewScript script;
    Texts confirmed, discarded;
  };
  const Case cases[] = {
      {"nothing unknown", wmDiscard, {u"", u""}, {"old"}, {TReviewStep::Ok()}, {}, {}},
      {"discard mode reports what is left",
       wmDiscard,
       {u"teh wrod teh", u"wrod nasa"},
       {"wrod"},
       {TReviewStep::Discard(u"nasa"), TReviewStep::Ok()},
       {"teh:2"},
       {"nasa:1", "wrod:2"}},
      {"accept mode reports what was confirmed",
       wmAccept,
       {u"teh wrod teh", u"wrod nasa"},
       {"absent"},
       {TReviewStep::Discard(u"teh"), TReviewStep::Ok()},
       {"teh:2"},
       {}},
      {"accept mode with nothing confirmed",
       wmAccept,
       {u"teh wrod"},
       {},
       {TReviewStep::Ok()},
       {},
       {}},
      // The confirmation test ignores case: NASA confirmed also confirms nasa.
      {"accept mode confirms case variants",
       wmAccept,
       {u"NASA nasa", u"nasa"},
       {},
       {TReviewStep::Discard(u"NASA"), TReviewStep::Ok()},
       {"nasa:2", "NASA:1"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    confirmed_.Clear();
    discarded_.Clear();
    Record(c.mode == wmAccept ? confirmed_ : discarded_, c.stored);
    segments_ = MakeSegments(c.targets);
    THeadlessReviewView view(c.script);
    TReviewOptions options;
    options.WorkingMode = c.mode;
    EXPECT_EQ(TSpellerConfirmDialog::Execute(view, options, segments_, &confirmed_, &discarded_,
                                             speller_),
              1);
    EXPECT_EQ(InstancesOf(confirmed_), c.confirmed);
    EXPECT_EQ(InstancesOf(discarded_), c.discarded);
  }
}

TEST_F(ReviewLists, IsDiscardedFindsExactTextsOnly) {
  auto& dialog = Check(wmDiscard, {u"nasa NASA zulu"});
  std::int32_t index = 7;
  EXPECT_FALSE(dialog.IsDiscarded(u"", index));
  EXPECT_EQ(index, -1);
  // Capitals first, then lower case, so the capitals stand first.
  dialog.DiscardWord(u"NASA");
  dialog.DiscardWord(u"nasa");
  ASSERT_EQ(Excluded(), (Texts{"NASA", "nasa"}));
  EXPECT_TRUE(dialog.IsDiscarded(u"nasa", index));
  EXPECT_EQ(index, 1);
  EXPECT_TRUE(dialog.IsDiscarded(u"NASA", index));
  EXPECT_EQ(index, 0);
  EXPECT_FALSE(dialog.IsDiscarded(u"Nasa", index));
  EXPECT_EQ(index, -1);
  EXPECT_FALSE(dialog.IsDiscarded(u"zulu"));
}

TEST_F(ReviewLists, CaseVariantsBeyondAsciiMoveBackAndForth) {
  // The lower-case entry stands first; the capitals behind it must still be found, or
  // accepting them, and changing the mode, would leave them stranded.
  auto& dialog = Check(wmDiscard, {u"\u00E9cole \u00C9COLE"});
  dialog.DiscardWord(u"\u00E9cole");
  dialog.DiscardWord(u"\u00C9COLE");
  EXPECT_TRUE(dialog.IsDiscarded(u"\u00C9COLE"));
  dialog.SetWorkingMode(wmAccept);
  EXPECT_EQ(Excluded(), Texts{});
  EXPECT_EQ(Unknown().size(), 2u);
}

TEST_F(ReviewLists, WordOperationsOnTextsOutsideTheirListChangeNothing) {
  auto& dialog = Check(wmDiscard, {u"alpha beta gamma"});
  dialog.DiscardWord(u"beta");
  const Texts unknown = Unknown(), excluded = Excluded();
  dialog.DiscardWord(u"beta");   // only in the excluded list
  dialog.DiscardWord(u"delta");  // in neither
  dialog.DiscardWord(u"");       // empty
  dialog.AcceptWord(u"alpha");   // only in the unknown-word list
  dialog.AcceptWord(u"Beta");    // differs in case
  dialog.MoveToExcluded(-1);
  dialog.MoveToExcluded(dialog.RowCount());
  dialog.MoveToUnknown(dialog.Excluded().Count());
  EXPECT_EQ(Unknown(), unknown);
  EXPECT_EQ(Excluded(), excluded);
}

TEST_F(ReviewLists, MovesKeepTheOrderAndTheSelection) {
  auto& dialog = Check(wmAccept, {u"delta alpha charlie bravo"});
  ASSERT_EQ(Unknown(), (Texts{"alpha", "bravo", "charlie", "delta"}));
  dialog.SetRowSelected(3, true);
  dialog.SetFocusedRow(3);
  dialog.DiscardWord(u"charlie");
  dialog.DiscardWord(u"alpha");
  EXPECT_EQ(Unknown(), (Texts{"bravo", "delta"}));
  EXPECT_EQ(Excluded(), (Texts{"alpha", "charlie"}));
  // Both new entries are selected. Selection and focus belong to row positions: row 3
  // went with the first move, row 0 keeps the selection the check gave it.
  EXPECT_EQ(dialog.Excluded().SelectedCount(), 2);
  EXPECT_EQ(dialog.SelectedRowCount(), 1);
  EXPECT_TRUE(dialog.RowSelected(0));
  EXPECT_EQ(dialog.FocusedRow(), -1);
  dialog.SetFocusedRow(1);
  dialog.AcceptWord(u"alpha");
  // Accepted words go to the end, unsorted.
  EXPECT_EQ(Unknown(), (Texts{"bravo", "delta", "alpha"}));
  EXPECT_EQ(Excluded(), Texts{"charlie"});
  EXPECT_EQ(dialog.FocusedRow(), 1);
}

TEST_F(ReviewLists, ChangingTheModeSwapsTheListsOnlyWhenSomethingIsExcluded) {
  auto& dialog = Check(wmDiscard, {u"delta Alpha charlie alpha2 bravo"});
  EXPECT_EQ(view_.ModeChanges(), std::vector<TWorkingMode>{});  // opened in wmDiscard
  dialog.SetWorkingMode(wmAccept);
  EXPECT_EQ(view_.ModeChanges(), std::vector<TWorkingMode>{wmAccept});
  EXPECT_EQ(Excluded(), Texts{});
  dialog.DiscardWord(u"delta");
  dialog.DiscardWord(u"bravo");
  dialog.SetRowSelected(1, true);
  dialog.SetWorkingMode(wmDiscard);
  // The unknown-word list takes the old excluded words in their order, the excluded list
  // the other words in alphabetical order.
  EXPECT_EQ(Unknown(), (Texts{"bravo", "delta"}));
  EXPECT_EQ(Excluded(), (Texts{"Alpha", "alpha2", "charlie"}));
  EXPECT_EQ(dialog.SelectedRowCount(), 1);
  EXPECT_TRUE(dialog.RowSelected(0));
  EXPECT_EQ(dialog.FocusedRow(), 0);
  EXPECT_EQ(dialog.Excluded().ItemIndex(), 0);
  EXPECT_EQ(dialog.Excluded().SelectedCount(), 1);
  EXPECT_TRUE(dialog.Excluded()[0].Selected);
  EXPECT_EQ(view_.UpdateDepth(), 0);
  EXPECT_FALSE(view_.UnbalancedUpdate());
}

TEST_F(ReviewLists, RecheckKeepsDecisionsAndDropsThoseOfAbsentWords) {
  Record(discarded_, {"absent"});
  auto& dialog = Check(wmDiscard, {u"teh wrod", u"wrod nasa"});
  dialog.DiscardWord(u"nasa");
  for (int round = 0; round < 2; ++round) {
    dialog.SpellerCheck();
    EXPECT_EQ(Unknown(), (Texts{"wrod", "teh"}));
    EXPECT_EQ(Excluded(), Texts{"nasa"});
  }
  // The re-check rewrote the decisions of the mode from the excluded list.
  EXPECT_EQ(TextsOf(discarded_), Texts{"nasa"});
  EXPECT_EQ(TextsOf(confirmed_), Texts{});
  EXPECT_EQ(speller_->FReloadCount, 3);
}

TEST_F(ReviewLists, SortOrdersByCountOrByText) {
  auto& dialog = Check(wmDiscard, {u"bb aa cc bb", u"cc bb Ab"});
  // Discarding starts with the most frequent words; ties keep key order.
  EXPECT_EQ(dialog.SortColumn(), TSpellerConfirmDialog::LsCount);
  EXPECT_TRUE(dialog.SortDescending());
  EXPECT_EQ(Unknown(), (Texts{"bb", "cc", "aa", "Ab"}));
  dialog.SetSortOrder(TSpellerConfirmDialog::LsWord, false);
  dialog.SortWords();
  EXPECT_EQ(Unknown(), (Texts{"aa", "Ab", "bb", "cc"}));
  dialog.SetSortOrder(TSpellerConfirmDialog::LsWord, true);
  dialog.SortWords();
  EXPECT_EQ(Unknown(), (Texts{"cc", "bb", "Ab", "aa"}));
  Check(wmAccept, {u"bb aa cc bb", u"cc bb Ab"});
  EXPECT_FALSE(dialog_->SortDescending());
  EXPECT_EQ(Unknown(), (Texts{"aa", "Ab", "cc", "bb"}));
}

TEST_F(ReviewLists, BatchMovesEqualTheSingleMovesInTheirOrder) {
  std::u16string target;
  for (const char16_t* stem : {u"teh", u"Teh", u"TEH", u"nasa", u"NASA", u"wrod", u"colr", u"Colr",
                               u"zed", u"abc", u"ABC", u"q1", u"q2", u"Q3"}) {
    target += stem;
    target += u' ';
  }
  std::mt19937 random(11);
  for (int round = 0; round < 10; ++round) {
    TSpellerConfirmDialog& batch = Check(wmDiscard, {target});
    THeadlessReviewView singleView;
    TSpellerConfirmDialog single(singleView);
    TReviewOptions options;
    options.WorkingMode = wmDiscard;
    single.Prepare(options, segments_, nullptr, nullptr, speller_);
    single.RunCheck(false);
    // The same rows out, in a random order, each single move by its current position.
    std::vector<std::int32_t> rows;
    for (std::int32_t row = 0; row < batch.RowCount(); ++row) {
      if (random() % 2)
        rows.push_back(row);
    }
    std::shuffle(rows.begin(), rows.end(), random);
    std::vector<const TUnknownWord*> moved;
    for (std::int32_t row : rows)
      moved.push_back(batch.UnknownWords()[row]);
    batch.MoveRowsToExcluded(rows);
    for (const TUnknownWord* word : moved)
      single.DiscardWord(word->Text());
    // And a random half of the excluded entries back.
    std::vector<std::int32_t> entries;
    std::vector<std::u16string> texts;
    for (std::int32_t entry = 0; entry < batch.Excluded().Count(); ++entry) {
      if (random() % 2) {
        entries.push_back(entry);
        texts.push_back(batch.Excluded()[entry].Text);
      }
    }
    batch.MoveEntriesToUnknown(entries);
    for (const std::u16string& text : texts)
      single.AcceptWord(text);
    ASSERT_EQ(batch.RowCount(), single.RowCount());
    for (std::int32_t row = 0; row < batch.RowCount(); ++row) {
      EXPECT_EQ(batch.UnknownWords()[row]->Text(), single.UnknownWords()[row]->Text());
      EXPECT_EQ(batch.RowSelected(row), single.RowSelected(row));
    }
    ASSERT_EQ(batch.Excluded().Count(), single.Excluded().Count());
    for (std::int32_t entry = 0; entry < batch.Excluded().Count(); ++entry) {
      EXPECT_EQ(batch.Excluded()[entry].Text, single.Excluded()[entry].Text);
      EXPECT_EQ(batch.Excluded()[entry].Selected, single.Excluded()[entry].Selected);
    }
    EXPECT_EQ(batch.FocusedRow(), single.FocusedRow());
  }
}

}  // namespace
}  // namespace qv::test
