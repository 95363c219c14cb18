// The instance view's rules: the current word and instance, the selector's range, the
// refresh memory, the texts with their line breaks and the highlighted occurrences.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "common/utf.h"
#include "tests/unit/ui/review_fixture.h"
#include "ui/instance_view_model.h"
#include "ui/instance_view_rtf.h"

namespace qv {

// gtest finds this printer by argument-dependent lookup when a comparison of ranges fails, so it
// stands in qv and not in the tests' unnamed namespace.
inline void PrintTo(const TTextRange& aRange, std::ostream* aStream) {
  *aStream << "{" << aRange.Start << ", " << aRange.Length << "}";
}

namespace test {
namespace {

class InstanceView : public ReviewFixture {
 protected:
  // Words with 1, 3, 5 and 8 instances, one per segment.
  TSpellerConfirmDialog& CheckCounts() {
    std::vector<std::u16string> targets;
    // Each word goes into the first few of the eight targets. Target 0 is "eight five three one",
    // targets 1 and 2 "eight five three", 3 and 4 "eight five", and the last three just "eight".
    for (int i = 0; i < 8; ++i) {
      std::u16string target = u"eight";
      if (i < 5)
        target += u" five";
      if (i < 3)
        target += u" three";
      if (i < 1)
        target += u" one";
      targets.push_back(target);
    }
    return Check(wmDiscard, targets);
  }

