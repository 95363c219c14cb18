/*
 * Loads a plug-in DLL and fills a table of function pointers from its exports, either completely
 * or not at all. Load releases an earlier library first, and the destructor unloads too, so
 * pointers taken from exports() must not be called after either.
 */
#include "tools/hostlib/plugin_library.h"

#include "common/utf.h"

namespace qv::host {

PluginLibrary::~PluginLibrary() {
  Unload();
}

bool PluginLibrary::Load(const std::filesystem::path& dll, Lookup lookup) {
  Unload();
  module_ = LoadLibraryW(dll.c_str());
  if (module_ == nullptr) {
    error_ = "cannot load " + Utf16ToUtf8(dll.u16string()) + " (error " +
             std::to_string(GetLastError()) + ")";
    return false;
  }
  // The struct is filled as if it were an array, so its fields must match kExportNames in number
  // and order: slot 2 is GetFirstFunction in both.
  FARPROC* slots = reinterpret_cast<FARPROC*>(&exports_);
  for (std::size_t i = 0; i < std::size(kExportNames); ++i) {
    const auto& entry = kExportNames[i];
    const LPCSTR key = lookup == Lookup::ByName ? entry.name : MAKEINTRESOURCEA(entry.ordinal);
    slots[i] = GetProcAddress(module_, key);
    if (slots[i] == nullptr) {
      error_ = std::string("missing export ") + entry.name;
      Unload();
      return false;
    }
  }
  return true;
}

void PluginLibrary::Unload() {
  if (module_ != nullptr)
    FreeLibrary(module_);
  module_ = nullptr;
  exports_ = {};
}

}  // namespace qv::host
