// The check of a run's segments, one after another: the one loop that the review, the
// plug-in's driver and qvspell share. What a segment's check does is the cursor's; how far
// the run has come goes to a progress sink, which also decides whether to go on.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "model/segment_list.h"
#include "model/speller.h"

namespace qv {

// One segment checked, as the loop reports it.
struct TSegmentChecked {
  std::int64_t Index = 0;      // from 0, in checking order
  std::int32_t Found = 0;      // the words reported in it
  std::int32_t Words = 0;      // the words examined in it
  std::int32_t WordCount = 0;  // the words examined so far, wrapping as a 32-bit count does
};

class ICheckProgressSink {
 public:
  virtual ~ICheckProgressSink() = default;
  virtual void SegmentDone(const TSegmentChecked& aSegment) = 0;
  // Asked before the first segment and after each one: true ends the check there.
  virtual bool ShouldStop() = 0;
};

// The segments of a check and how one is checked.
class ISegmentCursor {
 public:
  virtual ~ISegmentCursor() = default;
  // Once, when the check is sure to start (after the first ShouldStop).
  virtual void Begin() {}
  // Checks the next segment, setting aFound and aWords; false when none is left.
  virtual bool CheckNext(std::int32_t& aFound, std::int32_t& aWords) = 0;
};

// Checks segment after segment until none is left (true) or the sink asks to stop
// (false). aWordCount is the running count the loop adds each segment's words to; it
// holds the words of every segment checked, even when a check throws.
bool RunCheckLoop(ISegmentCursor& aSegments, ICheckProgressSink& aSink, std::int32_t& aWordCount);

// Called once per reported word with the segment it was found in.
using TSegmentWordProc =
    std::function<void(const std::u16string& aWord, const TSegmentData& aSegment)>;

// A review run's check: the speller re-reads its special words, then checks every segment
// of the list in order under aOptions. Nothing is read or checked when the sink asks to
// stop before the first segment.
bool CheckSegmentList(IQVSpeller& aSpeller, const TSegmentList& aSegments,
                      TQVSpellerOptions aOptions, const TSegmentWordProc& aProc,
                      ICheckProgressSink& aSink, std::int32_t& aWordCount);

}  // namespace qv
