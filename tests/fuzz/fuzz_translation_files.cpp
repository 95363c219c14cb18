// The readers of PO, XLIFF and TMX files (and of segment files told by content): any bytes
// end in units or a problem, never a crash or a hang; with places asked for, every code
// unit of a target has one, and every place and every problem's line lies inside the
// input. The first byte picks the reader: by the extension of a .po, .xlf or .tmx file, or
// by the content.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tools/common/byte_source.h"
#include "tools/common/translation_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
  if (aSize == 0)
    return 0;
  static const char* const kNames[] = {"in.po", "in.xlf", "in.tmx", "in.txt"};
  const std::string_view bytes(reinterpret_cast<const char*>(aData) + 1, aSize - 1);
  qv::tools::InputFile file;
  file.path = kNames[aData[0] % 4];
  file.name = file.path.string();
  qv::tools::ReadOptions options;
  options.places = true;
  options.fuzzy = (aData[0] & 4) == 0;
  options.raw = (aData[0] & 8) != 0;
  std::string error;
  // The text file is read from the bytes too: the segment reader needs no file.
  std::unique_ptr<qv::tools::TranslationReader> reader;
  if (file.path.extension() == ".txt") {
    file.path.clear();
  }
  reader = qv::tools::OpenTranslationReader(
      file, qv::tools::ByteSource::FromBytes(std::string(bytes)), options, error);
  if (!reader)
    return 0;
  // XML also ends a line at a CR alone.
  std::uint64_t lines = 1;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')))
      ++lines;
  }
  qv::tools::TranslationUnit unit;
  while (reader->Next(unit)) {
    if (unit.places.size() != unit.text.target.size())
      __builtin_trap();
    if (unit.line == 0 || unit.line > lines)
      __builtin_trap();
    // A segment file's backslash counts as written doubled, which one written alone was not.
    const std::size_t columns = file.path.empty() ? 2 * bytes.size() + 1 : bytes.size() + 1;
    for (const qv::tools::TextPlace& place : unit.places) {
      if (place.line == 0 || place.line > lines || place.column == 0 || place.column > columns)
        __builtin_trap();
    }
  }
  if (const auto& problem = reader->Problem(); problem && problem->line > lines)
    __builtin_trap();
  return 0;
}
