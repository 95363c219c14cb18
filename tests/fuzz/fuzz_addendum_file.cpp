// The addendum file reader: any bytes give lines without line breaks, and the lines as the
// addendum writes them read back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/utf.h"
#include "speller/addendum_formats.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
  const std::string_view bytes(reinterpret_cast<const char*>(aData), aSize);
  const std::vector<std::u16string> lines = qv::DecodeTextFileLines(bytes);
  for (const std::u16string& line : lines) {
    if (line.find_first_of(u"\r\n") != std::u16string::npos)
      __builtin_trap();
  }
  const std::vector<std::u16string> again = qv::DecodeTextFileLines(qv::EncodeAddendumFile(lines));
  if (again.size() != lines.size())
    __builtin_trap();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Unpaired surrogates become U+FFFD in UTF-8; every other line must come back as it was.
    const bool representable = qv::Utf8ToUtf16(qv::Utf16ToUtf8(lines[i])) == lines[i];
    if (representable && again[i] != lines[i])
      __builtin_trap();
  }
  return 0;
}
