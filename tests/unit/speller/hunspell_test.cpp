// The engine object against the scripted wrapper: lazy opening, every failure path, the
// conversions into the dictionary's encoding, suggestions, unloading, setters and paths
// (the remembered answers are the speller cache's).
#include "speller/hunspell.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "common/utf.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/module.h"
#include "speller/dictionary_encoding.h"
#include "speller/engine_messages.h"
#include "speller/hunspell_library.h"
#include "tests/unit/speller/speller_test_support.h"

namespace qv {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The matcher stores its argument and is used after the expression that made it. A view passed as
// the prefix must therefore refer to text that lives longer, such as a literal.
MATCHER_P(BeginsWith, prefix, "") {
  return std::u16string_view(arg).starts_with(prefix);
}

// Every test runs against a scripted library whose accepted words, suggestions, encoding and
// failures are set through wrapper_, which also counts the calls. Library binding and script are
// shared state, so SetUp clears both before a test relies on call counts.
class HunSpellTest : public testing::Test {
 protected:
  void SetUp() override {
    UnloadHunspellLibrary();
    wrapper_.Reset();
    MakeDictionary(dict_, u"xx");
  }
  void TearDown() override {
    UnloadHunspellLibrary();
    platform::SetModuleFolderOverride({});
  }

  // Empty files are enough: the engine object checks that they exist, and the scripted library
  // answers from its script and not from them.
  static void MakeDictionary(const test::TTempFolder& aFolder, std::u16string_view aLang) {
    test::WriteBytes(aFolder.File(std::u16string(aLang) + u".aff"), "");
    test::WriteBytes(aFolder.File(std::u16string(aLang) + u".dic"), "");
  }
  // The argument names an entry point the library is to lack; without one, the complete library is
  // given.
  static std::u16string ScriptedPath(std::string_view aWithout = "") {
    return platform::TextFromPath(test::ScriptedWrapperPath(aWithout));
  }
  // The engine comes back unopened, so a test can still change the script before the first check.
  std::unique_ptr<THunSpell> Engine(std::u16string aLang = u"xx") {
    return std::make_unique<THunSpell>(std::move(aLang), dict_.Text(), ScriptedPath());
  }
  // Builds the path with the same separator handling as the engine, since the messages and
  // recorded paths are compared as exact text.
  std::u16string DictFile(std::u16string_view aName) const {
    return platform::IncludeTrailingPathDelimiter(dict_.Text()) + std::u16string(aName);
  }

