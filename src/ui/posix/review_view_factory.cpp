#include "ui/review_view_factory.h"
#include "ui/headless_review_view.h"

namespace qv {

// No window system here: without a scripted user nobody confirms anything.
std::unique_ptr<IReviewView> CreateDefaultReviewView(void*) {
  return std::make_unique<THeadlessReviewView>(TReviewScript{TReviewStep::Cancel()});
}

}  // namespace qv
