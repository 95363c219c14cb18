// The exclusion options strip without a window: the summary line, the boxes against the
// applied set, the coupling of the upper-case boxes, Defaults, Apply, Undo, the sizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/options_frame_model.h"

namespace qv::test {
namespace {

constexpr TQVSpellerOptions kNone{};
// The upper-case option without its source-match partner. A click on the upper-case box shows the
// pair in kUpperBoth instead, so this set tests that SetOptions passes a set to the boxes exactly
// as written, without the coupling.
constexpr TQVSpellerOptions kUpper{CQvsoExcludeUppercaseWords};
constexpr TQVSpellerOptions kUpperBoth{CQvsoExcludeUppercaseWords,
                                       CQvsoExcludeUppercaseWordsInSource};

// A window that records what the frame tells it.
class TRecordingFrameView : public IOptionsFrameView {
 public:
  void ShowChecks(TQVSpellerOptions aShown) override {
    Checks = aShown;
    // Counts the calls as well as keeping the last set, because showing an equal set again would
    // leave Checks unchanged and go unnoticed.
    ++ShowChecksCount;
  }
  void ShowExpanded(bool aExpanded) override { ExpandedShown = aExpanded; }
  TFrameSize FrameSize() const override { return Size; }
  // Kept in the field that FrameSize() returns, so the frame reads back the size it last set, as
  // it would from a real window. Tests also write Size directly to stand for a resize from
  // outside.
  void SetFrameSize(TFrameSize aSize) override { Size = aSize; }
  void FocusCheckBox(TQVSpellerOption aOption) override { Focused.push_back(aOption); }

  TQVSpellerOptions Checks = kDefaultSpellerOptions;  // as the form shows them
  int ShowChecksCount = 0;
  bool ExpandedShown = false;
  // One pixel higher than the 22 that the 13-pixel font gives the collapsed row, so a frame that
  // failed to set its height would be caught.
  TFrameSize Size{584, 23};
  std::vector<TQVSpellerOption> Focused;
};

// Joins a frame to the recording view and logs the set held at each Apply. The frame starts
// collapsed with the default set and the layout for label height 13, caption width 70 and row
// width 584. An empty applied_ at the end of a test proves that the handler never ran.
class OptionsFrameModel : public testing::Test {
 protected:
  OptionsFrameModel() {
    frame_.SetOnApply([this](TSpellerConfirmOptionsFrame& aSender) {
      EXPECT_EQ(&aSender, &frame_);
      // Reads the options from the sender while the handler runs, so the log shows what the frame
      // had already stored by then, not what it stored later.
      applied_.push_back(aSender.Options());
    });
    frame_.SetFontSize(ComputeOptionsFrameLayout(13, 70, 584));
  }

