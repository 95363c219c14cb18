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
  // False when the text is known to hold no NUL, so that a caller that cuts texts at their
  // first NUL need not search them. A line built by hand keeps the safe default.
  bool sourceMayHoldNul = true;
  bool targetMayHoldNul = true;
};

// Reads a segment file one segment at a time, so that a large project is never held
// whole. A CR before the LF is not part of the target; fields after the third are ignored;
// a line with fewer fields has empty texts. A final LF does not start another segment.
// Invalid UTF-8, and unpaired surrogates of UTF-16, give U+FFFD.
class SegmentFileReader {
 public:
  explicit SegmentFileReader(const std::filesystem::path& aPath);
  static constexpr std::size_t kWholeContents = static_cast<std::size_t>(-1);
  // Reads the given file contents instead of a file, handed over aPieceBytes at a time as a
  // file is read (at least four, so that a byte-order mark is always in the first piece).
  explicit SegmentFileReader(std::string aContents, std::size_t aPieceBytes = kWholeContents);
  // Reads whole lines that NextLines took out of a segment file: UTF-8 with no byte-order
  // mark to look for, so that another thread can parse them apart from their file.
  static SegmentFileReader OfLines(std::string aLines);

  // False when the file cannot be opened.
  bool IsOpen() const { return FOpen; }
  // The next segment into aLine (whose buffers are reused); false at the end of the file
  // or when reading fails.
  bool Next(SegmentLine& aLine);
  // Up to aMostLines whole lines from where Next would read on, as UTF-8 into aLines (its
  // buffer reused), unparsed: the lines are only counted (into aCount), and those without
  // a target column added to LinesWithoutTarget. The last line of the file may lack its
  // LF. False when no line is left. Next and NextLines may take turns.
  bool NextLines(std::size_t aMostLines, std::string& aLines, std::uint64_t& aCount);
  // The text OfLines was given, once read, for its buffer to be used again.
  std::string ReleaseLines() { return std::move(FText); }
  // Reading stopped on an error (a folder, a device failing) rather than at the end.
  bool Failed() const { return FFailed; }
  // Lines read so far that have no target column (fewer than two tabs).
  std::uint64_t LinesWithoutTarget() const { return FLinesWithoutTarget; }

 private:
  enum class TEncoding { Unknown, Utf8, Utf16LE, Utf16BE };

  // Where the line being read stands, relative to its start, so that a line that spans
  // pieces is searched only once. Field 3 is whatever follows a third tab.
  struct TLineScan {
    std::size_t scanned = 0;
    std::size_t fieldEnd[3] = {};
    int field = 0;  // also the tabs seen, up to three
    // A backslash or a byte above 0x7F was seen, so the text takes the full decoder. The id
    // and the rest are never decoded: nothing is looked for in them.
    bool decodeFully[4] = {true, false, false, true};
    bool nul[4] = {};
  };

  // Appends the next piece of the file, as UTF-8, to the text held; false when nothing is
  // left.
  bool Fill();
  // The bytes the next read asks for.
  std::size_t PieceBytes() const;
  // Up to aMax bytes of the file into aTo, aGot of them; false when none came or reading
  // failed.
  bool ReadBytes(char* aTo, std::size_t aMax, std::size_t& aGot);
  void AppendUtf16(std::string_view aBytes);
  // Room for aBytes more after FEnd.
  char* Reserve(std::size_t aBytes);
  // Scans on from FScan.scanned; the line's length up to its LF, or npos without one.
  std::size_t ScanLine();
  void TakeLine(std::size_t aLength, SegmentLine& aLine);
  // Gives back a huge line's buffer once the text before FPos is consumed.
  void ShrinkText();

  std::ifstream FIn;
  bool FFromFile = false;
  bool FOpen = false;
  bool FFailed = false;
  bool FAtEnd = false;
  TEncoding FEncoding = TEncoding::Unknown;
  // UTF-8 text: FPos starts the line being read, FEnd ends what is held; the buffer only
  // grows, so that refilling never clears memory, except that a huge line's is given back
  // once the line is taken.
  std::string FText;
  std::size_t FPos = 0;
  std::size_t FEnd = 0;
  TLineScan FScan;
  bool FGivenLines = false;  // OfLines': its text is read in place and never cut
  std::string FContents;     // what is read instead of a file
  std::size_t FContentsPos = 0;
  std::size_t FPieceBytes;
  std::string FRaw;         // UTF-16 bytes just read, after the carry
  std::string FUtf16Carry;  // an odd byte or a high surrogate's two bytes for the next piece
  std::u16string FUnits;    // a run of non-ASCII UTF-16 units
  std::string FUtf8;        // a run of non-ASCII UTF-16 units as UTF-8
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
