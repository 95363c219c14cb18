#include "ui/review_view_factory.h"
#include "ui/win32/review_window.h"

namespace qv {

// The review window, owned by the host's window when there is one.
std::unique_ptr<IReviewView> CreateDefaultReviewView(void* aOwner) {
  return std::make_unique<forms::TReviewView>(static_cast<HWND>(aOwner));
}

}  // namespace qv
