/*
 * Writes to the two standard streams and turns a failed write of results into an exception, while
 * failures on standard error are ignored.
 */
#include "tools/qvspell/output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace qv::tools {

void WriteOut(std::string_view aBytes) {
  // Cleared so that a leftover error code is not reported as the cause.
  errno = 0;
  const bool written = std::fwrite(aBytes.data(), 1, aBytes.size(), stdout) == aBytes.size();
  if (std::fflush(stdout) != 0 || !written) {
    const int error = errno;
    throw OutputError(std::string("cannot write standard output") +
                      (error != 0 ? std::string(": ") + std::strerror(error) : std::string()));
  }
}

void WriteError(const std::string& aLine) {
  const std::string line = "qvspell: " + aLine + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace qv::tools
