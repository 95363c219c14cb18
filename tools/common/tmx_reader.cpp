/*
 * Pulls translation units out of a TMX document while it is still being parsed. Next drives the
 * XML stream piece by piece, and the stream calls back into StartElement, Text and EndElement,
 * which queue finished units in FReady for Next to hand out. Position is kept as depths: FPreserve
 * holds one entry per open element, so its size is the current depth, and FTuDepth, FTuvDepth and
 * FSegDepth remember where each enclosing element opened, 0 meaning none is open. FSkipDepth
 * counts the open elements of an ignored subtree.
 */
#include "tools/common/tmx_reader.h"

#include "common/utf.h"

namespace qv::tools {

TmxReader::TmxReader(std::unique_ptr<ByteSource> aSource, const ReadOptions& aOptions)
    : FOptions(aOptions), FStream(std::move(aSource), *this) {}

// One Step can queue many units or none, and the last Step returns false even when it queued some,
// so the end is reported only once FReady is empty. Units completed before a parse error are still
// handed out this way.
bool TmxReader::Next(TranslationUnit& aUnit) {
  while (FReady.empty()) {
    if (!FStream.Step() && FReady.empty())
      return false;
  }
  aUnit = std::move(FReady.front());
  FReady.pop_front();
  return true;
}

std::vector<std::string> TmxReader::Remarks() const {
  if (FUnitsWithTarget > 0)
    return {};
  return {"no tu has a tuv in " + Utf16ToUtf8(FOptions.targetLanguage) +
          " (--target-lang names another language)"};
}

void TmxReader::StartElement(std::string_view aNamespace, std::string_view aLocalName,
                             const XmlAttributes& aAttributes, TextPlace aAt) {
  // Whitespace in a translation memory is its text's own unless said otherwise.
  bool preserve = FPreserve.empty() || FPreserve.back();
  if (const auto space = aAttributes.Get("space", kXmlNamespace))
    preserve = *space != "default";
  // Pushed before any early return, skipped elements included, because EndElement pops once for
  // each element.
  FPreserve.push_back(preserve);
  const std::size_t depth = FPreserve.size();
  if (FSkipDepth > 0) {
    ++FSkipDepth;
    return;
  }
  if (FSegDepth != 0) {
    // The break comes before the skip: in "a<ph>x</ph>b" the start of ph leaves a space, its text
    // is dropped and its end adds nothing, giving "a b".
    FCollected.Break(aAt, preserve);
    if (!aNamespace.empty() || aLocalName != "hi")
      FSkipDepth = 1;
    return;
  }
  if (!aNamespace.empty()) {
    FSkipDepth = 1;
    return;
  }
  if (FTuDepth == 0) {
    if (aLocalName == "header") {
      FHeaderSourceLanguage = std::string(aAttributes.Get("srclang").value_or(""));
    } else if (aLocalName == "tu") {
      FTuDepth = depth;
      FTuId = std::string(aAttributes.Get("tuid").value_or(""));
      FTuLine = aAt.line;
      FTuSourceLanguage = std::string(aAttributes.Get("srclang").value_or(FHeaderSourceLanguage));
      FHasSource = false;
      FHasTarget = false;
      FSource.clear();
      FTarget.clear();
      FTargetPlaces.clear();
    } else if (aLocalName == "prop" || aLocalName == "note" || aLocalName == "ude") {
      FSkipDepth = 1;
    }
    return;
  }
  if (FTuvDepth == 0 && depth == FTuDepth + 1 && aLocalName == "tuv") {
    FTuvDepth = depth;
    // TMX 1.4 says xml:lang; 1.1 and 1.2 said lang.
    FTuvLanguage = std::string(
        aAttributes.Get("lang", kXmlNamespace).value_or(aAttributes.Get("lang").value_or("")));
    return;
  }
  if (FTuvDepth != 0 && depth == FTuvDepth + 1 && aLocalName == "seg") {
    FSegDepth = depth;
    FSegLine = aAt.line;
    FCollected.Start(FOptions.places);
    return;
  }
  FSkipDepth = 1;
}

void TmxReader::EndElement(std::string_view /*aNamespace*/, std::string_view /*aLocalName*/) {
  const std::size_t depth = FPreserve.size();
  const bool preserve = FPreserve.back();
  FPreserve.pop_back();
  if (FSkipDepth > 0) {
    --FSkipDepth;
    return;
  }
  if (FSegDepth != 0) {
    if (depth != FSegDepth) {
      FCollected.Break(FStream.Place(), preserve);  // the end of hi
      return;
    }
    FSegDepth = 0;
    const bool target = SameLanguage(FTuvLanguage, FOptions.targetLanguage);
    // The first target variant wins and later ones are dropped; none of them falls through to the
    // source, so "*all*" cannot pick a target as its own source.
    if (target) {
      if (!FHasTarget) {
        FTarget.swap(FCollected.Text());
        FTargetPlaces.swap(FCollected.Places());
        FTargetLine = FSegLine;
        FHasTarget = true;
      }
    } else if (!FHasSource && (EqualsIgnoringAsciiCase(FTuSourceLanguage, "*all*") ||
                               SameLanguage(FTuvLanguage, Utf8ToUtf16(FTuSourceLanguage)))) {
      FSource.swap(FCollected.Text());
      FHasSource = true;
    }
    return;
  }
  // Depths start at 1 here, so a marker of 0 matches no element.
  if (depth == FTuvDepth) {
    FTuvDepth = 0;
    return;
  }
  if (depth == FTuDepth) {
    FTuDepth = 0;
    ++FUnits;
    if (!FHasTarget)
      return;
    ++FUnitsWithTarget;
    TranslationUnit& unit = FReady.emplace_back();
    unit.text.id = FTuId.empty() ? std::to_string(FTuLine) : FTuId;
    unit.text.source.swap(FSource);
    unit.text.target.swap(FTarget);
    unit.line = FTargetLine;
    unit.places.swap(FTargetPlaces);
  }
}

void TmxReader::Text(std::string_view aUtf8, TextPlace aAt) {
  if (FSegDepth == 0 || FSkipDepth > 0)
    return;
  FCollected.Chars(aUtf8, aAt, FPreserve.back());
}

}  // namespace qv::tools