  test::TMessageRecorder messages_;
  test::TScriptedWrapper wrapper_;  // keeps the script alive across loads
  test::TTempFolder dict_;
};

TEST_F(HunSpellTest, OpensNothingUntilTheFirstCheck) {
  auto engine = Engine();
  EXPECT_EQ(engine->Status(), THunSpell::stUnloaded);
  EXPECT_FALSE(HunspellLibraryLoaded());

  wrapper_.Accept("colour");
  EXPECT_TRUE(engine->Check(u"colour"));
  EXPECT_EQ(engine->Status(), THunSpell::stLoaded);
  EXPECT_EQ(wrapper_.Calls("hunspell_initialize"), 1);
  // The affix file comes first.
  EXPECT_EQ(Utf8ToUtf16(wrapper_.LastAffPath()), DictFile(u"xx.aff"));
  // The library receives its paths as UTF-8 bytes, so they are converted back before the
  // comparison.
  EXPECT_EQ(Utf8ToUtf16(wrapper_.LastDicPath()), DictFile(u"xx.dic"));

  // A rejected word and an explicit Load both use the dictionary already open, so the count of
  // openings stays at one.
  EXPECT_FALSE(engine->Check(u"color"));
  EXPECT_TRUE(engine->Load());
  EXPECT_EQ(wrapper_.Calls("hunspell_initialize"), 1);
  EXPECT_TRUE(messages_.Messages.empty());
}

// What a failure case may change before the engine is built from it; the rest of the engine's
// setup is the same for every case.
struct FailureSetup {
  std::u16string lang = u"xx";
  std::u16string lib;
};

struct FailureCase {
  const char* name;
  // Prepares the failure; gives the messages it must show.
  std::function<testing::Matcher<std::vector<std::u16string>>(FailureSetup&)> arrange;
  // True when the failure comes late enough that the library has already been asked to open the
  // dictionary.
  bool reachesInitialize = false;
};

TEST_F(HunSpellTest, EveryFailureIsShownOnceAndRejectsEveryWordAfterwards) {
  const FailureCase cases[] = {
      {"library missing",
       [](FailureSetup& s) {
         // The folder exists and only the file is missing. Two messages follow: the first ends in
         // system text that varies, so just its start is matched, and the second is matched whole.
         s.lib = platform::TextFromPath(test::ScriptedWrapperPath().parent_path() /
                                        "no-such-wrapper.lib");
         return ElementsAre(BeginsWith(std::u16string_view(u"LoadLibrary: ")),
                            u"Cannot load library: " + s.lib);
       }},
      {"entry point missing",
       [](FailureSetup& s) {
         // The library itself loads here, so the "LoadLibrary: " message does not appear.
         s.lib = ScriptedPath("hunspell_add");
         return ElementsAre(u"Cannot load library: " + s.lib);
       }},
      {"empty language",
       [](FailureSetup& s) {
         // The one silent failure: no message is shown, yet the engine still ends in the error
         // state.
         s.lang.clear();
         return IsEmpty();
       }},
      {"both dictionary files missing",
       [this](FailureSetup& s) {
         // Only the xx files were written. With both zz files missing, just the .dic is reported,
         // so one failure gives one message.
         s.lang = u"zz";
         return ElementsAre(u"File does not exist: " + DictFile(u"zz.dic"));
       }},
      {"affix file missing",
       [this](FailureSetup&) {
         // The .dic stays in place, so the missing affix file is what gets reported. The next
         // round writes it again.
         platform::DeleteFileAt(dict_.File(u"xx.aff"));
         return ElementsAre(u"File does not exist: " + DictFile(u"xx.aff"));
       }},
      {"initialisation fails",
       [this](FailureSetup&) {
         wrapper_.SetInitializeFails(true);
         return ElementsAre(u"Cannot Initialize libhunspell.dll");
       },
       true},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round undoes what the previous case may have changed: the bound library, the script and
    // a deleted dictionary file. Without this, a case could fail for the reason of the one before
    // it.
    UnloadHunspellLibrary();
    wrapper_.Reset();
    MakeDictionary(dict_, u"xx");
    // The script would accept this word, so a rejection can only come from the failed opening.
    wrapper_.Accept("colour");
    messages_.Messages.clear();

    FailureSetup setup;
    setup.lib = ScriptedPath();
    // This must run before the engine is built, because it may replace the language and library
    // the engine is given.
    const auto expected = c.arrange(setup);
    THunSpell engine(setup.lang, dict_.Text(), setup.lib);
    EXPECT_TRUE(messages_.Messages.empty()) << "nothing is opened at construction";

    EXPECT_FALSE(engine.Check(u"colour"));
    EXPECT_THAT(messages_.Texts(), expected);
    EXPECT_EQ(engine.Status(), THunSpell::stError);
    for (const auto& message : messages_.Messages) {
      EXPECT_EQ(message.Title, kSpellerMessageTitle);
      EXPECT_EQ(message.Icon, platform::MessageIcon::Error);
    }

    const std::size_t shown = messages_.Messages.size();
    // The leftover entry shows that a failed engine empties the caller's list instead of leaving
    // it alone.
    THunSpell::TStringArray suggestions = {u"stale"};
    // The error state is remembered: later calls return at once without a new attempt, so 2000
    // rounds add no message.
    for (int i = 0; i < 2000; ++i) {
      EXPECT_FALSE(engine.Check(u"colour"));
      EXPECT_EQ(engine.GetSuggestions(u"colour", suggestions), 0);
    }
    EXPECT_TRUE(suggestions.empty());
    EXPECT_FALSE(engine.Load());
    EXPECT_EQ(messages_.Messages.size(), shown);
    // Even the case that reaches the library does so once, not again for every word.
    EXPECT_EQ(wrapper_.Calls("hunspell_initialize"), c.reachesInitialize ? 1 : 0);
    EXPECT_EQ(wrapper_.Calls("hunspell_spell"), 0);
  }
}

TEST(DictionaryEncoding, KnownNamesMatchWithoutRegardToAsciiCase) {
  // An ISO 8859 part n has code page 28590 + n, so part 13 gives 28603. Parts 10, 14 and 16 give
  // no value. The hyphen after "ISO" is optional, but a trailing space is not trimmed and makes
  // the name unknown.
  const struct {
    const char* name;
    std::optional<std::uint32_t> codePage;
  } rows[] = {
      {"ISO8859-1", 28591},
      {"iso8859-1", 28591},
      {"ISO-8859-2", 28592},
      {"ISO8859-13", 28603},
      {"iso-8859-15", 28605},
      {"UTF-8", 65001},
      {"utf8", 65001},
      {"UTF7", 65000},
      {"KOI8-R", 20866},
      {"koi8-u", 21866},
      {"ISO8859-10", std::nullopt},
      {"ISO-8859-14", std::nullopt},
      {"ISO8859-16", std::nullopt},
      {"", std::nullopt},
      {"UTF-8 ", std::nullopt},
  };
  for (const auto& row : rows)
    EXPECT_EQ(CodePageOfDictionaryEncoding(row.name), row.codePage) << row.name;
}

TEST_F(HunSpellTest, WordsReachTheEngineInTheDictionarysEncoding) {
  // The expected bytes differ by encoding for the same text: é is C3 A9 in UTF-8 but E9 in ISO
  // 8859-1. The last two rows compute theirs at run time because the ANSI code page depends on the
  // machine. Code page 0 means the dictionary has none.
  const struct {
    const char* encoding;  // null: the engine reports none
    std::u16string word;
    std::string expected;
    std::uint32_t codePage;
  } rows[] = {
      {"UTF-8", u"caf\u00E9", "caf\xC3\xA9", 65001},
      {"iso8859-1", u"caf\u00E9", "caf\xE9", 28591},
      {"ISO8859-15", u"\u20AC", "\xA4", 28605},
      {"KOI8-R", u"\u0430", "\xC1", 20866},
      // No code page of its own: through the ANSI code page.
      {"ISO8859-10", u"caf\u00E9", platform::Utf16ToAnsi(u"caf\u00E9"), 0},
      {nullptr, u"caf\u00E9", platform::Utf16ToAnsi(u"caf\u00E9"), 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.encoding != nullptr ? row.encoding : "(null)");
    wrapper_.SetEncoding(row.encoding);
    // The encoding is read when a dictionary is opened, so each row sets it first and then uses a
    // new engine.
    auto engine = Engine();
    // The answer is ignored, as no word was scripted. What counts is the bytes that arrived.
    engine->Check(row.word);
    EXPECT_EQ(wrapper_.LastWord(), row.expected);
    EXPECT_EQ(engine->Encoding(), row.encoding != nullptr ? row.encoding : "");
    EXPECT_EQ(engine->CodePage(), row.codePage);
  }
}

TEST_F(HunSpellTest, ADictionaryWithoutCodePageNeverInheritsThePreviousOne) {
  auto engine = Engine();
  engine->Check(u"x");
  ASSERT_EQ(engine->CodePage(), 65001u);
  // The yy files must exist, or the opening would fail before any encoding is read.
  MakeDictionary(dict_, u"yy");
  wrapper_.SetEncoding("ISO8859-14");
  // Changing the language closes the dictionary, and the next check opens the new one. A code page
  // kept from the first, 65001, would send é as C3 A9 whatever the new dictionary uses.
  engine->SetLang(u"yy");
  engine->Check(u"caf\u00E9");
  EXPECT_EQ(engine->CodePage(), 0u);
  EXPECT_EQ(wrapper_.LastWord(), platform::Utf16ToAnsi(u"caf\u00E9"));
}

TEST_F(HunSpellTest, TheUtf16CheckReadsTheTypographicApostropheAsAnApostrophe) {
  wrapper_.Accept("it's");
  auto engine = Engine();
  // U+2019 is replaced by a plain apostrophe before the conversion, so the scripted "it's"
  // matches.
  EXPECT_TRUE(engine->Check(u"it\u2019s"));
  EXPECT_EQ(wrapper_.LastWord(), "it's");
  THunSpell::TStringArray suggestions;
  engine->GetSuggestions(u"it\u2019s", suggestions);
  EXPECT_EQ(wrapper_.LastWord(), "it\xE2\x80\x99s") << "suggestions get the word unchanged";
}

TEST_F(HunSpellTest, AnsiTextIsConvertedFromTheCodePageItIsTaggedWith) {
  wrapper_.Accept("caf\xC3\xA9");
  auto engine = Engine();
  // Without a code page of its own, the text is read in the ANSI code page, the one it was just
  // converted to.
  EXPECT_TRUE(engine->Check(TAnsiText{platform::Utf16ToAnsi(u"caf\u00E9")}));
  // B9 is U+0161 in code page 28592, which is C5 A1 in UTF-8. Read as ISO 8859-1 it would be a
  // superscript one, C2 B9. The word is not scripted, so the check fails, and the recorded bytes
  // show which code page was used.
  EXPECT_FALSE(engine->Check(TAnsiText{"\xB9", 28592}));
  EXPECT_EQ(wrapper_.LastWord(), "\xC5\xA1");  // s with caron
  EXPECT_TRUE(engine->Check(TUtf8Text{"caf\xC3\xA9"}));
}

TEST_F(HunSpellTest, WordsTheEngineCannotReadExactlyAreNeverAccepted) {
  wrapper_.Accept("ab");
  auto engine = Engine();
  // A NUL would cut the word short to one the engine knows.
  EXPECT_FALSE(engine->Check(std::u16string_view(u"ab\0cd", 5)));
  // A NUL at the very end counts too: read as a C string, these three bytes are the accepted "ab".
  EXPECT_FALSE(engine->Check(TUtf8Text{std::string_view("ab\0", 3)}));
  // Both words are rejected before the library is asked.
  EXPECT_EQ(wrapper_.Calls("hunspell_spell"), 0);
  // Ill-formed UTF-8 reaches the engine as U+FFFD.
  EXPECT_FALSE(engine->Check(TUtf8Text{"ab\xFF"}));
  EXPECT_EQ(wrapper_.LastWord(), "ab\xEF\xBF\xBD");

  // A character the dictionary's code page lacks is no best-fit look-alike.
  wrapper_.SetEncoding("ISO8859-1");
  auto latin = Engine();
  // A best-fit conversion would turn U+0101 into a plain "a" and have "aa" checked in its place.
  // The question mark keeps the loss visible.
  EXPECT_FALSE(latin->Check(u"a\u0101"));
  EXPECT_EQ(wrapper_.LastWord(), "a?");
}

TEST_F(HunSpellTest, SuggestionsKeepTheEnginesOrderAndAreAlwaysReleased) {
  wrapper_.AddSuggestion("colour");
  wrapper_.AddSuggestion("collar");
  auto engine = Engine();
  THunSpell::TStringArray suggestions;
  EXPECT_EQ(engine->GetSuggestions(u"colur", suggestions), 2);
  EXPECT_THAT(suggestions, ElementsAre(u"colour", u"collar"));
  // The list belongs to the library, so it must go back with the same pointer and the same count
  // it was handed out with.
  EXPECT_EQ(wrapper_.LastFreeCount(), 2);
  EXPECT_TRUE(wrapper_.LastFreeListMatched());

  // Clears the scripted suggestions and the call counts, while the engine keeps its open
  // dictionary. The single release counted below therefore belongs to the second request.
  wrapper_.Reset();
  suggestions = {u"stale"};
  // A request without results still gives its list back, with a count of zero, and empties what
  // the caller's list held.
  EXPECT_EQ(engine->GetSuggestions(TUtf8Text{"xyzzy"}, suggestions), 0);
  EXPECT_TRUE(suggestions.empty());
  EXPECT_EQ(wrapper_.Calls("hunspell_suggest_free"), 1);
  EXPECT_EQ(wrapper_.LastFreeCount(), 0);
}

TEST_F(HunSpellTest, SuggestionsAreReadInTheDictionarysEncoding) {
  wrapper_.SetEncoding("ISO8859-1");
  wrapper_.AddSuggestion("caf\xE9");
  auto engine = Engine();
  THunSpell::TStringArray suggestions;
  ASSERT_EQ(engine->GetSuggestions(TAnsiText{"cafe"}, suggestions), 1);
  EXPECT_EQ(suggestions[0], u"caf\u00E9");
}

TEST_F(HunSpellTest, DestroyingClosesTheDictionaryButKeepsTheLibrary) {
  wrapper_.Accept("colour");
  // Handle counts are compared with this starting value, so the test does not depend on it being
  // zero.
  const int open = wrapper_.OpenHandles();
  {
    auto engine = Engine();
    engine->Check(u"colour");
    EXPECT_EQ(wrapper_.OpenHandles(), open + 1);
  }
  EXPECT_EQ(wrapper_.OpenHandles(), open);
  EXPECT_TRUE(HunspellLibraryLoaded());
  // The second engine uses the library that is still loaded but has to open a handle of its own,
  // as the first one's is closed.
  auto later = Engine();
  EXPECT_TRUE(later->Check(u"colour"));
  EXPECT_EQ(wrapper_.Calls("bad_handle"), 0);
}

TEST_F(HunSpellTest, UnloadClosesAndOptionallyReleasesTheLibrary) {
  auto engine = Engine();
  const int open = wrapper_.OpenHandles();
  engine->Check(u"x");
  engine->Unload(false);
  // The loaded state describes the library, not the dictionary: here the handle is already closed,
  // and the next check opens a new one without any call to Load.
  EXPECT_EQ(engine->Status(), THunSpell::stLoaded);
  EXPECT_EQ(wrapper_.OpenHandles(), open);
  EXPECT_TRUE(HunspellLibraryLoaded());
  engine->Check(u"x");
  // With true the library is released as well, after the dictionary is closed, and the state goes
  // back to unloaded.
  engine->Unload(true);
  EXPECT_EQ(engine->Status(), THunSpell::stUnloaded);
  EXPECT_FALSE(HunspellLibraryLoaded());
  EXPECT_EQ(wrapper_.OpenHandles(), open);
}

TEST_F(HunSpellTest, OnlyReleasingTheLibraryLeavesTheErrorState) {
  // No zz files exist, so the first check fails and shows one message.
  auto engine = Engine(u"zz");
  engine->Check(u"x");
  ASSERT_EQ(engine->Status(), THunSpell::stError);
  // Without releasing the library the failure is kept: the next check makes no new attempt and the
  // message count stays at one.
  engine->Unload(false);
  EXPECT_EQ(engine->Status(), THunSpell::stError);
  engine->Check(u"x");
  EXPECT_EQ(messages_.Messages.size(), 1u);

  engine->Unload(true);
  EXPECT_EQ(engine->Status(), THunSpell::stUnloaded);
  engine->Check(u"x");
  EXPECT_EQ(messages_.Messages.size(), 2u) << "a new attempt, shown again";
}

TEST_F(HunSpellTest, SettersCloseOnlyWhenTheValueChanges) {
  auto engine = Engine();
  const int open = wrapper_.OpenHandles();
  engine->Check(u"x");
  // Setting the current value again must not close the open dictionary, hence the one handle still
  // counted below.
  engine->SetLibPath(engine->LibPath());
  engine->SetDictPath(engine->DictPath());
  EXPECT_EQ(wrapper_.OpenHandles(), open + 1);

  test::TTempFolder other;
  MakeDictionary(other, u"xx");
  // A new dictionary folder closes the handle but keeps the library, so the state stays loaded and
  // the next check opens the files from the new folder.
  engine->SetDictPath(other.Text());
  EXPECT_EQ(engine->Status(), THunSpell::stLoaded);
  EXPECT_EQ(wrapper_.OpenHandles(), open);
  engine->Check(u"x");
  EXPECT_EQ(Utf8ToUtf16(wrapper_.LastDicPath()),
            platform::IncludeTrailingPathDelimiter(other.Text()) + u"xx.dic");

  // A new library path goes further and releases the library too. The one chosen lacks an entry
  // point, so the next check fails with the only message of this test.
  engine->SetLibPath(ScriptedPath("hunspell_add"));
  EXPECT_EQ(engine->Status(), THunSpell::stUnloaded);
  EXPECT_FALSE(HunspellLibraryLoaded());
  EXPECT_FALSE(engine->Check(u"x"));
  EXPECT_THAT(messages_.Texts(), ElementsAre(u"Cannot load library: " + engine->LibPath()));
}

TEST_F(HunSpellTest, PathsDefaultToThePluginModulesFolder) {
  test::TTempFolder module;
  platform::SetModuleFolderOverride(module.Path());
  const std::u16string folder = platform::IncludeTrailingPathDelimiter(module.Text());

  // None of these files exist in the folder: the paths are worked out without opening anything.
  THunSpell engine(u"en_GB", u"", u".");
  EXPECT_EQ(engine.LibPath(), folder + DefaultHunspellLibraryName());
  EXPECT_EQ(engine.ActualDictPath(), folder);
  EXPECT_EQ(engine.ActualDicFileName(), folder + u"en_GB.dic");
  EXPECT_EQ(engine.ActualAffFileName(), folder + u"en_GB.aff");

  // A relative folder is taken against the current folder.
  THunSpell relative(u"en_GB", u"dicts", u"lib");
  // The library name is kept as given, whereas the dictionary folder is made absolute and gets a
  // trailing separator.
  EXPECT_EQ(relative.LibPath(), u"lib");
  EXPECT_EQ(relative.ActualDictPath(),
            platform::IncludeTrailingPathDelimiter(
                platform::TextFromPath(std::filesystem::current_path() / "dicts")));

  // Without a language the file names stay empty, rather than becoming the folder followed by a
  // bare ".dic".
  THunSpell noLanguage(u"", dict_.Text(), u".");
  EXPECT_EQ(noLanguage.ActualDicFileName(), u"");
  EXPECT_EQ(noLanguage.ActualAffFileName(), u"");
}

TEST_F(HunSpellTest, AHandleIsNeverPassedToALibraryThatReplacedItsOwn) {
  // A second module: the same wrapper under another name.
  test::TTempFolder copyFolder;
  const std::filesystem::path copyPath =
      copyFolder.File(u"other_" + platform::TextFromPath(test::ScriptedWrapperPath().filename()));
  std::filesystem::copy_file(test::ScriptedWrapperPath(), copyPath);
  // The copy is a separate module with its own script and counters, so each library's calls can be
  // told apart.
  test::TScriptedWrapper copy(copyPath);
  copy.Reset();
  wrapper_.Accept("colour");
  copy.Accept("colour");

  auto first = Engine();
  THunSpell second(u"xx", dict_.Text(), platform::TextFromPath(copyPath));
  ASSERT_TRUE(first->Check(u"colour"));
  // Each finds the binding holding the other's library and opens its own again.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(second.Check(u"colour"));
    EXPECT_FALSE(second.Check(u"color"));
    EXPECT_TRUE(first->Check(u"colour"));
    EXPECT_FALSE(first->Check(u"color"));
  }
  EXPECT_EQ(wrapper_.Calls("bad_handle"), 0);
  EXPECT_EQ(copy.Calls("bad_handle"), 0);
  // In each round the first check of "second" finds the other library bound and opens the
  // dictionary again, while its check of "color" reuses that handle. Three rounds thus give three
  // openings.
  EXPECT_EQ(copy.Calls("hunspell_initialize"), 3);
  EXPECT_TRUE(messages_.Messages.empty());
  // The last check of the loop left this engine's own library bound, so its handle is closed by
  // the library that issued it.
  first.reset();
  EXPECT_EQ(wrapper_.Calls("bad_handle"), 0);
}

}  // namespace
}  // namespace qv
