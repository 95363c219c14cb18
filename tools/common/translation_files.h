// The files of one qvspell check: each file's kind (by its extension, else by its first
// bytes), its reader, and all of them read one after another as one stream of units.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/common/byte_source.h"
#include "tools/common/translation_unit.h"

namespace qv::tools {

enum class FileKind { Segments, Po, Xliff, Tmx };

// A file named by its extension (.po, .pot; .xlf, .xliff; .tmx); nothing for any other.
std::optional<FileKind> KindByExtension(const std::filesystem::path& aPath);
// A file told by its first bytes: an XML document whose root is xliff or tmx, a PO file
// with a msgid line, else a segment file. Nothing for an XML document of another kind.
std::optional<FileKind> KindByContent(std::string_view aFirstBytes);

struct InputFile {
  std::filesystem::path path;  // empty for standard input
  std::string name;            // as messages and diagnostics name it; "-" for standard input
};

// The reader of one input; null with aError set when it cannot be read.
std::unique_ptr<TranslationReader> OpenTranslationReader(const InputFile& aFile,
                                                         std::unique_ptr<ByteSource> aSource,
                                                         const ReadOptions& aOptions,
                                                         std::string& aError);

// The units of several files in order, each with its file's index. A file that cannot be
// read, or stops on a problem, is reported through aReport ("NAME:LINE: message") and the
// next file is read; its units read before the problem stay read.
class TranslationFiles {
 public:
  using Report = std::function<void(const std::string& aLine)>;
  TranslationFiles(std::vector<InputFile> aFiles, ReadOptions aOptions, Report aReport);

  bool Next(TranslationUnit& aUnit);
  enum class LinesRead { kLines, kUnits, kEnd };
  // The next up to aMostLines units as whole lines of a segment file (kLines, aLines set)
  // when the file read next hands them out so; else kUnits (read them with Next) or kEnd
  // (Next gives no more either). Next and NextLines may take turns.
  LinesRead NextLines(std::size_t aMostLines, SegmentLines& aLines);
  // Some file could not be read whole.
  bool AnyFailed() const { return FAnyFailed; }
  const std::vector<InputFile>& Files() const { return FFiles; }
  // For progress: the bytes and units read so far, and a call after each unit read.
  std::uint64_t BytesRead() const { return FBytesRead; }
  std::uint64_t UnitsRead() const { return FUnitsRead; }
  void OnEachUnit(std::function<void()> aCall) { FOnUnit = std::move(aCall); }

 private:
  bool OpenNext();
  void CloseCurrent();

  std::vector<InputFile> FFiles;
  ReadOptions FOptions;
  Report FReport;
  std::size_t FNext = 0;  // the file to open next
  std::unique_ptr<TranslationReader> FCurrent;
  std::uint32_t FCurrentIndex = 0;
  bool FAnyFailed = false;
  std::uint64_t FBytesRead = 0;
  std::uint64_t FUnitsRead = 0;
  std::function<void()> FOnUnit;
};

}  // namespace qv::tools
