// The capital and caseless letters of a word of ASCII bytes, counted without decoding it to
// UTF-16 first: nearly every word of a UTF-8 dictionary is ASCII, and its load decodes each.
// In ASCII only A-Z and a-z have a case, as in the engine's Unicode table.
#pragma once

#include <cstddef>
#include <string>

namespace qv::engine {

struct TAsciiCaseCounts {
  std::size_t Capitals = 0;
  std::size_t Caseless = 0;
  bool FirstIsCapital = false;
};

// False when the word holds a byte outside ASCII.
inline bool CountAsciiCases(const std::string& aWord, TAsciiCaseCounts& aCounts) {
  aCounts = {};
  for (const char c : aWord) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80)
      return false;
    if (byte >= 'A' && byte <= 'Z')
      ++aCounts.Capitals;
    else if (byte < 'a' || byte > 'z')
      ++aCounts.Caseless;
  }
  aCounts.FirstIsCapital = !aWord.empty() && aWord[0] >= 'A' && aWord[0] <= 'Z';
  return true;
}

}  // namespace qv::engine
