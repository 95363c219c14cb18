// The arguments that the engine commands (check, run, suggest) share: the exclusion
// options, the folder of the engine and dictionary, and the addendum folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "tools/qvspell/cli_args.h"

namespace qv::tools {

// The engine ended the run in its error state; its messages are already on standard error.
inline constexpr int kExitEngineError = 3;

// The plug-in's module name: the tools share the user's addendums with the plug-in.
inline constexpr std::u16string_view kPluginModuleName = u"QuarvelQASpellerH_en_GB";

struct EngineArgs {
  std::optional<std::uint8_t> options;        // --options N: the exclusion byte
  std::optional<std::filesystem::path> dict;  // --dict DIR, absolute
  std::optional<std::u16string> addendums;    // --addendums DIR, absolute
};

enum class ArgOutcome { NotMine, Taken, Failed };

// Takes aArg (and its value from aArgs) when it is one of the options named in aAccepted
// ("--options", "--dict", "--addendums"); on Failed, aError says why. A folder must exist.
ArgOutcome TakeEngineArg(const std::u16string& aArg, ArgReader& aArgs,
                         std::initializer_list<std::u16string_view> aAccepted, EngineArgs& aOut,
                         std::string& aError);

// Engine messages go to standard error, the engine and dictionary are looked for in
// --dict (else beside the executable), and the module name is the plug-in's.
void PrepareEngine(const EngineArgs& aArgs);

}  // namespace qv::tools
