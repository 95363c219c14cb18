// Lines of a dictionary file read in 64 KB pieces. std::getline on the file stream gives the
// same lines but costs more per line, and under mingw the stream's own buffer is only 512
// bytes, so a dictionary took thousands of reads.
#pragma once

#include <cstring>
#include <istream>
#include <string>
#include <vector>

namespace qv::engine {

class TLineReader {
 public:
  // As std::getline(aIn, aLine): false only at the end with nothing read.
  bool Next(std::istream& aIn, std::string& aLine) {
    aLine.clear();
    bool readAny = false;
    for (;;) {
      const char* begin = FBuffer.data() + FAt;
      const std::size_t available = FSize - FAt;
      const void* newline = available ? std::memchr(begin, '\n', available) : nullptr;
      if (newline != nullptr) {
        const char* end = static_cast<const char*>(newline);
        aLine.append(begin, end);
        FAt += static_cast<std::size_t>(end - begin) + 1;
        return true;
      }
      if (available != 0) {
        aLine.append(begin, available);
        readAny = true;
      }
      if (!Fill(aIn))
        return readAny;
    }
  }

 private:
  bool Fill(std::istream& aIn) {
    FBuffer.resize(kPiece);
    FAt = 0;
    FSize = 0;
    if (!aIn)
      return false;
    aIn.read(FBuffer.data(), static_cast<std::streamsize>(kPiece));
    FSize = static_cast<std::size_t>(aIn.gcount());
    return FSize != 0;
  }

  static constexpr std::size_t kPiece = 64 * 1024;
  std::vector<char> FBuffer;
  std::size_t FAt = 0;
  std::size_t FSize = 0;
};

}  // namespace qv::engine
