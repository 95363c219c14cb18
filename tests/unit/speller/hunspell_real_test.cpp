// The engine object with the real wrapper: the product's British dictionary, a dictionary
// in ISO 8859-1, and dictionaries in folders whose names the ANSI code page cannot hold.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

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

// The library binding is shared by the whole process and outlives any one engine object, so each
// test starts and ends with it unloaded. The recorder collects the messages, which lets a test
// assert that none was shown.
class RealEngineTest : public testing::Test {
 protected:
  void SetUp() override { UnloadHunspellLibrary(); }
  void TearDown() override {
    UnloadHunspellLibrary();
    // An override left in place would make a later test resolve its default paths to the product
    // folder.
    platform::SetModuleFolderOverride({});
  }
  static std::u16string RealLibrary() { return platform::TextFromPath(test::RealWrapperPath()); }

  test::TMessageRecorder messages_;
};

TEST_F(RealEngineTest, ChecksAndSuggestsWithTheProductsBritishDictionary) {
  // As the speller creates it: the plug-in's own folder for library and dictionary.
  platform::SetModuleFolderOverride(test::ProductDir());
  // The empty dictionary folder and the "." library both stand for the module's folder, so the
  // override has to be in place first.
  THunSpell engine(u"en_GB", u"", u".");
  EXPECT_TRUE(engine.Check(u"colour"));
  EXPECT_FALSE(engine.Check(u"color"));
  EXPECT_TRUE(engine.Check(u"isn\u2019t"));
  EXPECT_TRUE(engine.Check(TUtf8Text{"organisation"}));
  // The byte E9 is é in code page 28591, so the word is read as "abbé" and goes to this UTF-8
  // dictionary as C3 A9 at its end.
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
    // The inner block destroys this engine, which closes its dictionary. The library must stay
    // bound for the engine created after it.
    THunSpell engine(u"en_GB", u"", u".");
    ASSERT_TRUE(engine.Check(u"colour"));
  }
  EXPECT_TRUE(HunspellLibraryLoaded());
  THunSpell later(u"en_GB", u"", u".");
  EXPECT_TRUE(later.Check(u"neighbour"));
  EXPECT_FALSE(later.Check(u"neighbor"));
}

TEST_F(RealEngineTest, ConvertsToAndFromAnIso88591Dictionary) {
  // The language names the file pair inside the fixture folder. The library is given by its full
  // path because no module folder is overridden here.
  THunSpell engine(u"la_TN", platform::TextFromPath(test::FixturePath("speller/latin1")),
                   RealLibrary());
  EXPECT_TRUE(engine.Check(u"caf\u00E9"));
  // Two conversions are at work: C3 AF is decoded to U+00EF, which is then encoded as the single
  // byte EF for this dictionary.
  EXPECT_TRUE(engine.Check(TUtf8Text{"na\xC3\xAFve"}));
  EXPECT_FALSE(engine.Check(u"cafe"));
  EXPECT_EQ(engine.CodePage(), 28591u);
  THunSpell::TStringArray suggestions;
  // The way back is tested here: the engine's list holds ISO 8859-1 bytes, and an E9 in it must
  // come out as U+00E9.
  engine.GetSuggestions(u"cafe", suggestions);
  EXPECT_THAT(suggestions, Contains(u"caf\u00E9"));
}

