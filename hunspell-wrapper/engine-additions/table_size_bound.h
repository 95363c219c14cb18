// The word count on a dictionary's first line sizes the engine's hash table, and a damaged
// or hostile file can claim hundreds of millions of words in a few bytes. A plain file of N
// bytes holds at most N / 2 + 1 words (a word and its line end each), so the table never
// needs more slots than that; a real dictionary's count is far below it, so its table and
// with it every answer stay as they are.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace qv::engine {

// The file's size, or -1 when it cannot be told (the engine then falls back to the
// compressed form, whose words the size does not bound).
inline std::intmax_t DictionaryFileSize(const char* aPath) {
  std::error_code error;
  std::uintmax_t size = 0;
  if (std::strncmp(aPath, "\\\\?\\", 4) == 0) {
    // The long-path form holds UTF-8, as the engine's own opening reads it.
    const std::u8string utf8(reinterpret_cast<const char8_t*>(aPath));
    size = std::filesystem::file_size(std::filesystem::path(utf8), error);
  } else {
    size = std::filesystem::file_size(std::filesystem::path(aPath), error);
  }
  if (error || size > static_cast<std::uintmax_t>(INTMAX_MAX))
    return -1;
  return static_cast<std::intmax_t>(size);
}

// aCount bounded by what the file at aPath can hold; a count that is not positive stays as
// it is for the engine to refuse.
inline int BoundedWordCount(int aCount, const char* aPath) {
  if (aCount <= 0)
    return aCount;
  const std::intmax_t size = DictionaryFileSize(aPath);
  if (size < 0)
    return aCount;
  const std::intmax_t most = size / 2 + 1;
  return most < aCount ? static_cast<int>(most) : aCount;
}

}  // namespace qv::engine
