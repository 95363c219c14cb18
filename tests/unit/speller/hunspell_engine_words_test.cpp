// The real engine's answers on the product's British dictionary, through the wrapper's entry
// points: the product's wrapper over the engine compiled from an edited copy of Hunspell's
// source and, natively, the wrapper over the same version compiled without the edits. The
// same table holds for both, so the edits change no answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "speller/engine_path.h"
#include "speller/hunspell_library.h"
#include "tests/support/test_paths.h"
#include "tests/unit/speller/speller_test_support.h"

namespace qv {
namespace {

// One engine handle opened from an .aff/.dic pair and closed at the end.
class TEngine {
 public:
  TEngine(const std::filesystem::path& aAff, const std::filesystem::path& aDic)
      : FEntries(HunspellEntryPoints()) {
    FHandle = FEntries.Initialize(EngineFileArgument(platform::TextFromPath(aAff)).c_str(),
                                  EngineFileArgument(platform::TextFromPath(aDic)).c_str());
  }
  ~TEngine() { FEntries.Uninitialize(FHandle); }
  TEngine(const TEngine&) = delete;
  TEngine& operator=(const TEngine&) = delete;

  bool Opened() const { return FHandle != nullptr; }
  bool Spell(const std::string& aWord) const { return FEntries.Spell(FHandle, aWord.c_str()); }
  void Add(const std::string& aWord) const { FEntries.Add(FHandle, aWord.c_str()); }
  std::vector<std::string> Suggest(const std::string& aWord) const {
    char** list = nullptr;
    const int count = FEntries.Suggest(FHandle, aWord.c_str(), &list);
    std::vector<std::string> result(list, list + (count > 0 ? count : 0));
    FEntries.SuggestFree(FHandle, list, count);
    return result;
  }

 private:
  const THunspellEntryPoints& FEntries;
  void* FHandle = nullptr;
};

enum class TEngineBuild { kEdited, kUnchanged };

class EngineWordsTest : public testing::TestWithParam<TEngineBuild> {
 protected:
  void SetUp() override {
    UnloadHunspellLibrary();
    const std::filesystem::path wrapper = GetParam() == TEngineBuild::kEdited
                                              ? test::RealWrapperPath()
                                              : test::UnchangedEngineWrapperPath();
    ASSERT_TRUE(LoadHunspellLibrary(platform::TextFromPath(wrapper)));
  }
  void TearDown() override { UnloadHunspellLibrary(); }

  static TEngine BritishEngine() {
    return TEngine(test::ProductDir() / "en_GB.aff", test::ProductDir() / "en_GB.dic");
  }
};

TEST_P(EngineWordsTest, AcceptsAndRejectsEveryKindOfWordAsHunspellDoes) {
  const struct {
    const char* Kind;
    std::vector<const char*> Known;
    std::vector<const char*> Unknown;
  } cases[] = {
      {"stems and affixed forms",
       {"colour", "colours", "colourful", "recolour", "unhappiness", "organisations", "sightseeing",
        "c"},
       {"color", "neighbor", "recieve", "teh", "colourss", "colou"}},
      {"capitalised forms: added for lower-case words, hidden ones only for all capitals",
       {"Colour", "COLOUR", "London", "LONDON", "Paris", "PARIS", "McDonald", "MCDONALD", "iPod",
        "IPOD", "USA", "NASA"},
       {"london", "paris", "Mcdonald", "mcdonald", "usa", "Usa", "nasa", "cOLOUR"}},
      {"ordinal compounds",
       {"1st", "2nd", "3rd", "11th", "12th", "21st", "22nd", "23rd", "101st", "111th"},
       {"21th", "11st", "2st", "1st2nd", "2nd3rd", "st"}},
      {"numbers", {"21", "1,000", "3.14"}, {}},
      {"apostrophes, also the typographic one",
       {"isn't", "don't", "o'clock", "O'Brien", "O'BRIEN", "ISN'T", "rock'n'roll",
        "isn\xE2\x80\x99t"},
       {"o'brien", "is'nt"}},
      {"abbreviations with their dot", {"e.g.", "etc."}, {"etc"}},
      {"non-ASCII words",
       {"caf\xC3\xA9", "Caf\xC3\xA9", "CAF\xC3\x89", "na\xC3\xAFve", "NA\xC3\x8FVE",
        "fianc\xC3\xA9", "abb\xC3\xA9"},
       {"caf\xC3\xAB", "na\xC3\xADve"}},
  };
  const TEngine engine = BritishEngine();
  ASSERT_TRUE(engine.Opened());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Kind);
    for (const char* word : c.Known)
      EXPECT_TRUE(engine.Spell(word)) << word;
    for (const char* word : c.Unknown)
      EXPECT_FALSE(engine.Spell(word)) << word;
  }
}

