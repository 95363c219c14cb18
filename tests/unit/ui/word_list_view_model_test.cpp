// The rules of the unknown-word list without a window: rows, sorting, find, columns,
// colours, samples, hot rectangles and the suggestions tip.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "common/utf.h"
#include "tests/unit/ui/review_fixture.h"
#include "ui/word_list_colors.h"
#include "ui/word_list_sample.h"
#include "ui/word_list_tip.h"
#include "ui/word_list_view_model.h"

namespace qv::test {
namespace {

// Checks list behaviour with plain calls whose results can be worked out by hand. The tests on
// this fixture run a check over short segments, wrap the resulting dialog in a TWordListViewModel
// and compare what the model answers with the state the dialog holds. Row numbers hold only until
// the next sort or check, so the tests read the words again after each. The later tests need no
// dialog: they feed column widths, colours, text and rectangles straight to the helpers, with a
// fixed-width measurer, a fake speller and a fake clock in place of the real ones.
class WordListModel : public ReviewFixture {
 protected:
  // Rows: "beta" 3 instances, "Alpha" 1, "gamma" 2, "delta" 1; discard mode sorts by count,
  // most frequent first.
  TSpellerConfirmDialog& CheckSample() {
    // The three instances of "beta" come from the three segments in turn, so the target text tells
    // which instance was chosen. "Alpha" and "delta" tie at one, and no test relies on which comes
    // first.
    return Check(wmDiscard, {u"beta gamma", u"beta Alpha", u"gamma delta beta"});
  }

  // Reads the selection from the dialog, not the model, and gives words in row order, so a test
  // can follow words while sorting moves their rows.
  Texts Selected() const {
    Texts texts;
    for (std::int32_t row = 0; row < dialog_->RowCount(); ++row) {
      if (dialog_->RowSelected(row))
        texts.push_back(Utf16ToUtf8(dialog_->UnknownWords()[row]->Text()));
    }
    return texts;
  }

