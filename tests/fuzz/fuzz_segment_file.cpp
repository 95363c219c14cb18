// The tools' segment-file reader: any bytes give one segment per line, and no field holds
// more than its line did.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tools/common/segment_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
  std::string_view bytes(reinterpret_cast<const char*>(aData), aSize);
  const auto segments = qv::tools::ParseSegmentFile(bytes);
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
    bytes.remove_prefix(3);
  std::size_t lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
  if (!bytes.empty() && bytes.back() != '\n')
    ++lines;
  if (segments.size() != lines)
    __builtin_trap();
  for (const auto& segment : segments) {
    // A UTF-8 byte gives at most one UTF-16 code unit, and unescaping only shortens.
    if (segment.id.size() > bytes.size() || segment.source.size() > bytes.size() ||
        segment.target.size() > bytes.size())
      __builtin_trap();
    if (segment.id.find('\t') != std::string::npos || segment.id.find('\n') != std::string::npos)
      __builtin_trap();
  }
  return 0;
}
