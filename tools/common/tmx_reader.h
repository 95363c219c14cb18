// TMX 1.4: each tu with a variant (tuv) in the target language is a unit, its id the tu's
// tuid or else its line. The source is the variant in the tu's srclang, else the header's
// (with "*all*", the first variant that is not the target). Inline codes (bpt, ept, it,
// ph, ut) stand for a word break and their native code is never text; hi's text is.
// Whitespace is kept unless xml:space="default" says otherwise.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/common/translation_unit.h"
#include "tools/common/xml_stream.h"

namespace qv::tools {

class TmxReader : public TranslationReader, private XmlEvents {
 public:
  TmxReader(std::unique_ptr<ByteSource> aSource, const ReadOptions& aOptions);

  bool Next(TranslationUnit& aUnit) override;
  const std::optional<ReadProblem>& Problem() const override { return FStream.Problem(); }
  std::vector<std::string> Remarks() const override;

 private:
  void StartElement(std::string_view aNamespace, std::string_view aLocalName,
                    const XmlAttributes& aAttributes, TextPlace aAt) override;
  void EndElement(std::string_view aNamespace, std::string_view aLocalName) override;
  void Text(std::string_view aUtf8, TextPlace aAt) override;

  ReadOptions FOptions;
  XmlStream FStream;
  std::vector<bool> FPreserve;
  std::size_t FSkipDepth = 0;
  std::string FHeaderSourceLanguage;
  std::size_t FTuDepth = 0;
  std::string FTuId;
  std::uint64_t FTuLine = 0;
  std::string FTuSourceLanguage;
  std::size_t FTuvDepth = 0;
  std::string FTuvLanguage;
  std::size_t FSegDepth = 0;
  std::uint64_t FSegLine = 0;
  CollectedText FCollected;
  bool FHasSource = false;
  bool FHasTarget = false;
  std::u16string FSource;
  std::u16string FTarget;
  std::vector<TextPlace> FTargetPlaces;
  std::uint64_t FTargetLine = 0;
  std::uint64_t FUnits = 0;
  std::uint64_t FUnitsWithTarget = 0;
  std::deque<TranslationUnit> FReady;
};

}  // namespace qv::tools
