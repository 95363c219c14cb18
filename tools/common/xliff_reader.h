// XLIFF 1.2 and 2.0: each trans-unit (1.2) or segment (2.0) with a target is a unit, its
// id the trans-unit's or the unit's. Inline codes stand for a word break: the text inside
// g and mrk (1.2) and pc and mrk (2.0) is checked, the native code inside ph, bpt, ept and
// it never is, and the empty codes (x, bx, ex; ph, sc, ec, sm, em, cp) yield nothing.
// Whitespace is kept where xml:space="preserve" holds and collapsed elsewhere. A PO header
// kept as a unit (restype x-gettext-domain-header, as po2xliff writes it) is skipped.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/common/translation_unit.h"
#include "tools/common/xml_stream.h"

namespace qv::tools {

class XliffReader : public TranslationReader, private XmlEvents {
 public:
  XliffReader(std::unique_ptr<ByteSource> aSource, const ReadOptions& aOptions);

  bool Next(TranslationUnit& aUnit) override;
  const std::optional<ReadProblem>& Problem() const override { return FStream.Problem(); }

 private:
  enum class TCollecting { None, Source, Target };

  void StartElement(std::string_view aNamespace, std::string_view aLocalName,
                    const XmlAttributes& aAttributes, TextPlace aAt) override;
  void EndElement(std::string_view aNamespace, std::string_view aLocalName) override;
  void Text(std::string_view aUtf8, TextPlace aAt) override;
  void BeginSegment();
  void EmitSegment();

  ReadOptions FOptions;
  XmlStream FStream;
  std::vector<bool> FPreserve;    // xml:space of each open element
  std::size_t FSkipDepth = 0;     // inside an element whose content is no text of ours
  std::size_t FUnitDepth = 0;     // depth of the open trans-unit or unit (0: none)
  std::size_t FSegmentDepth = 0;  // of the segment (2.0) or the trans-unit (1.2)
  std::size_t FTextDepth = 0;
  TCollecting FCollecting = TCollecting::None;
  std::string FUnitId;
  std::uint64_t FUnitLine = 0;
  CollectedText FCollected;
  std::u16string FSource;
  std::u16string FTarget;
  std::vector<TextPlace> FTargetPlaces;
  bool FHasTarget = false;
  std::uint64_t FTargetLine = 0;
  std::deque<TranslationUnit> FReady;
};

}  // namespace qv::tools
