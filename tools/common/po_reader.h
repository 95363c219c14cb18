// gettext PO and POT files, read by a reader of the project's own (the format is small
// and fully described by gettext's manual). Each translated msgstr is a unit: a plural
// entry gives one per msgstr[n], with msgid as the source of n = 0 and msgid_plural of the
// others. The header entry, obsolete (#~) entries, untranslated msgstrs and, unless asked
// for, fuzzy entries give none; msgctxt is never text. Files are UTF-8 (the header's
// charset must say so, or ASCII); ill-formed UTF-8 gives U+FFFD.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/common/byte_source.h"
#include "tools/common/line_reader.h"
#include "tools/common/translation_unit.h"

namespace qv::tools {

class PoReader : public TranslationReader {
 public:
  PoReader(std::unique_ptr<ByteSource> aSource, const ReadOptions& aOptions);

  bool Next(TranslationUnit& aUnit) override;
  const std::optional<ReadProblem>& Problem() const override { return FProblem; }

 private:
  enum class TField { None, Context, Id, Plural, Str };
  struct TString {
    std::u16string text;
    std::vector<TextPlace> places;
    std::uint64_t line = 0;
  };
  struct TEntry {
    bool hasContext = false;
    bool hasPlural = false;
    bool fuzzy = false;
    std::u16string id;
    std::u16string plural;
    std::vector<TString> strs;
    std::uint64_t line = 0;  // of its first keyword
  };

  // One line of the file; false on a problem.
  bool TakeLine();
  bool TakeKeyword(std::string_view aKeyword, std::size_t aAt);
  // Appends the string literal starting at FLine[aAt] to the current field.
  bool TakeString(std::size_t aAt);
  void FinishEntry();
  bool Fail(std::uint64_t aLine, std::string aMessage);

  std::unique_ptr<ByteSource> FSource;
  ReadOptions FOptions;
  LineReader FLines;
  std::string FLine;

  TField FField = TField::None;
  TEntry FEntry;
  bool FPendingFuzzy = false;
  std::string FBytes;                        // a string literal's bytes after its escapes
  std::vector<std::uint32_t> FBytesColumns;  // the column each of them came from
  std::deque<TranslationUnit> FReady;
  std::optional<ReadProblem> FProblem;
  bool FAtEnd = false;
};

}  // namespace qv::tools
