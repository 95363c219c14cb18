// What qvspell check reads from every kind of file: units with a source and a target text,
// the id the output names them by, and where the target stands in its file. Each file kind
// has a reader of its own behind TranslationReader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/common/segment_file.h"

namespace qv::tools {

// A place in a file: line and column from 1, the column counted in characters.
struct TextPlace {
  std::uint32_t line = 0;
  std::uint32_t column = 0;
};

struct TranslationUnit {
  // id (UTF-8), source and target. The id is the segment file's first column, a PO
  // entry's msgstr line, an XLIFF unit's id, a TMX unit's tuid or else its line.
  SegmentLine text;
  std::uint32_t file = 0;  // the unit's file among those of the call, set by the caller
  // Where the target starts (a PO entry's msgstr keyword, an XML target element's tag).
  std::uint64_t line = 0;
  // The place of each code unit of the target, when the reader was asked for them.
  std::vector<TextPlace> places;
};

struct ReadOptions {
  bool places = false;  // fill TranslationUnit::places
  bool fuzzy = true;    // PO: check fuzzy entries
  bool raw = false;     // segment files: texts without escapes
  // TMX: the language of the target variant, compared without regard to case and with
  // "_" taken as "-".
  std::u16string targetLanguage = u"en-GB";
};

// Whole lines of a segment file, read but not yet parsed: a worker thread parses them
// (SegmentLinesReader) while the reading thread reads on.
struct SegmentLines {
  std::string text;  // UTF-8, every line with its LF but perhaps the file's last
  std::uint32_t file = 0;
  std::uint64_t firstLine = 0;  // the first line's number, from 1
  std::uint64_t count = 0;
};

// Why reading stopped before the end of a file.
struct ReadProblem {
  std::uint64_t line = 0;  // 0 when no line is to blame (the file could not be read)
  std::string message;
};

class TranslationReader {
 public:
  virtual ~TranslationReader() = default;
  // The next unit into aUnit (whose buffers are reused); false at the end or on a problem.
  virtual bool Next(TranslationUnit& aUnit) = 0;
  // Set when reading stopped before the end.
  virtual const std::optional<ReadProblem>& Problem() const = 0;
  // Remarks on a file read to its end (segment lines without a target, a translation
  // memory without the target language), one line each.
  virtual std::vector<std::string> Remarks() const { return {}; }
  // Whether NextLines hands out this file's units as whole lines to parse elsewhere.
  virtual bool ReadsLines() const { return false; }
  // Up to aMostLines units as the lines they are read from (aLines.file left to the
  // caller); false at the end or on a problem, as Next.
  virtual bool NextLines(std::size_t /*aMostLines*/, SegmentLines& /*aLines*/) { return false; }
};

}  // namespace qv::tools