  // A row of -1 means no focus mark and must be caught before it is used as an index.
  std::string FocusedText() const {
    const std::int32_t row = dialog_->FocusedRow();
    return row < 0 ? "" : Utf16ToUtf8(dialog_->UnknownWords()[row]->Text());
  }
};

TEST_F(WordListModel, RowsGiveCaptionCountAndWordAndOutOfRangeRowsNone) {
  TWordListViewModel model(CheckSample());
  ASSERT_EQ(Unknown()[0], "beta");
  EXPECT_EQ(model.RowCaption(0), u"beta");
  EXPECT_EQ(model.RowCountText(0), u"3");
  EXPECT_EQ(model.RowWord(0), dialog_->UnknownWords()[0]);
  // The rows are 0 to 3, so 4 is the first one past the end.
  EXPECT_EQ(model.RowCaption(4), u"???");
  EXPECT_EQ(model.RowCountText(4), u"0");
  EXPECT_EQ(model.RowWord(4), nullptr);
  EXPECT_EQ(model.RowWord(-1), nullptr);
  // The instance number is one-based: 2 is the second of the three.
  EXPECT_EQ(model.FocusedInstancesText(0, 2), u"2 of 3");
}

// The focused row shows its current instance; other rows, and a number out of range, the
// first.
TEST_F(WordListModel, TheSampleIsTheFocusedRowsCurrentInstanceElseTheFirst) {
  TWordListViewModel model(CheckSample());
  ASSERT_EQ(Unknown()[0], "beta");
  dialog_->SetFocusedRow(0);
  // Instance numbers start at 1, so 3 is the last "beta"; 4 and 0 lie just outside on either side.
  EXPECT_EQ(model.SampleInstance(0, 3)->Target(), u"gamma delta beta");
  EXPECT_EQ(model.SampleInstance(0, 4)->Target(), u"beta gamma");
  EXPECT_EQ(model.SampleInstance(0, 0)->Target(), u"beta gamma");
  // With the mark on row 1, the number 3 no longer applies to row 0.
  dialog_->SetFocusedRow(1);
  EXPECT_EQ(model.SampleInstance(0, 3)->Target(), u"beta gamma");
  EXPECT_EQ(model.SampleInstance(9, 1), nullptr);
}

TEST_F(WordListModel, ColumnClicksSortAndKeepSelectionAndFocus) {
  TWordListViewModel model(CheckSample());
  dialog_->ClearRowSelection();
  // These row numbers serve only until the first click: "gamma" is in row 1 by count but in row 3
  // by word.
  const std::int32_t gamma = dialog_->UnknownWords().IndexOfText(u"gamma");
  const std::int32_t alpha = dialog_->UnknownWords().IndexOfText(u"Alpha");
  dialog_->SetRowSelected(gamma, true);
  dialog_->SetRowSelected(alpha, true);
  dialog_->SetFocusedRow(gamma);

  struct Step {
    std::int32_t column;
    // One entry per row; an entry such as "Alpha|delta" names the words accepted there, since
    // equal counts leave their order open.
    Texts order;
  };
  // Locale order ignores case at the first level: Alpha, beta, delta, gamma.
  const std::vector<Step> steps = {
      {kWordColumn, {"Alpha", "beta", "delta", "gamma"}},
      {kWordColumn, {"gamma", "delta", "beta", "Alpha"}},
      {kSampleColumn, {"gamma", "delta", "beta", "Alpha"}},
      {kInstancesColumn, {"Alpha|delta", "Alpha|delta", "gamma", "beta"}},
      {kInstancesColumn, {"beta", "gamma", "Alpha|delta", "Alpha|delta"}},
  };
  // Each step starts from the sort the step before left. The first click on a column sorts
  // ascending, even by count, which began descending; a second click turns the order round. A
  // click on the sample column changes nothing.
  for (const Step& step : steps) {
    const std::int32_t focused = model.ColumnClick(step.column);
    const Texts order = Unknown();
    // The word shown is searched for within the entry, so "delta" passes against "Alpha|delta".
    for (std::size_t i = 0; i < order.size(); ++i)
      EXPECT_NE(step.order[i].find(order[i]), std::string::npos) << step.column << " " << i;
    EXPECT_EQ(Selected().size(), 2u);
    for (const std::string& word : Selected())
      EXPECT_TRUE(word == "gamma" || word == "Alpha") << word;
    EXPECT_EQ(FocusedText(), "gamma");
    // The click returns the row to which the focused word has moved, so a caller need not look it
    // up.
    EXPECT_EQ(focused, dialog_->FocusedRow());
  }
  EXPECT_EQ(dialog_->SortColumn(), TSpellerConfirmDialog::LsCount);
  EXPECT_TRUE(dialog_->SortDescending());
}

TEST_F(WordListModel, ColumnClickWithoutFocusMarkLeavesNoneSet) {
  TWordListViewModel model(CheckSample());
  // With no focused word to follow, the sort must not put the mark on some row.
  dialog_->SetFocusedRow(-1);
  EXPECT_EQ(model.ColumnClick(kWordColumn), -1);
  EXPECT_EQ(dialog_->FocusedRow(), -1);
}

TEST_F(WordListModel, FindMatchesTheStartOfWordsOrTheWholeCount) {
  // The counts are apple 3, banana 2 and one each for the others.
  Check(wmDiscard, {u"apple Apricot banana", u"apple banana berry", u"apple \u00e9clair"});
  TWordListViewModel model(*dialog_);
  model.ColumnClick(kWordColumn);  // apple, Apricot, banana, berry, éclair
  // The last literal is split because a hex escape takes in as many hex digits as follow: the "c"
  // of "clair" would become part of \xA9.
  ASSERT_EQ(Unknown(), (Texts{"apple", "Apricot", "banana", "berry",
                              "\xC3\xA9"
                              "clair"}));
  struct Case {
    std::u16string text;
    TFindDirection direction;
    std::int32_t row;
  };
  // "a" is found with All but not with Left or Above, so those two directions give no row.
  // "berryx" fails because the whole typed text must match. Empty text gives the first row.
  const std::vector<Case> byWord = {
      {u"a", TFindDirection::All, 0},       {u"APR", TFindDirection::All, 1},
      {u"b", TFindDirection::Below, 2},     {u"bE", TFindDirection::Right, 3},
      {u"berry", TFindDirection::All, 3},   {u"berryx", TFindDirection::All, -1},
      {u"a", TFindDirection::Left, -1},     {u"a", TFindDirection::Above, -1},
      {u"", TFindDirection::All, 0},        {u"\u00e9", TFindDirection::All, 4},
      {u"\u00c9", TFindDirection::All, -1},  // only ASCII letters fold
  };
  for (const Case& c : byWord)
    EXPECT_EQ(model.FindRow(c.text, c.direction), c.row) << Utf16ToUtf8(c.text);

  model.ColumnClick(kInstancesColumn);  // counts 1, 1, 1, 2, 3 ascending
  // Only the last row is checked, as the three words with count 1 may stand in any order in rows 0
  // to 2.
  ASSERT_EQ(Unknown().back(), "apple");
  // "1" gives the first of three equal counts. "31" does not match the count 3, and empty text,
  // which gave row 0 by word, finds nothing here.
  const std::vector<Case> byCount = {
      {u"3", TFindDirection::All, 4}, {u"2", TFindDirection::All, 3},
      {u"1", TFindDirection::All, 0}, {u"31", TFindDirection::All, -1},
      {u"", TFindDirection::All, -1},
  };
  for (const Case& c : byCount)
    EXPECT_EQ(model.FindRow(c.text, c.direction), c.row) << Utf16ToUtf8(c.text);
  // A typed letter looks for a word in this sort too: the first from the top.
  const Texts byCountRows = Unknown();
  // Looks the row up because ties leave it open; an absent word would give 5, one past the last
  // row.
  const auto rowOf = [&](const char* aWord) {
    return static_cast<std::int32_t>(std::find(byCountRows.begin(), byCountRows.end(), aWord) -
                                     byCountRows.begin());
  };
  // "Apricot" and "apple" both start with "a", but a count of 1 stands above a count of 3. "app"
  // then leaves only "apple".
  EXPECT_EQ(model.FindRow(u"a", TFindDirection::All), rowOf("Apricot"));
  EXPECT_EQ(model.FindRow(u"app", TFindDirection::All), rowOf("apple"));
  EXPECT_EQ(model.FindRow(u"bAn", TFindDirection::Below), rowOf("banana"));
  EXPECT_EQ(model.FindRow(u"x", TFindDirection::All), -1);

  // Digits look for a count only in the count sort; in the word sort they are a word's start.
  Check(wmDiscard, {u"2nd zeta zeta"});  // by count, most first: zeta 2, 2nd 1
  TWordListViewModel digits(*dialog_);
  ASSERT_EQ(Unknown(), (Texts{"zeta", "2nd"}));
  // Row 0 is "zeta", found by its count of 2, and not "2nd" in row 1. "2n" finds nothing, although
  // "2nd" starts with it.
  EXPECT_EQ(digits.FindRow(u"2", TFindDirection::All), 0);
  EXPECT_EQ(digits.FindRow(u"2n", TFindDirection::All), -1);
  EXPECT_EQ(digits.FindRow(u"z", TFindDirection::All), 0);
  digits.ColumnClick(kWordColumn);  // 2nd, zeta
  // Row 0 is now "2nd", matched by its start; "1", its count, finds nothing.
  EXPECT_EQ(digits.FindRow(u"2", TFindDirection::All), 0);
  EXPECT_EQ(digits.FindRow(u"1", TFindDirection::All), -1);
  EXPECT_EQ(digits.FindRow(u"z", TFindDirection::All), 1);

  Check(wmDiscard, {});
  EXPECT_EQ(TWordListViewModel(*dialog_).FindRow(u"", TFindDirection::All), -1);
}

TEST(WordListColumns, FitGivesSampleTheRestAndKeepsMinimumWidths) {
  EXPECT_EQ(kWordListColumns[0].Caption, u"Word");
  EXPECT_EQ(kWordListColumns[1].Width, 68);
  // The arguments are the total width, the widths wanted for word and instances, and their
  // minimums: 500 - 100 - 68 leaves 332.
  const TColumnWidths fit = FitColumns(500, 100, 68, 60, 40);
  EXPECT_EQ(fit.Word, 100);
  EXPECT_EQ(fit.Instances, 68);
  EXPECT_EQ(fit.Sample, 332);
  // 10 and 20 are raised to 60 and 40. That leaves 90 - 100 = -10 for the sample, which is held at
  // 0, so the columns together are wider than the list.
  const TColumnWidths narrow = FitColumns(90, 10, 20, 60, 40);
  EXPECT_EQ(narrow.Word, 60);
  EXPECT_EQ(narrow.Instances, 40);
  EXPECT_EQ(narrow.Sample, 0);

  // The trigger remembers the last width and reports each change once, so a caller may ask
  // repeatedly without fitting again.
  TColumnFitTrigger trigger;
  EXPECT_TRUE(trigger.Due(400));  // the first width seen counts as a change
  EXPECT_FALSE(trigger.Due(400));
  // A changed header makes one more fit due although the width is still 400.
  trigger.HeaderChanged();
  EXPECT_TRUE(trigger.Due(400));
  EXPECT_FALSE(trigger.Due(400));
  EXPECT_TRUE(trigger.Due(401));
}

// Each colour has its own number, so a result shows which system colour it came from.
TSystemColors DistinctSystemColors() {
  TSystemColors c;
  c.Window = 1;
  c.WindowText = 2;
  c.InfoBk = 3;
  c.InfoText = 4;
  c.Highlight = 5;
  c.HighlightText = 6;
  c.BtnFace = 7;
  c.GradientInactiveCaption = 8;
  c.InactiveCaption = 9;
  c.InactiveCaptionText = 10;
  return c;
}

TEST(WordListColors, RowAndCellColoursFollowSelectionFocusAndSortColumn) {
  // The second argument is 32 here and 8 for the few-colours case below; the third turns on high
  // contrast.
  const TWordListColors colors = MakeWordListColors(DistinctSystemColors(), 32, false);
  struct Case {
    // The flags are, in order, focus mark, selected and list focused.
    TRowDrawState row;
    TDrawColors expected;
  };
  const std::vector<Case> cases = {
      {{false, false, true}, {1, 2, 3, kPureRed}},
      {{true, false, false}, {1, 2, 3, kPureRed}},  // focus mark, list not focused
      {{true, false, true}, {5, 1, 8, kPureRed}},
      {{false, true, true}, {5, 1, 8, kPureRed}},
      {{false, true, false}, {7, 2, 9, 2}},
  };
  for (const Case& c : cases) {
    const TDrawColors got = GetDrawColors(colors, c.row);
    EXPECT_EQ(got.Back, c.expected.Back);
    EXPECT_EQ(got.Fore, c.expected.Fore);
    EXPECT_EQ(got.HiBack, c.expected.HiBack);
    EXPECT_EQ(got.HiFore, c.expected.HiFore);
  }

  const TRowDrawState plain{false, false, true};
  using S = TSpellerConfirmDialog;
  // The sorted column takes the info background, 3, but keeps the window text, 2.
  EXPECT_EQ(CellColors(colors, plain, kWordColumn, S::LsWord).Back, 3u);
  EXPECT_EQ(CellColors(colors, plain, kWordColumn, S::LsWord).Text, 2u);
  EXPECT_EQ(CellColors(colors, plain, kWordColumn, S::LsCount).Back, 1u);
  EXPECT_EQ(CellColors(colors, plain, kInstancesColumn, S::LsCount).Back, 3u);
  EXPECT_EQ(CellColors(colors, plain, kSampleColumn, S::LsCount).Back, 1u);
  // Selected rows show the selection in every column, the sorted one included.
  EXPECT_EQ(CellColors(colors, {false, true, true}, kWordColumn, S::LsWord).Back, 5u);
  // The focused row is not drawn as selected while the list lacks the focus, yet its sorted column
  // stays at window colour 1 instead of the tint 3.
  EXPECT_EQ(CellColors(colors, {true, false, false}, kInstancesColumn, S::LsCount).Back, 1u);

  // Few colours: the sorted column's text turns blue.
  const TWordListColors few = MakeWordListColors(DistinctSystemColors(), 8, false);
  EXPECT_EQ(CellColors(few, plain, kWordColumn, S::LsWord).Text, kPureBlue);
  EXPECT_EQ(CellColors(few, plain, kSampleColumn, S::LsWord).Text, 2u);

  // High contrast: no pure colour anywhere, each text on its scheme's background.
  const TWordListColors high = MakeWordListColors(DistinctSystemColors(), 8, true);
  // The underlined word takes the info text, 4, where the other schemes use pure red.
  EXPECT_EQ(GetDrawColors(high, {false, false, true}).HiFore, 4u);
  const TDrawColors focused = GetDrawColors(high, {true, true, true});
  EXPECT_EQ(focused.Back, 5u);
  EXPECT_EQ(focused.Fore, 6u);
  EXPECT_EQ(focused.HiFore, 6u);
  // High contrast wins over few colours: with 8 as the second argument the text is still the info
  // text, 4, and not blue.
  EXPECT_EQ(CellColors(high, plain, kWordColumn, S::LsWord).Text, 4u);
}

// Every character 10 px wide.
class TFixedMeasurer : public ITextMeasurer {
 public:
  // Counts its calls so that a test can tell whether the text was measured at all.
  std::int32_t TextWidth(std::u16string_view aText) override {
    ++calls;
    return static_cast<std::int32_t>(aText.size()) * 10;
  }
  int calls = 0;
};

TEST(WordListSample, WholeWordOccurrenceAndItsCase) {
  struct Case {
    std::u16string text, word;
    // The zero-based offset of the match, or npos when there is none.
    std::size_t at;
  };
  // Digits count as word characters, so "teh1" and "1teh" do not match, while a hyphen or full
  // stop ends a word. An empty word finds nothing, rather than offset 0.
  const std::vector<Case> cases = {
      {u"the teh tehx", u"teh", 4},
      {u"tehx xteh teh1 1teh", u"teh", std::u16string::npos},  // only inside longer words
      {u"Teh, teh", u"teh", 0},                                // lower-case word: any case
      {u"teh TEH Teh", u"Teh", 8},                             // capitals: exactly as written
      {u"a-Teh.", u"Teh", 2},
      {u"\u00e9teh teh", u"teh", 5},  // a non-ASCII letter is a word character
      {u"teh", u"", std::u16string::npos},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FindSampleWord(c.text, c.word), c.at) << Utf16ToUtf8(c.text);
}

TEST(WordListSample, OneLineTurnsControlCharactersIntoSpaces) {
  // Each character is replaced by one space, so "\r\n" becomes two and the length stays the same;
  // positions in the text keep their meaning.
  EXPECT_EQ(OneLine(u"a\r\nb\tc\rd\ne\u00e9"), u"a  b c d e\u00e9");
}

TEST(WordListSample, ShortTextIsWholeAndUnmeasuredWhenNothingIsUnderlined) {
  TFixedMeasurer measurer;
  // "teh" occurs only inside "xteh", so nothing is underlined. The 13 characters come back whole
  // although their 130 px exceed the width of 50.
  const TSample none = BuildSample(u"xteh and more", u"teh", 50, measurer);
  EXPECT_EQ(none.Text, u"xteh and more");
  EXPECT_EQ(none.HiLen, 0);
  EXPECT_EQ(measurer.calls, 0);

  // 12 characters = 120 px, narrower than 150 - 16.
  const TSample fits = BuildSample(u"see teh here", u"teh", 150, measurer);
  EXPECT_EQ(fits.Text, u"see teh here");
  // HiPos is one-based: offset 4 in the text becomes 5.
  EXPECT_EQ(fits.HiPos, 5);
  EXPECT_EQ(fits.HiLen, 3);
}

TEST(WordListSample, LongTextIsCutAroundTheWord) {
  TFixedMeasurer measurer;
  std::u16string text;
  // Thirty filler words stand on each side, 183 characters with "teh", or 1830 px: too wide for
  // every cell tried below. Letters repeat after 26 words, but no filler equals "teh".
  for (int i = 0; i < 30; ++i)
    text += u"w" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + u" ";
  text += u"teh";
  for (int i = 0; i < 30; ++i)
    text += u" v" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26));

