#include "platform/user_folders.h"

#include <utility>

#include "platform/user_folders_native.h"

namespace qv::platform {

namespace {

TShellFolderStandIn& ShellFolderStandIn() {
  static TShellFolderStandIn standIn;
  return standIn;
}

std::u16string& HostProgramStandIn() {
  static std::u16string path;
  return path;
}

}  // namespace

TShellFolder ShellFolderPath(int aCsidl) {
  if (ShellFolderStandIn())
    return ShellFolderStandIn()(aCsidl);
  return detail::NativeShellFolderPath(aCsidl);
}

TShellFolderStandIn SetShellFolderStandIn(TShellFolderStandIn aStandIn) {
  // Hands back the function that was set before, so a caller can put it back when done.
  return std::exchange(ShellFolderStandIn(), std::move(aStandIn));
}

std::u16string HostProgramPath() {
  if (!HostProgramStandIn().empty())
    return HostProgramStandIn();
  return detail::NativeHostProgramPath();
}

void SetHostProgramPathStandIn(std::u16string aPath) {
  HostProgramStandIn() = std::move(aPath);
}

}  // namespace qv::platform
