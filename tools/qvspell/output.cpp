#include "tools/qvspell/output.h"

#include <cstdio>

namespace qv::tools {

void WriteOut(const std::string& aBytes) {
  std::fwrite(aBytes.data(), 1, aBytes.size(), stdout);
  std::fflush(stdout);
}

void WriteError(const std::string& aLine) {
  const std::string line = "qvspell: " + aLine + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace qv::tools