  struct Case {
    std::int32_t width;
    int expectedWords;  // words of the piece, the word itself included
  };
  // Budget 12 takes 6 words on the left and 6 on the right, the word itself first:
  // 36 characters, 360 px, used when 363 < width - 8. Smaller cells fall back to 10, 8
  // and then 6 words.
  const std::vector<Case> cases = {{372, 12}, {371, 10}, {340, 10}, {260, 8}, {100, 6}};
  // At 340, ten words take 30 characters, and 303 < 332. At 260 that fails against 252, but eight
  // words give 243. At 100 even six words, 183, are too wide for 92; they are used all the same,
  // as six is the smallest budget.
  for (const Case& c : cases) {
    const TSample sample = BuildSample(text, u"teh", c.width, measurer);
    ASSERT_EQ(sample.Text.substr(0, 3), u"...") << c.width;
    ASSERT_EQ(sample.Text.substr(sample.Text.size() - 3), u"...") << c.width;
    // Takes off three dots at each end; the piece has no outer spaces, so its words number one
    // more than its spaces.
    const std::u16string piece = sample.Text.substr(3, sample.Text.size() - 6);
    EXPECT_EQ(static_cast<int>(std::count(piece.begin(), piece.end(), u' ')) + 1, c.expectedWords)
        << c.width;
    // HiPos counts within the shown text, leading dots included, and is one-based, hence the 1
    // taken off.
    EXPECT_EQ(sample.Text.substr(static_cast<std::size_t>(sample.HiPos - 1), 3), u"teh");
    EXPECT_EQ(sample.HiLen, 3);
  }

