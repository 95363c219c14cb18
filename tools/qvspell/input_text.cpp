/*
 * Reads whole inputs into memory and decodes them to UTF-16, reporting an unreadable file as an
 * empty optional instead of an exception.
 */
#include "tools/qvspell/input_text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ios>

#include "common/utf.h"
#include "platform/files.h"

namespace qv::tools {

std::u16string ReadStandardInputText() {
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, stdin);
    bytes.append(buffer, got);
    // A short count means end of input or a read error; both end the loop, and what arrived so far
    // is used.
    if (got < sizeof buffer)
      break;
  }
  // Just one line ending goes: "word\r\n" becomes "word", "word\n\n" keeps one LF, and a final CR
  // without LF stays.
  if (!bytes.empty() && bytes.back() == '\n') {
    bytes.pop_back();
    if (!bytes.empty() && bytes.back() == '\r')
      bytes.pop_back();
  }
  return Utf8ToUtf16(bytes);
}

std::optional<std::u16string> ReadUtf16LEFile(const std::filesystem::path& aPath) {
  std::optional<std::string> bytes = platform::ReadWholeFile(aPath);
  if (!bytes)
    return std::nullopt;
  return DecodeUtf16LE(*bytes);
}

std::optional<std::vector<SegmentLine>> ReadSegments(const std::filesystem::path& aPath) {
  try {
    return ReadSegmentFile(aPath);
  } catch (const std::ios_base::failure&) {
    // The stream's own report of a read that failed, a folder's for one.
    return std::nullopt;
  }
}

std::u16string_view UpToFirstNul(std::u16string_view aText) {
  // Without a NUL, find gives npos, and min turns that into the full length.
  return aText.substr(0, std::min(aText.find(u'\0'), aText.size()));
}

}  // namespace qv::tools
