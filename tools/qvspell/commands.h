// One entry point per qvspell command; each is defined in its own command_*.cpp and listed
// in the table of qvspell.cpp.
#pragma once

#include <string>
#include <vector>

namespace qv::tools {

// aArgs: the arguments after the command name.
int RunTokenize(const std::vector<std::u16string>& aArgs);
int RunCheck(const std::vector<std::u16string>& aArgs);
int RunSuggest(const std::vector<std::u16string>& aArgs);
int RunRun(const std::vector<std::u16string>& aArgs);

}  // namespace qv::tools
