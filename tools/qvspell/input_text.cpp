#include "tools/qvspell/input_text.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "common/utf.h"

namespace qv::tools {

std::u16string ReadStandardInputText() {
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, stdin);
    bytes.append(buffer, got);
    if (got < sizeof buffer)
      break;
  }
  if (!bytes.empty() && bytes.back() == '\n') {
    bytes.pop_back();
    if (!bytes.empty() && bytes.back() == '\r')
      bytes.pop_back();
  }
  return Utf8ToUtf16(bytes);
}

std::optional<std::u16string> ReadUtf16LEFile(const std::filesystem::path& aPath) {
  std::ifstream in(aPath, std::ios::binary);
  if (!in.is_open())
    return std::nullopt;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad())
    return std::nullopt;
  std::u16string text;
  text.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                         (static_cast<unsigned char>(bytes[i + 1]) << 8)));
  }
  return text;
}

std::u16string UpToFirstNul(std::u16string aText) {
  const std::size_t nul = aText.find(u'\0');
  if (nul != std::u16string::npos)
    aText.resize(nul);
  return aText;
}

}  // namespace qv::tools
