/*
 * Cuts a byte source into lines, refilling a buffer whenever it holds no complete one. A read
 * error ends the lines as the end does, so the caller must ask the source which it was.
 */
#include "tools/common/line_reader.h"

namespace qv::tools {

bool LineReader::Next(std::string& aLine) {
  constexpr std::size_t kPieceBytes = 1 << 16;
  for (;;) {
    const std::size_t lf = FBuffer.find('\n', FBufferPos);
    if (lf != std::string::npos || FSourceDone) {
      // Text after the last LF is still a line, but a final LF starts none: "a\nb" gives two
      // lines, "a\n" one.
      if (lf == std::string::npos && FBufferPos >= FBuffer.size())
        return false;
      const std::size_t end = lf == std::string::npos ? FBuffer.size() : lf;
      aLine.assign(FBuffer, FBufferPos, end - FBufferPos);
      FBufferPos = lf == std::string::npos ? FBuffer.size() : lf + 1;
      if (!aLine.empty() && aLine.back() == '\r')
        aLine.pop_back();
      if (FLineNumber == 0 && aLine.starts_with("\xEF\xBB\xBF"))
        aLine.erase(0, 3);
      ++FLineNumber;
      return true;
    }
    FBuffer.erase(0, FBufferPos);
    FBufferPos = 0;
    const std::size_t had = FBuffer.size();
    FBuffer.resize(had + kPieceBytes);
    const std::size_t got = FSource.Read(FBuffer.data() + had, kPieceBytes);
    FBuffer.resize(had + got);
    if (got == 0)
      FSourceDone = true;
  }
}

}  // namespace qv::tools
