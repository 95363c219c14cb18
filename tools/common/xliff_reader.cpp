/*
 * Turns XML events into units that have a target. Next steps the stream until a callback has
 * queued a unit in FReady. Elements are told apart by depth, the size of FPreserve: with a
 * trans-unit at depth 4 its target is taken only at depth 5, so a target inside an alt-trans, at
 * depth 6, is ignored. In the 1.2 form the trans-unit serves as its own segment; in the 2.0 form a
 * unit opens first and each segment in it is emitted on its own.
 */
#include "tools/common/xliff_reader.h"

#include <algorithm>
#include <array>

namespace qv::tools {

namespace {

// Inline elements whose content is text.
bool IsTextCode(std::string_view aName) {
  return aName == "g" || aName == "mrk" || aName == "pc";
}

}  // namespace

XliffReader::XliffReader(std::unique_ptr<ByteSource> aSource, const ReadOptions& aOptions)
    : FOptions(aOptions), FStream(std::move(aSource), *this) {}

bool XliffReader::Next(TranslationUnit& aUnit) {
  while (FReady.empty()) {
    // A Step that returns false may still have queued units, so the queue is tested again before
    // giving up.
    if (!FStream.Step() && FReady.empty())
      return false;
  }
  aUnit = std::move(FReady.front());
  FReady.pop_front();
  return true;
}

void XliffReader::BeginSegment() {
  FSource.clear();
  FTarget.clear();
  FTargetPlaces.clear();
  FHasTarget = false;
}

// A segment without a target element yields nothing; an empty target element does count and gives
// a unit with an empty text. Several segments of one unit carry the same id.
void XliffReader::EmitSegment() {
  if (!FHasTarget)
    return;
  TranslationUnit& unit = FReady.emplace_back();
  unit.text.id = FUnitId.empty() ? std::to_string(FUnitLine) : FUnitId;
  unit.text.source.swap(FSource);
  unit.text.target.swap(FTarget);
  unit.line = FTargetLine;
  unit.places.swap(FTargetPlaces);
  BeginSegment();
}

void XliffReader::StartElement(std::string_view aNamespace, std::string_view aLocalName,
                               const XmlAttributes& aAttributes, TextPlace aAt) {
  // Collapsing is the default at the root; each element inherits its parent's setting.
  bool preserve = !FPreserve.empty() && FPreserve.back();
  if (const auto space = aAttributes.Get("space", kXmlNamespace))
    preserve = *space == "preserve";
  FPreserve.push_back(preserve);
  const std::size_t depth = FPreserve.size();
  if (FSkipDepth > 0) {
    ++FSkipDepth;
    return;
  }
  const bool ours = aNamespace.empty() || aNamespace.starts_with("urn:oasis:names:tc:xliff:");
  if (FCollecting != TCollecting::None) {
    FCollected.Break(aAt, preserve);
    if (!ours || !IsTextCode(aLocalName))
      FSkipDepth = 1;
    return;
  }
  if (!ours) {
    FSkipDepth = 1;
    return;
  }
  // Outside a unit, elements of ours are passed through rather than skipped, since units lie
  // deeper inside them.
  if (FUnitDepth == 0) {
    if (aLocalName == "trans-unit" || aLocalName == "unit") {
      FUnitDepth = depth;
      FUnitId = std::string(aAttributes.Get("id").value_or(""));
      FUnitLine = aAt.line;
      // The PO header that translate-toolkit keeps as a unit is no text, as in PO.
      if (aAttributes.Get("restype") == "x-gettext-domain-header") {
        FUnitDepth = 0;
        FSkipDepth = 1;
      } else if (aLocalName == "trans-unit") {
        FSegmentDepth = depth;
        BeginSegment();
      } else {
        FSegmentDepth = 0;
      }
    }
    return;
  }
  if (FSegmentDepth == 0 && depth == FUnitDepth + 1 && aLocalName == "segment") {
    FSegmentDepth = depth;
    BeginSegment();
    return;
  }
  if (FSegmentDepth != 0 && depth == FSegmentDepth + 1 &&
      (aLocalName == "source" || aLocalName == "target")) {
    FCollecting = aLocalName == "source" ? TCollecting::Source : TCollecting::Target;
    FTextDepth = depth;
    FCollected.Start(FCollecting == TCollecting::Target && FOptions.places);
    if (FCollecting == TCollecting::Target)
      FTargetLine = aAt.line;
    return;
  }
  // Notes, alternative translations, segmented sources, original data, ignorables.
  FSkipDepth = 1;
}

void XliffReader::EndElement(std::string_view /*aNamespace*/, std::string_view /*aLocalName*/) {
  const std::size_t depth = FPreserve.size();
  const bool preserve = FPreserve.back();
  FPreserve.pop_back();
  if (FSkipDepth > 0) {
    --FSkipDepth;
    return;
  }
  if (FCollecting != TCollecting::None) {
    if (depth != FTextDepth) {
      FCollected.Break(FStream.Place(), preserve);  // the end of g, mrk or pc
      return;
    }
    if (FCollecting == TCollecting::Source) {
      FSource.swap(FCollected.Text());
    } else {
      FTarget.swap(FCollected.Text());
      FTargetPlaces.swap(FCollected.Places());
      FHasTarget = true;
    }
    FCollecting = TCollecting::None;
    return;
  }
  // A trans-unit passes both tests, as its two depths are equal. For a segment only the first
  // holds, and clearing FSegmentDepth lets the next segment of the unit open.
  if (depth == FSegmentDepth) {
    EmitSegment();
    FSegmentDepth = 0;
  }
  if (depth == FUnitDepth) {
    FUnitDepth = 0;
    FSegmentDepth = 0;
  }
}

void XliffReader::Text(std::string_view aUtf8, TextPlace aAt) {
  if (FCollecting == TCollecting::None || FSkipDepth > 0)
    return;
  FCollected.Chars(aUtf8, aAt, FPreserve.back());
}

}  // namespace qv::tools
