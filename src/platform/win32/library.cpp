/*
 * Loads a library, looks up its symbols by name and releases it. A handle from LoadLibraryFromPath
 * stays usable until it is passed to FreeLibraryHandle, and symbols found through it must not be
 * used after that.
 */
#include "platform/library.h"

#include <windows.h>

#include "platform/win32/system_error_text.h"

namespace qv::platform {

LibraryHandle LoadLibraryFromPath(const std::filesystem::path& path, std::u16string& errorText) {
  // LOAD_WITH_ALTERED_SEARCH_PATH: the library's own dependencies are looked for beside it.
  HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (module == nullptr) {
    // Read at once, before another system call can replace the error code.
    errorText = SystemErrorText(GetLastError());
    return nullptr;
  }
  errorText.clear();
  return module;
}

void* FindLibrarySymbol(LibraryHandle library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void FreeLibraryHandle(LibraryHandle library) {
  if (library != nullptr)
    FreeLibrary(static_cast<HMODULE>(library));
}

}  // namespace qv::platform
