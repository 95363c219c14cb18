// The arguments that the engine commands (check, run, suggest) share: the exclusion
// options, the folder of the engine and dictionary, and the addendum folder.
#pragma once

#include <cstdint>
#include <filesystem>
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

// The options as given: --exclude LIST and --options N (the readable and the numeric form
// of one setting), --dict DIR and --addendums DIR.
struct EngineArgValues {
  ValueArg exclude;
  ValueArg options;
  ValueArg dict;
  ValueArg addendums;
};

// Declares --dict, and with aExclusions and aAddendums the other options.
void AddEngineArgs(CLI::App& aCommand, EngineArgValues& aValues, bool aExclusions, bool aAddendums);

// The options given; false with aError saying why when one is wrong. A folder must exist.
bool ResolveEngineArgs(const EngineArgValues& aValues, EngineArgs& aOut, std::string& aError);

// The exclusion byte of a comma-separated list of names (numbers, mixed-case, ...; none for
// the empty set); nothing when a name is none of them.
std::optional<std::uint8_t> ParseExclusionNames(std::u16string_view aList);

// Engine messages go to standard error, the engine and dictionary are looked for in
// --dict (else beside the executable), and the module name is the plug-in's.
void PrepareEngine(const EngineArgs& aArgs);

}  // namespace qv::tools