  // Rows are looked up by text, so the tests don't depend on how the list is sorted. A check must
  // have filled dialog_ first.
  std::int32_t RowOf(std::u16string_view aText) {
    return dialog_->UnknownWords().IndexOfText(aText);
  }
};

TEST_F(InstanceView, TheNumberCarriesOverClampedToTheNewWordsInstances) {
  struct Case {
    std::int32_t position;  // the selector's position before the update
    const char16_t* word;
    TInstanceSelector selector;  // after the update
  };
  // Position 2 fits the five instances of "five" and stays. Position 5 is cut to 3 for "three",
  // and 0 and -4 rise to 1, the lowest number a word with instances can have.
  const Case cases[] = {
      {2, u"five", {1, 5, 2}},  {2, u"one", {1, 1, 1}},   {5, u"eight", {1, 8, 5}},
      {5, u"three", {1, 3, 3}}, {0, u"three", {1, 3, 1}}, {-4, u"five", {1, 5, 1}},
      {9, u"eight", {1, 8, 8}}, {3, u"three", {1, 3, 3}},
  };
  TSpellerConfirmDialog& dialog = CheckCounts();
  for (const Case& c : cases) {
    dialog.SetFocusedRow(RowOf(c.word));
    // The range starts as 1 to 1, which is wrong for every word here but "one", so a case passes
    // only if the call takes the new range from the word itself.
    TInstanceSelector selector{1, 1, c.position};
    const TCurrentInstance current = GetCurrentInstance(dialog, TActiveList::WordList, selector);
    const std::string name = Utf16ToUtf8(c.word) + " from " + std::to_string(c.position);
    ASSERT_NE(current.Word, nullptr) << name;
    EXPECT_EQ(current.Word->Text(), c.word) << name;
    EXPECT_EQ(current.Text, c.word) << name;
    EXPECT_EQ(selector, c.selector) << name;
    EXPECT_EQ(current.Number, c.selector.Position) << name;
  }
}

TEST_F(InstanceView, TheViewFollowsTheActiveListAndIsEmptyWithoutACurrentWord) {
  TSpellerConfirmDialog& dialog = CheckCounts();
  dialog.SetFocusedRow(RowOf(u"eight"));
  dialog.MoveToExcluded(RowOf(u"three"));
  dialog.SetExcludedItemIndex(0);

  // Position 4 is valid for the eight instances of "eight" but not for the three of "three", so
  // the switch to the excluded list cuts it to 3.
  TInstanceSelector selector{1, 8, 4};
  TCurrentInstance current = GetCurrentInstance(dialog, TActiveList::ExcludedList, selector);
  ASSERT_NE(current.Word, nullptr);
  EXPECT_EQ(current.Text, u"three");
  EXPECT_EQ(selector, (TInstanceSelector{1, 3, 3}));

  // The selector carries on from the call above: its range widens to 8 again, but the position
  // stays at the cut value 3 and does not return to 4.
  current = GetCurrentInstance(dialog, TActiveList::WordList, selector);
  ASSERT_NE(current.Word, nullptr);
  EXPECT_EQ(current.Text, u"eight");
  EXPECT_EQ(selector, (TInstanceSelector{1, 8, 3}));

  // No current entry, no focused row, no active list yet: the empty view.
  dialog.SetExcludedItemIndex(-1);
  dialog.SetFocusedRow(-1);
  for (const TActiveList list :
       {TActiveList::ExcludedList, TActiveList::WordList, TActiveList::None}) {
    // Set again on each pass, because the call before left zeros here and the check for an emptied
    // selector would then prove nothing.
    selector = {1, 8, 3};
    current = GetCurrentInstance(dialog, list, selector);
    EXPECT_EQ(current.Word, nullptr) << int(list);
    EXPECT_EQ(current.Number, 0) << int(list);
    EXPECT_TRUE(current.Text.empty()) << int(list);
    EXPECT_EQ(selector, (TInstanceSelector{0, 0, 0})) << int(list);
    // An instance without a word is valid input for InstanceContent and gives a count of 0.
    EXPECT_EQ(InstanceContent(current).Count, 0) << int(list);
  }

  // An empty word list.
  Check(wmDiscard, {});
  selector = {1, 8, 3};
  // Read through dialog_ after the second check, so the test doesn't rely on the earlier reference
  // still naming the current dialog.
  current = GetCurrentInstance(*dialog_, TActiveList::WordList, selector);
  EXPECT_EQ(current.Word, nullptr);
  EXPECT_EQ(selector, (TInstanceSelector{0, 0, 0}));
}

TEST(InstanceSelector, StepsStayWithinTheRange) {
  struct Case {
    TInstanceSelector before;
    TInstanceSelector previous, next;
  };
  // At either end a step leaves the position alone, and in the empty range 0 to 0 both steps do.
  // The 70000 row lies beyond 16 bits; in the last row a step up from the largest 32-bit value
  // must not overflow.
  const Case cases[] = {
      {{1, 5, 1}, {1, 5, 1}, {1, 5, 2}},
      {{1, 5, 5}, {1, 5, 4}, {1, 5, 5}},
      {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}},
      {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
      {{1, 70000, 40000}, {1, 70000, 39999}, {1, 70000, 40001}},
      {{1, 2147483647, 2147483647}, {1, 2147483647, 2147483646}, {1, 2147483647, 2147483647}},
  };
  for (const Case& c : cases) {
    TInstanceSelector previous = c.before;
    InstancePrevious(previous);
    EXPECT_EQ(previous, c.previous) << c.before.Position;
    TInstanceSelector next = c.before;
    InstanceNext(next);
    EXPECT_EQ(next, c.next) << c.before.Position;
  }
}

TEST(InstanceSelector, ParsesTypedNumbers) {
  struct Case {
    const char16_t* text;
    std::optional<std::int32_t> number;
  };
  // Only digits are accepted: an empty text, a sign, a letter or a leading space gives no number.
  // A value too large for 32 bits becomes the largest one instead of failing. The parser knows
  // nothing of the selector's range.
  const Case cases[] = {
      {u"7", 7},
      {u"007", 7},
      {u"40000", 40000},
      {u"99999999999", 2147483647},
      {u"", std::nullopt},
      {u"-1", std::nullopt},
      {u"3a", std::nullopt},
      {u" 3", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseInstanceNumber(c.text), c.number) << Utf16ToUtf8(c.text);
}

TEST(InstanceText, EveryLineBreakBecomesOnePosition) {
  struct Case {
    const char16_t* text;
    const char16_t* normalised;
  };
  // CR LF, CR CR LF, a lone CR and a lone LF each count as one break, but LF CR counts as two. In
  // "\r\r\r\n" the first CR stands alone and the other three units form one break, which leaves
  // two.
  const Case cases[] = {
      {u"a\r\nb", u"a\rb"},   {u"a\nb", u"a\rb"},     {u"a\rb", u"a\rb"},
      {u"a\r\r\nb", u"a\rb"}, {u"a\n\rb", u"a\r\rb"}, {u"a\r\n\r\nb", u"a\r\rb"},
      {u"\r\r\r\n", u"\r\r"}, {u"a\n", u"a\r"},       {u"no breaks", u"no breaks"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NormaliseLineBreaks(c.text), c.normalised) << Utf16ToUtf8(c.text);
}

TEST(InstanceText, HighlightsWholeWordsIgnoringCase) {
  struct Case {
    const char* name;
    const char16_t* word;
    const char16_t* text;
    std::vector<TTextRange> ranges;
  };
  // A letter next to a hit rules it out, a digit does not: "teh2" matches but "tehran" does not.
  // In "aaa aa" the hits at 0 and 1 each touch a third "a", so only the one at 4 remains. An empty
  // word matches nothing.
  const Case cases[] = {
      {"twice, once capitalised", u"teh", u"Teh cat saw teh dog", {{0, 3}, {12, 3}}},
      {"word in capitals", u"NASA", u"nasa and NASA", {{0, 4}, {9, 4}}},
      {"inside longer words only", u"teh", u"tehran and ateh", {}},
      {"followed by a digit, after punctuation", u"teh", u"teh2 (teh)", {{0, 3}, {6, 3}}},
      {"overlapping hits", u"aa", u"aaa aa", {{4, 2}}},
      {"a target that reads as rich text", u"rtf", u"{\\rtf1 rtf}", {{2, 3}, {7, 3}}},
      {"an accented capital", u"élan", u"Élan and ÉLAN", {{0, 4}, {9, 4}}},
      {"no word text", u"", u"anything", {}},
      {"empty target", u"teh", u"", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WholeWordOccurrences(c.word, c.text), c.ranges) << c.name;
}

TEST(InstanceText, HighlightsFallOnTheWordAfterEveryKindOfLineBreak) {
  // Positions must be counted in the normalised text. The last "teh" starts at unit 27 here but at
  // 24 in the view, as CR LF loses one unit and CR CR LF two.
  const TSegmentData segment(1, u"Source teh\r\n{\\rtf1 x}",
                             u"{\\rtf1 teh}\r\nteh\nteh\rteh\r\r\nteh end");
  TUnknownWord word(u"teh");
  word.Add(&segment);
  const TInstanceContent content = InstanceContent({&word, 1, u"teh"});
  // The count follows how often the segment was added to the word, here once, and not the five
  // occurrences highlighted in it.
  EXPECT_EQ(content.Count, 1);
  EXPECT_EQ(content.Source, u"Source teh\r{\\rtf1 x}");
  EXPECT_EQ(content.Target, u"{\\rtf1 teh}\rteh\rteh\rteh\rteh end");
  ASSERT_EQ(content.Highlights.size(), 5u);
  for (const TTextRange& range : content.Highlights) {
    EXPECT_EQ(content.Target.substr(static_cast<std::size_t>(range.Start),
                                    static_cast<std::size_t>(range.Length)),
              u"teh")
        << range.Start;
  }
}

TEST(InstanceWindow, HoldsTheFocusCutsOnWhiteSpaceAndNeverInsideAPair) {
  struct Case {
    const char* name;
    std::u16string text;
    std::size_t focusStart, focusEnd, units;
    TTextWindow window;
  };
  // The letters hold no white space, so their cuts stay where the arithmetic puts them. The other
  // text has "a" at 0, six surrogate pairs at 1 to 12 and "b" at 13.
  const std::u16string letters = u"abcdefghijklmnopqrstuvwxyz";
  const std::u16string pairs = u"a\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600b";
  // Spare units are split evenly around the focus: 12 to 14 in a window of 10 leaves 8, four on
  // each side, so 8 to 18. Around "cccc" the first cuts, 6 and 18, fall inside words and move
  // inwards to 10 and 14. With the pairs, a start at 8 would split the pair at 7, so it moves to
  // 9; an end at 6 moves back to 5.
  const Case cases[] = {
      {"a text that fits", letters, 12, 14, 26, {0, 26}},
      {"the focus in the middle", letters, 12, 14, 10, {8, 18}},
      {"near the start", letters, 1, 3, 10, {0, 10}},
      {"near the end", letters, 24, 26, 10, {16, 26}},
      {"a focus longer than the window", letters, 5, 20, 10, {5, 15}},
      {"cuts move onto white space", u"aaaa bbbb cccc dddd eeee", 10, 14, 12, {10, 14}},
      {"a start inside a pair", pairs, 13, 14, 6, {9, 14}},
      {"an end inside a pair", pairs, 0, 1, 6, {0, 5}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(InstanceWindow(c.text, c.focusStart, c.focusEnd, c.units), c.window) << c.name;
}

// Folds ASCII letters only, which is enough for the "teh" it is compared with.
std::u16string Lower(std::u16string_view aText) {
  std::u16string lower(aText);
  for (char16_t& c : lower)
    c = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
  return lower;
}

TEST(InstanceWindow, AHugeTargetShowsTheWindowAroundTheInstancesOwnOccurrence) {
  // Lines of filler with a CR LF each, so that positions after many breaks must be mapped,
  // and three occurrences marked by what follows them: near the start, in the middle, near
  // the end. A second, short segment follows with the word once.
  std::u16string filler;
  for (int i = 0; i < 100; ++i)
    filler += u"lorem ipsum dolor\r\n";  // 19 units, 18 once normalised
  // The second occurrence starts at unit 229,906 of this raw text, but at 217,806 once its 12,100
  // line breaks have lost a unit each. An unmapped position would put the window in the wrong
  // place.
  std::u16string target = u"Teh-1 " + filler;
  for (int i = 0; i < 120; ++i)
    target += filler;
  target += u"teh-2 ";
  for (int i = 0; i < 120; ++i)
    target += filler;
  target += u"TEH-3 end";
  std::u16string source;
  for (int i = 0; i < 30; ++i)
    source += filler;
  const TSegmentData huge(1, source, target);
  const TSegmentData small(2, u"s", u"a teh-4");
  TUnknownWord word(u"teh");
  // The long segment is added once for each of its occurrences, so instances 1 to 3 stand for its
  // first, second and third "teh", and instance 4 is the one in the short segment.
  for (const TSegmentData* segment : {&huge, &huge, &huge, &small})
    word.Add(segment);

  struct Case {
    std::int32_t number;
    const char16_t* marker;  // after the current occurrence
    bool cutBefore, cutAfter;
  };
  const Case cases[] = {{1, u"-1", false, true},
                        {2, u"-2", true, true},
                        {3, u"-3", true, false},
                        {4, u"-4", false, false}};
  for (const Case& c : cases) {
    const TInstanceContent content = InstanceContent({&word, c.number, u"teh"});
    const std::u16string& shown = content.Target;
    // The two extra units are the ellipses, one at each cut end.
    EXPECT_LE(shown.size(), kInstanceWindowUnits + 2) << c.number;
    EXPECT_EQ(shown.front() == kWindowEllipsis, c.cutBefore) << c.number;
    EXPECT_EQ(shown.back() == kWindowEllipsis, c.cutAfter) << c.number;
    ASSERT_GE(content.Current, 0) << c.number;
    ASSERT_LT(static_cast<std::size_t>(content.Current), content.Highlights.size()) << c.number;
    const TTextRange current = content.Highlights[static_cast<std::size_t>(content.Current)];
    // The word reads the same at each occurrence, so the two units after it tell which one was
    // marked as current.
    EXPECT_EQ(shown.substr(static_cast<std::size_t>(current.Start + current.Length), 2), c.marker)
        << c.number;
    // Each highlight must fit the text as shown, with the window's start, the leading ellipsis and
    // the shortened line breaks all taken into account.
    for (const TTextRange& range : content.Highlights) {
      EXPECT_EQ(Lower(shown.substr(static_cast<std::size_t>(range.Start),
                                   static_cast<std::size_t>(range.Length))),
                u"teh")
          << c.number << " at " << range.Start;
    }
  }
  // The source is shown from its start, as far as the window goes.
  const TInstanceContent content = InstanceContent({&word, 2, u"teh"});
  EXPECT_LE(content.Source.size(), kInstanceWindowUnits + 1);
  EXPECT_EQ(content.Source.substr(0, 18), u"lorem ipsum dolor\r");
  EXPECT_EQ(content.Source.back(), kWindowEllipsis);
}

TEST(InstanceWindow, AnOccurrenceLongerThanTheWindowStartsItAndIsCutWithIt) {
  constexpr std::size_t kUnits = 100;
  const std::u16string longWord(kUnits + 50, u'x');
  const std::u16string text = u"a " + longWord + u" b " + longWord + u" c";
  // The word has 150 units and the window 100, so the window holds nothing but part of the word,
  // with an ellipsis on both sides.
  const TWindowedText shown = WindowedText(text, longWord, 1, kUnits);
  ASSERT_EQ(shown.Text.size(), kUnits + 2);
  EXPECT_EQ(shown.Text.front(), kWindowEllipsis);
  EXPECT_EQ(shown.Text.back(), kWindowEllipsis);
  // The highlight starts at 1 because the ellipsis takes position 0, and its length is cut from
  // 150 to 100. Current is an index into these shown highlights, hence 0.
  EXPECT_EQ(shown.Highlights, (std::vector<TTextRange>{{1, static_cast<std::int32_t>(kUnits)}}));
  EXPECT_EQ(shown.Current, 0);

  // More instances than the view finds occurrences: the last one; none at all: the start.
  const std::u16string few =
      std::u16string(30000, u'y') + u" teh teh " + std::u16string(30000, u'z');
  const TWindowedText last = WindowedText(few, u"teh", 5);
  ASSERT_EQ(last.Current, 1);
  EXPECT_EQ(last.Highlights.size(), 2u);
  const TWindowedText none = WindowedText(few, u"tehran", 0);
  EXPECT_EQ(none.Current, -1);
  EXPECT_TRUE(none.Highlights.empty());
  EXPECT_EQ(none.Text, std::u16string(kInstanceWindowUnits, u'y') + kWindowEllipsis);
}

TEST(InstanceRtf, WritesTheTextAsItStandsWithTheOccurrencesBoldInColourOne) {
  struct Case {
    const char* name;
    const char16_t* text;
    std::vector<TTextRange> highlights;
    const char* body;
  };
  const Case cases[] = {
      {"plain", u"a teh b", {{2, 3}}, "a {\\b\\cf1 teh} b"},
      {"markup in the text", u"{\\rtf1 teh}", {{7, 3}}, "\\{\\\\rtf1 {\\b\\cf1 teh}\\}"},
      {"breaks, tabs, controls and non-ASCII",
       u"\u00e9\r\t\u0001\U0001F600",
       {},
       "\\u233 \\par\n\\tab \\u1 \\u-10179 \\u-8704 "},
      {"overlapping and touching ranges joined",
       u"a.a.a b",
       {{0, 3}, {2, 3}, {5, 2}},
       "{\\b\\cf1 a.a.a b}"},
      {"ranges past the end kept within the text", u"teh", {{1, 9}, {7, 2}}, "t{\\b\\cf1 eh}"},
      {"empty", u"", {}, ""},
  };
  const std::string header = "{\\rtf1\\ansi\\uc0\\deff0{\\colortbl;\\red255\\green0\\blue0;}\n";
  for (const Case& c : cases)
    EXPECT_EQ(InstanceRtf(c.text, c.highlights, 255, 0, 0), header + c.body + "}") << c.name;
}

TEST(InstanceRefresh, ReloadsOnlyWhenWordNumberTextOrInstancesChange) {
  const TSegmentData first(1, u"", u"teh one"), second(2, u"", u"teh two");
  TUnknownWord teh(u"teh"), other(u"wrod");
  teh.Add(&first);
  teh.Add(&second);
  other.Add(&second);

  TInstanceRefresh refresh;
  struct Step {
    const char* name;
    TCurrentInstance current;
    bool show, numberChanged;
  };
  // The steps share one memory, so their order matters: each is compared with the one before.
  // NumberChanged looks at the number alone, so another word with the same number 2 reloads the
  // view but leaves it false.
  const Step steps[] = {
      {"first update", {&teh, 1, u"teh"}, true, true},
      {"nothing changed", {&teh, 1, u"teh"}, false, false},
      {"another number", {&teh, 2, u"teh"}, true, true},
      {"another text", {&teh, 2, u"Teh"}, true, false},
      {"another word", {&other, 2, u"Teh"}, true, false},
      {"the empty view", {nullptr, 0, u""}, true, true},
      {"still empty", {nullptr, 0, u""}, false, false},
  };
  for (const Step& step : steps) {
    const TInstanceRefresh::TOutcome outcome = refresh.Update(step.current);
    EXPECT_EQ(outcome.Show, step.show) << step.name;
    EXPECT_EQ(outcome.NumberChanged, step.numberChanged) << step.name;
  }

  // A check recreates its words, and a new word may take the old one's place in memory:
  // same address, number and text, but another segment.
  alignas(TUnknownWord) std::byte slot[sizeof(TUnknownWord)];
  // Building both words in the same slot guarantees equal addresses. The memory must therefore
  // compare the word's instances as well as its pointer, or the second word would pass for the
  // first.
  TUnknownWord* word = std::construct_at(reinterpret_cast<TUnknownWord*>(slot), u"teh");
  word->Add(&first);
  EXPECT_TRUE(refresh.Update({word, 1, u"teh"}).Show);
  std::destroy_at(word);
  word = std::construct_at(reinterpret_cast<TUnknownWord*>(slot), u"teh");
  word->Add(&second);
  EXPECT_TRUE(refresh.Update({word, 1, u"teh"}).Show);
  EXPECT_FALSE(refresh.Update({word, 1, u"teh"}).Show);

  // The update just before reported no change, so only Forget can make the same instance show
  // again.
  refresh.Forget();
  EXPECT_TRUE(refresh.Update({word, 1, u"teh"}).Show);
  // The slot is plain bytes, so the word's destructor has to be called by hand.
  std::destroy_at(word);
}

}  // namespace
}  // namespace test
}  // namespace qv
