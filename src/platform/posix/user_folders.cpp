/*
 * Answers the shell-folder and host-program queries from environment variables and /proc, and
 * lower-cases text without regard to the locale. NativeShellFolderPath accepts a single
 * identifier, gets its base from ApplicationDataBase and checks that the folder exists before
 * reporting it; nothing is created.
 */
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "common/unicode.h"
#include "platform/files.h"
#include "platform/user_folders_native.h"

namespace qv::platform {

namespace {

std::filesystem::path ApplicationDataBase() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // A relative value is passed over, so the function returns an absolute path or an empty one.
  if (dataHome != nullptr && *dataHome == '/')
    return dataHome;
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home == '/')
    return std::filesystem::path(home) / ".local" / "share";
  return {};
}

}  // namespace

namespace detail {

TShellFolder NativeShellFolderPath(int aCsidl) {
  if (aCsidl != kCsidlAppData)
    return {TShellFolderAnswer::Rejected, {}};
  const std::filesystem::path base = ApplicationDataBase();
  if (base.empty())
    return {TShellFolderAnswer::Failed, {}};
  std::error_code error;
  // This overload returns false instead of throwing, so a path that cannot be examined counts as
  // Missing too.
  if (!std::filesystem::is_directory(base, error))
    return {TShellFolderAnswer::Missing, {}};
  return {TShellFolderAnswer::Found, TextFromPath(base)};
}

std::u16string NativeHostProgramPath() {
  std::error_code error;
  const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::u16string() : TextFromPath(path);
}

}  // namespace detail

std::u16string ToLowerUserLocale(std::u16string_view aText) {
  return unicode::ToLower(aText);
}

}  // namespace qv::platform
