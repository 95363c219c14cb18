// Helpers of the engine and addendum tests: temporary folders, recorded messages, a
// settings store of their own, and the scripted engine wrapper.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/library.h"
#include "platform/message_box.h"

namespace qv::test {

// A new folder below the system's temporary folder, removed with everything in it at the
// end. aLeaf names an extra folder level inside it (for names with unusual characters).
class TTempFolder {
 public:
  explicit TTempFolder(std::u16string_view aLeaf = u"");
  ~TTempFolder();
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  const std::filesystem::path& Path() const { return FPath; }
  // The folder as text, without trailing delimiter.
  std::u16string Text() const;
  std::filesystem::path File(std::u16string_view aName) const;
  // The names of the files in the folder, sorted.
  std::vector<std::u16string> FileNames() const;

 private:
  std::filesystem::path FRoot;
  std::filesystem::path FPath;
};

void WriteBytes(const std::filesystem::path& aPath, std::string_view aBytes);
std::string ReadBytes(const std::filesystem::path& aPath);
// At most the first aCount bytes, for files too large to compare whole.
std::string ReadFirstBytes(const std::filesystem::path& aPath, std::size_t aCount);
// Moves the file's last write time back, so a rewrite in the same second has a new age.
void AgeFile(const std::filesystem::path& aPath, int aSeconds);

// Every message shown while it lives, instead of a box.
class TMessageRecorder {
 public:
  struct TMessage {
    std::u16string Text;
    std::u16string Title;
    platform::MessageIcon Icon;
  };
  TMessageRecorder();
  ~TMessageRecorder();
  TMessageRecorder(const TMessageRecorder&) = delete;
  TMessageRecorder& operator=(const TMessageRecorder&) = delete;

  std::vector<std::u16string> Texts() const;
  std::vector<TMessage> Messages;

 private:
  platform::MessageSink FPrevious;
};

// A per-user settings store of its own (a throw-away registry key on Windows, a file in
// a temporary folder on posix), removed at the end.
class TScopedSettingsStore {
 public:
  TScopedSettingsStore();
  ~TScopedSettingsStore();
  TScopedSettingsStore(const TScopedSettingsStore&) = delete;
  TScopedSettingsStore& operator=(const TScopedSettingsStore&) = delete;

 private:
  TTempFolder FFolder;
  std::u16string FLocation;
};

// The file of a scripted wrapper beside the test program: "" for the one with every entry
// point, or the name of the entry point that the library lacks.
std::filesystem::path ScriptedWrapperPath(std::string_view aWithout = "");

// The real wrapper of this build in the product folder.
std::filesystem::path RealWrapperPath();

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
