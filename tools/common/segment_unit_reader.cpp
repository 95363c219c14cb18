/*
 * Turns the lines of segment files into numbered units and, when the options ask for places, works
 * out a line and column for each UTF-16 unit of the target. Escaped files are either parsed line
 * by line or cut into batches of whole lines that SegmentLinesReader parses later. Both ways
 * advance one line counter, so they can take turns and still number a line alike. Raw files are
 * split at their tabs here. A problem, once noted, ends that reader.
 */
#include "tools/common/segment_unit_reader.h"

#include <ios>

#include "common/utf.h"

namespace qv::tools {

namespace {

std::uint32_t WrittenColumns(std::u16string_view aText, bool aEscaped) {
  std::uint32_t columns = 0;
  for (char16_t c : aText) {
    // The high surrogate before it was counted, so a pair is one column.
    if (IsLowSurrogate(c))
      continue;
    columns += aEscaped && (c == u'\t' || c == u'\n' || c == u'\r' || c == u'\\') ? 2 : 1;
  }
  return columns;
}

std::string LinesWithoutTargetRemark(std::uint64_t aCount) {
  return std::to_string(aCount) + (aCount == 1 ? " line has" : " lines have") + " no target column";
}

}  // namespace

void PlaceSegmentTarget(TranslationUnit& aUnit, bool aEscaped) {
  // Line, id, source and target must be set by now. With id "ab" and an escaped source of x, LF, y
  // the target starts at column 9: 1, plus 2 for the id, 1 for a tab, 4 for the source as written
  // and 1 for a tab.
  const auto line = static_cast<std::uint32_t>(aUnit.line);
  std::uint32_t column = 1;
  for (unsigned char c : aUnit.text.id) {
    if ((c & 0xC0) != 0x80)
      ++column;
  }
  column += 1 + WrittenColumns(aUnit.text.source, aEscaped) + 1;
  aUnit.places.clear();
  const std::u16string& target = aUnit.text.target;
  for (std::size_t i = 0; i < target.size(); ++i) {
    const char16_t c = target[i];
    // A pair shares one column, yet places keeps one entry per code unit so that it can be indexed
    // like target; the high half has just pushed the entry repeated here.
    if (IsLowSurrogate(c) && i > 0 && IsHighSurrogate(target[i - 1])) {
      aUnit.places.push_back(aUnit.places.back());
      continue;
    }
    aUnit.places.push_back(TextPlace{line, column});
    column += aEscaped && (c == u'\t' || c == u'\n' || c == u'\r' || c == u'\\') ? 2 : 1;
  }
}

SegmentUnitReader::SegmentUnitReader(const std::filesystem::path& aPath,
                                     const ReadOptions& aOptions)
    : FSegments(aPath), FOptions(aOptions) {}

SegmentUnitReader::SegmentUnitReader(std::string aContents, const ReadOptions& aOptions)
    : FSegments(std::move(aContents)), FOptions(aOptions) {}

template <typename Read>
bool SegmentUnitReader::Take(Read aRead) {
  if (FProblem)
    return false;
  bool got = false;
  try {
    got = aRead();
  } catch (const std::ios_base::failure&) {
    got = false;
  }
  // A file that never opened gives false with no problem noted, just as the end does; IsOpen tells
  // them apart.
  if (!got && FSegments.Failed())
    FProblem = ReadProblem{0, "cannot read the file"};
  return got;
}

bool SegmentUnitReader::Next(TranslationUnit& aUnit) {
  if (!Take([&] { return FSegments.Next(aUnit.text); }))
    return false;
  aUnit.line = ++FLine;
  if (FOptions.places)
    PlaceSegmentTarget(aUnit, true);
  else
    aUnit.places.clear();
  return true;
}

bool SegmentUnitReader::NextLines(std::size_t aMostLines, SegmentLines& aLines) {
  if (!Take([&] { return FSegments.NextLines(aMostLines, aLines.text, aLines.count); }))
    return false;
  // After three units from Next, a batch of 100 lines starts at 4 and leaves FLine at 103.
  aLines.firstLine = FLine + 1;
  FLine += aLines.count;
  return true;
}

// aLines must outlive this reader, and its text is not to be used until the destructor puts it
// back.
SegmentLinesReader::SegmentLinesReader(SegmentLines& aLines, const ReadOptions& aOptions)
    : FLines(aLines),
      FReader(SegmentFileReader::OfLines(std::move(aLines.text))),
      FPlaces(aOptions.places),
      FLine(aLines.firstLine) {}

SegmentLinesReader::~SegmentLinesReader() {
  FLines.text = FReader.ReleaseLines();
}

bool SegmentLinesReader::Next(TranslationUnit& aUnit) {
  if (!FReader.Next(aUnit.text))
    return false;
  aUnit.file = FLines.file;
  aUnit.line = FLine++;
  if (FPlaces)
    PlaceSegmentTarget(aUnit, true);
  else
    aUnit.places.clear();
  return true;
}

std::vector<std::string> SegmentUnitReader::Remarks() const {
  // Lines taken by NextLines were counted when cut, so parsing their batch adds nothing here.
  if (const std::uint64_t missing = FSegments.LinesWithoutTarget(); missing > 0)
    return {LinesWithoutTargetRemark(missing)};
  return {};
}

RawSegmentReader::RawSegmentReader(std::unique_ptr<ByteSource> aSource, const ReadOptions& aOptions)
    : FSource(std::move(aSource)), FOptions(aOptions), FLines(*FSource) {}

bool RawSegmentReader::Next(TranslationUnit& aUnit) {
  if (FProblem)
    return false;
  if (!FLines.Next(FLine)) {
    if (FSource->Failed())
      FProblem = ReadProblem{0, "cannot read the file"};
    return false;
  }
  if (FLines.LineNumber() == 1) {
    const std::string_view start(FLine.data(), std::min<std::size_t>(FLine.size(), 2));
    if (start == "\xFF\xFE" || start == "\xFE\xFF") {
      FProblem = ReadProblem{1, "--raw reads UTF-8 segment files, not UTF-16"};
      return false;
    }
  }
  const std::string_view line = FLine;
  const std::size_t tab1 = line.find('\t');
  const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
  // A missing tab stays npos: npos + 1 wraps to 0, and a search from there would find the first
  // tab again.
  const std::size_t tab3 = tab2 == std::string_view::npos ? tab2 : line.find('\t', tab2 + 1);
  aUnit.text.id.assign(line.substr(0, tab1));
  // The decoder appends, so texts left in a reused unit must go first.
  aUnit.text.source.clear();
  aUnit.text.target.clear();
  if (tab1 != std::string_view::npos && tab2 != std::string_view::npos) {
    AppendUtf8ToUtf16(aUnit.text.source, line.substr(tab1 + 1, tab2 - tab1 - 1));
    AppendUtf8ToUtf16(aUnit.text.target,
                      line.substr(tab2 + 1, tab3 == std::string_view::npos ? std::string_view::npos
                                                                           : tab3 - tab2 - 1));
  } else {
    if (tab1 != std::string_view::npos)
      AppendUtf8ToUtf16(aUnit.text.source, line.substr(tab1 + 1));
    ++FLinesWithoutTarget;
  }
  // Nothing here looks for NULs, so callers must search the texts themselves.
  aUnit.text.sourceMayHoldNul = true;
  aUnit.text.targetMayHoldNul = true;
  aUnit.line = FLines.LineNumber();
  if (FOptions.places)
    PlaceSegmentTarget(aUnit, false);
  else
    aUnit.places.clear();
  return true;
}

std::vector<std::string> RawSegmentReader::Remarks() const {
  if (FLinesWithoutTarget > 0)
    return {LinesWithoutTargetRemark(FLinesWithoutTarget)};
  return {};
}

}  // namespace qv::tools
