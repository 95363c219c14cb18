/*
 * Keeps a folder and a base name in one process-wide object that the setters write and the getters
 * read. An empty value means not set, and the getter then asks for the module's own value on each
 * call.
 */
#include "platform/module_overrides.h"

namespace qv::platform::detail {

ModuleOverrides& Overrides() {
  static ModuleOverrides overrides;
  return overrides;
}

}  // namespace qv::platform::detail

namespace qv::platform {

void SetModuleFolderOverride(const std::filesystem::path& folder) {
  detail::Overrides().folder = folder;
}

void SetModuleBaseNameOverride(const std::u16string& name) {
  detail::Overrides().baseName = name;
}

std::filesystem::path ModuleFolder() {
  const auto& folder = detail::Overrides().folder;
  return folder.empty() ? ModuleFilePath().parent_path() : folder;
}

std::u16string ModuleBaseName() {
  const auto& name = detail::Overrides().baseName;
  return name.empty() ? detail::DefaultModuleBaseName() : name;
}

}  // namespace qv::platform