  // Near the end: no "..." behind, and the budget goes to the words on the left.
  const TSample atEnd = BuildSample(
      u"one two three four five six seven eight nine ten eleven "
      u"twelve thirteen fourteen teh.",
      u"teh", 100, measurer);
  // The smallest budget applies: "teh" and the five words before it. The full stop stays with its
  // word.
  EXPECT_EQ(atEnd.Text, u"...ten eleven twelve thirteen fourteen teh.");
  EXPECT_EQ(atEnd.Text.substr(static_cast<std::size_t>(atEnd.HiPos - 1), 3), u"teh");
  // At the start: no "..." in front.
  const TSample atStart =
      BuildSample(u"teh one two three four five six seven eight", u"teh", 100, measurer);
  EXPECT_EQ(atStart.Text, u"teh one two three four five...");
  EXPECT_EQ(atStart.HiPos, 1);
}

TEST(WordListHotRects, OnlyVisibleSlotsBelow128Hold) {
  THotRects hot;
  EXPECT_FALSE(hot.Hit({0, 0}, 10));  // nothing recorded yet
  // The arguments are row, top row, visible rows and rectangle. The slot is row less top row: 105
  // - 100 = 5.
  hot.Record(105, 100, 10, {10, 20, 30, 36});
  EXPECT_EQ(hot[5].Index, 105);
  struct Case {
    TListPoint point;
    bool hit;
  };
  // All edges belong to the rectangle: right 30 and bottom 36 hit, while 31 and 19 miss.
  for (const Case& c :
       std::vector<Case>{{{10, 20}, true}, {{30, 36}, true}, {{31, 36}, false}, {{20, 19}, false}})
    EXPECT_EQ(hot.Hit(c.point, 10), c.hit) << c.point.X << "," << c.point.Y;
  EXPECT_FALSE(hot.Hit({20, 25}, 5));  // slot 5 is not among 5 visible rows

  // These three rectangles would all contain the point (400, 400). Their slots are -1, 10 of 10
  // visible, and 200, so none may be stored.
  hot.Record(99, 100, 10, {0, 0, 500, 500});    // above the top row
  hot.Record(110, 100, 10, {0, 0, 500, 500});   // below the visible rows
  hot.Record(300, 100, 400, {0, 0, 500, 500});  // slot 200: beyond 128
  // Asking with 400 visible rows keeps the row limit from hiding a rectangle that was stored by
  // mistake.
  EXPECT_FALSE(hot.Hit({400, 400}, 400));
  hot.Record(227, 100, 400, {0, 400, 50, 420});  // slot 127, the last one
  EXPECT_TRUE(hot.Hit({25, 410}, 400));

  // Without this the old rectangle would still answer for a word no longer drawn there.
  hot.Forget(105, 100, 10);  // the row was drawn again without an underlined word
  EXPECT_FALSE(hot.Hit({20, 25}, 10));
}

