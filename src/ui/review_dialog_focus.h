// Which of the review's two lists last had the keyboard focus, and the shortcuts that
// follow it: entering a list assigns its seven shortcuts, leaving it removes them.
#pragma once

#include <cstdint>
#include <span>

#include "ui/review_dialog_actions.h"

namespace qv {

enum TReviewList : std::uint8_t { rlNone, rlWordList, rlExcluded };

struct TListShortcut {
  TShortcut Shortcut;
  TReviewAction Action;
};

// The seven shortcuts a list assigns while it has the focus; none for rlNone.
std::span<const TListShortcut> ListShortcuts(TReviewList aList);

class TReviewFocusTracker {
 public:
  // The list that last received the focus; it stays after the focus leaves.
  TReviewList ActiveList() const { return FActiveList; }

  // Returns the shortcuts to assign.
  std::span<const TListShortcut> Enter(TReviewList aList);
  // Returns the shortcuts to remove: those the list assigned.
  std::span<const TListShortcut> Leave(TReviewList aList);

 private:
  TReviewList FActiveList = rlNone;
};

}  // namespace qv
