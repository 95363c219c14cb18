// Loads the engine wrapper of this build from the product folder and spells with the
// real en_GB dictionary.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/library.h"
#include "tests/support/test_paths.h"

namespace qv {
namespace {

#ifdef _WIN32
constexpr const char* kWrapperName = "libhunspell.dll";
#else
constexpr const char* kWrapperName = "libhunspell.so";
#endif

using Initialize = void* (*)(const char*, const char*);
using Uninitialize = void (*)(void*);
using Spell = int (*)(void*, const char*);
using Suggest = int (*)(void*, const char*, char***);
using SuggestFree = void (*)(void*, char**, int);
using GetEncoding = const char* (*)(void*);

// Each test gets its own load of the library and frees it in TearDown, so a pointer obtained
// through Entry must not be kept beyond the test that fetched it.
class WrapperTest : public testing::Test {
 protected:
  void SetUp() override {
    std::u16string error;
    library_ = platform::LoadLibraryFromPath(test::ProductDir() / kWrapperName, error);
    // A fatal failure here skips the test body, but TearDown still runs and then passes the null
    // handle on.
    ASSERT_NE(library_, nullptr) << std::string(error.begin(), error.end());
  }
  void TearDown() override { platform::FreeLibraryHandle(library_); }

  // The cast is unchecked: T has to repeat the export's exact signature, since a mismatch would
  // still compile and only go wrong at the call.
  template <typename T>
  T Entry(const char* name) {
    return reinterpret_cast<T>(platform::FindLibrarySymbol(library_, name));
  }

  platform::LibraryHandle library_ = nullptr;
};

TEST_F(WrapperTest, ExportsTheSevenEntryPoints) {
  for (const char* name :
       {"hunspell_initialize", "hunspell_uninitialize", "hunspell_spell", "hunspell_suggest",
        "hunspell_suggest_free", "hunspell_get_dic_encoding", "hunspell_add"}) {
    EXPECT_NE(platform::FindLibrarySymbol(library_, name), nullptr) << name;
  }
}

TEST_F(WrapperTest, SpellsAndSuggestsWithTheBritishDictionary) {
  const std::string aff = (test::ProductDir() / "en_GB.aff").string();
  const std::string dic = (test::ProductDir() / "en_GB.dic").string();
  void* handle = Entry<Initialize>("hunspell_initialize")(aff.c_str(), dic.c_str());
  ASSERT_NE(handle, nullptr);
  // The words below go in as raw bytes, so the encoding the wrapper reports decides how they are
  // read.
  EXPECT_STREQ(Entry<GetEncoding>("hunspell_get_dic_encoding")(handle), "UTF-8");
  const Spell spell = Entry<Spell>("hunspell_spell");
  EXPECT_NE(spell(handle, "colour"), 0);
  // The American spelling must fail; accepting both spellings would mean the loaded word list is
  // not the British one.
  EXPECT_EQ(spell(handle, "color"), 0);

  char** list = nullptr;
  const int n = Entry<Suggest>("hunspell_suggest")(handle, "recieve", &list);
  // The strings are copied before hunspell_suggest_free releases the list, so the search below
  // never touches freed memory. The free call needs the same count that hunspell_suggest returned.
  std::vector<std::string> suggestions(list, list + n);
  Entry<SuggestFree>("hunspell_suggest_free")(handle, list, n);
  EXPECT_NE(std::find(suggestions.begin(), suggestions.end(), "receive"), suggestions.end());
  Entry<Uninitialize>("hunspell_uninitialize")(handle);
}

TEST_F(WrapperTest, RefusesNullArgumentsQuietly) {
  EXPECT_EQ(Entry<Initialize>("hunspell_initialize")(nullptr, nullptr), nullptr);
  EXPECT_EQ(Entry<Spell>("hunspell_spell")(nullptr, "colour"), 0);
  // Starting from a non-null value shows that the export itself clears the out pointer: an
  // untouched list would still hold 1 and fail the check below.
  char** list = reinterpret_cast<char**>(1);
  EXPECT_EQ(Entry<Suggest>("hunspell_suggest")(nullptr, "x", &list), 0);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(Entry<GetEncoding>("hunspell_get_dic_encoding")(nullptr), nullptr);
}

TEST_F(WrapperTest, RefusesADictionaryWithoutAWordCountOrWithoutWords) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("qv-wrapper-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(folder);
  const std::string aff = (test::ProductDir() / "en_GB.aff").string();
  const struct {
    const char* what;
    // A std::string keeps embedded zero bytes. The garbage case passes its length of 16 because a
    // plain literal would be cut at the first zero, after 8 bytes.
    std::string contents;
    bool opens;
  } cases[] = {
      {"empty", "", false},
      {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), false},
      {"no count", "colour\nharbour\n", false},
      {"zero count", "0\ncolour\n", false},
      {"count only", "2\n", false},
      {"count and blank lines", "2\n\n  \n", false},
      {"one word", "1\ncolour\n", true},
      {"byte-order mark, CR LF",
       "\xEF\xBB\xBF"
       "1\r\ncolour\r\n",
       true},
  };
  const auto initialize = Entry<Initialize>("hunspell_initialize");
  const auto uninitialize = Entry<Uninitialize>("hunspell_uninitialize");
  const auto spell = Entry<Spell>("hunspell_spell");
  for (const auto& c : cases) {
    const std::filesystem::path dic = folder / "case.dic";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // initialize opens it. Opening truncates what the previous case wrote, and binary mode keeps
    // CR LF and bare LF exactly as listed.
    std::ofstream(dic, std::ios::binary) << c.contents;
    void* handle = initialize(aff.c_str(), dic.string().c_str());
    EXPECT_EQ(handle != nullptr, c.opens) << c.what;
    if (handle != nullptr) {
      EXPECT_NE(spell(handle, "colour"), 0) << c.what;
      uninitialize(handle);
    }
  }
  EXPECT_EQ(initialize(aff.c_str(), (folder / "missing.dic").string().c_str()), nullptr);
  std::error_code ignored;
  // The error_code overload does not throw on a file system error, so a failed cleanup does not
  // fail the test.
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace
}  // namespace qv
