/*
 * Turns a list of input files into one stream of units. For each file in turn OpenNext opens a
 * byte source and OpenTranslationReader picks the reader, by extension and, failing that, by the
 * first bytes; FCurrent holds that reader until it gives no more. Next and NextLines share
 * FCurrent and the counters, so either may go on where the other stopped. CloseCurrent then
 * reports the reader's problem or its remarks, and the loop moves on, so one bad file does not end
 * the run.
 */
#include "tools/common/translation_files.h"

#include <algorithm>
#include <cctype>

#include "tools/common/po_reader.h"
#include "tools/common/segment_unit_reader.h"
#include "tools/common/tmx_reader.h"
#include "tools/common/xliff_reader.h"

namespace qv::tools {

namespace {

// A root element that starts beyond this many bytes is not seen, and the input then counts as
// neither XLIFF nor TMX.
constexpr std::size_t kSniffBytes = 4096;

std::string LowerAscii(std::string aText) {
  // std::tolower is undefined for negative values other than EOF; taking unsigned char passes
  // bytes above 0x7F as 128 to 255.
  std::transform(aText.begin(), aText.end(), aText.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return aText;
}

}  // namespace

// Only the last extension counts: "a.PO" is a PO file, while "a.tmx.bak" gives nothing and is left
// to its content.
std::optional<FileKind> KindByExtension(const std::filesystem::path& aPath) {
  const std::string extension = LowerAscii(aPath.extension().string());
  if (extension == ".po" || extension == ".pot")
    return FileKind::Po;
  if (extension == ".xlf" || extension == ".xliff")
    return FileKind::Xliff;
  if (extension == ".tmx")
    return FileKind::Tmx;
  return std::nullopt;
}

std::optional<FileKind> KindByContent(std::string_view aFirstBytes) {
  std::string bytes(aFirstBytes);
  // UTF-16 XML: its ASCII names are what is looked for, so the zero bytes can go.
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    // After the two-byte mark "<" is 3C 00 in little-endian order and 00 3C in big-endian, hence
    // byte 2 or byte 3. UTF-16 that starts otherwise is taken as a segment file.
    const bool xml = bytes.size() >= 4 && (bytes[2] == '<' || bytes[3] == '<');
    if (!xml)
      return FileKind::Segments;
    bytes.erase(std::remove(bytes.begin(), bytes.end(), '\0'), bytes.end());
    bytes.erase(0, 2);
  }
  if (bytes.starts_with("\xEF\xBB\xBF"))
    bytes.erase(0, 3);
  const std::size_t first = bytes.find_first_not_of(" \t\r\n");
  if (first != std::string::npos && bytes[first] == '<') {
    // The first element that is no declaration, comment or document type.
    std::size_t at = first;
    while ((at = bytes.find('<', at)) != std::string::npos) {
      if (at + 1 < bytes.size() && (bytes[at + 1] == '?' || bytes[at + 1] == '!')) {
        // Stepping one past this "<" lets find reach the next one.
        ++at;
        continue;
      }
      std::size_t end = at + 1;
      while (end < bytes.size() && bytes[end] != '>' && bytes[end] != ' ' && bytes[end] != '\t' &&
             bytes[end] != '\r' && bytes[end] != '\n' && bytes[end] != '/')
        ++end;
      std::string name = LowerAscii(bytes.substr(at + 1, end - at - 1));
      // A namespace prefix is dropped, so "<x:tmx " gives "x:tmx" and then "tmx".
      if (const std::size_t colon = name.find(':'); colon != std::string::npos)
        name.erase(0, colon + 1);
      if (name == "xliff")
        return FileKind::Xliff;
      if (name == "tmx")
        return FileKind::Tmx;
      return std::nullopt;
    }
    return std::nullopt;
  }
  std::size_t line = 0;
  while (line < bytes.size()) {
    std::size_t end = bytes.find('\n', line);
    if (end == std::string::npos)
      end = bytes.size();
    const std::string_view text = std::string_view(bytes).substr(line, end - line);
    if (text.starts_with("msgid \"") || text.starts_with("msgctxt \""))
      return FileKind::Po;
    line = end + 1;
  }
  return FileKind::Segments;
}

std::unique_ptr<TranslationReader> OpenTranslationReader(const InputFile& aFile,
                                                         std::unique_ptr<ByteSource> aSource,
                                                         const ReadOptions& aOptions,
                                                         std::string& aError) {
  std::optional<FileKind> kind = aFile.path.empty() ? std::nullopt : KindByExtension(aFile.path);
  if (!kind) {
    kind = KindByContent(aSource->Peek(kSniffBytes));
    if (!kind) {
      aError = "an XML document that is neither XLIFF nor TMX";
      return nullptr;
    }
  }
  switch (*kind) {
    case FileKind::Po:
      return std::make_unique<PoReader>(std::move(aSource), aOptions);
    case FileKind::Xliff:
      return std::make_unique<XliffReader>(std::move(aSource), aOptions);
    case FileKind::Tmx:
      return std::make_unique<TmxReader>(std::move(aSource), aOptions);
    case FileKind::Segments:
      break;
  }
  if (aOptions.raw)
    return std::make_unique<RawSegmentReader>(std::move(aSource), aOptions);
  // Standard input has no path to open again, so its text is read whole.
  if (aFile.path.empty())
    return std::make_unique<SegmentUnitReader>(aSource->ReadAll(), aOptions);
  // The segment reader streams the file itself.
  aSource.reset();
  auto reader = std::make_unique<SegmentUnitReader>(aFile.path, aOptions);
  if (!reader->IsOpen()) {
    aError = "cannot read the file";
    return nullptr;
  }
  return reader;
}

// FReport is called without a test, so aReport must hold a function; FOnUnit may stay empty.
TranslationFiles::TranslationFiles(std::vector<InputFile> aFiles, ReadOptions aOptions,
                                   Report aReport)
    : FFiles(std::move(aFiles)), FOptions(std::move(aOptions)), FReport(std::move(aReport)) {}

void TranslationFiles::CloseCurrent() {
  if (!FCurrent)
    return;
  const std::string& name = FFiles[FCurrentIndex].name;
  if (const std::optional<ReadProblem>& problem = FCurrent->Problem()) {
    FAnyFailed = true;
    FReport(name + (problem->line > 0 ? ":" + std::to_string(problem->line) : std::string()) +
            ": " + problem->message);
  } else {
    for (const std::string& remark : FCurrent->Remarks())
      FReport(name + ": " + remark);
  }
  // The problem above is a reference into the reader, so the reset comes last.
  FCurrent.reset();
}

bool TranslationFiles::OpenNext() {
  while (FNext < FFiles.size()) {
    // FNext moves on before the open is tried, so a file that fails is not tried again.
    const std::uint32_t index = static_cast<std::uint32_t>(FNext++);
    const InputFile& file = FFiles[index];
    std::unique_ptr<ByteSource> source =
        file.path.empty() ? ByteSource::StandardInput() : ByteSource::OpenFile(file.path);
    // The message for a null source; OpenTranslationReader replaces it when it is the one that
    // fails.
    std::string error = "cannot read the file";
    if (source) {
      source->CountInto(&FBytesRead);
      FCurrent = OpenTranslationReader(file, std::move(source), FOptions, error);
    }
    if (FCurrent) {
      FCurrentIndex = index;
      return true;
    }
    FAnyFailed = true;
    FReport(file.name + ": " + error);
  }
  return false;
}

bool TranslationFiles::Next(TranslationUnit& aUnit) {
  for (;;) {
    if (!FCurrent && !OpenNext())
      return false;
    if (FCurrent->Next(aUnit)) {
      aUnit.file = FCurrentIndex;
      ++FUnitsRead;
      if (FOnUnit)
        FOnUnit();
      return true;
    }
    // A reader that has no more, one that gave no unit at all included, is closed and the loop
    // opens the next file.
    CloseCurrent();
  }
}

}  // namespace qv::tools

namespace qv::tools {

TranslationFiles::LinesRead TranslationFiles::NextLines(std::size_t aMostLines,
                                                        SegmentLines& aLines) {
  for (;;) {
    if (!FCurrent && !OpenNext())
      return LinesRead::kEnd;
    // The reader stays open here, so Next can read the same file's units.
    if (!FCurrent->ReadsLines())
      return LinesRead::kUnits;
    if (FCurrent->NextLines(aMostLines, aLines)) {
      aLines.file = FCurrentIndex;
      FUnitsRead += aLines.count;
      // One call for the whole batch: 500 lines add 500 to FUnitsRead but call FOnUnit once.
      if (FOnUnit)
        FOnUnit();
      return LinesRead::kLines;
    }
    CloseCurrent();
  }
}

}  // namespace qv::tools
