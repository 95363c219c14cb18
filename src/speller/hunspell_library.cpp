/*
 * Keeps one dynamically loaded module and its resolved function pointers in a single process-wide
 * record. A load turns the given name into a path, opens it, then either recognises the module
 * already recorded or puts the new one in its place; an unload clears the record. Both ways of
 * dropping a recorded module raise the generation, which callers compare with the number they
 * noted earlier.
 */
#include "speller/hunspell_library.h"

#include <filesystem>
#include <system_error>

#include "platform/files.h"
#include "platform/library.h"
#include "platform/module.h"
#include "speller/engine_messages.h"

namespace qv {

namespace {

struct LibraryState {
  platform::LibraryHandle module = nullptr;
  THunspellEntryPoints entries;
  std::uint32_t generation = 0;
};

LibraryState& State() {
  static LibraryState state;
  return state;
}

std::filesystem::path FullLibraryPath(std::u16string_view aLibName) {
  const std::u16string name =
      aLibName.empty() ? DefaultHunspellLibraryName() : std::u16string(aLibName);
  std::filesystem::path path = platform::PathFromText(name);
  if (path.is_absolute())
    return path;
  if (!path.has_parent_path())
    return platform::ModuleFolder() / path;
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  // If the current folder can't be determined, the relative path goes to the loader as it was
  // given.
  return error ? path : absolute;
}

template <typename T>
bool Resolve(platform::LibraryHandle aModule, const char* aName, T& aEntry) {
  aEntry = reinterpret_cast<T>(platform::FindLibrarySymbol(aModule, aName));
  return aEntry != nullptr;
}

THunspellEntryPoints ResolveAll(platform::LibraryHandle aModule, bool& aComplete) {
  THunspellEntryPoints e;
  // The chain stops at the first symbol not found, leaving the later entries null. With
  // "hunspell_suggest" missing, the first three are set and the four from Suggest on are null, so
  // a non-null Add proves the whole set.
  aComplete = Resolve(aModule, "hunspell_initialize", e.Initialize) &&
              Resolve(aModule, "hunspell_uninitialize", e.Uninitialize) &&
              Resolve(aModule, "hunspell_spell", e.Spell) &&
              Resolve(aModule, "hunspell_suggest", e.Suggest) &&
              Resolve(aModule, "hunspell_suggest_free", e.SuggestFree) &&
              Resolve(aModule, "hunspell_get_dic_encoding", e.GetDicEncoding) &&
              Resolve(aModule, "hunspell_add", e.Add);
  return e;
}

}  // namespace

std::u16string DefaultHunspellLibraryName() {
  return u"" QV_HUNSPELL_LIBRARY_NAME;
}

bool LoadHunspellLibrary(std::u16string_view aLibName) {
  std::u16string errorText;
  platform::LibraryHandle module =
      platform::LoadLibraryFromPath(FullLibraryPath(aLibName), errorText);
  // A failed load returns before the record is touched, so a module loaded earlier stays in use.
  if (module == nullptr) {
    ShowEngineError(u"LoadLibrary: " + errorText);
    return false;
  }
  LibraryState& state = State();
  // One reference is kept per recorded module: a repeated load gets the same module back
  // and gives up the extra reference, so one release really unloads it. The recorded
  // entry points stay untouched then, since engines on other threads may be calling them.
  if (state.module == module) {
    platform::FreeLibraryHandle(module);
    return state.entries.Add != nullptr;  // the last one resolved: all were found
  }
  if (state.module != nullptr) {
    platform::FreeLibraryHandle(state.module);
    // A first load leaves the number alone, as no handle can be outdated by it: loading A gives 0,
    // replacing it by B gives 1, unloading B gives 2.
    ++state.generation;
  }
  state.module = module;
  bool complete = false;
  state.entries = ResolveAll(module, complete);
  return complete;
}

void UnloadHunspellLibrary() {
  LibraryState& state = State();
  if (state.module == nullptr)
    return;
  platform::FreeLibraryHandle(state.module);
  state.module = nullptr;
  state.entries = THunspellEntryPoints();
  ++state.generation;
}

const THunspellEntryPoints& HunspellEntryPoints() {
  return State().entries;
}

// Also true after a load that returned false for a missing entry point, since that module stays
// recorded.
bool HunspellLibraryLoaded() {
  return State().module != nullptr;
}

std::uint32_t HunspellLibraryGeneration() {
  return State().generation;
}

}  // namespace qv
