#include "tests/unit/speller/speller_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <stdexcept>
#include <system_error>

#include "platform/files.h"
#include "platform/module.h"
#include "platform/user_settings.h"
#include "tests/support/test_paths.h"

namespace qv::test {

namespace {

std::string UniqueSuffix() {
  static std::mt19937_64 generator(
      std::random_device{}() ^
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return std::to_string(generator());
}

#ifdef _WIN32
constexpr const char* kLibrarySuffix = ".dll";
constexpr const char* kRealWrapperName = "libhunspell.dll";
#else
constexpr const char* kLibrarySuffix = ".so";
constexpr const char* kRealWrapperName = "libhunspell.so";
#endif

}  // namespace

TTempFolder::TTempFolder(std::u16string_view aLeaf) {
  FRoot = std::filesystem::temp_directory_path() / ("qv-speller-test-" + UniqueSuffix());
  FPath = aLeaf.empty() ? FRoot : FRoot / platform::PathFromText(aLeaf);
  std::filesystem::create_directories(FPath);
}

TTempFolder::~TTempFolder() {
  std::error_code error;
  std::filesystem::remove_all(FRoot, error);
}

std::u16string TTempFolder::Text() const {
  return platform::TextFromPath(FPath);
}

std::filesystem::path TTempFolder::File(std::u16string_view aName) const {
  return FPath / platform::PathFromText(aName);
}

std::vector<std::u16string> TTempFolder::FileNames() const {
  std::vector<std::u16string> names;
  for (const auto& entry : std::filesystem::directory_iterator(FPath))
    names.push_back(platform::TextFromPath(entry.path().filename()));
  std::sort(names.begin(), names.end());
  return names;
}

void WriteBytes(const std::filesystem::path& aPath, std::string_view aBytes) {
  std::ofstream file(aPath, std::ios::binary | std::ios::trunc);
  file.write(aBytes.data(), static_cast<std::streamsize>(aBytes.size()));
  if (!file)
    throw std::runtime_error("cannot write a test file");
}

std::string ReadBytes(const std::filesystem::path& aPath) {
  std::ifstream file(aPath, std::ios::binary);
  if (!file)
    throw std::runtime_error("cannot read a test file");
  return std::string(std::istreambuf_iterator<char>(file), {});
}

std::string ReadFirstBytes(const std::filesystem::path& aPath, std::size_t aCount) {
  std::ifstream file(aPath, std::ios::binary);
  if (!file)
    throw std::runtime_error("cannot read a test file");
  std::string bytes(aCount, '\0');
  file.read(bytes.data(), static_cast<std::streamsize>(aCount));
  bytes.resize(static_cast<std::size_t>(file.gcount()));
  return bytes;
}

void AgeFile(const std::filesystem::path& aPath, int aSeconds) {
  std::filesystem::last_write_time(
      aPath, std::filesystem::last_write_time(aPath) - std::chrono::seconds(aSeconds));
}

TMessageRecorder::TMessageRecorder() {
  FPrevious = platform::SetMessageSink(
      [this](std::u16string_view aText, std::u16string_view aTitle, platform::MessageIcon aIcon) {
        Messages.push_back({std::u16string(aText), std::u16string(aTitle), aIcon});
      });
}

TMessageRecorder::~TMessageRecorder() {
  platform::SetMessageSink(FPrevious);
}

std::vector<std::u16string> TMessageRecorder::Texts() const {
  std::vector<std::u16string> texts;
  for (const TMessage& message : Messages)
    texts.push_back(message.Text);
  return texts;
}

TScopedSettingsStore::TScopedSettingsStore() {
#ifdef _WIN32
  const std::string suffix = UniqueSuffix();
  FLocation =
      u"Software\\QuarvelSpellerTests\\Store" + std::u16string(suffix.begin(), suffix.end());
#else
  FLocation = platform::TextFromPath(FFolder.File(u"user-settings.ini"));
#endif
  platform::SetUserSettingsStoreOverride(FLocation);
}

TScopedSettingsStore::~TScopedSettingsStore() {
  platform::SetUserSettingsStoreOverride(u"");
  platform::DeleteUserSettingsStore(FLocation);
}

std::filesystem::path ScriptedWrapperPath(std::string_view aWithout) {
  std::string name = "scripted_hunspell";
  if (!aWithout.empty())
    name += "_without_" + std::string(aWithout);
  return platform::ModuleFilePath().parent_path() / (name + kLibrarySuffix);
}

std::filesystem::path RealWrapperPath() {
  return ProductDir() / kRealWrapperName;
}

TScriptedWrapper::TScriptedWrapper(const std::filesystem::path& aPath) {
  std::u16string error;
  FModule = platform::LoadLibraryFromPath(aPath, error);
  if (FModule == nullptr)
    throw std::runtime_error("the scripted wrapper cannot be loaded");
}

TScriptedWrapper::~TScriptedWrapper() {
  platform::FreeLibraryHandle(FModule);
}

template <typename T>
T TScriptedWrapper::Entry(const char* aName) {
  auto entry = reinterpret_cast<T>(platform::FindLibrarySymbol(FModule, aName));
  if (entry == nullptr)
    throw std::runtime_error(std::string("the scripted wrapper lacks ") + aName);
  return entry;
}

void TScriptedWrapper::Reset() {
  Entry<void (*)()>("scripted_reset")();
}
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
