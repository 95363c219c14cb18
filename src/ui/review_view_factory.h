// The view that Execute runs the review in. Tools and tests replace it (a scripted
// user); otherwise each build has its own default.
#pragma once

#include <functional>
#include <memory>

#include "ui/review_view.h"

namespace qv {

// aOwner is the owner window's handle, or null.
using TReviewViewFactory = std::function<std::unique_ptr<IReviewView>(void* aOwner)>;

// An empty factory restores the default. Returns the previous one.
TReviewViewFactory SetReviewViewFactory(TReviewViewFactory aFactory);

std::unique_ptr<IReviewView> CreateReviewView(void* aOwner);

// The build's own view, behind CreateReviewView.
std::unique_ptr<IReviewView> CreateDefaultReviewView(void* aOwner);

}  // namespace qv
