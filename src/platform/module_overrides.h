// State behind the module overrides, shared by the OS implementations.
#pragma once

#include <filesystem>
#include <string>

#include "platform/module.h"

namespace qv::platform::detail {

struct ModuleOverrides {
  std::filesystem::path folder;
  std::u16string baseName;
};

ModuleOverrides& Overrides();

// The base name when none is set: the module file's own on win32.
std::u16string DefaultModuleBaseName();

}  // namespace qv::platform::detail
