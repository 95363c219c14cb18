// Segment files as units: "id<TAB>source<TAB>target" per line, read by SegmentFileReader
// with its escapes, or as they stand (--raw) by RawSegmentReader.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "tools/common/byte_source.h"
#include "tools/common/line_reader.h"
#include "tools/common/segment_file.h"
#include "tools/common/translation_unit.h"

namespace qv::tools {

// Places of a segment file's target: one column per character after the id and the
// source, an escape counting as the two characters it is written with. A text that wrote
// a backslash alone where "\\" would stand is one column off after it.
void PlaceSegmentTarget(TranslationUnit& aUnit, bool aEscaped);

class SegmentUnitReader : public TranslationReader {
 public:
  SegmentUnitReader(const std::filesystem::path& aPath, const ReadOptions& aOptions);
  SegmentUnitReader(std::string aContents, const ReadOptions& aOptions);

  bool IsOpen() const { return FSegments.IsOpen(); }
  bool Next(TranslationUnit& aUnit) override;
  const std::optional<ReadProblem>& Problem() const override { return FProblem; }
  std::vector<std::string> Remarks() const override;
  bool ReadsLines() const override { return true; }
  bool NextLines(std::size_t aMostLines, SegmentLines& aLines) override;

 private:
  // Runs one read of FSegments; false, noting a failed read as the problem, when it gave
  // nothing.
  template <typename Read>
  bool Take(Read aRead);

  SegmentFileReader FSegments;
  ReadOptions FOptions;
  std::uint64_t FLine = 0;
  std::optional<ReadProblem> FProblem;
};

// The units of lines that SegmentUnitReader::NextLines read, parsed as its Next parses
// them. Reads aLines' text in place and gives its buffer back at the end.
class SegmentLinesReader {
 public:
  SegmentLinesReader(SegmentLines& aLines, const ReadOptions& aOptions);
  ~SegmentLinesReader();
  SegmentLinesReader(const SegmentLinesReader&) = delete;
  SegmentLinesReader& operator=(const SegmentLinesReader&) = delete;

  // The next unit, its file and line set; false after the last.
  bool Next(TranslationUnit& aUnit);

 private:
  SegmentLines& FLines;
  SegmentFileReader FReader;
  const bool FPlaces;
  std::uint64_t FLine;
};

// The same lines with no escapes: every byte but TAB, LF and a CR before LF is text. UTF-8
// (a byte-order mark at the start is skipped).
class RawSegmentReader : public TranslationReader {
 public:
  RawSegmentReader(std::unique_ptr<ByteSource> aSource, const ReadOptions& aOptions);

  bool Next(TranslationUnit& aUnit) override;
  const std::optional<ReadProblem>& Problem() const override { return FProblem; }
  std::vector<std::string> Remarks() const override;

 private:
  std::unique_ptr<ByteSource> FSource;
  ReadOptions FOptions;
  LineReader FLines;
  std::string FLine;
  std::uint64_t FLinesWithoutTarget = 0;
  std::optional<ReadProblem> FProblem;
};

}  // namespace qv::tools
