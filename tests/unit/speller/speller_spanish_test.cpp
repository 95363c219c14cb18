// The target-text speller with the product's real dictionary and special words, and with
// the scripted engine where the number of engine calls matters.
#include "speller/speller_spanish.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/utf.h"
#include "platform/files.h"
#include "platform/module.h"
#include "speller/addendum_file.h"
#include "speller/addendum_files_list.h"
#include "tests/support/test_paths.h"
#include "tests/unit/speller/speller_test_support.h"

namespace qv {
namespace {

using Words = std::vector<std::u16string>;

// Feeds source and target texts to TSpellerSpanish and compares which words it reports, how many
// it counts and what it returns. CheckText gathers these three into one outcome. The first group
// of tests uses the product's dictionary and special words and looks at the verdicts; the second
// uses the scripted wrapper and looks at the number of engine calls, once with answers remembered
// and once without. Addendums take effect only after ReloadSpecialWords, so the order of loading
// and checking matters.
struct CheckOutcome {
  Words reported;
  std::int32_t total = 0;
  std::int32_t result = 0;
};

CheckOutcome CheckText(TSpellerSpanish& aSpeller, std::u16string_view aSource,
                       std::u16string_view aTarget, TQVSpellerOptions aOptions) {
  CheckOutcome outcome;
  // A count the speller never makes, so a total left unwritten would stand out against the
  // expected values.
  outcome.total = -1;
  outcome.result = aSpeller.Check(aSource, aTarget, aOptions, outcome.total,
                                  [&](const std::u16string& w) { outcome.reported.push_back(w); });
  return outcome;
}

class RealSpellerTest : public testing::Test {
 protected:
  void SetUp() override {
    // Set before the speller is built, because its paths default to the module folder. TearDown
    // goes the reverse way.
    platform::SetModuleFolderOverride(test::ProductDir());
    speller_ = std::make_unique<TSpellerSpanish>();
    speller_->ReloadSpecialWords();
  }
  void TearDown() override {
    speller_.reset();
    platform::SetModuleFolderOverride({});
  }
  std::unique_ptr<TSpellerSpanish> speller_;
};

constexpr TQVSpellerOptions kNone{};

TQVSpellerOptions With(std::initializer_list<TQVSpellerOption> aOptions) {
  return TQVSpellerOptions(aOptions);
}

TEST_F(RealSpellerTest, ReportsExaminedWordsUnderEachExclusionOption) {
  const struct {
    const char* name;
    std::u16string source, target;
    // With the mixed-case option, Qwertyville opening both texts is still reported, for its
    // capital may come from its place alone; QwertyVille has an inner capital and passes.
    TQVSpellerOptions options;
    Words reported;
    // Counting and reporting are separate. With number words excluded, "abc123 fine" counts 1, as
    // the skipped word drops out; with abbreviations excluded, "see qwz. and more" still counts 4
    // and reports nothing. A segment that matches its source counts 0 under its exclusion option.
    std::int32_t total;
  } cases[] = {
      {"british spelling", u"", u"The colour of the centre.", kNone, {}, 5},
      {"american spelling", u"", u"The color of the center.", kNone, {u"color", u"center"}, 5},
      {"capitalised known word", u"", u"Cats like milk", kNone, {}, 3},
      {"all capitals known word", u"", u"COLOUR", kNone, {}, 1},
      {"numbers and tags are never counted", u"", u"<b>Pay</b> 1,000 now", kNone, {}, 2},
      {"a word with digits is skipped",
       u"",
       u"abc123 fine",
       With({CQvsoExcludeWordsWithNumbers}),
       {},
       1},
      {"or checked", u"", u"abc123 fine", kNone, {u"abc123"}, 2},
      {"known abbreviation", u"", u"Cats, dogs, etc. are here", kNone, {}, 5},
      {"unknown abbreviation keeps its full stop", u"", u"see qwz. and more", kNone, {u"qwz."}, 4},
      {"abbreviations excluded",
       u"",
       u"see qwz. and more",
       With({CQvsoExcludeAbbreviations}),
       {},
       4},
      {"mixed case found in the source",
       u"Besuch in Qwertyville",
       u"A trip to Qwertyville",
       With({CQvsoExcludeMixedCase}),
       {},
       4},
      {"mixed case without the option",
       u"Besuch in Qwertyville",
       u"A trip to Qwertyville",
       kNone,
       {u"Qwertyville"},
       4},
      {"a capital that only starts both texts",
       u"Qwertyville ist weit",
       u"Qwertyville is far",
       With({CQvsoExcludeMixedCase}),
       {u"Qwertyville"},
       3},
      {"an inner capital counts even then",
       u"QwertyVille ist weit",
       u"QwertyVille is far",
       With({CQvsoExcludeMixedCase}),
       {},
       3},
      {"the source match is case-sensitive",
       u"qwertyville",
       u"A Qwertyville",
       With({CQvsoExcludeMixedCase}),
       {u"Qwertyville"},
       2},
      {"upper case checked", u"", u"The ZXQV rule", kNone, {u"ZXQV"}, 3},
      {"upper case excluded", u"", u"The ZXQV rule", With({CQvsoExcludeUppercaseWords}), {}, 3},
      {"upper case in the source",
       u"Die ZXQV Regel",
       u"The ZXQV rule",
       With({CQvsoExcludeUppercaseWordsInSource}),
       {},
       3},
      {"upper case matched exactly only",
       u"Die Zxqv Regel",
       u"The ZXQV rule",
       With({CQvsoExcludeUppercaseWordsInSource}),
       {u"ZXQV"},
       3},
      {"special words are names", u"", u"PostgreSQL runs in Ghardaia", kNone, {}, 2},
      {"segment equal to its source",
       u"Version 2.0  ",
       u"Version 2.0",
       With({CQvsoExcludeSegmentsWithSimilarSource}),
       {},
       0},
      {"different quotes still match",
       u"\"Teh\" said.",
       u"\u201CTeh\u201D said!",
       With({CQvsoExcludeSegmentsWithSimilarSource}),
       {},
       0},
      {"one letter differs",
       u"Teh cat",
       u"Teh cot",
       With({CQvsoExcludeSegmentsWithSimilarSource}),
       {u"Teh"},
       2},
  };
  for (const auto& c : cases) {
    const CheckOutcome outcome = CheckText(*speller_, c.source, c.target, c.options);
    EXPECT_EQ(outcome.reported, c.reported) << c.name;
    EXPECT_EQ(outcome.total, c.total) << c.name;
    // The return value is the number of reported words, not the total: the American spelling row
    // returns 2 with a total of 5.
    EXPECT_EQ(outcome.result, static_cast<std::int32_t>(c.reported.size())) << c.name;
  }
}

TEST_F(RealSpellerTest, ARunOfPiecesAcceptedAsOneWordPassesWhole) {
  // "nitty" alone is unknown, "nitty-gritty" is known: the run passes and counts once.
  const CheckOutcome known = CheckText(*speller_, u"", u"the nitty-gritty here", kNone);
  EXPECT_EQ(known.reported, Words{});
  // Three words: the, nitty-gritty, here. The run is not split for counting once it has passed.
  EXPECT_EQ(known.total, 3);
  // The last piece of a run is not checked with the run: "fi" alone is unknown.
  const CheckOutcome last = CheckText(*speller_, u"", u"hi-fi", kNone);
  EXPECT_EQ(last.reported, Words{u"fi"});
  EXPECT_EQ(last.total, 2);
  const CheckOutcome unknown = CheckText(*speller_, u"", u"qwz-qwz", kNone);
  // The same unknown word is reported twice, so the list is not reduced to distinct words.
  EXPECT_EQ(unknown.reported, (Words{u"qwz", u"qwz"}));
  EXPECT_EQ(unknown.total, 2);
}

TEST_F(RealSpellerTest, SuggestsInTheEnginesOrder) {
  TStringArray suggestions;
  const std::int32_t n = speller_->GetSuggestions(u"recieve", suggestions);
  EXPECT_EQ(n, static_cast<std::int32_t>(suggestions.size()));
  ASSERT_FALSE(suggestions.empty());
  EXPECT_EQ(suggestions.front(), u"receive");
  EXPECT_TRUE(speller_->Enabled());
}

TEST_F(RealSpellerTest, ActiveAddendumsCountAsKnownAfterAReload) {
  test::TScopedSettingsStore store;
  test::TTempFolder folder;
  TOsAddendumFilesList addendums(u"QuarvelQASpellerH_en_GB.", folder.Text());
  TOsAddendumFile* work = addendums.AddAddendum(u"Work");
  work->Add(u"Qwertyville");
  TOsAddendumFile* old = addendums.AddAddendum(u"Old");
  old->Add(u"Zxqvland");
  old->SetIsActive(false);
  // The reload works on the files, as the damaged file below shows, so the additions must be
  // written first.
  addendums.SaveToDisk();

  TSpellerSpanish speller(&addendums);
  EXPECT_EQ(CheckText(speller, u"", u"Qwertyville Zxqvland", kNone).reported,
            (Words{u"Qwertyville", u"Zxqvland"}));  // nothing read yet
  speller.ReloadSpecialWords();
  // Zxqvland stays unknown because its addendum was switched off before saving.
  EXPECT_EQ(CheckText(speller, u"", u"Qwertyville Zxqvland", kNone).reported, Words{u"Zxqvland"});

  // One past the size of any real addendum is damaged and left unread.
  std::filesystem::resize_file(platform::PathFromText(work->FileName()),
                               platform::kStoredFileSizeLimit + 1);
  // The reload also withdraws: Qwertyville was known a moment ago and is reported again once its
  // file is refused.
  speller.ReloadSpecialWords();
  EXPECT_EQ(CheckText(speller, u"", u"Qwertyville Zxqvland", kNone).reported,
            (Words{u"Qwertyville", u"Zxqvland"}));
}

// The scripted engine answers from its own word set and counts the calls, with the
// engine's answers remembered and without: remembering would hide a repeated call.
class ScriptedSpellerTest : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    speller_.Dict().SetRemembersAnswers(GetParam());
    test::WriteBytes(dict_.File(u"en_GB.aff"), "");
    test::WriteBytes(dict_.File(u"en_GB.dic"), "");
    wrapper_.Reset();
    wrapper_.SetEncoding("UTF-8");
    // Both paths are set before the first check, so the scripted wrapper and the empty files are
    // the first things opened.
    speller_.Dict().SetLibPath(platform::TextFromPath(test::ScriptedWrapperPath()));
    speller_.Dict().SetDictPath(dict_.Text());
  }
  test::TTempFolder dict_;
  test::TScriptedWrapper wrapper_;
  // Declared last and so destroyed first, while the script and the dictionary folder still exist.
  TSpellerSpanish speller_;
};

