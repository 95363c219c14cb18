/*
 * Holds the review dialog's commands as one compile-time table and derives from it a command's
 * data, the readable text of its shortcut, and whether it is enabled. An action's numeric value is
 * its position in the table, so lookups index directly and need no search. The enabling functions
 * keep no state: each call decides from the snapshot passed in, so the caller has to take a fresh
 * one whenever the lists, the selection or the font size change.
 */
#include "ui/review_dialog_actions.h"

#include <array>
#include <stdexcept>

#include "ui/review_dialog_font.h"

namespace qv {

namespace {

// An entry with this value has no shortcut of its own, and ShortcutText turns it into an empty
// text.
constexpr TShortcut kNone{};

// The list shortcuts (Ctrl+arrows, Ctrl+C/W/E) are not here: focus tracking assigns them.
constexpr std::array<TReviewActionInfo, acActionCount> kActions{{
    {acDiscardSelection, u"ActionDiscardSelection", u"Discard", u"Selected Words", kNone, true},
    {acDiscardMenu, u"ActionDiscardMenu", u"Discard", u"\u25BC", kNone, true},
    {acDiscardAll, u"ActionDiscardAll", u"Discard", u"All Words", kNone, true},
    {acDiscardUpper, u"ActionDiscardUpper", u"Discard", u"UPPERCASE Words", kNone, true},
    {acDiscardUpperInSource, u"ActionDiscardUpperInSource", u"Discard",
     u"UPPERCASE Words also in Source", kNone, true},
    {acDiscardAbbreviations, u"ActionDiscardAbbreviations", u"Discard", u"Abbreviations", kNone,
     true},
    {acAcceptSelection, u"ActionAcceptSelection", u"Accept", u"Selected Words", kNone, true},
    {acAcceptAll, u"ActionAcceptAll", u"Accept", u"All Words", kNone, true},
    {acAcceptMenu, u"ActionAcceptMenu", u"Accept", u"\u25BC", kNone, true},
    {acAcceptUpper, u"ActionAcceptUpper", u"Accept", u"UPPERCASE Words", kNone, true},
    {acAcceptUpperInSource, u"ActionAcceptUpperInSource", u"Accept",
     u"UPPERCASE Words also in Source", kNone, true},
    {acAcceptAbbreviations, u"ActionAcceptAbbreviations", u"Accept", u"Abbreviations", kNone, true},
    {acInstancePrevious, u"ActionInstancePrevious", u"Instance", u"Previous Instance", Ctrl(skDown),
     true},
    {acInstanceNext, u"ActionInstanceNext", u"Instance", u"Next Instance", Ctrl(skUp), true},
    {acLayoutIncFontSize, u"ActionLayoutIncFontSize", u"Layout", u"Enlarge Font", Ctrl('B'), true},
    {acLayoutDecFontSize, u"ActionLayoutDecFontSize", u"Layout", u"Reduce Font", Ctrl('S'), true},
    {acLayoutSwapWorkingMode, u"ActionLayoutSwapWorkingMode", u"Layout", u"Change Working Mode",
     Ctrl('M'), true},
    {acAcceptCopy, u"ActionAcceptCopy", u"Accept", u"Copy to Clipboard", kNone, true},
    {acDiscardCopy, u"ActionDiscardCopy", u"Discard", u"Copy to Clipboard", kNone, true},
    {acDiscardOpenMSWord, u"ActionDiscardOpenMSWord", u"Discard", u"Open in MS Word", kNone, true},
    {acDiscardOpenMSExcel, u"ActionDiscardOpenMSExcel", u"Discard", u"Open in MS Excel", kNone,
     true},
    {acAcceptOpenMSWord, u"ActionAcceptOpenMSWord", u"Accept", u"Open in MS Word", kNone, true},
    {acAcceptOpenMSExcel, u"ActionAcceptOpenMSExcel", u"Accept", u"Open in MS Excel", kNone, true},
    {acSpellerCheck, u"ActionSpellerCheck", u"Speller", u"Check", {skF5, smNone}, true},
    {acHelpAbout, u"ActionHelpAbout", u"Help", u"About...", kNone, true},
    {acManageAddendums, u"ActionManageAddendums", u"Speller", u"Manage Addendums...", kNone, true},
    {acAddendumsDir, u"ActionAddendumsDir", u"Speller", u"Set Addendum Folder...", kNone, true},
    {acHelpHelp, u"ActionHelpHelp", u"Help", u"Help", {skF1, smNone}, true},
}};

// Compares each entry's Id with its position, since ReviewActionInfo would otherwise hand out
// another command's data after two rows were swapped. A row left out is caught too: the array
// length is fixed at acActionCount, so the last entry would be zero-filled and its Id of 0 would
// not match its index.
constexpr bool TableInOrder() {
  for (std::size_t i = 0; i < kActions.size(); ++i) {
    if (kActions[i].Id != i)
      return false;
  }
  return true;
}
static_assert(TableInOrder(), "the action table is indexed by TReviewAction");

// Arrows are named by word and function keys by arithmetic; any other value is taken as a
// character code, which fits the upper-case letters that TShortcut permits.
std::u16string KeyName(std::uint16_t aKey) {
  switch (aKey) {
    case skLeft:
      return u"Left";
    case skUp:
      return u"Up";
    case skRight:
      return u"Right";
    case skDown:
      return u"Down";
    default:
      break;
  }
  // The twelve function keys have consecutive numbers: skF5 is 0x74, so n is 0x74 - 0x70 + 1 = 5
  // and the text becomes "F5".
  if (aKey >= skF1 && aKey < skF1 + 12) {
    const int n = aKey - skF1 + 1;
    std::u16string text = u"F";
    // Only F10 to F12 need a tens digit: n = 12 appends 12 / 10 = 1 and then 12 % 10 = 2.
    if (n >= 10)
      text += static_cast<char16_t>(u'0' + n / 10);
    text += static_cast<char16_t>(u'0' + n % 10);
    return text;
  }
  return std::u16string(1, static_cast<char16_t>(aKey));
}

}  // namespace

// The modifiers come out in the fixed order Ctrl, Shift, Alt. Without a key the text is empty even
// if modifier bits are set.
std::u16string ShortcutText(TShortcut aShortcut) {
  if (aShortcut.Empty())
    return {};
  std::u16string text;
  if (aShortcut.Modifiers & smCtrl)
    text += u"Ctrl+";
  if (aShortcut.Modifiers & smShift)
    text += u"Shift+";
  if (aShortcut.Modifiers & smAlt)
    text += u"Alt+";
  return text + KeyName(aShortcut.Key);
}

std::span<const TReviewActionInfo> ReviewActions() {
  return kActions;
}

// Throws std::out_of_range for acActionCount and anything above it instead of reading past the
// table. The reference is to static data, so callers may keep it.
const TReviewActionInfo& ReviewActionInfo(TReviewAction aAction) {
  if (aAction >= acActionCount)
    throw std::out_of_range("no such review action");
  return kActions[aAction];
}

// Each group of commands depends on a single field of the state: the discard commands on the rows
// or selection of the word list, its copy and export commands on the unknown-word count, and the
// accept side on the excluded list. The table's Available flag is not consulted here.
bool ReviewActionEnabled(TReviewAction aAction, const TReviewEnablingState& aState) {
  switch (aAction) {
    case acLayoutIncFontSize:
      return CanEnlargeFont(aState.FontSize);
    case acLayoutDecFontSize:
      return CanReduceFont(aState.FontSize);
    case acDiscardSelection:
      return aState.HasSelectedRow;
    case acDiscardMenu:
    case acDiscardAll:
    case acDiscardUpper:
    case acDiscardUpperInSource:
    case acDiscardAbbreviations:
      return aState.RowCount > 0;
    case acDiscardCopy:
    case acDiscardOpenMSWord:
    case acDiscardOpenMSExcel:
      return aState.UnknownWordCount > 0;
    case acAcceptSelection:
      return aState.HasSelectedEntry;
    case acAcceptMenu:
    case acAcceptAll:
    case acAcceptUpper:
    case acAcceptUpperInSource:
    case acAcceptAbbreviations:
    case acAcceptCopy:
    case acAcceptOpenMSWord:
    case acAcceptOpenMSExcel:
      return aState.ExcludedCount > 0;
    // Commands without a case, such as the instance moves and the spelling check, have no
    // precondition. A newly added action also lands here and stays enabled until it gets a case.
    default:
      return true;
  }
}

// Follows the same fields as the items inside each submenu, so the two functions have to be
// changed together. A value outside the enumerators falls through the switch and counts as
// disabled.
bool ReviewSubmenuEnabled(TReviewSubmenu aSubmenu, const TReviewEnablingState& aState) {
  switch (aSubmenu) {
    case smWordListDiscard:
      return aState.RowCount > 0;
    case smWordListExport:
      return aState.UnknownWordCount > 0;
    case smExcludedAccept:
    case smExcludedExport:
      return aState.ExcludedCount > 0;
  }
  return false;
}

}  // namespace qv
