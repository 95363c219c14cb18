// Standard output and error of qvspell: bytes as given (UTF-8, LF line endings).
#pragma once

#include <string>

namespace qv::tools {

void WriteOut(const std::string& aBytes);
// One line on standard error, prefixed with "qvspell: ".
void WriteError(const std::string& aLine);

}  // namespace qv::tools