// Words whose n-gram suggestions tie are left out ("london" gains "loon" in 32-bit builds):
// the engine breaks such ties in the order of its hash table, which differs between 32- and
// 64-bit builds.
TEST_P(EngineWordsTest, SuggestsWhatHunspellSuggestsInItsOrder) {
  using TList = std::vector<std::string>;
  const struct {
    const char* Word;
    TList Suggestions;
  } cases[] = {
      {"color", {"colour", "colon", "col or", "col-or"}},
      {"recieve", {"receive", "relieve", "reverie"}},
      {"21th", {"12th"}},
      {"1st2nd", {"1st 2nd", "1st-2nd", "1st"}},
      {"neighbor", {"neighbour"}},
  };
  const TEngine engine = BritishEngine();
  ASSERT_TRUE(engine.Opened());
  for (const auto& c : cases)
    EXPECT_EQ(engine.Suggest(c.Word), c.Suggestions) << c.Word;
}

TEST_P(EngineWordsTest, AWordAddedLaterIsKnownWithItsCapitalisedForms) {
  const TEngine engine = BritishEngine();
  ASSERT_TRUE(engine.Opened());
  ASSERT_FALSE(engine.Spell("quarvelise"));
  engine.Add("quarvelise");
  engine.Add("colour");  // already there: stays known
  EXPECT_TRUE(engine.Spell("quarvelise"));
  EXPECT_TRUE(engine.Spell("Quarvelise"));
  EXPECT_TRUE(engine.Spell("QUARVELISE"));
  EXPECT_FALSE(engine.Spell("quarvelises")) << "an added word takes no affixes";
  EXPECT_FALSE(engine.Spell("quarvelis"));
  EXPECT_TRUE(engine.Spell("colours"));
}

// A word with capitals inside, or in capitals with affixes, brings a hidden capitalised form
// that only matches words in capitals; the same word listed on its own replaces it when
// listed after it, and keeps it from being added when listed before.
TEST_P(EngineWordsTest, HiddenCapitalisedFormsMeetTheSameWordListedOnItsOwn) {
  test::TTempFolder folder;
  test::WriteBytes(folder.File(u"xx.aff"), "SET UTF-8\nSFX S Y 1\nSFX S 0 s .\n");
  test::WriteBytes(folder.File(u"xx.dic"),
                   "9\nMcDonald/S\nMcdonald/S\nNASA/S\nNasa\nmacintosh\nMacIntosh/S\n"
                   "Macintosh\nUnix\nUNIX/S\n");
  const TEngine engine(folder.File(u"xx.aff"), folder.File(u"xx.dic"));
  ASSERT_TRUE(engine.Opened());
  for (const char* word : {"McDonald", "McDonalds", "Mcdonald", "Mcdonalds", "MCDONALD",
                           "MCDONALDS", "NASA", "NASAs", "Nasa", "macintosh", "Macintosh",
                           "MacIntosh", "MacIntoshs", "MACINTOSH", "Unix", "UNIX", "UNIXs"})
    EXPECT_TRUE(engine.Spell(word)) << word;
  for (const char* word :
       {"NASAS", "Nasas", "nasa", "MACINTOSHS", "Macintoshs", "Unixs", "UNIXS", "unix"})
    EXPECT_FALSE(engine.Spell(word)) << word;
}

// A line longer than the pieces the file is read in, and a last line without its line end.
TEST_P(EngineWordsTest, AHugeDictionaryLineLeavesTheWordsAroundItIntact) {
  test::TTempFolder folder;
  test::WriteBytes(folder.File(u"xx.aff"), "SET UTF-8\n");
  test::WriteBytes(folder.File(u"xx.dic"),
                   "4\nalpha\n" + std::string(150000, 'q') + "\nomega\nOmega");
  const TEngine engine(folder.File(u"xx.aff"), folder.File(u"xx.dic"));
  ASSERT_TRUE(engine.Opened());
  if (GetParam() == TEngineBuild::kUnchanged) {
    // A word past the entry length limit (64 KB) fails the unchanged engine's whole load;
    // the edited one leaves that word out.
    EXPECT_FALSE(engine.Spell("alpha"));
    return;
  }
  EXPECT_TRUE(engine.Spell("alpha"));
  EXPECT_TRUE(engine.Spell("omega"));
  EXPECT_TRUE(engine.Spell("Omega"));
  EXPECT_FALSE(engine.Spell("alph"));
  EXPECT_FALSE(engine.Spell("qqqq"));
}

#ifdef _WIN32
INSTANTIATE_TEST_SUITE_P(Engine, EngineWordsTest, testing::Values(TEngineBuild::kEdited));
#else
INSTANTIATE_TEST_SUITE_P(Engine, EngineWordsTest,
                         testing::Values(TEngineBuild::kEdited, TEngineBuild::kUnchanged),
                         [](const testing::TestParamInfo<TEngineBuild>& aInfo) {
                           return aInfo.param == TEngineBuild::kEdited ? "Edited" : "Unchanged";
                         });
#endif

}  // namespace
}  // namespace qv