class TSuggestingSpeller : public TFakeSpeller {
 public:
  // Looking up an unlisted word in the map adds an empty list, so such a word has no suggestions.
  // The count shows how often the tip really asks the speller.
  std::int32_t GetSuggestions(std::u16string_view aWord, TStringArray& aSuggestions) override {
    ++calls;
    aSuggestions = suggestions[std::u16string(aWord)];
    return static_cast<std::int32_t>(aSuggestions.size());
  }
  std::map<std::u16string, TStringArray> suggestions;
  int calls = 0;
};

TEST(WordListTip, TextListsSuggestionsWithoutSpaces) {
  // "te h" is dropped and the others keep their order; no line break follows the last.
  EXPECT_EQ(SuggestionsText(u"teh", {u"the", u"te h", u"tea", u"eh"}),
            u"Suggestions for \"teh\":\r\nthe\r\ntea\r\neh");
  // When every suggestion contains a space, the text is the same as for an empty list.
  EXPECT_EQ(SuggestionsText(u"teh", {u"te h", u"t eh"}), u"No suggestions for \"teh\"");
  EXPECT_EQ(SuggestionsText(u"teh", {}), u"No suggestions for \"teh\"");
}

class WordListTipMachine : public testing::Test {
 protected:
  WordListTipMachine() {
    // Row 0 is the only one with a word; points with x from 10 to 40 and y from 0 to 16 lie over
    // it.
    hot_.Record(0, 0, 5, {10, 0, 40, 16});
    speller_.suggestions[u"teh"] = {u"the", u"tea"};
  }
  // Plays the part of the list asking for a row's tip text; the caption names the row asked about.
  std::u16string Ask(std::u16string_view aCaption = u"teh") {
    return tip_.TipFor(aCaption, &speller_);
  }

