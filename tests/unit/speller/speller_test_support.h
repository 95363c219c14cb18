// Helpers of the engine and addendum tests: the scripted engine wrapper and the real one.
// The general file, message and settings helpers come with it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/library.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scoped_settings_store.h"
#include "tests/support/temp_files.h"

namespace qv::test {

// The file of a scripted wrapper beside the test program: "" for the one with every entry
// point, or the name of the entry point that the library lacks.
std::filesystem::path ScriptedWrapperPath(std::string_view aWithout = "");

// The real wrapper of this build in the product folder.
std::filesystem::path RealWrapperPath();

// Natively, the wrapper over the same Hunspell compiled without the edits, beside the test
// programs.
std::filesystem::path UnchangedEngineWrapperPath();

// A reference of the test's own to the scripted wrapper (the module the binding loads from
// the same path), to set its script and read its counters. The script lives as long as
// the module stays loaded; Reset starts afresh.
class TScriptedWrapper {
 public:
  explicit TScriptedWrapper(const std::filesystem::path& aPath = ScriptedWrapperPath());
  ~TScriptedWrapper();
  TScriptedWrapper(const TScriptedWrapper&) = delete;
  TScriptedWrapper& operator=(const TScriptedWrapper&) = delete;

  void Reset();
  void SetInitializeFails(bool aFails);
  void SetEncoding(const char* aEncoding);
  void Accept(const char* aWord);
  void AddSuggestion(const char* aSuggestion);
  int Calls(const char* aEntry);
  std::string LastWord();
  std::string LastAffPath();
  std::string LastDicPath();
  int LastFreeCount();
  bool LastFreeListMatched();
  int OpenHandles();

 private:
  template <typename T>
  T Entry(const char* aName);

  platform::LibraryHandle FModule = nullptr;
};

}  // namespace qv::test
