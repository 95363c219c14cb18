// One definition per qvspell command; each is in its own command_*.cpp and listed in the
// table of qvspell.cpp. A definition declares the command's options and operands on its
// subcommand and returns what runs the command once they are parsed.
#pragma once

#include "tools/qvspell/cli_args.h"

namespace qv::tools {

CommandRunner DefineTokenize(CLI::App& aCommand);
CommandRunner DefineCheck(CLI::App& aCommand);
CommandRunner DefineSuggest(CLI::App& aCommand);
CommandRunner DefineRun(CLI::App& aCommand);

}  // namespace qv::tools
