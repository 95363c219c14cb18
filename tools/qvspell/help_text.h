// The help texts of qvspell, written in tools/qvspell/help/ and compiled in; the man page
// qvspell.1 is made from the same files.
#pragma once

#include <string_view>

namespace qv::tools {

// "qvspell VERSION" and a line feed.
std::string_view VersionText();

// The help of a command ("check", "run", ...), or of qvspell itself for ""; empty for a
// name that is no command.
std::string_view HelpText(std::string_view aCommand);

}  // namespace qv::tools
