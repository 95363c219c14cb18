/*
 * Works out the folder for the host program's user data and supplies the messages for when that
 * fails. UserDataFolder asks the shell for the parent folder, adds the lower-cased host program
 * name and creates the result; its own failures leave as EOstrane with text from SharedMessage.
 * The application name alone is kept between calls.
 */
#include "shared/user_data_folder.h"

#include <optional>

#include "common/ostrane_error.h"
#include "common/shared_messages.h"
#include "platform/files.h"
#include "platform/module_strings.h"
#include "platform/user_folders.h"

namespace qv {

namespace {

// The shell folder the data folder lives in; nothing changes it.
constexpr int kUserDataFolderKind = platform::kCsidlAppData;

// An optional rather than a plain string, so that an empty name still counts as worked out.
std::optional<std::u16string>& CachedApplicationName() {
  static std::optional<std::u16string> name;
  return name;
}

// A Windows path may use either separator, whatever system this runs on.
std::u16string FileStem(std::u16string_view aPath) {
  const std::size_t slash = aPath.find_last_of(u"\\/");
  std::u16string_view name = slash == std::u16string_view::npos ? aPath : aPath.substr(slash + 1);
  const std::size_t dot = name.rfind(u'.');
  // A dot in first place belongs to the name, so .tool stays whole, while Host.v2.exe gives
  // Host.v2.
  if (dot != std::u16string_view::npos && dot > 0)
    name = name.substr(0, dot);
  return std::u16string(name);
}

[[noreturn]] void RaiseShared(unsigned aId) {
  throw EOstrane(SharedMessage(aId));
}

}  // namespace

std::u16string ApplicationName() {
  std::optional<std::u16string>& cached = CachedApplicationName();
  if (!cached)
    cached = platform::ToLowerUserLocale(FileStem(platform::HostProgramPath()));
  return *cached;
}

void ForgetApplicationName() {
  CachedApplicationName().reset();
}

std::u16string UserDataFolder() {
  const platform::TShellFolder shellFolder = platform::ShellFolderPath(kUserDataFolderKind);
  // RaiseShared does not return, so none of the failing cases runs on into the next one.
  switch (shellFolder.Answer) {
    case platform::TShellFolderAnswer::Found:
      break;
    case platform::TShellFolderAnswer::Missing:
    case platform::TShellFolderAnswer::Failed:
      RaiseShared(smsUserDataNotFound);
    case platform::TShellFolderAnswer::Rejected:
      RaiseShared(smsBadUserDataCsidl);
  }
  const std::u16string folder = platform::IncludeTrailingPathDelimiter(
      platform::IncludeTrailingPathDelimiter(shellFolder.Path) + u"Ostrane" +
      static_cast<char16_t>(std::filesystem::path::preferred_separator) + ApplicationName());
  if (!platform::CreateDirectories(platform::PathFromText(folder)))
    RaiseShared(smsCannotCreateUserData);
  return folder;
}

std::u16string SharedMessage(unsigned aId) {
  if (std::optional<std::u16string> text = platform::ModuleString(aId))
    return *std::move(text);
  return std::u16string(SharedMessageText(aId));
}

}  // namespace qv
