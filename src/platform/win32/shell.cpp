/*
 * Hands an open request to ShellExecuteW, sending empty parameters or an empty folder as null, and
 * finds the shared Windows directory by growing a buffer until the path fits.
 */
#include <windows.h>

#include <shellapi.h>

#include <vector>

#include "platform/shell_native.h"

namespace qv::platform {

namespace detail {

void NativeShellOpen(const TShellOpenCall& aCall) {
  const std::wstring parameters(aCall.Parameters.begin(), aCall.Parameters.end());
  ShellExecuteW(nullptr, L"open", aCall.File.c_str(),
                parameters.empty() ? nullptr : parameters.c_str(),
                aCall.Folder.empty() ? nullptr : aCall.Folder.c_str(), SW_SHOWNORMAL);
}

}  // namespace detail

std::filesystem::path SystemWindowsFolder() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const UINT length = GetSystemWindowsDirectoryW(buffer.data(), static_cast<UINT>(buffer.size()));
    if (length == 0)
      return {};
    if (length < buffer.size())
      return std::filesystem::path(std::wstring(buffer.data(), length));
    // When the buffer is too small, the returned length is the size needed, so the next pass has
    // room for the path.
    buffer.resize(length + 1);
  }
}

void SetSystemWindowsFolderStandIn(const std::filesystem::path&) {}

}  // namespace qv::platform
