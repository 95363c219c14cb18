// The target-text speller with the product's real dictionary and special words, and with
// the scripted engine where the number of engine calls matters.
#include "speller/speller_spanish.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/unicode.h"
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
    platform::SetModuleFolderOverride(test::ProductDir());
    speller_ = std::make_unique<TSpellerSpanish>();
    speller_->SetRemembersSegments(true);  // whatever this build's default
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

// A repeated target is answered from memory, but never across a reload: a word saved to an
// addendum counts from the next reload on, and one taken away (its addendum switched off or
// deleted) is reported again.
TEST_F(RealSpellerTest, AnAddendumChangeCountsFromTheNextReloadForARepeatedTarget) {
  test::TScopedSettingsStore store;
  test::TTempFolder folder;
  TOsAddendumFilesList addendums(u"QuarvelQASpellerH_en_GB.", folder.Text());
  TOsAddendumFile* work = addendums.AddAddendum(u"Work");
  addendums.SaveToDisk();
  TSpellerSpanish speller(&addendums);
  speller.SetRemembersSegments(true);
  speller.ReloadSpecialWords();
  const std::u16string target = u"Meet Zorblat in Qwertyville";
  const Words both{u"Zorblat", u"Qwertyville"};
  const Words zorblat{u"Zorblat"};
  const auto checkTwice = [&](const Words& aExpected, const char* aStep) {
    for (int round = 0; round < 2; ++round)
      EXPECT_EQ(CheckText(speller, u"", target, kNone).reported, aExpected) << aStep;
  };
  checkTwice(both, "before");

  work->Add(u"Qwertyville");
  addendums.SaveToDisk();
  checkTwice(both, "saved, not yet reloaded");
  speller.ReloadSpecialWords();
  checkTwice(zorblat, "added");

  work->SetIsActive(false);
  speller.ReloadSpecialWords();
  checkTwice(both, "switched off");
  work->SetIsActive(true);
  speller.ReloadSpecialWords();
  checkTwice(zorblat, "switched on");

  addendums.DeleteAddendum(u"Work");
  speller.ReloadSpecialWords();
  checkTwice(both, "deleted");
}

// Options are part of what a remembered result is for: each change gives that option's
// words, and going back gives the first ones again.
TEST_F(RealSpellerTest, EachOptionChangeGivesThatOptionsWordsForARepeatedTarget) {
  const std::u16string source = u"Nach Qwertyville";
  const std::u16string target = u"The ZXQV rule of Qwertyville";
  const struct {
    TQVSpellerOptions options;
    Words reported;
  } steps[] = {
      {kNone, {u"ZXQV", u"Qwertyville"}},
      {With({CQvsoExcludeUppercaseWords}), {u"Qwertyville"}},
      {With({CQvsoExcludeMixedCase}), {u"ZXQV"}},
      {With({CQvsoExcludeMixedCase, CQvsoExcludeUppercaseWords}), {}},
      {With({CQvsoExcludeUppercaseWordsInSource}), {u"ZXQV", u"Qwertyville"}},
      {kNone, {u"ZXQV", u"Qwertyville"}},
  };
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < std::size(steps); ++i) {
      const CheckOutcome outcome = CheckText(*speller_, source, target, steps[i].options);
      EXPECT_EQ(outcome.reported, steps[i].reported) << "step " << i << ", round " << round;
      EXPECT_EQ(outcome.total, 5) << "step " << i << ", round " << round;
    }
  }
}

TEST_F(RealSpellerTest, ARepeatedTargetTakesItsResultFromItsOwnSource) {
  const TQVSpellerOptions options = With({CQvsoExcludeMixedCase});
  const std::u16string target = u"A trip to Qwertyville";
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(CheckText(*speller_, u"Besuch in Qwertyville", target, options).reported, Words{});
    EXPECT_EQ(CheckText(*speller_, u"Besuch in Bern", target, options).reported,
              Words{u"Qwertyville"});
  }
}

