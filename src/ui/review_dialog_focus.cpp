/*
 * Maps each review list to its fixed table of shortcuts and remembers which list was entered last.
 * The caller assigns what Enter returns and removes what Leave returns; both read the same table,
 * so the two sets match. The spans refer to static data and stay valid.
 */
#include "ui/review_dialog_focus.h"

#include <array>

namespace qv {

namespace {

// The moves are the same from either list; the copy and export commands work on the
// list that has the focus.
constexpr std::array<TListShortcut, 7> kWordListShortcuts{{
    {Ctrl(skRight), acDiscardSelection},
    {CtrlShift(skRight), acDiscardAll},
    {Ctrl(skLeft), acAcceptSelection},
    {CtrlShift(skLeft), acAcceptAll},
    {Ctrl('W'), acDiscardOpenMSWord},
    {Ctrl('E'), acDiscardOpenMSExcel},
    {Ctrl('C'), acDiscardCopy},
}};

// Differs from the word list's table only in the last three entries, where the same keys reach the
// excluded list's export and copy commands.
constexpr std::array<TListShortcut, 7> kExcludedShortcuts{{
    {Ctrl(skRight), acDiscardSelection},
    {CtrlShift(skRight), acDiscardAll},
    {Ctrl(skLeft), acAcceptSelection},
    {CtrlShift(skLeft), acAcceptAll},
    {Ctrl('W'), acAcceptOpenMSWord},
    {Ctrl('E'), acAcceptOpenMSExcel},
    {Ctrl('C'), acAcceptCopy},
}};

}  // namespace

std::span<const TListShortcut> ListShortcuts(TActiveList aList) {
  switch (aList) {
    case TActiveList::WordList:
      return kWordListShortcuts;
    case TActiveList::ExcludedList:
      return kExcludedShortcuts;
    case TActiveList::None:
      break;
  }
  return {};
}

// None yields no shortcuts and leaves the remembered list as it was.
std::span<const TListShortcut> TReviewFocusTracker::Enter(TActiveList aList) {
  if (aList != TActiveList::None)
    FActiveList = aList;
  return ListShortcuts(aList);
}

std::span<const TListShortcut> TReviewFocusTracker::Leave(TActiveList aList) {
  return ListShortcuts(aList);
}

}  // namespace qv
