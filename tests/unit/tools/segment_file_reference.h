// A second reading of segment files, as plain as it can be: the whole file decoded to UTF-8
// first, then cut into lines, each line into its fields, and each text unescaped and then
// decoded on its own. The streaming reader must give the same on every input.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/utf.h"
#include "tools/common/segment_file.h"

namespace qv::test {

using tools::SegmentFileReader;
using tools::SegmentLine;

struct ReferenceReading {
  std::vector<SegmentLine> lines;
  std::uint64_t linesWithoutTarget = 0;
};

inline std::string ReferenceUnescape(std::string_view aField) {
  std::string out;
  for (std::size_t i = 0; i < aField.size(); ++i) {
    const char next = i + 1 < aField.size() ? aField[i + 1] : '\0';
    if (aField[i] == '\\' && (next == 't' || next == 'n' || next == 'r' || next == '\\')) {
      out += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : '\\';
      ++i;
    } else {
      out += aField[i];
    }
  }
  return out;
}

inline ReferenceReading ReadReference(std::string_view aBytes) {
  std::string text;
  if (aBytes.starts_with("\xFF\xFE") || aBytes.starts_with("\xFE\xFF")) {
    const ByteOrder order = aBytes[0] == '\xFF' ? ByteOrder::LittleEndian : ByteOrder::BigEndian;
    text = Utf16ToUtf8(DecodeUtf16(aBytes.substr(2), order));
  } else {
    if (aBytes.starts_with("\xEF\xBB\xBF"))
      aBytes.remove_prefix(3);
    text = aBytes;
  }
  ReferenceReading reading;
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t lf = rest.find('\n');
    std::string_view line = rest.substr(0, lf);
    rest.remove_prefix(lf == std::string_view::npos ? rest.size() : lf + 1);
    if (line.ends_with('\r'))
      line.remove_suffix(1);
    std::vector<std::string_view> fields;
    for (std::size_t tab; (tab = line.find('\t')) != std::string_view::npos;) {
      fields.push_back(line.substr(0, tab));
      line.remove_prefix(tab + 1);
    }
    fields.push_back(line);
    if (fields.size() < 3)
      ++reading.linesWithoutTarget;
    fields.resize(3);
    SegmentLine segment;
    segment.id = fields[0];
    segment.source = Utf8ToUtf16(ReferenceUnescape(fields[1]));
    segment.target = Utf8ToUtf16(ReferenceUnescape(fields[2]));
    segment.sourceMayHoldNul = segment.source.find(u'\0') != std::u16string::npos;
    segment.targetMayHoldNul = segment.target.find(u'\0') != std::u16string::npos;
    reading.lines.push_back(std::move(segment));
  }
  return reading;
}

// Whether aRead gives what the reference reading does. A NUL flag may be set needlessly,
// but never be missing.
inline bool ReadsAsReference(SegmentFileReader& aRead, const ReferenceReading& aReference,
                             std::string* aDifference = nullptr) {
  SegmentLine line;
  std::size_t n = 0;
  const auto differs = [&](const std::string& aWhat) {
    if (aDifference != nullptr)
      *aDifference = "line " + std::to_string(n + 1) + ": " + aWhat;
    return false;
  };
  for (; aRead.Next(line); ++n) {
    if (n >= aReference.lines.size())
      return differs("one line too many");
    const SegmentLine& expected = aReference.lines[n];
    if (line.id != expected.id)
      return differs("id");
    if (line.source != expected.source)
      return differs("source");
    if (line.target != expected.target)
      return differs("target");
    if ((expected.sourceMayHoldNul && !line.sourceMayHoldNul) ||
        (expected.targetMayHoldNul && !line.targetMayHoldNul))
      return differs("a NUL not flagged");
  }
  if (n != aReference.lines.size())
    return differs("lines missing");
  if (aRead.LinesWithoutTarget() != aReference.linesWithoutTarget)
    return differs("lines without target");
  if (aRead.Failed())
    return differs("failed");
  return true;
}

}  // namespace qv::test
