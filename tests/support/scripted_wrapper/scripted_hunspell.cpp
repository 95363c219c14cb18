// A stand-in for the engine wrapper with scripted answers, for tests of the binding's
// failure paths: initialisation can fail, the encoding is chosen by the test, words are
// accepted from a list, suggestions come from a list, and every call is counted. Built
// once with all seven entry points and once per entry point without it.
#include "tests/support/scripted_wrapper/scripted_hunspell.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "hunspell-wrapper/hunspell_wrapper.h"

#ifdef _WIN32
#define SCRIPTED_EXPORT extern "C" __declspec(dllexport)
#else
#define SCRIPTED_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

struct Dictionary {
  int unused = 0;
};

struct Script {
  bool initializeFails = false;
  bool encodingIsNull = false;
  std::string encoding = "UTF-8";
  std::set<std::string> accepted;
  std::vector<std::string> suggestions;
  std::map<std::string, int> calls;
  std::string lastWord;
  std::string lastAffPath;
  std::string lastDicPath;
  int lastFreeCount = -1;
  bool lastFreeListMatched = false;
  char** lastList = nullptr;
};

Script& TheScript() {
  static Script script;
  return script;
}

// Every dictionary handed out and not yet released. They belong to the module, so one
// that a caller forgot goes with it rather than leaking.
std::map<void*, std::unique_ptr<Dictionary>>& LiveDictionaries() {
  static std::map<void*, std::unique_ptr<Dictionary>> live;
  return live;
}

// A handle that did not come from this library's initialise, or was released already.
bool Valid(void* aHandle) {
  if (LiveDictionaries().count(aHandle) != 0)
    return true;
  ++TheScript().calls["bad_handle"];
  return false;
}

}  // namespace

// --- control entry points for the tests ---

SCRIPTED_EXPORT void scripted_reset() {
  TheScript() = Script();
}

SCRIPTED_EXPORT void scripted_set_initialize_fails(int aFails) {
  TheScript().initializeFails = aFails != 0;
}

// Null makes the encoding entry point answer null.
SCRIPTED_EXPORT void scripted_set_encoding(const char* aEncoding) {
  TheScript().encodingIsNull = aEncoding == nullptr;
  TheScript().encoding = aEncoding != nullptr ? aEncoding : "";
}

SCRIPTED_EXPORT void scripted_accept(const char* aWord) {
  TheScript().accepted.insert(aWord);
}

SCRIPTED_EXPORT void scripted_add_suggestion(const char* aSuggestion) {
  TheScript().suggestions.push_back(aSuggestion);
}

SCRIPTED_EXPORT int scripted_calls(const char* aEntry) {
  return TheScript().calls[aEntry];
}

SCRIPTED_EXPORT const char* scripted_last_word() {
  return TheScript().lastWord.c_str();
}

SCRIPTED_EXPORT const char* scripted_last_aff_path() {
  return TheScript().lastAffPath.c_str();
}

SCRIPTED_EXPORT const char* scripted_last_dic_path() {
  return TheScript().lastDicPath.c_str();
}

// The count the last release was called with, -1 when none was; and whether it released
// the list the last suggest call handed out.
SCRIPTED_EXPORT int scripted_last_free_count() {
  return TheScript().lastFreeCount;
}

SCRIPTED_EXPORT int scripted_last_free_list_matched() {
  return TheScript().lastFreeListMatched ? 1 : 0;
}

SCRIPTED_EXPORT int scripted_open_handles() {
  return static_cast<int>(LiveDictionaries().size());
}

// --- the wrapper's entry points ---

#ifndef QV_SCRIPTED_WITHOUT_hunspell_initialize
SCRIPTED_EXPORT void* hunspell_initialize(const char* aAffPath, const char* aDicPath) {
  Script& script = TheScript();
  ++script.calls["hunspell_initialize"];
  script.lastAffPath = aAffPath != nullptr ? aAffPath : "";
  script.lastDicPath = aDicPath != nullptr ? aDicPath : "";
  if (script.initializeFails)
    return nullptr;
  auto dictionary = std::make_unique<Dictionary>();
  void* handle = dictionary.get();
  LiveDictionaries().emplace(handle, std::move(dictionary));
  return handle;
}
#endif

#ifndef QV_SCRIPTED_WITHOUT_hunspell_uninitialize
SCRIPTED_EXPORT void hunspell_uninitialize(void* aHandle) {
  ++TheScript().calls["hunspell_uninitialize"];
  if (!Valid(aHandle))
    return;
  LiveDictionaries().erase(aHandle);
}
#endif

#ifndef QV_SCRIPTED_WITHOUT_hunspell_spell
SCRIPTED_EXPORT int hunspell_spell(void* aHandle, const char* aWord) {
  Script& script = TheScript();
  ++script.calls["hunspell_spell"];
  if (!Valid(aHandle))
    return 0;
  script.lastWord = aWord;
  return script.accepted.count(aWord) != 0 ? 1 : 0;
}
#endif

#ifndef QV_SCRIPTED_WITHOUT_hunspell_suggest
SCRIPTED_EXPORT int hunspell_suggest(void* aHandle, const char* aWord, char*** aList) {
  Script& script = TheScript();
  ++script.calls["hunspell_suggest"];
  *aList = nullptr;
  if (!Valid(aHandle))
    return 0;
  script.lastWord = aWord;
  const int count = static_cast<int>(script.suggestions.size());
  char** list =
      static_cast<char**>(std::calloc(static_cast<std::size_t>(count) + 1, sizeof(char*)));
  for (int i = 0; i < count; ++i) {
    const std::string& text = script.suggestions[static_cast<std::size_t>(i)];
    list[i] = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(list[i], text.c_str(), text.size() + 1);
  }
  script.lastList = list;
  *aList = list;
  return count;
}
#endif

#ifndef QV_SCRIPTED_WITHOUT_hunspell_suggest_free
SCRIPTED_EXPORT void hunspell_suggest_free(void* aHandle, char** aList, int aCount) {
  Script& script = TheScript();
  ++script.calls["hunspell_suggest_free"];
  script.lastFreeCount = aCount;
  script.lastFreeListMatched = aList == script.lastList;
  if (!Valid(aHandle) || aList == nullptr)
    return;
  for (int i = 0; i < aCount; ++i)
    std::free(aList[i]);
  std::free(aList);
  if (aList == script.lastList)
    script.lastList = nullptr;
}
#endif

#ifndef QV_SCRIPTED_WITHOUT_hunspell_get_dic_encoding
SCRIPTED_EXPORT const char* hunspell_get_dic_encoding(void* aHandle) {
  Script& script = TheScript();
  ++script.calls["hunspell_get_dic_encoding"];
  if (!Valid(aHandle) || script.encodingIsNull)
    return nullptr;
  return script.encoding.c_str();
}
#endif

#ifndef QV_SCRIPTED_WITHOUT_hunspell_add
SCRIPTED_EXPORT void hunspell_add(void* aHandle, const char* aWord) {
  Script& script = TheScript();
  ++script.calls["hunspell_add"];
  if (Valid(aHandle))
    script.accepted.insert(aWord);
}
#endif
