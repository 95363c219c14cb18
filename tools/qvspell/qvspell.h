// The command dispatcher of qvspell.
#pragma once

#include <string>
#include <vector>

namespace qv::tools {

inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 2;

// aArgs: the arguments after the program name, as UTF-16.
int RunQvspell(const std::vector<std::u16string>& aArgs);

}  // namespace qv::tools