  TRecordingFrameView view_;
  // Must stay below view_: members are built in the order of declaration and destroyed in reverse,
  // so the view exists for the whole life of the frame that refers to it.
  TSpellerConfirmOptionsFrame frame_{view_};
  std::vector<TQVSpellerOptions> applied_;
};

// The order of the names is fixed and does not follow the order in which a set is written: the
// last case lists abbreviations first but names them last. With no option set, the prefix stays,
// including its trailing space.
TEST(OptionsFrameTexts, SummaryNamesTheOptionsInOrder) {
  struct Case {
    TQVSpellerOptions options;
    std::u16string summary;
  };
  const Case cases[] = {
      {kDefaultSpellerOptions,
       u"Currently Excluding: Words with numbers, Mixed case words in source, Segments with "
       u"source=target"},
      // Every upper-case word is excluded: the source-match variant adds nothing.
      {kUpperBoth, u"Currently Excluding: UPPERCASE words"},
      {TQVSpellerOptions{CQvsoExcludeUppercaseWordsInSource},
       u"Currently Excluding: UPPERCASE words in source"},
      {kNone, u"Currently Excluding: "},
      {TQVSpellerOptions::FromByte(63),
       u"Currently Excluding: Words with numbers, Mixed case words in source, Segments with "
       u"source=target, UPPERCASE words, Abbreviations"},
      {TQVSpellerOptions{CQvsoExcludeAbbreviations, CQvsoExcludeWordsWithNumbers},
       u"Currently Excluding: Words with numbers, Abbreviations"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.options.Byte()));
    EXPECT_EQ(OptionsSummaryText(c.options), c.summary);
  }
}

TEST(OptionsFrameTexts, ToggleCaptionsAndTheirSystemVariant) {
  struct Case {
    bool nt;
    unsigned major, minor;
    bool ascii;
  };
  // The version alone does not decide: 5.0 takes the ASCII arrows on the NT line, but the same
  // number with nt false does not.
  const Case cases[] = {
      {true, 5, 0, true},     // Windows 2000
      {true, 5, 1, false},    // XP
      {true, 6, 1, false},    // 7
      {false, 4, 90, false},  // Me
      {false, 5, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nt << ' ' << c.major << '.' << c.minor);
    EXPECT_EQ(UsesAsciiToggleArrows(c.nt, c.major, c.minor), c.ascii);
  }
  // The arguments are expanded, then ascii. The arrow shows where the click leads: down while
  // collapsed, up while expanded.
  EXPECT_EQ(CaptionWithoutAccelerator(ToggleCaption(false, false)), u"Exclusions \u25BC");
  EXPECT_EQ(CaptionWithoutAccelerator(ToggleCaption(true, false)), u"Exclusions \u25B2");
  EXPECT_EQ(CaptionWithoutAccelerator(ToggleCaption(false, true)), u"Exclusions v");
  EXPECT_EQ(CaptionWithoutAccelerator(ToggleCaption(true, true)), u"Exclusions ^");
  // The keyboard route: Alt+X in every variant.
  for (bool expanded : {false, true}) {
    for (bool ascii : {false, true})
      EXPECT_EQ(ToggleCaption(expanded, ascii).substr(0, 3), u"E&x");
  }
  // A doubled ampersand becomes one literal character, a single one before a letter is dropped,
  // and a trailing one with nothing to mark is kept.
  EXPECT_EQ(CaptionWithoutAccelerator(u"Fish && &Chips&"), u"Fish & Chips&");
}

TEST_F(OptionsFrameModel, ANewFrameIsCollapsedWithTheDefaultSet) {
  EXPECT_FALSE(frame_.Expanded());
  EXPECT_FALSE(frame_.MainPanelEnabled());
  EXPECT_EQ(frame_.Options(), kDefaultSpellerOptions);
  EXPECT_EQ(frame_.ShownOptions(), kDefaultSpellerOptions);
  // Defaults is disabled because the boxes already show the default set.
  EXPECT_FALSE(frame_.SetDefaultsEnabled());
  EXPECT_EQ(frame_.SettingsLabelText(), OptionsSummaryText(kDefaultSpellerOptions));
  // The font's layout gave the row its height; the width stays the owner's.
  EXPECT_EQ(view_.Size, (TFrameSize{584, frame_.Layout().CollapsedHeight()}));
}

TEST_F(OptionsFrameModel, WritingOptionsShowsOnlyAChangedSet) {
  // The empty set clears the three boxes the form shows checked.
  frame_.SetOptions(kNone);
  EXPECT_EQ(view_.Checks, kNone);
  EXPECT_EQ(frame_.SettingsLabelText(), u"Currently Excluding: ");

  // The set already held leaves unapplied edits alone.
  frame_.CheckBoxClick(CQvsoExcludeAbbreviations, true);
  // SetOptions compares with the applied set, not with the boxes. Here the applied set is empty
  // while the boxes show abbreviations, so writing the empty set again must not reach the view.
  const int shownBefore = view_.ShowChecksCount;
  frame_.SetOptions(kNone);
  EXPECT_EQ(view_.ShowChecksCount, shownBefore);
  EXPECT_EQ(frame_.ShownOptions(), TQVSpellerOptions{CQvsoExcludeAbbreviations});

  // A different one replaces them.
  frame_.SetOptions(kUpper);
  EXPECT_EQ(view_.Checks, kUpper);
  EXPECT_EQ(frame_.Options(), kUpper);
  // Writing options from outside is not an Apply, so the handler stays silent.
  EXPECT_TRUE(applied_.empty());
}

TEST_F(OptionsFrameModel, UpperCaseBoxCarriesTheSourceMatchBox) {
  struct Step {
    TQVSpellerOption box;
    bool checked;
    TQVSpellerOptions shown;  // starting from the empty set
    bool sourceBoxEnabled;
  };
  // The steps build on each other. The source box, checked alone in the first step, is clear after
  // the upper-case box goes on and off again: its earlier state is not restored. 0x38 is 8 + 16 +
  // 32, the upper-case pair plus abbreviations, so clicking an unrelated box neither breaks the
  // pair nor enables the source box.
  const Step steps[] = {
      {CQvsoExcludeUppercaseWordsInSource, true, {CQvsoExcludeUppercaseWordsInSource}, true},
      {CQvsoExcludeUppercaseWords, true, kUpperBoth, false},
      {CQvsoExcludeUppercaseWords, false, kNone, true},
      {CQvsoExcludeUppercaseWords, true, kUpperBoth, false},
      {CQvsoExcludeAbbreviations, true, TQVSpellerOptions::FromByte(0x38), false},
      {CQvsoExcludeUppercaseWords, false, {CQvsoExcludeAbbreviations}, true},
  };
  frame_.SetOptions(kNone);
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << int(s.box) << ' ' << s.checked);
    frame_.CheckBoxClick(s.box, s.checked);
    EXPECT_EQ(view_.Checks, s.shown);
    EXPECT_EQ(frame_.ShownOptions(), s.shown);
    EXPECT_EQ(frame_.CheckBoxEnabled(CQvsoExcludeUppercaseWordsInSource), s.sourceBoxEnabled);
    EXPECT_TRUE(frame_.CheckBoxEnabled(CQvsoExcludeUppercaseWords));
  }
  // Nothing was applied.
  EXPECT_EQ(frame_.Options(), kNone);
}