// Every memo of the speller only saves work: a speller that remembers nothing gives the
// same words, totals and counts for every text under every set of options, in an order in
// which texts recur with other options and other sources.
TEST_F(RealSpellerTest, GivesExactlyTheResultsOfASpellerThatRemembersNothing) {
  TSpellerSpanish plain;
  plain.SetRemembersAnswers(false);
  plain.ReloadSpecialWords();
  std::u16string overLimit;
  for (int i = 0; i < 60; ++i)
    overLimit += u"Qwz colour zorblat ";
  const std::u16string hugeWord(300, u'q');
  const struct {
    std::u16string source, target;
  } texts[] = {
      {u"", u"The colour of the centre."},
      {u"", u"The color of the center."},
      {u"Besuch in Qwertyville", u"A trip to Qwertyville"},
      {u"Besuch in Bern", u"A trip to Qwertyville"},
      {u"Qwertyville ist weit", u"Qwertyville is far"},
      {u"Die ZXQV Regel", u"The ZXQV rule"},
      {u"", u"The ZXQV rule"},
      {u"ORÉAL und ARTAGNAN", u"L\u2019OR\u00C9AL and D'ARTAGNAN"},
      {u"", u"see qwz. and etc. and e.g. here, Qwz. too"},
      {u"", u"the nitty-gritty hi-fi qwz-qwz"},
      {u"", u"abc123 fine 2nd"},
      {u"", u"Caf\u00E9 na\u00EFve Stra\u00DFe \u00C9COLE \u00E9cole"},
      {u"", u"it\u2019s the user\u2019s choice, isn't it"},
      {u"Version 2.0", u"Version 2.0  "},
      {u"Teh cat", u"Teh cot"},
      {u"", u"<b>Pay</b> 1,000 now in PostgreSQL from Ghardaia"},
      {u"", u"Paris paris PARIS Colour COLOUR colour Zorblat zorblat"},
      {u"", u"Antidisestablishmentarianism ANTIDISESTABLISHMENTARIANISM " + hugeWord},
      {u"", overLimit},
      {u"", u""},
      {u"x", u"Mixed McDonald iPhone eBay"},
      {u"McDonald iPhone", u"Mixed McDonald iPhone eBay"},
  };
  for (int round = 0; round < 2; ++round) {
    for (std::uint8_t bits = 0; bits < 64; ++bits) {
      const TQVSpellerOptions options = TQVSpellerOptions::FromByte(bits);
      for (std::size_t i = 0; i < std::size(texts); ++i) {
        const CheckOutcome expected = CheckText(plain, texts[i].source, texts[i].target, options);
        const CheckOutcome got = CheckText(*speller_, texts[i].source, texts[i].target, options);
        ASSERT_EQ(got.reported, expected.reported) << "options " << int{bits} << ", text " << i;
        ASSERT_EQ(got.total, expected.total) << "options " << int{bits} << ", text " << i;
        ASSERT_EQ(got.result, expected.result) << "options " << int{bits} << ", text " << i;
      }
    }
  }
}

// A known lower-case form stands for the word's capitalisations because lower-casing a
// lower-case text changes nothing.
TEST(SpellerLowerCase, LowerCasingALowerCaseUnitChangesNothing) {
  for (char32_t c = 0; c <= 0xFFFF; ++c) {
    const char16_t lower = unicode::ToLower(static_cast<char16_t>(c));
    ASSERT_EQ(unicode::ToLower(lower), lower) << std::hex << static_cast<unsigned>(c);
  }
}

// The scripted engine answers from its own word set and counts the calls, with the
// engine's answers remembered and without: remembering would hide a repeated call.
class ScriptedSpellerTest : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    speller_.SetRemembersAnswers(GetParam());
    speller_.SetRemembersSegments(true);
    test::WriteBytes(dict_.File(u"en_GB.aff"), "");
    test::WriteBytes(dict_.File(u"en_GB.dic"), "");
    wrapper_.Reset();
    wrapper_.SetEncoding("UTF-8");
    speller_.Dict().SetLibPath(platform::TextFromPath(test::ScriptedWrapperPath()));
    speller_.Dict().SetDictPath(dict_.Text());
  }
  test::TTempFolder dict_;
  test::TScriptedWrapper wrapper_;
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

