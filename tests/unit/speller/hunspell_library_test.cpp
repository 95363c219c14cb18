// The process-wide binding to the engine wrapper: loading by full path, the seven
// required entry points, and releasing the module.
#include "speller/hunspell_library.h"

#include <gtest/gtest.h>

#include "common/utf.h"
#include "platform/files.h"
#include "platform/module.h"
#include "speller/engine_messages.h"
#include "tests/unit/speller/speller_test_support.h"

namespace qv {
namespace {

// Takes the process-wide engine binding through loading, failed loading, reloading and release,
// and judges each step by the return value, the loaded flag and the recorded messages. These can
// disagree: a module lacking an entry point fails to load yet counts as loaded, without a message.
// The binding outlives a single test, so the fixture unloads it before and after each one and
// clears the module folder override at the end. A generation number tells a new load from a
// repeated one.
class HunspellLibraryTest : public testing::Test {
 protected:
  void SetUp() override { UnloadHunspellLibrary(); }
  void TearDown() override {
    UnloadHunspellLibrary();
    platform::SetModuleFolderOverride({});
  }
  test::TMessageRecorder messages_;
};

TEST_F(HunspellLibraryTest, ResolvesAllSevenEntryPoints) {
  ASSERT_TRUE(LoadHunspellLibrary(platform::TextFromPath(test::ScriptedWrapperPath())));
  const THunspellEntryPoints& e = HunspellEntryPoints();
  EXPECT_TRUE(e.Initialize && e.Uninitialize && e.Spell && e.Suggest && e.SuggestFree &&
              e.GetDicEncoding && e.Add);
  EXPECT_TRUE(HunspellLibraryLoaded());
  EXPECT_TRUE(messages_.Messages.empty());
}

class MissingEntryPointTest : public HunspellLibraryTest,
                              public testing::WithParamInterface<const char*> {};

TEST_P(MissingEntryPointTest, FailsSilentlyAndKeepsTheModule) {
  // GetParam() names the one entry point left out, so each of the seven runs uses a wrapper that
  // is complete except for, say, hunspell_add.
  const std::u16string path = platform::TextFromPath(test::ScriptedWrapperPath(GetParam()));
  EXPECT_FALSE(LoadHunspellLibrary(path));
  EXPECT_TRUE(messages_.Messages.empty());
  EXPECT_TRUE(HunspellLibraryLoaded());
  // The module kept is the same one the next load gets back: still incomplete.
  EXPECT_FALSE(LoadHunspellLibrary(path));
  EXPECT_TRUE(messages_.Messages.empty());
}

// hunspell_add is never called, yet it is as required as the others.
INSTANTIATE_TEST_SUITE_P(EveryEntryPoint, MissingEntryPointTest,
                         testing::Values("hunspell_initialize", "hunspell_uninitialize",
                                         "hunspell_spell", "hunspell_suggest",
                                         "hunspell_suggest_free", "hunspell_get_dic_encoding",
                                         "hunspell_add"));

TEST_F(HunspellLibraryTest, AMissingLibraryIsReportedWithTheSystemsReason) {
  test::TTempFolder folder;
  EXPECT_FALSE(LoadHunspellLibrary(platform::TextFromPath(folder.File(u"libhunspell.dll"))));
  // An assertion rather than an expectation, since the next line indexes the list.
  ASSERT_EQ(messages_.Messages.size(), 1u);
  const auto& message = messages_.Messages[0];
  EXPECT_TRUE(message.Text.starts_with(u"LoadLibrary: ")) << Utf16ToUtf8(message.Text);
  // The prefix has 13 characters, so at least a fourteenth must follow: a bare prefix without a
  // reason fails.
  EXPECT_GT(message.Text.size(), std::u16string_view(u"LoadLibrary: ").size());
  EXPECT_EQ(message.Title, kSpellerMessageTitle);
  EXPECT_EQ(message.Icon, platform::MessageIcon::Error);
  EXPECT_FALSE(HunspellLibraryLoaded());
}

TEST_F(HunspellLibraryTest, ANameWithoutFolderIsTakenFromTheModuleFolderOnly) {
  const std::filesystem::path scripted = test::ScriptedWrapperPath();
  platform::SetModuleFolderOverride(scripted.parent_path());
  EXPECT_TRUE(LoadHunspellLibrary(platform::TextFromPath(scripted.filename())));

  // The default name in a module folder that has no wrapper: nothing else is looked for.
  UnloadHunspellLibrary();
  test::TTempFolder empty;
  platform::SetModuleFolderOverride(empty.Path());
  // The folder is new and empty, so the empty name must fail here even though the real wrapper
  // exists elsewhere.
  EXPECT_FALSE(LoadHunspellLibrary(u""));
  ASSERT_EQ(messages_.Messages.size(), 1u);

  platform::SetModuleFolderOverride(test::RealWrapperPath().parent_path());
  EXPECT_TRUE(LoadHunspellLibrary(u""));
  EXPECT_EQ(platform::PathFromText(DefaultHunspellLibraryName()),
            test::RealWrapperPath().filename());
}

TEST_F(HunspellLibraryTest, ReloadingKeepsOneReferenceSoOneReleaseUnloads) {
  const std::u16string path = platform::TextFromPath(test::ScriptedWrapperPath());
  ASSERT_TRUE(LoadHunspellLibrary(path));
  const std::uint32_t generation = HunspellLibraryGeneration();
  ASSERT_TRUE(LoadHunspellLibrary(path));
  EXPECT_EQ(HunspellLibraryGeneration(), generation) << "the same module is no new load";
  {
    // The word is scripted into the loaded module as a mark of its identity. The wrapper object
    // has to be gone before the unload, or its own hold on the module could keep the mark alive.
    test::TScriptedWrapper wrapper;
    wrapper.Accept("marker");
  }
  UnloadHunspellLibrary();
  EXPECT_FALSE(HunspellLibraryLoaded());
  EXPECT_NE(HunspellLibraryGeneration(), generation);
  EXPECT_EQ(HunspellEntryPoints().Spell, nullptr);

  // Really released: a new load starts from a fresh module without the script.
  ASSERT_TRUE(LoadHunspellLibrary(path));
  test::TScriptedWrapper wrapper;
  const THunspellEntryPoints& e = HunspellEntryPoints();
  void* handle = e.Initialize("a.aff", "a.dic");
  // Zero means rejected. Had the repeated load left an extra reference, the old module would still
  // know the marker and accept it.
  EXPECT_EQ(e.Spell(handle, "marker"), 0);
  e.Uninitialize(handle);
}

}  // namespace
}  // namespace qv
