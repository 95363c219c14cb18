/*
 * Runs a check as a pull loop: RunCheckLoop asks a cursor for one segment at a time, adds its
 * words to the caller's running count and reports the result to the sink. CheckSegmentList
 * supplies a cursor that walks a segment list, has the speller check each entry and passes
 * reported words on together with their segment.
 */
#include "model/check_loop.h"

namespace qv {

namespace {

class TSegmentListCursor : public ISegmentCursor {
 public:
  // The callback keeps aProc by reference and reads FSegment through this, so aProc must outlive
  // the cursor, and a copied cursor's callback would still look at the original's segment.
  TSegmentListCursor(IQVSpeller& aSpeller, const TSegmentList& aSegments,
                     TQVSpellerOptions aOptions, const TSegmentWordProc& aProc)
      : FSpeller(aSpeller),
        FSegments(aSegments),
        FOptions(aOptions),
        FAddWord([this, &aProc](const std::u16string& aWord) { aProc(aWord, *FSegment); }) {}

  void Begin() override { FSpeller.ReloadSpecialWords(); }

  bool CheckNext(std::int32_t& aFound, std::int32_t& aWords) override {
    if (FNext >= FSegments.size())
      return false;
    FSegment = FSegments[FNext++].get();
    aWords = 0;
    aFound = FSpeller.Check(*FSegment, FOptions, aWords, FAddWord);
    return true;
  }

 private:
  IQVSpeller& FSpeller;
  const TSegmentList& FSegments;
  const TQVSpellerOptions FOptions;
  const TSegmentData* FSegment = nullptr;
  std::size_t FNext = 0;
  const TWordProc FAddWord;
};

}  // namespace

bool RunCheckLoop(ISegmentCursor& aSegments, ICheckProgressSink& aSink, std::int32_t& aWordCount) {
  if (aSink.ShouldStop())
    return false;
  aSegments.Begin();
  TSegmentChecked segment;
  while (aSegments.CheckNext(segment.Found, segment.Words)) {
    // Wraps rather than overflows, as the count it stands for would.
    aWordCount = static_cast<std::int32_t>(static_cast<std::uint32_t>(aWordCount) +
                                           static_cast<std::uint32_t>(segment.Words));
    // The count goes on from the caller's value: starting at 100, segments of 7 and 5 words report
    // 107 and 112.
    segment.WordCount = aWordCount;
    aSink.SegmentDone(segment);
    if (aSink.ShouldStop())
      return false;
    ++segment.Index;
  }
  return true;
}

bool CheckSegmentList(IQVSpeller& aSpeller, const TSegmentList& aSegments,
                      TQVSpellerOptions aOptions, const TSegmentWordProc& aProc,
                      ICheckProgressSink& aSink, std::int32_t& aWordCount) {
  TSegmentListCursor cursor(aSpeller, aSegments, aOptions, aProc);
  return RunCheckLoop(cursor, aSink, aWordCount);
}

}  // namespace qv
