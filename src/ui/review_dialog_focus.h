// Which of the review's two lists last had the keyboard focus, and the shortcuts that
// follow it: entering a list assigns its seven shortcuts, leaving it removes them.
#pragma once

#include <cstdint>
#include <span>

#include "ui/instance_view_model.h"
#include "ui/review_dialog_actions.h"

namespace qv {

struct TListShortcut {
  TShortcut Shortcut;
  TReviewAction Action;
};

// The seven shortcuts a list assigns while it has the focus; none for TActiveList::None.
std::span<const TListShortcut> ListShortcuts(TActiveList aList);

class TReviewFocusTracker {
 public:
  // The list that last received the focus; it stays after the focus leaves.
  TActiveList ActiveList() const { return FActiveList; }

  // Returns the shortcuts to assign.
  std::span<const TListShortcut> Enter(TActiveList aList);
  // Returns the shortcuts to remove: those the list assigned.
  std::span<const TListShortcut> Leave(TActiveList aList);

 private:
  TActiveList FActiveList = TActiveList::None;
};

}  // namespace qv
