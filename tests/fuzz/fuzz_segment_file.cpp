// The tools' segment-file reader: any bytes give one segment per line, and no field holds
// more than its line did. A file that starts with a UTF-16 byte-order mark counts its
// lines in 16-bit units. Read in pieces of any size, the file gives what a plain reading
// of the whole gives, and so it does taken as runs of whole lines that are parsed apart.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tests/unit/tools/segment_file_reference.h"
#include "tools/common/segment_file.h"

namespace {

// Lines of a UTF-16 text after its mark, in the given byte order.
std::size_t Utf16Lines(std::string_view aBytes, bool aBigEndian) {
  std::size_t lines = 0;
  bool lastWasLf = true;
  bool any = false;
  for (std::size_t i = 0; i + 1 < aBytes.size(); i += 2) {
    const auto high = static_cast<unsigned char>(aBytes[aBigEndian ? i : i + 1]);
    const auto low = static_cast<unsigned char>(aBytes[aBigEndian ? i + 1 : i]);
    any = true;
    lastWasLf = high == 0 && low == '\n';
    if (lastWasLf)
      ++lines;
  }
  // A dangling odd byte is no code unit.
  return any && !lastWasLf ? lines + 1 : lines;
}

// Reads aReader as a check with workers does: runs of aMostLines whole lines, each parsed
// by a reader of its own, with one line read directly now and then.
qv::test::ReferenceReading ReadInRuns(qv::tools::SegmentFileReader& aReader,
                                      std::size_t aMostLines) {
  qv::test::ReferenceReading read;
  std::string lines;
  std::uint64_t count = 0;
  qv::tools::SegmentLine line;
  for (int turn = 0;; ++turn) {
    if (turn % 4 == 3) {
      if (!aReader.Next(line))
        break;
      read.lines.push_back(line);
      continue;
    }
    if (!aReader.NextLines(aMostLines, lines, count))
      break;
    auto parse = qv::tools::SegmentFileReader::OfLines(std::move(lines));
    std::uint64_t parsed = 0;
    for (; parse.Next(line); ++parsed)
      read.lines.push_back(line);
    if (parsed != count || count == 0 || count > aMostLines)
      __builtin_trap();
    lines = parse.ReleaseLines();
  }
  read.linesWithoutTarget = aReader.LinesWithoutTarget();
  return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
  std::string_view bytes(reinterpret_cast<const char*>(aData), aSize);
  const qv::test::ReferenceReading reference = qv::test::ReadReference(bytes);
  // Small pieces put every boundary of the reader's buffer somewhere in the input; the last
  // byte picks one more size.
  const std::size_t lastPiece = 4 + (aSize > 0 ? aData[aSize - 1] % 61 : 0);
  for (const std::size_t piece : {std::size_t{4}, std::size_t{5}, std::size_t{8}, std::size_t{9},
                                  lastPiece, qv::tools::SegmentFileReader::kWholeContents}) {
    qv::tools::SegmentFileReader reader(std::string(bytes), piece);
    if (!qv::test::ReadsAsReference(reader, reference))
      __builtin_trap();
  }
  for (const std::size_t most : {std::size_t{1}, std::size_t{3}, std::size_t{1000}}) {
    qv::tools::SegmentFileReader reader(std::string(bytes), lastPiece);
    const qv::test::ReferenceReading runs = ReadInRuns(reader, most);
    if (runs.lines.size() != reference.lines.size() ||
        runs.linesWithoutTarget != reference.linesWithoutTarget)
      __builtin_trap();
    for (std::size_t i = 0; i < runs.lines.size(); ++i) {
      if (runs.lines[i].id != reference.lines[i].id ||
          runs.lines[i].source != reference.lines[i].source ||
          runs.lines[i].target != reference.lines[i].target)
        __builtin_trap();
    }
  }
  const auto segments = qv::tools::ParseSegmentFile(bytes);
  std::size_t lines = 0;
  // A UTF-8 byte gives at most one UTF-16 code unit and a UTF-16 unit at most three UTF-8
  // bytes; unescaping only shortens.
  std::size_t longest = bytes.size();
  if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") {
    const bool bigEndian = bytes[0] == '\xFE';
    bytes.remove_prefix(2);
    lines = Utf16Lines(bytes, bigEndian);
    longest = bytes.size() * 2;
  } else {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
      bytes.remove_prefix(3);
    lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    if (!bytes.empty() && bytes.back() != '\n')
      ++lines;
  }
  if (segments.size() != lines)
    __builtin_trap();
  for (const auto& segment : segments) {
    if (segment.id.size() > longest || segment.source.size() > longest ||
        segment.target.size() > longest)
      __builtin_trap();
    if (segment.id.find('\t') != std::string::npos || segment.id.find('\n') != std::string::npos)
      __builtin_trap();
  }
  return 0;
}