TEST_P(ScriptedSpellerTest, SendsNoCapitalisationOfALowerCaseFormKnownToBeAccepted) {
  wrapper_.Accept("paris");
  EXPECT_EQ(CheckText(speller_, u"", u"paris Paris PARIS", kNone).reported, Words{});
  // Remembering: paris only. Otherwise: paris; Paris, paris; PARIS, paris.
  EXPECT_EQ(wrapper_.Calls("hunspell_spell"), GetParam() ? 1 : 5);
  // A form known to be rejected leaves only the written form to ask about.
  EXPECT_EQ(CheckText(speller_, u"", u"qwz Qwz", kNone).reported, (Words{u"qwz", u"Qwz"}));
  EXPECT_EQ(wrapper_.Calls("hunspell_spell"), GetParam() ? 3 : 8);
  EXPECT_EQ(wrapper_.LastWord(), GetParam() ? "Qwz" : "qwz");
}

TEST_P(ScriptedSpellerTest, GivesNoRememberedResultAfterTheDictionaryChanged) {
  const std::u16string target = u"zorblat and Qwz. or a-qwz";
  const Words before{u"zorblat", u"and", u"Qwz.", u"or", u"a", u"qwz"};
  EXPECT_EQ(CheckText(speller_, u"", target, kNone).reported, before);
  EXPECT_EQ(CheckText(speller_, u"", target, kNone).reported, before);
  for (const char* word : {"zorblat", "and", "qwz", "or", "a-qwz"})
    wrapper_.Accept(word);
  speller_.Dict().Unload(false);
  const CheckOutcome after = CheckText(speller_, u"", target, kNone);
  EXPECT_EQ(after.reported, Words{});
  EXPECT_EQ(after.total, 5);  // the run counts once
}

TEST_P(ScriptedSpellerTest, RemembersNoCheckCutShortOrChangedByItsCallback) {
  const std::u16string target = u"qwz zxq";
  std::int32_t total = 0;
  EXPECT_THROW(speller_.Check(u"", target, kNone, total,
                              [](const std::u16string&) { throw std::runtime_error("stop"); }),
               std::runtime_error);
  CheckOutcome outcome = CheckText(speller_, u"", target, kNone);
  EXPECT_EQ(outcome.reported, (Words{u"qwz", u"zxq"}));
  EXPECT_EQ(outcome.total, 2);
  EXPECT_EQ(CheckText(speller_, u"", target, kNone).reported, (Words{u"qwz", u"zxq"}));

  // The dictionary changes while the first word of another target is reported: the second
  // word is checked against the new one, and every later check too.
  const std::u16string other = u"zxq qwz";
  Words reported;
  const std::int32_t count = speller_.Check(u"", other, kNone, total, [&](const std::u16string& w) {
    reported.push_back(w);
    wrapper_.Accept("qwz");
    wrapper_.Accept("zxq");
    speller_.Dict().Unload(false);
  });
  EXPECT_EQ(count, 1);
  EXPECT_EQ(reported, Words{u"zxq"});
  for (const std::u16string& text : {other, target}) {
    outcome = CheckText(speller_, u"", text, kNone);
    EXPECT_EQ(outcome.reported, Words{});
    EXPECT_EQ(outcome.total, 2);
  }
}

// A run's joined answer is an engine answer like any other: a callback that changes the
// dictionary while a piece of the run is reported leaves the next piece to the new one.
TEST_P(ScriptedSpellerTest, AsksARunAgainAfterACallbackChangedTheDictionary) {
  Words reported;
  std::int32_t total = 0;
  const std::int32_t count =
      speller_.Check(u"", u"qwz-zxq-abc", kNone, total, [&](const std::u16string& w) {
        reported.push_back(w);
        wrapper_.Accept("qwz-zxq-abc");
        speller_.Dict().Unload(false);
      });
  EXPECT_EQ(reported, Words{u"qwz"});
  EXPECT_EQ(count, 1);
  EXPECT_EQ(total, 2);  // qwz, then zxq with the rest of its run
}

// Bool supplies false and true, so each scripted test runs in both modes and is named Off or On.
INSTANTIATE_TEST_SUITE_P(Remembering, ScriptedSpellerTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& aInfo) {
                           return aInfo.param ? "On" : "Off";
                         });

}  // namespace
}  // namespace qv