TEST_F(OptionsFrameModel, DefaultsShowsTheDefaultSetWithoutApplying) {
  frame_.SetExpanded(true);
  // Forgets any focus move made by expanding, so the check further down sees just the one made by
  // Defaults.
  view_.Focused.clear();
  EXPECT_FALSE(frame_.SetDefaultsEnabled());
  // Defaults is enabled by comparing the shown boxes with the default set. Clearing one box
  // enables it and checking the box again disables it, although the applied set never changes.
  frame_.CheckBoxClick(CQvsoExcludeMixedCase, false);
  EXPECT_TRUE(frame_.SetDefaultsEnabled());
  frame_.CheckBoxClick(CQvsoExcludeMixedCase, true);
  EXPECT_FALSE(frame_.SetDefaultsEnabled());

  frame_.SetOptions(kUpperBoth);
  EXPECT_TRUE(frame_.SetDefaultsEnabled());
  frame_.ActionSetDefaultsExecute();
  EXPECT_EQ(view_.Checks, kDefaultSpellerOptions);
  EXPECT_FALSE(frame_.SetDefaultsEnabled());
  EXPECT_EQ(view_.Focused, std::vector<TQVSpellerOption>{CQvsoExcludeWordsWithNumbers});
  // The applied set still differs from the boxes here; it would take an Apply to store the
  // defaults.
  EXPECT_EQ(frame_.Options(), kUpperBoth);
  EXPECT_TRUE(frame_.Expanded());
  EXPECT_TRUE(applied_.empty());
}

