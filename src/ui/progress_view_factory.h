// The progress view of this build: the real window on win32, a headless one natively.
#pragma once

#include <memory>

#include "ui/progress_view.h"

namespace qv {

std::unique_ptr<IProgressView> CreatePlatformProgressView();

}  // namespace qv
