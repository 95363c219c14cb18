// Prints the units qvspell check reads from the files named, one JSON array per line:
// [file, id, source, target]. The real-catalogue test compares them with gettext's own
// reading and across the formats.
#include <cstdio>
#include <string>
#include <vector>

#include "common/utf.h"
#include "tools/common/translation_files.h"

namespace {

void AppendJson(std::string& aOut, std::u16string_view aText) {
  aOut += '"';
  for (std::size_t i = 0; i < aText.size(); ++i) {
    const char16_t c = aText[i];
    if (c == u'"' || c == u'\\') {
      aOut += '\\';
      aOut += static_cast<char>(c);
    } else if (c < 0x20 || qv::IsLowSurrogate(c) ||
               (qv::IsHighSurrogate(c) &&
                (i + 1 >= aText.size() || !qv::IsLowSurrogate(aText[i + 1])))) {
      // Room for the backslash, the u, four hex digits and the terminator, seven bytes in all; a
      // char16_t never needs more digits.
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
      aOut += buffer;
    } else if (qv::IsHighSurrogate(c)) {
      qv::AppendUtf16ToUtf8(aOut, aText.substr(i, 2));
      // Steps over the low half, which would otherwise be taken for an unpaired surrogate on the
      // next round.
      ++i;
    } else {
      qv::AppendUtf16ToUtf8(aOut, aText.substr(i, 1));
    }
  }
  aOut += '"';
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<qv::tools::InputFile> files;
  for (int i = 1; i < argc; ++i)
    files.push_back(qv::tools::InputFile{argv[i], argv[i]});
  int status = 0;
  qv::tools::TranslationFiles reader(files, qv::tools::ReadOptions{},
                                     [&status](const std::string& aLine) {
                                       std::fprintf(stderr, "%s\n", aLine.c_str());
                                       // A message sets the exit status to 2, but units that can
                                       // still be read are printed.
                                       status = 2;
                                     });
  qv::tools::TranslationUnit unit;
  std::string line;
  while (reader.Next(unit)) {
    line = "[";
    // unit.file is an index into files, so that list must keep its order while the reader is in
    // use.
    AppendJson(line, qv::Utf8ToUtf16(files[unit.file].name));
    line += ',';
    AppendJson(line, qv::Utf8ToUtf16(unit.text.id));
    line += ',';
    AppendJson(line, unit.text.source);
    line += ',';
    AppendJson(line, unit.text.target);
    line += "]\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
  }
  return status;
}
