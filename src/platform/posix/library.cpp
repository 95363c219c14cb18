/*
 * Loads shared libraries through dlopen and turns its error text into UTF-16; a null handle finds
 * no symbol and is ignored when freed.
 */
#include "platform/library.h"

#include <dlfcn.h>

#include "common/utf.h"

namespace qv::platform {

LibraryHandle LoadLibraryFromPath(const std::filesystem::path& path, std::u16string& errorText) {
  // RTLD_NOW makes an unresolved function fail here, with a message, and not at its first call.
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* message = dlerror();
    errorText = Utf8ToUtf16(message != nullptr ? message : "cannot load library");
    return nullptr;
  }
  errorText.clear();
  return library;
}

void* FindLibrarySymbol(LibraryHandle library, const char* name) {
  return library == nullptr ? nullptr : dlsym(library, name);
}

void FreeLibraryHandle(LibraryHandle library) {
  if (library != nullptr)
    dlclose(library);
}

}  // namespace qv::platform
