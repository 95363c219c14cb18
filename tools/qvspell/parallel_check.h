// qvspell check --jobs: the rest of the input checked on several spellers at once.
// The one reader hands out blocks of segments (a segment file's as lines for the worker to
// parse, other files' as units read); each worker checks a block with a speller
// of its own over the one shared dictionary, and the blocks are taken back in reading
// order, so that the result is the one a single speller gives.
#pragma once

#include <cstddef>
#include <functional>

#include "speller/speller_spanish.h"
#include "tools/common/translation_unit.h"
#include "tools/qvspell/segment_checker.h"

namespace qv::tools {

// A further speller sharing the first one's open dictionary and special words, kept by the
// caller. Called on the reading thread.
using SpellerMaker = std::function<TSpellerSpanish*()>;

// The next unit to check into aUnit; false at the end of the input.
using UnitSource = std::function<bool(TranslationUnit& aUnit)>;
// The next up to aMostLines units as a segment file's whole lines, for a worker to parse;
// false when the next units are to come from the UnitSource (or none is left).
using LinesSource = std::function<bool(std::size_t aMostLines, SegmentLines& aLines)>;

struct ParallelCheckSettings {
  unsigned workers = 1;
  std::size_t blockSegments = 4096;
};

// Checks the segments that aLines and aSegments give, lines first (aRead says how to parse
// them). The first worker uses aChecked's speller, whose engine is already open; the others
// get theirs from aMakeSpeller, twice as many whenever a block waits for a worker, as long
// as the last doubling raised the words checked per second. Everything checked is appended
// to aChecked in reading order; its lines are written whenever they reach the output chunk
// size. Rethrows a worker's exception.
void CheckInParallel(const LinesSource& aLines, const UnitSource& aSegments,
                     const ReadOptions& aRead, SegmentChecker& aChecked, TQVSpellerOptions aOptions,
                     const OutputSettings& aOutput, const SpellerMaker& aMakeSpeller,
                     ParallelCheckSettings aSettings);

}  // namespace qv::tools