TEST_F(OptionsFrameModel, ApplyStoresTheBoxesCollapsesAndThenFires) {
  frame_.SetExpanded(true);
  frame_.CheckBoxClick(CQvsoExcludeUppercaseWords, true);
  frame_.CheckBoxClick(CQvsoExcludeWordsWithNumbers, false);
  // The handler sees the frame collapsed already.
  frame_.SetOnApply([this](TSpellerConfirmOptionsFrame& aSender) {
    // Checked inside the handler because afterwards the frame would be collapsed whichever came
    // first, the collapse or the call.
    EXPECT_FALSE(aSender.Expanded());
    applied_.push_back(aSender.Options());
  });
  frame_.ActionApplyExecute();
  // The three defaults without words with numbers, plus the upper-case box and the source-match
  // box that its click carried along. The summary below still leaves out the source-match variant,
  // since the upper-case option covers it.
  const TQVSpellerOptions expected{CQvsoExcludeMixedCase, CQvsoExcludeSegmentsWithSimilarSource,
                                   CQvsoExcludeUppercaseWords, CQvsoExcludeUppercaseWordsInSource};
  // Exactly one entry: the second SetOnApply replaced the fixture's handler, which would otherwise
  // have logged the set too.
  EXPECT_EQ(applied_, std::vector<TQVSpellerOptions>{expected});
  EXPECT_EQ(frame_.Options(), expected);
  EXPECT_FALSE(frame_.Expanded());
  EXPECT_FALSE(view_.ExpandedShown);
  EXPECT_EQ(frame_.SettingsLabelText(),
            u"Currently Excluding: Mixed case words in source, Segments with source=target, "
            u"UPPERCASE words");
  // Apply without a handler still applies.
  frame_.SetOnApply(nullptr);
  frame_.SetExpanded(true);
  frame_.CheckBoxClick(CQvsoExcludeAbbreviations, true);
  frame_.ActionApplyExecute();
  EXPECT_TRUE(frame_.Options().Contains(CQvsoExcludeAbbreviations));
}

TEST_F(OptionsFrameModel, TheToggleExpandsTheFrameWithTheFocusOnTheFirstBox) {
  frame_.ActionSettingsExecute();
  EXPECT_TRUE(frame_.Expanded());
  EXPECT_TRUE(view_.ExpandedShown);
  EXPECT_TRUE(frame_.MainPanelEnabled());
  // While the frame is open, the label shows the editing text in place of the summary.
  EXPECT_EQ(frame_.SettingsLabelText(), kOptionsEditingText);
  EXPECT_EQ(view_.Focused, std::vector<TQVSpellerOption>{CQvsoExcludeWordsWithNumbers});
}

// The edits stay shown, also when the frame opens again, and nothing is applied.
TEST_F(OptionsFrameModel, LeavingByTheToggleKeepsTheEdits) {
  frame_.ActionSettingsExecute();
  frame_.CheckBoxClick(CQvsoExcludeAbbreviations, true);
  frame_.ActionSettingsExecute();
  EXPECT_FALSE(frame_.Expanded());
  EXPECT_TRUE(frame_.ShownOptions().Contains(CQvsoExcludeAbbreviations));
  // The summary describes the applied set, so it does not mention the abbreviations box, which is
  // checked but not applied.
  EXPECT_EQ(frame_.SettingsLabelText(), OptionsSummaryText(kDefaultSpellerOptions));

  frame_.ActionSettingsExecute();
  EXPECT_TRUE(view_.Checks.Contains(CQvsoExcludeAbbreviations));
  EXPECT_TRUE(applied_.empty());
}

TEST_F(OptionsFrameModel, LeavingByTheFocusUndoesTheEdits) {
  frame_.ActionSettingsExecute();
  frame_.CheckBoxClick(CQvsoExcludeAbbreviations, true);
  // Closes and reopens the frame with the edit kept. Leaving by the focus must then go back to the
  // applied set, not to what the boxes showed at the last opening.
  frame_.ActionSettingsExecute();
  frame_.ActionSettingsExecute();
  ASSERT_TRUE(view_.Checks.Contains(CQvsoExcludeAbbreviations));
  frame_.FocusLeft();
  EXPECT_FALSE(frame_.Expanded());
  EXPECT_EQ(view_.Checks, kDefaultSpellerOptions);
  EXPECT_TRUE(applied_.empty());
}

