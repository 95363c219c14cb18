#include "ui/review_view_factory.h"
#include "ui/headless_review_view.h"

namespace qv {

// Until the review window lands, the review closes at once with Cancel (no results).
std::unique_ptr<IReviewView> CreateDefaultReviewView(void*) {
  return std::make_unique<THeadlessReviewView>(TReviewScript{TReviewStep::Cancel()});
}

}  // namespace qv