  // The tip is not handed this clock, yet follows it; declared before tip_, it is in place first
  // and outlives it.
  TFakeClock clock_{1000};
  THotRects hot_;
  TSuggestingSpeller speller_;
  TSuggestionsTip tip_;
};

const std::u16string kTehTip = u"Suggestions for \"teh\":\r\nthe\r\ntea";

TEST_F(WordListTipMachine, BuiltOnceOnRequestAndWithdrawnAfter3000) {
  EXPECT_EQ(Ask(), u"");  // the pointer was never over a word
  tip_.MouseMove({20, 8}, hot_, 5);
  // The move only notes that the pointer is over a word; the speller is first consulted by the
  // next request.
  EXPECT_EQ(tip_.Status(), TSuggestionsTip::tsOverWord);
  EXPECT_EQ(Ask(), kTehTip);
  EXPECT_EQ(speller_.calls, 1);
  clock_.Advance(2999);
  EXPECT_EQ(Ask(), kTehTip);
  EXPECT_EQ(speller_.calls, 1);  // built once
  // The limit itself counts as expired: the tip is there at 2999 ms and gone at 3000.
  clock_.Advance(1);
  EXPECT_EQ(Ask(), u"");
  EXPECT_EQ(tip_.Status(), TSuggestionsTip::tsNone);
}

