/*
 * Stands in for a progress window by storing its state and running the given callbacks on request.
 */
#include "ui/headless_progress_view.h"

#include <utility>

namespace qv {

void THeadlessProgressView::SetCancelHandler(std::function<void()> aHandler) {
  FCancelHandler = std::move(aHandler);
}

void THeadlessProgressView::Show() {
  // Only a change from hidden to shown counts; repeated calls add nothing.
  if (!FVisible)
    ++FShowCount;
  FVisible = true;
}

void THeadlessProgressView::Hide() {
  if (FVisible)
    ++FHideCount;
  FVisible = false;
}

void THeadlessProgressView::Display(const TProgressDisplay& aDisplay) {
  FLastDisplay = aDisplay;
  ++FDisplayCount;
}

void THeadlessProgressView::ProcessMessages() {
  ++FProcessMessagesCount;
  // Emptied before the call, so a message that processes messages itself is not run twice.
  if (auto message = std::exchange(FPendingMessage, nullptr))
    message();
}

void THeadlessProgressView::ClickCancel() {
  if (FCancelHandler)
    FCancelHandler();
}

}  // namespace qv
