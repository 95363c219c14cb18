/*
 * Finds the file of the module that holds this code and derives its base name, without folder and
 * last extension, from that path.
 */
#include <windows.h>

#include <vector>

#include "platform/module_overrides.h"
#include "platform/win32/activation_context.h"

namespace qv::platform {

std::filesystem::path ModuleFilePath() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(CurrentModuleHandle(), buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0)
      return {};
    // A truncated path fills the whole buffer, so only a shorter length is complete; otherwise the
    // size doubles, 260, 520, 1040.
    if (length < buffer.size())
      return std::filesystem::path(std::wstring(buffer.data(), length));
    buffer.resize(buffer.size() * 2);
  }
}

namespace detail {

std::u16string DefaultModuleBaseName() {
  return ModuleFilePath().stem().u16string();
}

}  // namespace detail

}  // namespace qv::platform
