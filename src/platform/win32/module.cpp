#include <windows.h>

#include <vector>

#include "platform/module_overrides.h"

namespace qv::platform {

namespace {

HMODULE OwnModule() {
  HMODULE module = nullptr;
  // The module that holds this function: the plug-in DLL inside a host, the tool itself.
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                         GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&OwnModule), &module);
  return module;
}

}  // namespace

std::filesystem::path ModuleFilePath() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(OwnModule(), buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) return std::filesystem::path(std::wstring(buffer.data(), length));
    buffer.resize(buffer.size() * 2);
  }
}

namespace detail {

std::u16string DefaultModuleBaseName() { return ModuleFilePath().stem().u16string(); }

}  // namespace detail

}  // namespace qv::platform
