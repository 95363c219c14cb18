/*
 * Builds a segment that owns its id and texts, from strings moved in or from a host record's
 * texts.
 */
#include "model/segment_data.h"

#include <utility>

namespace qv {

TSegmentData::TSegmentData(TSegmentId aId, std::u16string aSource, std::u16string aTarget)
    : FId(aId), FSource(std::move(aSource)), FTarget(std::move(aTarget)) {}

TSegmentData::TSegmentData(const TQASegmentInfo& aSegInfo)
    : FId(aSegInfo.SegId), FSource(aSegInfo.SourceAsString()), FTarget(aSegInfo.TargetAsString()) {}

}  // namespace qv
