// The segments of a check run, in the host's order; the list owns them.
#pragma once

#include <memory>
#include <vector>

#include "model/segment_data.h"

namespace qv {

using TSegmentList = std::vector<std::unique_ptr<TSegmentData>>;

}  // namespace qv
