// The plug-in module's own file: where it lies and what it is called. On win32 this is
// the DLL (or tool) that holds this code; natively the executable. Both can be set, so
// tools and tests can point the product at a folder of their choice.
#pragma once

#include <filesystem>
#include <string>

namespace qv::platform {

// Full path of the module file.
std::filesystem::path ModuleFilePath();

// Folder of the module file.
std::filesystem::path ModuleFolder();

// File name without folder and extension ("QuarvelQASpellerH_en_GB" for the plug-in;
// natively that name unless set otherwise).
std::u16string ModuleBaseName();

// Empty values restore the defaults.
void SetModuleFolderOverride(const std::filesystem::path& folder);
void SetModuleBaseNameOverride(const std::u16string& name);

}  // namespace qv::platform
