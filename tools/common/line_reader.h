// The lines of a byte source, read 64 KiB at a time: each without its LF (and a CR before
// it), the first without a UTF-8 byte-order mark, numbered from 1.
#pragma once

#include <cstdint>
#include <string>

#include "tools/common/byte_source.h"

namespace qv::tools {

class LineReader {
 public:
  explicit LineReader(ByteSource& aSource) : FSource(aSource) {}

  // The next line into aLine; false at the end.
  bool Next(std::string& aLine);
  // The number of the line Next gave last; 0 before the first.
  std::uint64_t LineNumber() const { return FLineNumber; }

 private:
  ByteSource& FSource;
  std::string FBuffer;
  std::size_t FBufferPos = 0;
  bool FSourceDone = false;
  std::uint64_t FLineNumber = 0;
};

}  // namespace qv::tools
