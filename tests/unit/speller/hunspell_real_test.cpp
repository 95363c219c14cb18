// The engine object with the real wrapper: the product's British dictionary, a dictionary
// in ISO 8859-1, and dictionaries in folders whose names the ANSI code page cannot hold.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/utf.h"
#include "platform/files.h"
#include "platform/module.h"
#include "speller/engine_path.h"
#include "speller/hunspell.h"
#include "speller/hunspell_library.h"
#include "tests/support/test_paths.h"
#include "tests/unit/speller/speller_test_support.h"

namespace qv {
namespace {

using testing::Contains;

// Checks words and asks for suggestions through the real wrapper, so the answers come from actual
// dictionaries and not from a script. Some tests go through THunSpell, which opens its dictionary
// at the first check; one calls the entry points directly with prepared file arguments. The
// library is either found in the module folder, which is then pointed at the product, or named by
// full path. The binding and the folder override are shared by the process, so both are put back
// after each test.
class RealEngineTest : public testing::Test {
 protected:
  void SetUp() override { UnloadHunspellLibrary(); }
  void TearDown() override {
    UnloadHunspellLibrary();
    platform::SetModuleFolderOverride({});
  }
  static std::u16string RealLibrary() { return platform::TextFromPath(test::RealWrapperPath()); }

  test::TMessageRecorder messages_;
};

TEST_F(RealEngineTest, ChecksAndSuggestsWithTheProductsBritishDictionary) {
  // As the speller creates it: the plug-in's own folder for library and dictionary.
  platform::SetModuleFolderOverride(test::ProductDir());
  THunSpell engine(u"en_GB", u"", u".");
  EXPECT_TRUE(engine.Check(u"colour"));
  EXPECT_FALSE(engine.Check(u"color"));
  EXPECT_TRUE(engine.Check(u"isn\u2019t"));
  EXPECT_TRUE(engine.Check(TUtf8Text{"organisation"}));
  // Byte E9 is e acute in code page 28591, while the dictionary is UTF-8, so the word passes only
  // if it is converted from its own tag and not sent as raw bytes.
  EXPECT_TRUE(engine.Check(TAnsiText{"abb\xE9", 28591}));
  EXPECT_EQ(engine.Encoding(), "UTF-8");
  EXPECT_EQ(engine.CodePage(), 65001u);

  THunSpell::TStringArray suggestions;
  EXPECT_GT(engine.GetSuggestions(u"recieve", suggestions), 0);
  EXPECT_THAT(suggestions, Contains(u"receive"));
  EXPECT_TRUE(messages_.Messages.empty());
}

TEST_F(RealEngineTest, ALaterEngineFindsTheLibraryStillLoadedAndWorking) {
  platform::SetModuleFolderOverride(test::ProductDir());
  {
    THunSpell engine(u"en_GB", u"", u".");
    ASSERT_TRUE(engine.Check(u"colour"));
  }
  EXPECT_TRUE(HunspellLibraryLoaded());
  THunSpell later(u"en_GB", u"", u".");
  EXPECT_TRUE(later.Check(u"neighbour"));
  EXPECT_FALSE(later.Check(u"neighbor"));
}

TEST_F(RealEngineTest, ConvertsToAndFromAnIso88591Dictionary) {
  THunSpell engine(u"la_TN", platform::TextFromPath(test::FixturePath("speller/latin1")),
                   RealLibrary());
  EXPECT_TRUE(engine.Check(u"caf\u00E9"));
  // The UTF-8 pair C3 AF is i with diaeresis and has to become the single byte EF for this
  // dictionary.
  EXPECT_TRUE(engine.Check(TUtf8Text{"na\xC3\xAFve"}));
  EXPECT_FALSE(engine.Check(u"cafe"));
  EXPECT_EQ(engine.CodePage(), 28591u);
  THunSpell::TStringArray suggestions;
  engine.GetSuggestions(u"cafe", suggestions);
  EXPECT_THAT(suggestions, Contains(u"caf\u00E9"));
}

// No single ANSI code page holds Chinese, Cyrillic and Greek at once.
constexpr std::u16string_view kUnicodeFolder =
    u"\u8BCD\u5178 \u0441\u043B\u043E\u0432\u0430\u0440\u044C \u03BB\u03B5\u03BE\u03B9\u03BA\u03CC";

class UnicodeFolderTest : public RealEngineTest {
 protected:
  void SetUp() override {
    // The override hides the base SetUp, so it is called by hand; without it a library left by an
    // earlier test would stay bound.
    RealEngineTest::SetUp();
    for (const char* file : {"en_TS.aff", "en_TS.dic"})
      std::filesystem::copy_file(test::FixturePath(std::string("speller/utf8/") + file),
                                 folder_.Path() / file);
  }
  std::u16string File(std::u16string_view aName) const {
    return platform::TextFromPath(folder_.File(aName));
  }
  test::TTempFolder folder_{kUnicodeFolder};
};

TEST_F(UnicodeFolderTest, OpensADictionaryInAFolderTheAnsiCodePageCannotName) {
  THunSpell engine(u"en_TS", folder_.Text(), RealLibrary());
  EXPECT_TRUE(engine.Check(u"colour"));
  EXPECT_TRUE(engine.Check(u"na\u00EFve"));
  EXPECT_FALSE(engine.Check(u"color"));
  EXPECT_EQ(engine.ActualDicFileName(), File(u"en_TS.dic")) << "the real path is kept";
  EXPECT_TRUE(messages_.Messages.empty());
}

TEST_F(UnicodeFolderTest, TheWrapperOpensTheLongPathFormWithoutShortNames) {
  ASSERT_TRUE(LoadHunspellLibrary(RealLibrary()));
  const THunspellEntryPoints& engine = HunspellEntryPoints();
  for (bool allowShortPath : {true, false}) {
    SCOPED_TRACE(allowShortPath ? "short path allowed" : "no short path");
    const std::string aff = EngineFileArgument(File(u"en_TS.aff"), allowShortPath);
    const std::string dic = EngineFileArgument(File(u"en_TS.dic"), allowShortPath);
    // The long form is expected only where the folder has no ANSI path and short names are ruled
    // out; elsewhere the argument may take another form, and just opening it counts.
    if (!platform::AnsiFilePath(folder_.Path()) && !allowShortPath) {
      EXPECT_TRUE(aff.starts_with("\\\\?\\")) << aff;
    }
    void* handle = engine.Initialize(aff.c_str(), dic.c_str());
    ASSERT_NE(handle, nullptr) << aff;
    EXPECT_NE(engine.Spell(handle, "colour"), 0);
    EXPECT_EQ(engine.Spell(handle, "color"), 0);
    // Closed within the round, so the other path form has to open the dictionary by itself.
    engine.Uninitialize(handle);
  }
}

TEST(EngineFileArgument, APathTheCodePageHoldsIsPassedAsItIs) {
  test::TTempFolder folder;
  const std::u16string path = platform::TextFromPath(folder.File(u"en_GB.aff"));
  // Compared with the plain path, so an added long-path prefix would show.
  EXPECT_EQ(EngineFileArgument(path), Utf16ToUtf8(path));
}

}  // namespace
}  // namespace qv
