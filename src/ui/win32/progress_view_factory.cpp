/*
 * Makes the Win32 progress window and gives its ownership to the caller as an IProgressView.
 */
#include "ui/progress_view_factory.h"
#include "ui/win32/progress_window.h"

namespace qv {

std::unique_ptr<IProgressView> CreatePlatformProgressView() {
  return std::make_unique<forms::TProgressWindow>();
}

}  // namespace qv
