/*
 * Turns option sets into texts and pixel positions, and runs a frame with two states, collapsed
 * and expanded, on top of a view. Two sets drive it: FShown follows the clicks, while FOptions
 * holds what is applied. Clicks, defaults and undo all pass through Show, which stores FShown and
 * hands the same set to the view. SetFontSize has to come before the first expansion, because the
 * expanded size is taken from the stored layout, which starts at zero.
 */
#include "ui/options_frame_model.h"

namespace qv {

namespace {

struct TOptionTexts {
  std::u16string_view CheckBox;
  std::u16string_view ShortName;
};

// By option ordinal.
constexpr std::array<TOptionTexts, kSpellerOptionCount> kOptionTexts{{
    {u"Words with numbers", u"Words with numbers"},
    {u"Words in mixed case with a match in source text", u"Mixed case words in source"},
    {u"Segments where target text matches source text", u"Segments with source=target"},
    {u"Words in UPPERCASE", u"UPPERCASE words"},
    {u"Words in UPPERCASE with a match in source text", u"UPPERCASE words in source"},
    {u"Abbreviations", u"Abbreviations"},
}};

// Adding half the divisor rounds non-negative offsets to the nearest pixel: 3 at 120 dpi gives
// (360 + 48) / 96 = 4, where plain division would give 3.
constexpr int Scaled(int aPixels96, int aDpi) {
  return (aPixels96 * aDpi + 48) / 96;
}

}  // namespace

// The result points into a string literal, so it stays valid for the whole run; at() throws for an
// ordinal beyond the table.
std::u16string_view OptionCheckBoxCaption(TQVSpellerOption aOption) {
  return kOptionTexts.at(aOption).CheckBox;
}

std::u16string_view OptionShortName(TQVSpellerOption aOption) {
  return kOptionTexts.at(aOption).ShortName;
}

// Names follow ordinal order. Both upper-case options plus Abbreviations give "Currently
// Excluding: UPPERCASE words, Abbreviations"; an empty set leaves the prefix alone, with its
// trailing space.
std::u16string OptionsSummaryText(TQVSpellerOptions aOptions) {
  std::u16string text = u"Currently Excluding: ";
  bool first = true;
  for (int n = 0; n < kSpellerOptionCount; ++n) {
    const auto option = static_cast<TQVSpellerOption>(n);
    if (!aOptions.Contains(option))
      continue;
    if (option == CQvsoExcludeUppercaseWordsInSource &&
        aOptions.Contains(CQvsoExcludeUppercaseWords)) {
      continue;
    }
    if (!first)
      text += u", ";
    text += OptionShortName(option);
    first = false;
  }
  return text;
}

std::u16string_view ToggleCaption(bool aExpanded, bool aAsciiArrows) {
  if (aAsciiArrows)
    return aExpanded ? u"E&xclusions ^" : u"E&xclusions v";
  return aExpanded ? u"E&xclusions \u25B2" : u"E&xclusions \u25BC";
}

bool UsesAsciiToggleArrows(bool aNtPlatform, unsigned aMajorVersion, unsigned aMinorVersion) {
  return aNtPlatform && aMajorVersion == 5 && aMinorVersion == 0;
}

std::u16string CaptionWithoutAccelerator(std::u16string_view aCaption) {
  std::u16string text;
  for (std::size_t i = 0; i < aCaption.size(); ++i) {
    // Skipping the marker copies whatever follows it, so "E&xclusions" gives "Exclusions". A lone
    // "&" at the very end has nothing to mark and is kept, which also keeps the index in range.
    if (aCaption[i] == u'&' && i + 1 < aCaption.size())
      ++i;
    text.push_back(aCaption[i]);
  }
  return text;
}

// With label height 13, caption width 60, top row 400 and 96 dpi, the toggle is 84 x 21, the label
// starts at 100 and is 296 wide, the group box is 336 x 115, Apply sits at top 127 with height 24,
// and the expanded frame is 352 x 179.
TOptionsFrameLayout ComputeOptionsFrameLayout(int aLabelHeight, int aCaptionWidth,
                                              int aTopPanelWidth, int aDpi) {
  const int h = aLabelHeight;
  const auto s = [aDpi](int aPixels96) { return Scaled(aPixels96, aDpi); };
  TOptionsFrameLayout layout;

  TFrameRect& expand = layout.ExpandButton;
  expand = {0, 0, aCaptionWidth + 24, h + 8};
  layout.TopPanelHeight = expand.Height + 1;

  TFrameRect& label = layout.SettingsLabel;
  label.Left = expand.Left + expand.Width + 16;
  label.Top = s(3);
  label.Height = expand.Height;
  label.Width = aTopPanelWidth - label.Left - 4;

  layout.SettingsBevel = {label.Left - 2, expand.Top, label.Width + 4, label.Height + 1};

  TFrameRect& group = layout.ExcludeGroupBox;
  group = {s(8), s(8), 4 * expand.Width, 7 * (h + 3) + 3};
  // Counting from 1 leaves the first row of the group box free, hence seven rows of height for six
  // boxes. The indented box gets narrower by its indent, so the right edges line up.
  for (int k = 1; k <= kSpellerOptionCount; ++k) {
    const int left = k - 1 == CQvsoExcludeUppercaseWordsInSource ? s(24) : s(8);
    layout.CheckBoxes[static_cast<std::size_t>(k - 1)] = {left, k * (h + 3),
                                                          group.Width - left - s(8), h + 3};
  }

  TFrameRect& apply = layout.ApplyButton;
  apply = {s(8), group.Top + group.Height + 4, expand.Width, expand.Height + 3};
  layout.DefaultsButton = {apply.Left + apply.Width + 6, apply.Top, apply.Width, apply.Height};

  layout.Expanded = {4 * expand.Width + 16, layout.TopPanelHeight + apply.Top + apply.Height + 6};
  return layout;
}

TSpellerConfirmOptionsFrame::TSpellerConfirmOptionsFrame(IOptionsFrameView& aView) : FView(aView) {}

void TSpellerConfirmOptionsFrame::Show(TQVSpellerOptions aShown) {
  FShown = aShown;
  FView.ShowChecks(FShown);
}

void TSpellerConfirmOptionsFrame::SetOptions(TQVSpellerOptions aOptions) {
  if (aOptions == FOptions)
    return;
  FOptions = aOptions;
  Show(FOptions);
}

void TSpellerConfirmOptionsFrame::SetExpanded(bool aExpanded) {
  // Expanding twice would remember the expanded size as the one to go back to, and
  // collapsing a frame never expanded would give it the size of nothing.
  if (aExpanded == FExpanded)
    return;
  // Set before the view is called, so a view that calls back in here, for instance through
  // FocusLeft, already finds the new state.
  FExpanded = aExpanded;
  if (FExpanded) {
    // Must be read before the resize below, or the collapsed size would be lost.
    const TFrameSize size = FView.FrameSize();
    FWidth = size.Width;
    FHeight = size.Height;
    FView.ShowExpanded(true);
    FView.SetFrameSize(FLayout.Expanded);
    FView.FocusCheckBox(CQvsoExcludeWordsWithNumbers);
  } else {
    FView.ShowExpanded(false);
    FView.SetFrameSize({FWidth, FHeight});
  }
}

void TSpellerConfirmOptionsFrame::Undo() {
  Show(FOptions);
}

void TSpellerConfirmOptionsFrame::FocusLeft() {
  if (!FExpanded)
    return;
  Undo();
  SetExpanded(false);
}

bool TSpellerConfirmOptionsFrame::KeyPressed(TFrameKey aKey, bool aFocusOnPushButton) {
  if (!FExpanded)
    return false;
  if (aKey == TFrameKey::Escape) {
    FocusLeft();
    return true;
  }
  // The focused button is pressed as usual (Apply, Defaults, the toggle); that too stays
  // with the frame.
  if (!aFocusOnPushButton)
    ActionApplyExecute();
  // False on a push button tells the caller to let Enter go on to that button; nothing has been
  // applied here.
  return !aFocusOnPushButton;
}

void TSpellerConfirmOptionsFrame::SetFontSize(const TOptionsFrameLayout& aLayout) {
  FLayout = aLayout;
  if (FExpanded) {
    // The row it collapses to follows the new font too.
    FHeight = FLayout.CollapsedHeight();
    FView.SetFrameSize(FLayout.Expanded);
  } else {
    // The width is the owner's to decide, so the current one is kept and just the height follows
    // the font.
    FView.SetFrameSize({FView.FrameSize().Width, FLayout.CollapsedHeight()});
  }
}

void TSpellerConfirmOptionsFrame::SetCollapsedSize(TFrameSize aSize) {
  if (FExpanded) {
    FWidth = aSize.Width;
    FHeight = aSize.Height;
  } else {
    FView.SetFrameSize(aSize);
  }
}

// The edits are applied before collapsing, so the summary label already names the new set. The
// handler runs last and also when the set did not change.
void TSpellerConfirmOptionsFrame::ActionApplyExecute() {
  SetOptions(FShown);
  SetExpanded(false);
  if (FOnApply)
    FOnApply(*this);
}

void TSpellerConfirmOptionsFrame::ActionSetDefaultsExecute() {
  Show(kDefaultSpellerOptions);
  FView.FocusCheckBox(CQvsoExcludeWordsWithNumbers);
}

void TSpellerConfirmOptionsFrame::CheckBoxClick(TQVSpellerOption aOption, bool aChecked) {
  // Both boxes are changed in a copy, so the view gets one update with the final set. Ticking
  // "Words in UPPERCASE" ticks and disables the source-match box; unticking it clears and enables
  // that box.
  TQVSpellerOptions shown = FShown;
  const auto set = [&shown, aChecked](TQVSpellerOption aBox) {
    if (aChecked)
      shown.Include(aBox);
    else
      shown.Exclude(aBox);
  };
  set(aOption);
  if (aOption == CQvsoExcludeUppercaseWords)
    set(CQvsoExcludeUppercaseWordsInSource);
  Show(shown);
}

std::u16string TSpellerConfirmOptionsFrame::SettingsLabelText() const {
  return FExpanded ? std::u16string(kOptionsEditingText) : OptionsSummaryText(FOptions);
}

bool TSpellerConfirmOptionsFrame::CheckBoxEnabled(TQVSpellerOption aOption) const {
  if (aOption == CQvsoExcludeUppercaseWordsInSource)
    return !FShown.Contains(CQvsoExcludeUppercaseWords);
  return true;
}

}  // namespace qv
