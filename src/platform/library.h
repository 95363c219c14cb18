// Loading a shared library at run time and resolving its entry points.
#pragma once

#include <filesystem>
#include <string>

namespace qv::platform {

using LibraryHandle = void*;

// Loads by full path only (no search path). Null on failure, with the system's text
// for the error in errorText.
LibraryHandle LoadLibraryFromPath(const std::filesystem::path& path, std::u16string& errorText);

// Null when the library has no such entry point.
void* FindLibrarySymbol(LibraryHandle library, const char* name);

void FreeLibraryHandle(LibraryHandle library);

}  // namespace qv::platform
