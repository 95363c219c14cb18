// The review dialog's rules that need no window: enabling, focus shortcuts, mode
// captions, font limits, activation and the selection around the lists.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "common/utf.h"
#include "tests/unit/ui/review_fixture.h"
#include "ui/review_dialog_actions.h"
#include "ui/review_dialog_captions.h"
#include "ui/review_dialog_changes.h"
#include "ui/review_dialog_focus.h"
#include "ui/review_dialog_font.h"
#include "ui/review_dialog_selection.h"

namespace qv::test {
namespace {

// Checks the review dialog's rules in two ways: as plain functions and small state objects fed
// with literal values, and through a real dialog on a headless view. EnabledActions and the two
// Selected helpers turn a state into a complete set or list, so a comparison catches what is
// surplus as well as what is missing. The dialog tests get their dialog from the fixture's Check,
// which runs a first spelling check over the given targets. Check destroys the previous dialog, so
// a reference from an earlier call must not be used after the next one.
std::set<TReviewAction> EnabledActions(const TReviewEnablingState& aState) {
  std::set<TReviewAction> enabled;
  for (const TReviewActionInfo& action : ReviewActions()) {
    if (ReviewActionEnabled(action.Id, aState))
      enabled.insert(action.Id);
  }
  return enabled;
}

TEST(ReviewDialogRules, EnablingFollowsTheListsAndTheFontSize) {
  const std::set<TReviewAction> always = {
      acInstancePrevious, acInstanceNext,    acLayoutSwapWorkingMode, acSpellerCheck,
      acHelpAbout,        acManageAddendums, acAddendumsDir,          acHelpHelp};
  // The rows and words groups are expected together, in the cases whose two word-list counts are
  // both 3. Selection adds its own action on top of them.
  const std::set<TReviewAction> withRows = {acDiscardMenu, acDiscardAll, acDiscardUpper,
                                            acDiscardUpperInSource, acDiscardAbbreviations};
  const std::set<TReviewAction> withWords = {acDiscardCopy, acDiscardOpenMSWord,
                                             acDiscardOpenMSExcel};
  const std::set<TReviewAction> withEntries = {
      acAcceptMenu,          acAcceptAll,  acAcceptUpper,      acAcceptUpperInSource,
      acAcceptAbbreviations, acAcceptCopy, acAcceptOpenMSWord, acAcceptOpenMSExcel};
  struct Case {
    const char* name;
    // Filled by position: the font size comes first, the third value says whether a row is
    // selected, and the last two are the excluded count and whether an entry is selected.
    TReviewEnablingState state;
    std::vector<std::set<TReviewAction>> groups;
  };
  const Case cases[] = {
      {"both lists empty, size 10",
       {10, 0, false, 0, 0, false},
       {always, {acLayoutIncFontSize, acLayoutDecFontSize}}},
      {"rows without selection, size 14",
       {14, 3, false, 3, 0, false},
       {always, withRows, withWords, {acLayoutDecFontSize}}},
      {"a selected row, size 8",
       {8, 3, true, 3, 0, false},
       {always, withRows, withWords, {acDiscardSelection, acLayoutIncFontSize}}},
      {"entries without selection",
       {9, 0, false, 0, 2, false},
       {always, withEntries, {acLayoutIncFontSize, acLayoutDecFontSize}}},
      {"a selected entry",
       {9, 0, false, 0, 2, true},
       {always, withEntries, {acAcceptSelection, acLayoutIncFontSize, acLayoutDecFontSize}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::set<TReviewAction> expected;
    // The expected set is the union of the groups, so their order and any overlap do not matter.
    for (const auto& group : c.groups)
      expected.insert(group.begin(), group.end());
    // Equality works in both directions: an action added to ReviewActions() and enabled in one of
    // these states fails here until it is put into a group.
    EXPECT_EQ(EnabledActions(c.state), expected);
  }
  const TReviewEnablingState empty{10, 0, false, 0, 0, false};
  // The opposite extreme to empty: one row and one entry, both selected, must open the submenus of
  // both lists.
  const TReviewEnablingState full{10, 1, true, 1, 1, true};
  for (TReviewSubmenu submenu :
       {smWordListDiscard, smWordListExport, smExcludedAccept, smExcludedExport}) {
    EXPECT_FALSE(ReviewSubmenuEnabled(submenu, empty)) << int(submenu);
    EXPECT_TRUE(ReviewSubmenuEnabled(submenu, full)) << int(submenu);
  }
}

TEST(ReviewDialogRules, FontCommandsKeepTheSizeBetween8And14) {
  int size = kReviewFontSizeAtActivation;
  // The range is six points wide, so ten calls overrun the limit from anywhere inside it, even in
  // one-point steps. The surplus calls must leave 14 as it is.
  for (int i = 0; i < 10; ++i)
    size = EnlargedFontSize(size);
  EXPECT_EQ(size, 14);
  EXPECT_FALSE(CanEnlargeFont(size));
  // Starts from the 14 reached above, so the way down crosses the whole range.
  for (int i = 0; i < 10; ++i)
    size = ReducedFontSize(size);
  EXPECT_EQ(size, 8);
  EXPECT_FALSE(CanReduceFont(size));
  // One point inside each limit the command must still be available, which pins the limits at
  // exactly 14 and 8.
  EXPECT_TRUE(CanEnlargeFont(13));
  EXPECT_TRUE(CanReduceFont(9));
}

TEST(ReviewDialogRules, ShortcutsAreUniqueAndNamedAsMenusShowThem) {
  std::set<std::u16string> formShortcuts;
  for (const TReviewActionInfo& action : ReviewActions()) {
    // Actions without a shortcut are skipped, because their empty texts would collide with one
    // another in the set.
    if (!action.Shortcut.Empty()) {
      // insert reports false for a text already present, so two actions whose shortcuts read the
      // same in a menu fail here, with the second one's name in the message.
      EXPECT_TRUE(formShortcuts.insert(ShortcutText(action.Shortcut)).second)
          << Utf16ToUtf8(action.Name);
    }
  }
  // Together with the uniqueness check above, this fixes the number of actions with a form
  // shortcut at seven.
  EXPECT_EQ(formShortcuts, (std::set<std::u16string>{u"Ctrl+Down", u"Ctrl+Up", u"Ctrl+B", u"Ctrl+S",
                                                     u"Ctrl+M", u"F5", u"F1"}));
  // The list shortcuts must not shadow a form shortcut.
  for (TActiveList list : {TActiveList::WordList, TActiveList::ExcludedList}) {
    // The two lists may reuse each other's keys, as the next test shows with Ctrl+C, since a
    // list's shortcuts are assigned on entering it and removed on leaving.
    for (const TListShortcut& s : ListShortcuts(list))
      EXPECT_FALSE(formShortcuts.contains(ShortcutText(s.Shortcut)));
  }
  EXPECT_EQ(ShortcutText(CtrlShift(skLeft)), u"Ctrl+Shift+Left");
  EXPECT_EQ(ShortcutText(TShortcut{}), u"");
}

TEST(ReviewDialogRules, TheFocusedListOwnsCopyAndExportShortcuts) {
  const auto actionOf = [](std::span<const TListShortcut> shortcuts, TShortcut key) {
    // Returns the first match. A key that is not assigned falls through to acActionCount, which
    // equals none of the actions expected below, so a lost shortcut fails the comparison.
    for (const TListShortcut& s : shortcuts) {
      if (s.Shortcut == key)
        return s.Action;
    }
    return acActionCount;
  };
  TReviewFocusTracker tracker;
  EXPECT_EQ(tracker.ActiveList(), TActiveList::None);
  const auto wordList = tracker.Enter(TActiveList::WordList);
  EXPECT_EQ(tracker.ActiveList(), TActiveList::WordList);
  EXPECT_EQ(wordList.size(), 7u);
  EXPECT_EQ(actionOf(wordList, Ctrl('C')), acDiscardCopy);
  EXPECT_EQ(actionOf(wordList, Ctrl('W')), acDiscardOpenMSWord);
  EXPECT_EQ(actionOf(wordList, CtrlShift(skRight)), acDiscardAll);
  // Leaving removes what entering assigned, and the list stays the active one.
  const auto removed = tracker.Leave(TActiveList::WordList);
  // Compares addresses, not contents: Leave must hand back the very array that Enter returned.
  EXPECT_EQ(removed.data(), wordList.data());
  EXPECT_EQ(tracker.ActiveList(), TActiveList::WordList);
  const auto excluded = tracker.Enter(TActiveList::ExcludedList);
  EXPECT_EQ(tracker.ActiveList(), TActiveList::ExcludedList);
  EXPECT_EQ(actionOf(excluded, Ctrl('C')), acAcceptCopy);
  EXPECT_EQ(actionOf(excluded, Ctrl('E')), acAcceptOpenMSExcel);
  // Right discards although the excluded list has the focus. The focus decides what copy and
  // export act on, while the arrow's direction decides which way words move.
  EXPECT_EQ(actionOf(excluded, Ctrl(skRight)), acDiscardSelection);
  EXPECT_EQ(actionOf(excluded, CtrlShift(skLeft)), acAcceptAll);
}

TEST(ReviewDialogRules, ExcludedLabelTakesItsShortFormWhenTheListIsNarrower) {
  // Eight pixels per character, the accelerator mark not counted.
  const auto width = [](std::u16string_view caption) {
    int n = 0;
    // The comparison adds 1 or 0. If the mark were counted, the first label would measure 104
    // instead of 96 and be shortened too early.
    for (char16_t c : caption)
      n += c != u'&';
    return n * 8;
  };
  struct Case {
    TWorkingMode mode;
    int listWidth;
    std::u16string_view caption;
  };
  // The widths sit on the boundary. "False Alarms" has 12 characters, so 96 pixels: it fits at 96
  // and is shortened at 95. "Real Misspellings" has 17, so 136: it fits at 136 and is shortened at
  // 135. An exact fit keeps the long form.
  const Case cases[] = {
      {wmDiscard, 140, u"&False Alarms"}, {wmDiscard, 96, u"&False Alarms"},
      {wmDiscard, 95, u"&False Al."},     {wmAccept, 140, u"Real &Misspellings"},
      {wmAccept, 135, u"&Misspellings"},  {wmAccept, 136, u"Real &Misspellings"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FitExcludedLabelCaption(c.mode, c.listWidth, width), c.caption) << c.listWidth;
}

TEST(ReviewDialogRules, ThePopupsCaptionsFollowTheWorkingMode) {
  // The form's own captions leave the verb out of the item texts, while ModeCaptions puts it in,
  // so the two sets are not interchangeable.
  const TModeCaptions form = FormModeCaptions();
  EXPECT_EQ(form.WordListDiscardSelection, u"Selected Words");
  EXPECT_EQ(form.ExcludedAcceptAll, u"All Words");
  EXPECT_EQ(form.WordListDiscard, u"Discard");
  EXPECT_EQ(form.ExcludedAccept, u"Accept");
  EXPECT_TRUE(form.DiscardClassesVisible);

  const TModeCaptions discard = ModeCaptions(wmDiscard);
  EXPECT_EQ(discard.WordListDiscardSelection, u"Discard Selected Words");
  EXPECT_EQ(discard.WordListDiscardAll, u"Discard All Words");
  EXPECT_EQ(discard.ExcludedAcceptSelection, u"Accept Selected Words");
  EXPECT_TRUE(discard.WordListDiscardVisible);
  EXPECT_TRUE(discard.DiscardClassesVisible);

  // The same fields serve both modes. Moving a word out of the word list means confirming it in
  // this mode, so the discard fields carry "Confirm" texts and the accept fields "Unconfirm".
  const TModeCaptions accept = ModeCaptions(wmAccept);
  EXPECT_EQ(accept.WordListDiscardAll, u"Confirm All Words");
  EXPECT_EQ(accept.WordListDiscard, u"Confirm");
  EXPECT_FALSE(accept.WordListDiscardVisible);
  EXPECT_FALSE(accept.DiscardClassesVisible);
  EXPECT_EQ(accept.ExcludedAcceptSelection, u"Unconfirm Selected Words");
  EXPECT_EQ(accept.ExcludedAccept, u"Unconfirm");
}

TEST(ReviewDialogRules, SwappingTheModeGivesTheOtherOneAndItsMessage) {
  EXPECT_EQ(SwappedWorkingMode(wmAccept), wmDiscard);
  EXPECT_EQ(SwappedWorkingMode(wmDiscard), wmAccept);
  // The lengths cover the first sentence and its line break, 34 and 39 characters. They must match
  // the literals exactly, so a change of wording needs a new count too.
  EXPECT_EQ(WorkingModeMessage(wmDiscard).substr(0, 34), u"You are now in False Alarms mode.\n");
  EXPECT_EQ(WorkingModeMessage(wmAccept).substr(0, 39),
            u"You are now in Real Misspellings mode.\n");
}

TEST(ReviewDialogRules, OnlyTheFirstActivationAndReturnsFromOwnWindowsCount) {
  TReviewActivation activation;
  // An own window opened before the first showing makes no return of it.
  activation.OwnWindowOpening();
  EXPECT_EQ(activation.Activated(), TActivationKind::FirstShowing);
  // Back from another program (Alt+Tab), or from a message box: nothing is reset.
  EXPECT_EQ(activation.Activated(), TActivationKind::None);
  // The first showing has used up the earlier opening as well, so it cannot surface later as a
  // return.
  EXPECT_EQ(activation.Activated(), TActivationKind::None);
  activation.OwnWindowOpening();
  EXPECT_EQ(activation.Activated(), TActivationKind::ReturnFromOwnWindow);
  // One opening accounts for one return; the activation after it is ordinary again.
  EXPECT_EQ(activation.Activated(), TActivationKind::None);
}

using ReviewDialogSelection = ReviewFixture;

std::vector<std::int32_t> SelectedRows(const TSpellerConfirmDialog& dialog) {
  std::vector<std::int32_t> rows;
  // Walks the positions upwards, so the result is sorted and can be compared with a literal list
  // whatever order the rows were selected in.
  for (std::int32_t i = 0; i < dialog.RowCount(); ++i) {
    if (dialog.RowSelected(i))
      rows.push_back(i);
  }
  return rows;
}

std::vector<std::int32_t> SelectedEntries(const TSpellerConfirmDialog& dialog) {
  std::vector<std::int32_t> entries;
  for (std::int32_t i = 0; i < dialog.Excluded().Count(); ++i) {
    if (dialog.Excluded()[i].Selected)
      entries.push_back(i);
  }
  return entries;
}

TEST_F(ReviewDialogSelection, ActivationMarksTheFirstRowsAndChoosesTheFocus) {
  struct Case {
    const char* name;
    std::vector<std::u16string> targets;
    std::vector<std::u16string> discard;
    TActiveList focus;
    std::vector<std::int32_t> rows, entries;
  };
  // In "both lists", cc is excluded and rows aa and bb remain. Row 1 was selected beforehand and
  // activation adds row 0, hence {0, 1}, while cc is entry 0. The excluded list gets the focus
  // only when it has entries and there are no rows; with both lists empty the word list has it.
  const Case cases[] = {
      {"both lists", {u"aa bb cc"}, {u"cc"}, TActiveList::WordList, {0, 1}, {0}},
      {"only excluded", {u"aa bb"}, {u"aa", u"bb"}, TActiveList::ExcludedList, {}, {0}},
      {"only words", {u"aa bb"}, {}, TActiveList::WordList, {0, 1}, {}},
      {"nothing", {u""}, {}, TActiveList::WordList, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& dialog = Check(wmDiscard, c.targets);
    for (const auto& word : c.discard)
      dialog.DiscardWord(word);
    // A second row selected before: it stays selected, the excluded selection goes.
    dialog.ClearRowSelection();
    dialog.SetRowSelected(1, true);
    dialog.SetFocusedRow(1);
    // Selecting every entry first makes the expected {0} meaningful: in "only excluded" entry 1
    // must lose its selection.
    for (std::int32_t i = 0; i < dialog.Excluded().Count(); ++i)
      dialog.SetExcludedSelected(i, true);
    EXPECT_EQ(ApplyActivationSelection(dialog), c.focus);
    EXPECT_EQ(SelectedRows(dialog), c.rows);
    // The mark was put on row 1, so activation has to move it to the first row, or leave it at -1
    // when there are no rows.
    EXPECT_EQ(dialog.FocusedRow(), c.rows.empty() ? -1 : 0);
    EXPECT_EQ(SelectedEntries(dialog), c.entries);
  }
}

TEST_F(ReviewDialogSelection, SingleSelectionFollowsTheFocusMark) {
  auto& dialog = Check(wmDiscard, {u"aa bb cc dd"});
  // Row 0 selected and focused after the check: nothing to do.
  EXPECT_FALSE(SelectionFollowsFocusMark(dialog));
  // Moving the focus mark does not touch the selection. Row 0 stays selected until the call below
  // brings the two together.
  dialog.SetFocusedRow(2);
  EXPECT_TRUE(SelectionFollowsFocusMark(dialog));
  EXPECT_EQ(SelectedRows(dialog), (std::vector<std::int32_t>{2}));
  // With no selection at all the focused row is selected too.
  dialog.ClearRowSelection();
  EXPECT_TRUE(SelectionFollowsFocusMark(dialog));
  EXPECT_EQ(SelectedRows(dialog), (std::vector<std::int32_t>{2}));
  // A multiple selection is the user's: it stays.
  dialog.SetRowSelected(0, true);
  dialog.SetFocusedRow(3);
  EXPECT_FALSE(SelectionFollowsFocusMark(dialog));
  EXPECT_EQ(SelectedRows(dialog), (std::vector<std::int32_t>{0, 2}));
  // No focus mark: nothing.
  dialog.ClearRowSelection();
  dialog.SetFocusedRow(-1);
  EXPECT_FALSE(SelectionFollowsFocusMark(dialog));
  EXPECT_TRUE(SelectedRows(dialog).empty());
}

TEST_F(ReviewDialogSelection, EnablingStateIsReadFromTheLists) {
  auto& dialog = Check(wmDiscard, {u"aa bb"});
  dialog.DiscardWord(u"aa");
  // A newly discarded word arrives selected in the excluded list, so the selection is cleared to
  // make HasSelectedEntry false below.
  dialog.ClearExcludedSelection();
  const TReviewEnablingState state = ReviewEnablingStateOf(dialog, 12);
  EXPECT_EQ(state.FontSize, 12);
  EXPECT_EQ(state.RowCount, 1);
  EXPECT_EQ(state.UnknownWordCount, 1);
  EXPECT_EQ(state.ExcludedCount, 1);
  EXPECT_FALSE(state.HasSelectedEntry);
  // Compared with the dialog's own count, so the test does not depend on which row stays selected
  // after the move.
  EXPECT_EQ(state.HasSelectedRow, dialog.SelectedRowCount() > 0);
}

// What Cancel would throw away, after each of these steps from the opening state.
TEST_F(ReviewDialogSelection, ChangesAreWhatCancelThrowsAway) {
  struct Case {
    const char* name;
    std::function<void(TSpellerConfirmDialog&)> steps;
    bool changed;
  };
  const TQVSpellerOptions other{CQvsoExcludeAbbreviations};
  // Each case starts with aa and bb unknown, cc excluded and the mode wmDiscard. The net result
  // counts, not the number of steps: a move and its reverse leave nothing to throw away.
  const Case cases[] = {
      {"nothing", [](TSpellerConfirmDialog&) {}, false},
      {"a word moved aside", [](TSpellerConfirmDialog& d) { d.DiscardWord(u"bb"); }, true},
      {"an excluded word moved back", [](TSpellerConfirmDialog& d) { d.AcceptWord(u"cc"); }, true},
      {"moved aside and back",
       [](TSpellerConfirmDialog& d) {
         d.DiscardWord(u"bb");
         d.AcceptWord(u"bb");
       },
       false},
      {"back and aside again",
       [](TSpellerConfirmDialog& d) {
         d.AcceptWord(u"cc");
         d.DiscardWord(u"cc");
       },
       false},
      {"the mode changed", [](TSpellerConfirmDialog& d) { d.SetWorkingMode(wmAccept); }, true},
      {"the mode changed and back",
       [](TSpellerConfirmDialog& d) {
         // Changing the mode swaps the lists: cc becomes the unknown word while aa and bb are
         // excluded. The second change swaps them back, so both mode and lists match the start.
         d.SetWorkingMode(wmAccept);
         d.SetWorkingMode(wmDiscard);
       },
       false},
      {"other exclusions applied", [&](TSpellerConfirmDialog& d) { d.OptionsFrameApply(other); },
       true},
      {"the same exclusions applied",
       [](TSpellerConfirmDialog& d) { d.OptionsFrameApply(d.Options().Speller); }, false},
      {"checked again", [](TSpellerConfirmDialog& d) { d.SpellerCheck(); }, false},
      {"a move, then checked again",
       [](TSpellerConfirmDialog& d) {
         // The re-check keeps excluded words excluded, so aa is still aside afterwards and the
         // move still counts.
         d.DiscardWord(u"aa");
         d.SpellerCheck();
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The decision lists belong to the fixture and are not cleared between cases. A re-check
    // writes cc into discarded_, so the case after it opens with cc already excluded, and the
    // DiscardWord below then changes nothing.
    TSpellerConfirmDialog& dialog = Check(wmDiscard, {u"aa bb cc"});
    dialog.DiscardWord(u"cc");  // a decision the review opened with
    TReviewChanges changes;
    EXPECT_FALSE(changes.Changed(dialog));  // nothing remembered yet
    // Has to come after cc is discarded, or that opening decision would itself count as a change
    // in every case that leaves it in place.
    changes.Remember(dialog);
    c.steps(dialog);
    EXPECT_EQ(changes.Changed(dialog), c.changed);
  }
}

}  // namespace
}  // namespace qv::test
