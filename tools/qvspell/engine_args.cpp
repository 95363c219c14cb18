/*
 * Turns the shared command-line options into EngineArgs and applies the engine's process-wide
 * settings. A command offers each argument to TakeEngineArg, which checks and stores it, and calls
 * PrepareEngine once parsing is over, before it creates a speller. Only the dictionary folder is
 * applied there; the other two values are left to the command.
 */
#include "tools/qvspell/engine_args.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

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

std::optional<std::filesystem::path> ExistingFolder(const std::u16string& aArgument) {
  std::error_code error;
  const std::filesystem::path path = PathArgument(aArgument);
  if (aArgument.empty() || !std::filesystem::is_directory(path, error))
    return std::nullopt;
  // Makes the path independent of the working directory and folds dot segments: /srv/a/../dict
  // becomes /srv/dict. If that fails, the path is kept as given.
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal();
}

}  // namespace

ArgOutcome TakeEngineArg(const std::u16string& aArg, ArgReader& aArgs,
                         std::initializer_list<std::u16string_view> aAccepted, EngineArgs& aOut,
                         std::string& aError) {
  // This test comes before Value(), so on NotMine the reader has not moved and the caller can
  // still interpret aArg itself.
  if (std::find(aAccepted.begin(), aAccepted.end(), aArg) == aAccepted.end())
    return ArgOutcome::NotMine;
  const std::optional<std::u16string> value = aArgs.Value();
  if (aArg == u"--options") {
    const std::optional<std::uint32_t> number =
        value ? ParseDecimal(*value, 0, kAllSpellerOptionsByte) : std::nullopt;
    if (!number) {
      aError =
          "--options needs a decimal number from 0 to " + std::to_string(kAllSpellerOptionsByte);
      return ArgOutcome::Failed;
    }
    aOut.options = static_cast<std::uint8_t>(*number);
    return ArgOutcome::Taken;
  }
  const std::optional<std::filesystem::path> folder = value ? ExistingFolder(*value) : std::nullopt;
  if (!folder) {
    aError = Utf16ToUtf8(aArg) + " needs an existing folder" +
             (value ? ", not " + Utf16ToUtf8(*value) : std::string());
    return ArgOutcome::Failed;
  }
  // The else branch stands for --addendums; any further option name put into aAccepted would end
  // up there as well.
  if (aArg == u"--dict")
    aOut.dict = *folder;
  else
    aOut.addendums = platform::TextFromPath(*folder);
  return ArgOutcome::Taken;
}

void PrepareEngine(const EngineArgs& aArgs) {
  platform::SetMessageSink(platform::StandardErrorMessageSink());
  platform::SetModuleBaseNameOverride(std::u16string(kPluginModuleName));
  if (aArgs.dict)
    platform::SetModuleFolderOverride(*aArgs.dict);
}

}  // namespace qv::tools
