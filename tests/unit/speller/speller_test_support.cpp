/*
 * Builds the paths of the wrapper libraries under test and drives the scripted one through the
 * control functions it exports. The constructor loads the library and holds its handle until the
 * destructor gives it back. In between, each control method passes a symbol name to Entry, which
 * looks it up in that module and returns it as a typed function pointer to call at once. A failed
 * load or a missing symbol surfaces as std::runtime_error.
 */
#include "tests/unit/speller/speller_test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/module.h"
#include "tests/support/test_paths.h"

namespace qv::test {

namespace {

#ifdef _WIN32
constexpr const char* kLibrarySuffix = ".dll";
constexpr const char* kRealWrapperName = "libhunspell.dll";
#else
constexpr const char* kLibrarySuffix = ".so";
constexpr const char* kRealWrapperName = "libhunspell.so";
#endif

}  // namespace

std::filesystem::path ScriptedWrapperPath(std::string_view aWithout) {
  std::string name = "scripted_hunspell";
  if (!aWithout.empty())
    name += "_without_" + std::string(aWithout);
  return platform::ModuleFilePath().parent_path() / (name + kLibrarySuffix);
}

std::filesystem::path RealWrapperPath() {
  return ProductDir() / kRealWrapperName;
}

std::filesystem::path UnchangedEngineWrapperPath() {
  return platform::ModuleFilePath().parent_path() /
         (std::string("libhunspell-unchanged") + kLibrarySuffix);
}

TScriptedWrapper::TScriptedWrapper(const std::filesystem::path& aPath) {
  std::u16string error;
  // If loading fails the constructor throws, so the destructor never runs and no null handle is
  // released.
  FModule = platform::LoadLibraryFromPath(aPath, error);
  if (FModule == nullptr)
    throw std::runtime_error("the scripted wrapper cannot be loaded");
}

TScriptedWrapper::~TScriptedWrapper() {
  platform::FreeLibraryHandle(FModule);
}

template <typename T>
T TScriptedWrapper::Entry(const char* aName) {
  // The cast checks nothing: T must match the exported function's real signature.
  auto entry = reinterpret_cast<T>(platform::FindLibrarySymbol(FModule, aName));
  if (entry == nullptr)
    throw std::runtime_error(std::string("the scripted wrapper lacks ") + aName);
  return entry;
}

void TScriptedWrapper::Reset() {
  Entry<void (*)()>("scripted_reset")();
}
// The flag crosses the library boundary as an int, 1 or 0.
void TScriptedWrapper::SetInitializeFails(bool aFails) {
  Entry<void (*)(int)>("scripted_set_initialize_fails")(aFails ? 1 : 0);
}
void TScriptedWrapper::SetEncoding(const char* aEncoding) {
  Entry<void (*)(const char*)>("scripted_set_encoding")(aEncoding);
}
void TScriptedWrapper::Accept(const char* aWord) {
  Entry<void (*)(const char*)>("scripted_accept")(aWord);
}
void TScriptedWrapper::AddSuggestion(const char* aSuggestion) {
  Entry<void (*)(const char*)>("scripted_add_suggestion")(aSuggestion);
}
int TScriptedWrapper::Calls(const char* aEntry) {
  return Entry<int (*)(const char*)>("scripted_calls")(aEntry);
}
// The returned pointer is copied into a std::string at once, so the caller holds no pointer into
// the library.
std::string TScriptedWrapper::LastWord() {
  return Entry<const char* (*)()>("scripted_last_word")();
}
std::string TScriptedWrapper::LastAffPath() {
  return Entry<const char* (*)()>("scripted_last_aff_path")();
}
std::string TScriptedWrapper::LastDicPath() {
  return Entry<const char* (*)()>("scripted_last_dic_path")();
}
int TScriptedWrapper::LastFreeCount() {
  return Entry<int (*)()>("scripted_last_free_count")();
}
bool TScriptedWrapper::LastFreeListMatched() {
  return Entry<int (*)()>("scripted_last_free_list_matched")() != 0;
}
int TScriptedWrapper::OpenHandles() {
  return Entry<int (*)()>("scripted_open_handles")();
}

}  // namespace qv::test
