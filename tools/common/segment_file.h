// The segment files the command-line tools read: one segment per line,
// "id<TAB>source<TAB>target". A file is UTF-8 (a byte-order mark at the start is skipped),
// or UTF-16 little- or big-endian when it starts with that byte-order mark. In the texts the
// escapes backslash-t, -n, -r and a doubled backslash stand for tab, LF, CR and backslash;
// any other backslash stands for itself.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::tools {

struct SegmentLine {
  std::string id;  // exactly as read (UTF-8)
  std::u16string source;
  std::u16string target;
};

// Reads a segment file one segment at a time, so that a large project is never held
// whole. A CR before the LF is not part of the target; fields after the third are ignored;
// a line with fewer fields has empty texts. A final LF does not start another segment.
// Invalid UTF-8, and unpaired surrogates of UTF-16, give U+FFFD.
class SegmentFileReader {
 public:
  explicit SegmentFileReader(const std::filesystem::path& aPath);
  // Reads the given file contents instead of a file.
  explicit SegmentFileReader(std::string aContents);

  // False when the file cannot be opened.
  bool IsOpen() const { return FOpen; }
  // The next segment into aLine (whose buffers are reused); false at the end of the file
  // or when reading fails.
  bool Next(SegmentLine& aLine);
  // Reading stopped on an error (a folder, a device failing) rather than at the end.
  bool Failed() const { return FFailed; }
  // Lines read so far that have no target column (fewer than two tabs).
  std::uint64_t LinesWithoutTarget() const { return FLinesWithoutTarget; }

 private:
  enum class TEncoding { Unknown, Utf8, Utf16LE, Utf16BE };

  // Appends the next piece of the file, as UTF-8, to FText; false when nothing is left.
  bool Fill();
  bool ReadBytes(std::string& aBytes);
  void AppendUtf16(std::string_view aBytes);

  std::ifstream FIn;
  bool FFromFile = false;
  bool FOpen = false;
  bool FFailed = false;
  bool FAtEnd = false;
  TEncoding FEncoding = TEncoding::Unknown;
  std::string FText;  // UTF-8 text not yet consumed, from FPos on
  std::size_t FPos = 0;
  std::string FContents;    // what is read instead of a file
  std::string FRaw;         // bytes just read
  std::string FUtf16Carry;  // an odd byte or a high surrogate's two bytes for the next piece
  std::u16string FUnits;    // decoding buffer for UTF-16 pieces
  std::uint64_t FLinesWithoutTarget = 0;
};

// The whole of a segment file's contents at once (tests and small inputs).
std::vector<SegmentLine> ParseSegmentFile(std::string_view contents);

// Every segment of a file; empty when the file cannot be read.
std::optional<std::vector<SegmentLine>> ReadSegmentFile(const std::filesystem::path& path);

// Undoes the escapes of a text field.
std::string UnescapeField(std::string_view field);

// Undoes the escapes of a UTF-8 text field and decodes it into aOut, in one pass.
void DecodeField(std::string_view aField, std::u16string& aOut);

}  // namespace qv::tools
