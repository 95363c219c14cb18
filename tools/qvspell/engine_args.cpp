/*
 * Turns the raw engine arguments into checked values and applies them to the process before a
 * speller is used. AddEngineArgs declares the options, ResolveEngineArgs validates what was given
 * and fills EngineArgs, and PrepareEngine hands the module name, the message sink and the
 * dictionary folder to the platform layer. The exclusion byte and the addendum folder are only
 * returned, for the command itself to use.
 */
#include "tools/qvspell/engine_args.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "common/utf.h"
#include "model/speller_options.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/module.h"
#include "tools/qvspell/arguments.h"

namespace qv::tools {

namespace {

// Every exclusion option; higher bits name none.
constexpr std::uint32_t kAllSpellerOptionsByte = (1u << kSpellerOptionCount) - 1;

struct ExclusionName {
  std::u16string_view name;
  TQVSpellerOption option;
};

// As the help names them, in bit order.
constexpr ExclusionName kExclusionNames[] = {
    {u"numbers", CQvsoExcludeWordsWithNumbers},
    {u"mixed-case", CQvsoExcludeMixedCase},
    {u"source-equals-target", CQvsoExcludeSegmentsWithSimilarSource},
    {u"uppercase", CQvsoExcludeUppercaseWords},
    {u"uppercase-in-source", CQvsoExcludeUppercaseWordsInSource},
    {u"abbreviations", CQvsoExcludeAbbreviations},
};

// An empty argument is refused outright. If the absolute form cannot be computed, the path is
// returned as given; otherwise dot segments are removed by text alone, without following links.
std::optional<std::filesystem::path> ExistingFolder(const std::u16string& aArgument) {
  std::error_code error;
  const std::filesystem::path path = PathArgument(aArgument);
  if (aArgument.empty() || !std::filesystem::is_directory(path, error))
    return std::nullopt;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal();
}

}  // namespace

std::optional<std::uint8_t> ParseExclusionNames(std::u16string_view aList) {
  // The word none counts only as the whole argument; inside a list it matches no entry and makes
  // the list invalid.
  if (aList == u"none")
    return std::uint8_t{0};
  TQVSpellerOptions options;
  std::size_t start = 0;
  // For "numbers,uppercase" the first name is units 0 to 7, start becomes 8, the missing second
  // comma is taken as 17, and start 18 ends the loop. Equality is included so that an empty list
  // or a trailing comma yields an empty name, which is refused.
  while (start <= aList.size()) {
    const std::size_t comma = std::min(aList.find(u',', start), aList.size());
    const std::u16string_view name = aList.substr(start, comma - start);
    const ExclusionName* found = nullptr;
    for (const ExclusionName& entry : kExclusionNames) {
      if (entry.name == name)
        found = &entry;
    }
    if (found == nullptr)
      return std::nullopt;
    options.Include(found->option);
    start = comma + 1;
  }
  return options.Byte();
}

void AddEngineArgs(CLI::App& aCommand, EngineArgValues& aValues, bool aExclusions,
                   bool aAddendums) {
  if (aExclusions) {
    aValues.exclude.Add(aCommand, "--exclude", "LIST");
    aValues.options.Add(aCommand, "--options", "N");
  }
  aValues.dict.Add(aCommand, "--dict", "DIR");
  if (aAddendums)
    aValues.addendums.Add(aCommand, "--addendums", "DIR");
}

// On failure aOut may already hold the settings resolved before the faulty one, so a caller should
// use it only when the result is true.
bool ResolveEngineArgs(const EngineArgValues& aValues, EngineArgs& aOut, std::string& aError) {
  // Giving both is refused even if they would name the same set, so neither form silently wins.
  if (aValues.exclude.Given() && aValues.options.Given()) {
    aError = "--exclude and --options set the same exclusions: give one of them";
    return false;
  }
  if (aValues.options.Given()) {
    const std::optional<std::uint32_t> number =
        ParseDecimal(aValues.options.Argument(), 0, kAllSpellerOptionsByte);
    if (!number) {
      aError =
          "--options needs a decimal number from 0 to " + std::to_string(kAllSpellerOptionsByte);
      return false;
    }
    aOut.options = static_cast<std::uint8_t>(*number);
  }
  if (aValues.exclude.Given()) {
    aOut.options = ParseExclusionNames(aValues.exclude.Argument());
    // The list none gives a byte of 0, which is still a present value and passes; only an unknown
    // name leaves the optional empty.
    if (!aOut.options) {
      aError =
          "--exclude needs none or a comma-separated list of numbers, mixed-case, "
          "source-equals-target, uppercase, uppercase-in-source, abbreviations";
      return false;
    }
  }
  // Both folders take the same checks; the pair supplies the option name for the message.
  for (const auto& [arg, name] :
       {std::pair{&aValues.dict, "--dict"}, std::pair{&aValues.addendums, "--addendums"}}) {
    if (!arg->Given())
      continue;
    const std::u16string value = arg->Argument();
    const std::optional<std::filesystem::path> folder = ExistingFolder(value);
    if (!folder) {
      aError = std::string(name) + " needs an existing folder, not " + Utf16ToUtf8(value);
      return false;
    }
    // The address tells which option this is, since the two results differ in type: a path for the
    // dictionary, UTF-16 text for the addendums.
    if (arg == &aValues.dict)
      aOut.dict = *folder;
    else
      aOut.addendums = platform::TextFromPath(*folder);
  }
  return true;
}

// Call this before creating a speller, as RunSuggest does, so that the sink and the overrides are
// in place when the engine is looked for. Without --dict the module folder is not overridden.
void PrepareEngine(const EngineArgs& aArgs) {
  platform::SetMessageSink(platform::StandardErrorMessageSink());
  platform::SetModuleBaseNameOverride(std::u16string(kPluginModuleName));
  if (aArgs.dict)
    platform::SetModuleFolderOverride(*aArgs.dict);
}

}  // namespace qv::tools
