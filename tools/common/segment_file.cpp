#include "tools/common/segment_file.h"

#include <utility>

#include "common/utf.h"

namespace qv::tools {

namespace {

// Pieces of this size are read at a time: large enough that reading costs little, small
// enough that a project's file is never in memory whole.
constexpr std::size_t kPieceBytes = 1 << 20;

// What a backslash followed by aNext stands for, or 0 when that is no escape.
char EscapedChar(char aNext) {
  switch (aNext) {
    case 't':
      return '\t';
    case 'n':
      return '\n';
    case 'r':
      return '\r';
    case '\\':
      return '\\';
    default:
      return '\0';
  }
}

}  // namespace

std::string UnescapeField(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 1 < field.size()) {
      if (const char replacement = EscapedChar(field[i + 1]); replacement != '\0') {
        out.push_back(replacement);
        ++i;
        continue;
      }
    }
    out.push_back(field[i]);
  }
  return out;
}

void DecodeField(std::string_view aField, std::u16string& aOut) {
  // Neither unescaping nor decoding makes a text longer: the output is written in place
  // and cut to its length at the end.
  aOut.resize(aField.size());
  char16_t* out = aOut.data();
  const std::size_t n = aField.size();
  std::size_t i = 0;
  while (i < n) {
    const auto b = static_cast<unsigned char>(aField[i]);
    if (b >= 0x80) {
      // Escapes are ASCII and end every non-ASCII run, so a run decodes as it would
      // inside the unescaped whole.
      std::size_t j = i + 1;
      while (j < n && static_cast<unsigned char>(aField[j]) >= 0x80)
        ++j;
      const std::size_t written = static_cast<std::size_t>(out - aOut.data());
      aOut.resize(written);
      AppendUtf8ToUtf16(aOut, aField.substr(i, j - i));
      const std::size_t decoded = aOut.size();
      aOut.resize(decoded + (n - j));
      out = aOut.data() + decoded;
      i = j;
      continue;
    }
    if (b == '\\' && i + 1 < n) {
      if (const char replacement = EscapedChar(aField[i + 1]); replacement != '\0') {
        *out++ = static_cast<char16_t>(replacement);
        i += 2;
        continue;
      }
    }
    *out++ = b;
    ++i;
  }
  aOut.resize(static_cast<std::size_t>(out - aOut.data()));
}

SegmentFileReader::SegmentFileReader(const std::filesystem::path& aPath)
    : FIn(aPath, std::ios::binary), FFromFile(true), FOpen(static_cast<bool>(FIn)) {
  FAtEnd = !FOpen;
}

SegmentFileReader::SegmentFileReader(std::string aContents)
    : FOpen(true), FContents(std::move(aContents)) {}

bool SegmentFileReader::ReadBytes(std::string& aBytes) {
  if (!FFromFile) {
    // The contents given whole are handed over once.
    aBytes = std::move(FContents);
    FContents.clear();
    FAtEnd = true;
    return !aBytes.empty();
  }
  aBytes.resize(kPieceBytes);
  FIn.read(aBytes.data(), static_cast<std::streamsize>(aBytes.size()));
  aBytes.resize(static_cast<std::size_t>(FIn.gcount()));
  if (FIn.bad()) {
    FFailed = true;
    FAtEnd = true;
    return false;
  }
  if (!FIn)
    FAtEnd = true;
  return !aBytes.empty();
}

void SegmentFileReader::AppendUtf16(std::string_view aBytes) {
  std::string bytes = std::exchange(FUtf16Carry, {});
  bytes.append(aBytes);
  FUnits.clear();
  AppendUtf16Units(
      FUnits, bytes,
      FEncoding == TEncoding::Utf16LE ? ByteOrder::LittleEndian : ByteOrder::BigEndian);
  std::size_t i = FUnits.size() * 2;
  // A high surrogate at the end may pair with the first unit of the next piece.
  if (!FAtEnd && !FUnits.empty() && IsHighSurrogate(FUnits.back())) {
    FUnits.pop_back();
    i -= 2;
  }
  FUtf16Carry.assign(bytes, i, std::string::npos);
  if (FAtEnd)
    FUtf16Carry.clear();  // an odd last byte is no code unit
  AppendUtf16ToUtf8(FText, FUnits);
}

bool SegmentFileReader::Fill() {
  if (FAtEnd)
    return false;
  if (!ReadBytes(FRaw) && FUtf16Carry.empty())
    return false;
  std::string_view bytes = FRaw;
  if (FEncoding == TEncoding::Unknown) {
    // The mark is looked for in the first piece, which holds at least three bytes unless
    // the file is shorter.
    const ByteOrderMark mark = DetectByteOrderMark(bytes);
    bytes.remove_prefix(mark.length);
    FEncoding = mark.encoding == MarkedEncoding::Utf16LE   ? TEncoding::Utf16LE
                : mark.encoding == MarkedEncoding::Utf16BE ? TEncoding::Utf16BE
                                                           : TEncoding::Utf8;
  }
  // What was consumed goes before more is added, so the text held stays about one piece.
  FText.erase(0, FPos);
  FPos = 0;
  if (FEncoding == TEncoding::Utf8)
    FText.append(bytes);
  else
    AppendUtf16(bytes);
  return true;
}

bool SegmentFileReader::Next(SegmentLine& aLine) {
  std::size_t lf = FText.find('\n', FPos);
  while (lf == std::string::npos) {
    const std::size_t searched = FText.size() - FPos;
    if (!Fill())
      break;
    lf = FText.find('\n', FPos + searched);
  }
  if (FPos >= FText.size() && lf == std::string::npos)
    return false;
  std::string_view line(FText);
  line = line.substr(FPos, lf == std::string::npos ? std::string::npos : lf - FPos);
  FPos = lf == std::string::npos ? FText.size() : lf + 1;
  if (!line.empty() && line.back() == '\r')
    line.remove_suffix(1);

  std::string_view fields[3];
  int tabs = 0;
  for (int f = 0; f < 3; ++f) {
    const std::size_t tab = line.find('\t');
    fields[f] = line.substr(0, tab);
    if (tab == std::string_view::npos)
      break;
    ++tabs;
    line.remove_prefix(tab + 1);
  }
  if (tabs < 2)
    ++FLinesWithoutTarget;
  aLine.id.assign(fields[0]);
  DecodeField(fields[1], aLine.source);
  DecodeField(fields[2], aLine.target);
  return true;
}

std::vector<SegmentLine> ParseSegmentFile(std::string_view contents) {
  SegmentFileReader reader{std::string(contents)};
  std::vector<SegmentLine> segments;
  SegmentLine line;
  while (reader.Next(line))
    segments.push_back(line);
  return segments;
}

std::optional<std::vector<SegmentLine>> ReadSegmentFile(const std::filesystem::path& path) {
  SegmentFileReader reader(path);
  if (!reader.IsOpen())
    return std::nullopt;
  std::vector<SegmentLine> segments;
  SegmentLine line;
  while (reader.Next(line))
    segments.push_back(line);
  if (reader.Failed())
    return std::nullopt;
  return segments;
}

}  // namespace qv::tools