// An opening begun in the background is taken by the first use: the same answers, and for a
// folder it cannot open, the same messages and status as a plain first use, shown only then.
TEST_F(RealEngineTest, ABackgroundOpeningIsTakenByTheFirstUseWithAPlainOpeningsMessages) {
  test::TTempFolder broken;
  test::WriteBytes(broken.File(u"en_GB.aff"), "SET UTF-8\n");
  // A .dic file starts with its word count. Both files exist, so this case gets past the check for
  // missing files and fails only when the engine reads them.
  test::WriteBytes(broken.File(u"en_GB.dic"), "not a word count\nword\n");
  struct TCase {
    const char* name;
    std::u16string folder;
    bool opens;
  };
  const TCase cases[] = {{"product", platform::TextFromPath(test::ProductDir()), true},
                         {"damaged dictionary", broken.Text(), false},
                         {"missing folder", broken.Text() + u"/none", false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The plain engine supplies the expected answer, messages and status for the same folder. Its
    // messages are copied and then cleared, so that those of the background engine can be compared
    // on their own.
    THunSpell plain(u"en_GB", c.folder, RealLibrary());
    const bool plainAnswer = plain.Check(u"colour");
    const std::vector<std::u16string> plainMessages = messages_.Texts();
    ASSERT_EQ(plainMessages.empty(), c.opens);
    messages_.Messages.clear();

    THunSpell background(u"en_GB", c.folder, RealLibrary());
    background.OpenInBackground();
    // Only the done flag is polled. A check in this loop would count as the first use and take
    // over the opening, and the two expectations after the loop would then prove nothing.
    while (!background.BackgroundOpenDone())
      std::this_thread::yield();
    // The status stays unloaded although the opening has finished, because its outcome is adopted
    // by the first use, whether it went well or not.
    EXPECT_EQ(background.Status(), THunSpell::stUnloaded);
    EXPECT_TRUE(messages_.Messages.empty()) << "nothing is shown before the first use";
    EXPECT_EQ(background.Check(u"colour"), plainAnswer);
    // This holds in all three cases: the product dictionary lacks the word, and an engine that
    // failed to open rejects every word.
    EXPECT_FALSE(background.Check(u"color"));
    EXPECT_EQ(background.Status(), plain.Status());
    EXPECT_EQ(messages_.Texts(), plainMessages);
    messages_.Messages.clear();
  }
  // An engine never used shows nothing, however its opening went.
  {
    THunSpell unused(u"en_GB", broken.Text(), RealLibrary());
    unused.OpenInBackground();
    // Waiting does not count as a use. It makes sure the failed opening has ended, so a message
    // shown by it would already be recorded.
    unused.WaitForOpening();
    EXPECT_EQ(unused.Status(), THunSpell::stUnloaded);
  }
  EXPECT_TRUE(messages_.Messages.empty());
}

// Engines sharing one open dictionary, each on a thread of its own, answer as it does; the
// dictionary stays open for its owner when they are gone.
TEST_F(RealEngineTest, EnginesSharingAnOpenDictionaryAnswerAsItDoesOnTheirThreads) {
  platform::SetModuleFolderOverride(test::ProductDir());
  THunSpell owner(u"en_GB", u"", u".");
  // The dictionary must be open before other engines are made to share it.
  ASSERT_TRUE(owner.Load());
  const std::vector<std::u16string> words = {u"colour",      u"color",   u"organisation",
                                             u"isn\u2019t",  u"recieve", u"neighbours",
                                             u"unthinkable", u"wrold"};
  // The owner's answers, taken on one thread before any sharing, are what every thread is compared
  // with.
  std::vector<bool> alone;
  for (const std::u16string& word : words)
    alone.push_back(owner.Check(word));
  {
    // The sharing engines live only in this block, while the owner outlives them. The checks after
    // the block show that destroying them did not close its dictionary.
    std::vector<std::unique_ptr<THunSpell>> sharing;
    for (int t = 0; t < 4; ++t)
      sharing.push_back(THunSpell::SharingOpen(owner));
    // Each thread counts in its own element, so no lock is needed. The elements must be separate
    // objects: a vector<bool> packs its bits together and would make these writes a data race. The
    // vector<bool> with the owner's answers is only read.
    std::vector<int> differing(sharing.size(), 0);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < sharing.size(); ++t) {
      // The index is captured by value because the loop changes it while the threads run.
      // Everything captured by reference lives until the joins below.
      threads.emplace_back([&, t] {
        // Each thread makes 200 x 8 = 1600 checks, to give the threads time to overlap.
        // Differences are counted and asserted once, after the joins.
        for (int round = 0; round < 200; ++round) {
          for (std::size_t i = 0; i < words.size(); ++i) {
            if (sharing[t]->Check(words[i]) != alone[i])
              ++differing[t];
          }
        }
      });
    }
    for (std::thread& thread : threads)
      thread.join();
    EXPECT_EQ(differing, std::vector<int>(sharing.size(), 0));
    THunSpell::TStringArray suggestions;
    // The comma operator fills the list first and then hands it to the matcher.
    EXPECT_THAT((sharing[0]->GetSuggestions(u"recieve", suggestions), suggestions),
                Contains(u"receive"));
  }
  EXPECT_TRUE(owner.Check(u"neighbour"));
  EXPECT_FALSE(owner.Check(u"neighbor"));
  EXPECT_TRUE(messages_.Messages.empty());
}

// No single ANSI code page holds Chinese, Cyrillic and Greek at once.
constexpr std::u16string_view kUnicodeFolder =
    u"\u8BCD\u5178 \u0441\u043B\u043E\u0432\u0430\u0440\u044C \u03BB\u03B5\u03BE\u03B9\u03BA\u03CC";

// Copies a small UTF-8 dictionary into a folder with the mixed-script name. The folder is a
// member, so it exists before SetUp copies into it.
class UnicodeFolderTest : public RealEngineTest {
 protected:
  void SetUp() override {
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
  // This test calls the entry points directly, without an engine object, so it has to load the
  // library itself.
  ASSERT_TRUE(LoadHunspellLibrary(RealLibrary()));
  const THunspellEntryPoints& engine = HunspellEntryPoints();
  for (bool allowShortPath : {true, false}) {
    SCOPED_TRACE(allowShortPath ? "short path allowed" : "no short path");
    const std::string aff = EngineFileArgument(File(u"en_TS.aff"), allowShortPath);
    const std::string dic = EngineFileArgument(File(u"en_TS.dic"), allowShortPath);
    // The prefix is expected only where the code page cannot express the folder and short names
    // are ruled out. Where the ANSI code page can name the folder, the path needs no special form.
    if (!platform::AnsiFilePath(folder_.Path()) && !allowShortPath) {
      EXPECT_TRUE(aff.starts_with("\\\\?\\")) << aff;
    }
    void* handle = engine.Initialize(aff.c_str(), dic.c_str());
    // Stops here on failure, as the calls below need a valid handle.
    ASSERT_NE(handle, nullptr) << aff;
    EXPECT_NE(engine.Spell(handle, "colour"), 0);
    EXPECT_EQ(engine.Spell(handle, "color"), 0);
    engine.Uninitialize(handle);
  }
}

TEST(EngineFileArgument, APathTheCodePageHoldsIsPassedAsItIs) {
  test::TTempFolder folder;
  const std::u16string path = platform::TextFromPath(folder.File(u"en_GB.aff"));
  EXPECT_EQ(EngineFileArgument(path), Utf16ToUtf8(path));
}

}  // namespace
}  // namespace qv