TEST_F(WordListTipMachine, AfterItsWithdrawalAMoveWithinTheWordBuildsItAgain) {
  tip_.MouseMove({20, 8}, hot_, 5);
  ASSERT_EQ(Ask(), kTehTip);
  clock_.Advance(3000);
  ASSERT_EQ(Ask(), u"");
  // Windows can send a mouse move although the pointer stayed put; taken as a real move, it would
  // bring the withdrawn tip straight back.
  tip_.MouseMove({20, 8}, hot_, 5);  // the same position: ignored
  EXPECT_EQ(Ask(), u"");
  tip_.MouseMove({21, 8}, hot_, 5);  // within the word
  EXPECT_EQ(Ask(), kTehTip);
  // The text is not kept after a withdrawal, so the speller is asked a second time.
  EXPECT_EQ(speller_.calls, 2);
}

TEST_F(WordListTipMachine, AMoveOffTheWordEndsTheTip) {
  tip_.MouseMove({20, 8}, hot_, 5);
  ASSERT_EQ(Ask(), kTehTip);
  // x = 60 lies beyond the right edge at 40.
  tip_.MouseMove({60, 8}, hot_, 5);
  EXPECT_EQ(Ask(), u"");
}

TEST_F(WordListTipMachine, AnotherRowEndsTheTip) {
  tip_.MouseMove({20, 8}, hot_, 5);
  EXPECT_FALSE(Ask().empty());
  // A different caption means the request is for another row, so the tip is dropped; asking for
  // "teh" again stays empty until the pointer moves.
  EXPECT_EQ(Ask(u"other"), u"");
  EXPECT_EQ(tip_.Status(), TSuggestionsTip::tsNone);
  EXPECT_EQ(Ask(), u"");
}

TEST_F(WordListTipMachine, WithdrawalWorksAcrossTheTickCountsWrap) {
  // The end is 0xFFFFF800 + 3000, which wraps to 952. The two times checked before it are 2032 and
  // 2304 ms after the start, one on each side of the wrap.
  clock_.Set(0xFFFFF800u);  // the 3000 ms end lies past the wrap
  tip_.MouseMove({20, 8}, hot_, 5);
  EXPECT_FALSE(Ask().empty());
  clock_.Set(0xFFFFFFF0u);
  EXPECT_FALSE(Ask().empty());  // an unsigned comparison would withdraw it here
  clock_.Set(0x00000100u);
  EXPECT_FALSE(Ask().empty());
  // The sum wraps in 32 bits just as the tick count does, giving exactly 3000 ms elapsed.
  clock_.Set(0xFFFFF800u + 3000u);
  EXPECT_EQ(Ask(), u"");
}

}  // namespace
}  // namespace qv::test
