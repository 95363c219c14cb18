// Standard output and error of qvspell: bytes as given (UTF-8, LF line endings).
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qv::tools {

// Commands write their output in pieces of about this size, so that a large result
// never sits in memory whole.
inline constexpr std::size_t kOutputChunk = 1 << 20;

// Standard output did not take what was written (a full disk, a closed pipe).
class OutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes and flushes; throws OutputError when either fails.
void WriteOut(std::string_view aBytes);
// One line on standard error, prefixed with "qvspell: ".
void WriteError(const std::string& aLine);

}  // namespace qv::tools