// KeyPressed returns true when the frame has used the key, and false when the key is left to
// others. Its second argument tells whether a button has the focus, which matters for Enter.
TEST_F(OptionsFrameModel, EnterAndEscInTheOpenFrameActOnTheFrame) {
  using TKey = TSpellerConfirmOptionsFrame::TFrameKey;
  // Collapsed, the keys are the dialog's.
  EXPECT_FALSE(frame_.KeyPressed(TKey::Escape, false));
  EXPECT_FALSE(frame_.KeyPressed(TKey::Enter, false));

  // Esc drops the edit and collapses.
  frame_.ActionSettingsExecute();
  frame_.CheckBoxClick(CQvsoExcludeAbbreviations, true);
  EXPECT_TRUE(frame_.KeyPressed(TKey::Escape, false));
  EXPECT_FALSE(frame_.Expanded());
  EXPECT_EQ(view_.Checks, kDefaultSpellerOptions);
  EXPECT_TRUE(applied_.empty());

  // On a focused button Enter is the button's: nothing is applied by the frame itself.
  frame_.ActionSettingsExecute();
  frame_.CheckBoxClick(CQvsoExcludeAbbreviations, true);
  EXPECT_FALSE(frame_.KeyPressed(TKey::Enter, true));
  EXPECT_TRUE(frame_.Expanded());
  EXPECT_TRUE(applied_.empty());

  // Elsewhere in the frame Enter applies the edit, as Apply does.
  EXPECT_TRUE(frame_.KeyPressed(TKey::Enter, false));
  EXPECT_FALSE(frame_.Expanded());
  ASSERT_EQ(applied_.size(), 1u);
  EXPECT_TRUE(frame_.Options().Contains(CQvsoExcludeAbbreviations));
}

TEST_F(OptionsFrameModel, ACollapsedFrameHasNothingToUndo) {
  frame_.ActionSettingsExecute();
  frame_.FocusLeft();
  ASSERT_FALSE(frame_.Expanded());
  // An edit made while collapsed. FocusLeft undoes edits just in an expanded frame, so this one
  // survives it.
  frame_.CheckBoxClick(CQvsoExcludeAbbreviations, true);
  frame_.FocusLeft();
  EXPECT_TRUE(frame_.ShownOptions().Contains(CQvsoExcludeAbbreviations));
  // The explicit Undo does not depend on the frame being open: it puts the applied set back into
  // the boxes.
  frame_.ActionUndoExecute();
  EXPECT_EQ(view_.Checks, kDefaultSpellerOptions);
  EXPECT_TRUE(applied_.empty());
}

TEST_F(OptionsFrameModel, CollapsingGivesBackTheSizeBeforeExpanding) {
  const TOptionsFrameLayout& layout = frame_.Layout();
  const TFrameSize collapsed = view_.Size;
  frame_.SetExpanded(true);
  EXPECT_EQ(view_.Size, layout.Expanded);
  // Writing the state it is in changes nothing: a second expand must not make the expanded
  // size the one to return to.
  frame_.SetExpanded(true);
  frame_.SetExpanded(false);
  EXPECT_EQ(view_.Size, collapsed);
  // Nor does collapsing a collapsed frame give it the size remembered long ago.
  view_.Size = {600, collapsed.Height};
  frame_.SetExpanded(false);
  EXPECT_EQ(view_.Size, (TFrameSize{600, collapsed.Height}));
}

TEST_F(OptionsFrameModel, FontAndPlacementChangesWhileExpandedReachTheCollapsedSize) {
  frame_.SetExpanded(true);
  // A larger font lays the expanded frame out again; it collapses to the new row height.
  const TOptionsFrameLayout larger = ComputeOptionsFrameLayout(19, 90, 584);
  frame_.SetFontSize(larger);
  EXPECT_TRUE(frame_.Expanded());
  EXPECT_EQ(view_.Size, larger.Expanded);
  // The owner widened the row meanwhile.
  frame_.SetCollapsedSize({700, larger.CollapsedHeight()});
  EXPECT_EQ(view_.Size, larger.Expanded);
  frame_.SetExpanded(false);
  EXPECT_EQ(view_.Size, (TFrameSize{700, larger.CollapsedHeight()}));
  // Collapsed, both take effect at once.
  frame_.SetCollapsedSize({650, larger.CollapsedHeight()});
  EXPECT_EQ(view_.Size, (TFrameSize{650, larger.CollapsedHeight()}));
  frame_.SetFontSize(ComputeOptionsFrameLayout(13, 70, 650));
  // The font gives the height, 22 for a label height of 13, while the width stays at the owner's
  // 650.
  EXPECT_EQ(view_.Size, (TFrameSize{650, 22}));
}

