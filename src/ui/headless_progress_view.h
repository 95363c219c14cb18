// A progress view without a window: it keeps the visibility and the last display, and
// counts what a window would do, so native builds and tests behave as a windowed run.
#pragma once

#include <cstdint>
#include <functional>

#include "ui/progress_view.h"

namespace qv {

class THeadlessProgressView : public IProgressView {
 public:
  void SetCancelHandler(std::function<void()> aHandler) override;
  bool Visible() const override { return FVisible; }
  void Show() override;
  void Hide() override;
  void BringToFront() override { ++FBringToFrontCount; }
  void Display(const TProgressDisplay& aDisplay) override;
  void ProcessMessages() override;

  // What a click on Cancel does.
  void ClickCancel();
  // Runs once from within each ProcessMessages, as a message queued for the window would.
  void SetPendingMessage(std::function<void()> aMessage) { FPendingMessage = std::move(aMessage); }

  const TProgressDisplay& LastDisplay() const { return FLastDisplay; }
  std::int32_t ShowCount() const { return FShowCount; }
  std::int32_t HideCount() const { return FHideCount; }
  std::int32_t DisplayCount() const { return FDisplayCount; }
  std::int32_t ProcessMessagesCount() const { return FProcessMessagesCount; }
  std::int32_t BringToFrontCount() const { return FBringToFrontCount; }

 private:
  std::function<void()> FCancelHandler;
  std::function<void()> FPendingMessage;
  TProgressDisplay FLastDisplay;
  bool FVisible = false;
  std::int32_t FShowCount = 0;
  std::int32_t FHideCount = 0;
  std::int32_t FDisplayCount = 0;
  std::int32_t FProcessMessagesCount = 0;
  std::int32_t FBringToFrontCount = 0;
};

}  // namespace qv
