#include "ui/progress_view_factory.h"
#include "ui/headless_progress_view.h"

namespace qv {

// No window system here: the counters and the flag are kept all the same, so a run
// behaves as it would with the window.
std::unique_ptr<IProgressView> CreatePlatformProgressView() {
  return std::make_unique<THeadlessProgressView>();
}

}  // namespace qv