TEST(OptionsFrameLayout, FollowsTheLabelHeightAndTheCaptionWidth) {
  // h = 13, w = 70 at 96 DPI.
  const TOptionsFrameLayout l = ComputeOptionsFrameLayout(13, 70, 584);
  // Rectangles are left, top, width, height. The button is 24 wider than the caption's 70.
  EXPECT_EQ(l.ExpandButton, (TFrameRect{0, 0, 94, 21}));
  EXPECT_EQ(l.TopPanelHeight, 22);
  EXPECT_EQ(l.SettingsLabel, (TFrameRect{110, 3, 470, 21}));
  // Ends at 108 + 474 = 582, within the row's 584; the label inside it ends at 580.
  EXPECT_EQ(l.SettingsBevel, (TFrameRect{108, 0, 474, 22}));
  EXPECT_EQ(l.ExcludeGroupBox, (TFrameRect{8, 8, 376, 115}));
  EXPECT_EQ(l.CheckBoxes[0], (TFrameRect{8, 16, 360, 16}));
  // Indented by 16 and narrower by 16, so its right edge stays at 368 like that of the first box.
  // Boxes follow each other every 16 pixels: 16 + 4 * 16 = 80.
  EXPECT_EQ(l.CheckBoxes[4], (TFrameRect{24, 80, 344, 16}));
  EXPECT_EQ(l.CheckBoxes[5].Top, 96);
  EXPECT_EQ(l.ApplyButton, (TFrameRect{8, 127, 94, 24}));
  EXPECT_EQ(l.DefaultsButton, (TFrameRect{108, 127, 94, 24}));
  // The width is the group box's 376 with 8 on each side. The height adds up the top row, the
  // buttons' top, their height and a margin of 6, giving 179.
  EXPECT_EQ(l.Expanded, (TFrameSize{392, 22 + 127 + 24 + 6}));
}

// At any font and resolution the expanded frame holds its controls without overlaps.
TEST(OptionsFrameLayout, HoldsItsControlsWithoutOverlapsAtAnyFontAndResolution) {
  for (int dpi : {96, 144}) {
    for (int h : {11, 13, 17, 23}) {
      SCOPED_TRACE(testing::Message() << dpi << " dpi, h " << h);
      // The caption width grows with the label height, from 55 to 115, so the buttons widen along
      // with the rows.
      const TOptionsFrameLayout f = ComputeOptionsFrameLayout(h, 5 * h, 600, dpi);
      const TFrameRect& g = f.ExcludeGroupBox;
      for (std::size_t k = 0; k < f.CheckBoxes.size(); ++k) {
        const TFrameRect& box = f.CheckBoxes[k];
        // Box positions count from the group box's own corner, so they are compared with its size
        // without adding its Left or Top.
        EXPECT_LE(box.Left + box.Width, g.Width);
        EXPECT_LE(box.Top + box.Height, g.Height);
        EXPECT_GE(box.Height, h);
        if (k > 0) {
          EXPECT_GE(box.Top, f.CheckBoxes[k - 1].Top + f.CheckBoxes[k - 1].Height);
        }
      }
      EXPECT_GE(f.ApplyButton.Top, g.Top + g.Height);
      EXPECT_GT(f.DefaultsButton.Left, f.ApplyButton.Left + f.ApplyButton.Width);
      // The group box and the buttons are placed relative to the panel below the top row, so that
      // row's height comes off first. At h = 13 and 96 DPI this leaves 179 - 22 = 157, and the
      // buttons end at 151.
      const int mainHeight = f.Expanded.Height - f.TopPanelHeight;
      EXPECT_LE(f.DefaultsButton.Top + f.DefaultsButton.Height, mainHeight);
      EXPECT_LE(f.DefaultsButton.Left + f.DefaultsButton.Width, f.Expanded.Width);
      EXPECT_LE(g.Left + g.Width, f.Expanded.Width);
      EXPECT_LE(f.SettingsBevel.Left + f.SettingsBevel.Width, 600);
    }
  }
}

}  // namespace
}  // namespace qv::test
