/*
 * Creates the review's view through a replaceable factory held in one function-local static; while
 * that is empty, the build's default view is used.
 */
#include "ui/review_view_factory.h"

#include <utility>

namespace qv {

namespace {

TReviewViewFactory& CurrentFactory() {
  static TReviewViewFactory factory;
  return factory;
}

}  // namespace

TReviewViewFactory SetReviewViewFactory(TReviewViewFactory aFactory) {
  return std::exchange(CurrentFactory(), std::move(aFactory));
}

std::unique_ptr<IReviewView> CreateReviewView(void* aOwner) {
  if (const TReviewViewFactory& factory = CurrentFactory())
    return factory(aOwner);
  return CreateDefaultReviewView(aOwner);
}

}  // namespace qv
