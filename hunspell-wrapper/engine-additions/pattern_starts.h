// The first bytes of a conversion table's patterns. Every word checked goes through the
// input conversion, which tries a binary search of the table at each byte; a word holding
// none of these bytes cannot change.
#pragma once

#include <array>
#include <string>

namespace qv::engine {

class TPatternStarts {
 public:
  void Add(const std::string& aPattern) {
    if (aPattern.empty())
      FEmptyPattern = true;  // matches at every byte
    else
      FStarts[static_cast<unsigned char>(aPattern[0])] = true;
  }

  bool MayMatchIn(const std::string& aWord) const {
    if (FEmptyPattern)
      return true;
    for (const char c : aWord) {
      if (FStarts[static_cast<unsigned char>(c)])
        return true;
    }
    return false;
  }

 private:
  std::array<bool, 256> FStarts{};
  bool FEmptyPattern = false;
};

}  // namespace qv::engine
