// The engine wrapper library, loaded at run time: one module and its seven entry points,
// shared by every engine object of the process.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// The wrapper's entry points (C calling convention). Text is NUL-terminated 8-bit text.
struct THunspellEntryPoints {
  using TInitialize = void* (*)(const char* aAffPath, const char* aDicPath);
  using TUninitialize = void (*)(void* aHandle);
  using TSpell = int (*)(void* aHandle, const char* aWord);
  using TSuggest = int (*)(void* aHandle, const char* aWord, char*** aList);
  using TSuggestFree = void (*)(void* aHandle, char** aList, int aCount);
  using TGetDicEncoding = const char* (*)(void* aHandle);
  using TAdd = void (*)(void* aHandle, const char* aWord);

  TInitialize Initialize = nullptr;
  TUninitialize Uninitialize = nullptr;
  TSpell Spell = nullptr;
  TSuggest Suggest = nullptr;
  TSuggestFree SuggestFree = nullptr;
  TGetDicEncoding GetDicEncoding = nullptr;
  TAdd Add = nullptr;
};

// The wrapper's file name when none is given ("libhunspell.dll"; natively
// "libhunspell.so").
std::u16string DefaultHunspellLibraryName();

// Loads the wrapper and resolves every entry point, in the order of the structure above.
// An empty name stands for the default name. A name without a folder is taken from the
// plug-in module's folder, any other relative name against the current folder, so no
// library of the same name on the search path is ever picked up. When the library cannot
// be loaded, shows "LoadLibrary: " and the system's reason and returns false; at the first
// missing entry point returns false without a message, the module staying loaded.
bool LoadHunspellLibrary(std::u16string_view aLibName);

// Releases the module if one is loaded.
void UnloadHunspellLibrary();

// The entry points of the loaded module (all null while none is).
const THunspellEntryPoints& HunspellEntryPoints();

bool HunspellLibraryLoaded();

// Changes whenever the loaded module is released or replaced by another, so an engine can
// tell that a dictionary handle it holds belongs to a module that is gone.
std::uint32_t HunspellLibraryGeneration();

}  // namespace qv