TEST_P(ScriptedSpellerTest, SendsALowerCaseWordOnceAndACapitalisedOneAsWrittenFirst) {
  wrapper_.Accept("colour");
  wrapper_.Accept("paris");
  CheckText(speller_, u"", u"colour", kNone);
  EXPECT_EQ(wrapper_.Calls("hunspell_spell"), 1);
  CheckText(speller_, u"", u"Paris", kNone);
  // The count runs on from the 1 above: 1 + 2 = 3. The capitalised form goes first, and its
  // rejection leads to the lower-case one.
  EXPECT_EQ(wrapper_.Calls("hunspell_spell"), 3);  // Paris, then paris
  EXPECT_EQ(wrapper_.LastWord(), "paris");
}

TEST_P(ScriptedSpellerTest, TriesARejectedAbbreviationWithoutItsFullStop) {
  wrapper_.Accept("qwz");
  wrapper_.Accept("see");
  wrapper_.Accept("and");
  // The shorter form being known is enough: nothing is reported, not even the form with its full
  // stop.
  EXPECT_EQ(CheckText(speller_, u"", u"see qwz. and", kNone).reported, Words{});
  EXPECT_EQ(wrapper_.Calls("hunspell_spell"), 4);  // see, qwz., qwz, and
}

TEST_P(ScriptedSpellerTest, AsksAgainForARepeatedWordOnlyAfterTheDictionaryChanged) {
  wrapper_.Accept("zorblat");
  EXPECT_EQ(CheckText(speller_, u"", u"Zorblat zorblat Zorblat", kNone).reported, Words{});
  // Without memory each Zorblat costs two calls and zorblat one: 2 + 1 + 2 = 5. With memory the
  // two answers from the first word serve all three.
  const int asked = GetParam() ? 2 : 5;  // Zorblat, zorblat; without memory every time
  EXPECT_EQ(wrapper_.Calls("hunspell_spell"), asked);
  EXPECT_EQ(CheckText(speller_, u"", u"Zorblat", kNone).reported, Words{});
  // One more Zorblat adds two calls, 5 to 7, or none if both answers are remembered.
  EXPECT_EQ(wrapper_.Calls("hunspell_spell"), GetParam() ? asked : asked + 2);

  // Another dictionary answers otherwise: nothing remembered from the first one stands.
  speller_.Dict().Unload(false);
  // Reset empties the word set and the counts, so the 2 calls at the end are new ones: Zorblat and
  // zorblat are both asked again and both refused.
  wrapper_.Reset();
  wrapper_.SetEncoding("UTF-8");
  EXPECT_EQ(CheckText(speller_, u"", u"Zorblat", kNone).reported, Words{u"Zorblat"});
  EXPECT_EQ(wrapper_.Calls("hunspell_spell"), 2);
}

// Bool supplies false and true, so each scripted test runs in both modes and is named Off or On.
INSTANTIATE_TEST_SUITE_P(Remembering, ScriptedSpellerTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& aInfo) {
                           return aInfo.param ? "On" : "Off";
                         });

}  // namespace
}  // namespace qv
