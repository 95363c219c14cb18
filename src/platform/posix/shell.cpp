#include "platform/shell_native.h"

namespace qv::platform {

namespace {

std::filesystem::path& WindowsFolder() {
  static std::filesystem::path folder;
  return folder;
}

}  // namespace

namespace detail {

// There is no Windows shell here: nothing starts.
void NativeShellOpen(const TShellOpenCall&) {}

}  // namespace detail

std::filesystem::path SystemWindowsFolder() {
  return WindowsFolder();
}

void SetSystemWindowsFolderStandIn(const std::filesystem::path& aFolder) {
  WindowsFolder() = aFolder;
}

}  // namespace qv::platform
