// The exclusion options strip at the top of the review: collapsed it is a toggle and a
// summary of the options in force; expanded it shows one check box per option with Apply
// and Defaults. This is its model: the applied set, the set the boxes show, the
// coupling of the two upper-case boxes, the enabling rules, and the sizes it takes.
// The window is an IOptionsFrameView.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "model/speller_options.h"

namespace qv {

struct TFrameSize {
  int Width = 0;
  int Height = 0;
  friend bool operator==(const TFrameSize&, const TFrameSize&) = default;
};

// "Words in mixed case with a match in source text": the check box of an option.
std::u16string_view OptionCheckBoxCaption(TQVSpellerOption aOption);
// "Mixed case words in source": the option in the summary line.
std::u16string_view OptionShortName(TQVSpellerOption aOption);
// "Currently Excluding: " and the short names of the set; the source-match variant of the
// upper-case option is left out when every upper-case word is excluded anyway.
std::u16string OptionsSummaryText(TQVSpellerOptions aOptions);

// The toggle's caption. It carries an accelerator (Alt+X) because the toggle is no tab
// stop. Windows 2000 has no arrow glyphs in its dialog font: it gets "v" and "^".
std::u16string_view ToggleCaption(bool aExpanded, bool aAsciiArrows);
bool UsesAsciiToggleArrows(bool aNtPlatform, unsigned aMajorVersion, unsigned aMinorVersion);
// A caption as a control shows it: "&&" gives "&", a single "&" marks the accelerator.
std::u16string CaptionWithoutAccelerator(std::u16string_view aCaption);

inline constexpr std::u16string_view kOptionsEditingText = u"Editing...";

// Placements in the frame's pixels: x, y, width, height.
struct TFrameRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  friend bool operator==(const TFrameRect&, const TFrameRect&) = default;
};

// Where every control of the frame goes for a font: aLabelHeight is the summary label's
// height, aCaptionWidth the toggle caption's width in the label's font, aTopPanelWidth the
// top row's current width. The top row's controls are in its own pixels, the group box and
// the buttons in the lower panel's, the check boxes in the group box's. Design offsets are
// scaled to aDpi; the steps that follow the font are not.
struct TOptionsFrameLayout {
  TFrameRect ExpandButton;
  TFrameRect SettingsLabel;
  TFrameRect SettingsBevel;
  TFrameRect ExcludeGroupBox;
  std::array<TFrameRect, kSpellerOptionCount> CheckBoxes;
  TFrameRect ApplyButton;
  TFrameRect DefaultsButton;
  int TopPanelHeight = 0;
  TFrameSize Expanded;  // the frame's size while expanded
  int CollapsedHeight() const { return TopPanelHeight; }
};

TOptionsFrameLayout ComputeOptionsFrameLayout(int aLabelHeight, int aCaptionWidth,
                                              int aTopPanelWidth, int aDpi = 96);

class TSpellerConfirmOptionsFrame;

class IOptionsFrameView {
 public:
  virtual ~IOptionsFrameView() = default;
  // Box n shows option n: checked when it is in aShown.
  virtual void ShowChecks(TQVSpellerOptions aShown) = 0;
  // The toggle's caption and the lower panel follow the state.
  virtual void ShowExpanded(bool aExpanded) = 0;
  virtual TFrameSize FrameSize() const = 0;
  virtual void SetFrameSize(TFrameSize aSize) = 0;
  virtual void FocusCheckBox(TQVSpellerOption aOption) = 0;
};

class TSpellerConfirmOptionsFrame {
 public:
  using TApplyEvent = std::function<void(TSpellerConfirmOptionsFrame& aSender)>;

  // A new frame is collapsed and holds the default set, which its boxes show.
  explicit TSpellerConfirmOptionsFrame(IOptionsFrameView& aView);
  TSpellerConfirmOptionsFrame(const TSpellerConfirmOptionsFrame&) = delete;
  TSpellerConfirmOptionsFrame& operator=(const TSpellerConfirmOptionsFrame&) = delete;

  // The applied set. Writing a different set shows it in the boxes; writing the set held
  // changes nothing, not even unapplied edits.
  TQVSpellerOptions Options() const { return FOptions; }
  void SetOptions(TQVSpellerOptions aOptions);

  // Expanding remembers the frame's size and takes the expanded one, and puts the focus on
  // the first box (the dialog collapses a frame that has no focus in it); collapsing gives
  // the remembered size back. Writing the state the frame is in does nothing.
  bool Expanded() const { return FExpanded; }
  void SetExpanded(bool aExpanded);

  // The boxes show the applied set again.
  void Undo();
  // The keyboard focus left the frame: unapplied edits are dropped and it collapses.
  void FocusLeft();

  // Enter or Esc while the focus is in the frame. An expanded frame keeps both from the
  // dialog (whose OK and Cancel would end the review): Esc drops the edits and collapses
  // it, Enter applies as Apply does, except on a focused push button of the frame, which
  // Enter presses. True when the key was the frame's and was handled; a collapsed frame
  // leaves the key to the dialog.
  enum class TFrameKey { Enter, Escape };
  bool KeyPressed(TFrameKey aKey, bool aFocusOnPushButton);

  // The owner changed its font: every measure follows the new layout. A collapsed frame
  // takes the new collapsed height; an expanded one the new expanded size, and collapses
  // to the new height later.
  void SetFontSize(const TOptionsFrameLayout& aLayout);
  const TOptionsFrameLayout& Layout() const { return FLayout; }
  // The owner placed the frame anew (its anchors): a collapsed frame takes the size now,
  // an expanded one when it collapses.
  void SetCollapsedSize(TFrameSize aSize);
  // The size collapsing gives back (FWidth, FHeight).
  TFrameSize CollapsedSize() const { return {FWidth, FHeight}; }

  void SetOnApply(TApplyEvent aHandler) { FOnApply = std::move(aHandler); }

  // The actions of the frame.
  void ActionSettingsExecute() { SetExpanded(!FExpanded); }
  // The boxes' set becomes the applied one, the frame collapses, then OnApply fires.
  void ActionApplyExecute();
  void ActionUndoExecute() { Undo(); }
  // The boxes show the default set and the first one gets the focus; nothing is applied.
  void ActionSetDefaultsExecute();

  // The user set box aOption to aChecked. The "Words in UPPERCASE" box carries the
  // source-match box with it.
  void CheckBoxClick(TQVSpellerOption aOption, bool aChecked);

  // What the boxes show, and the rules of the update handler.
  TQVSpellerOptions ShownOptions() const { return FShown; }
  std::u16string SettingsLabelText() const;
  bool CheckBoxEnabled(TQVSpellerOption aOption) const;
  bool SetDefaultsEnabled() const { return !(FShown == kDefaultSpellerOptions); }
  bool MainPanelEnabled() const { return FExpanded; }

 private:
  void Show(TQVSpellerOptions aShown);

  IOptionsFrameView& FView;
  bool FExpanded = false;
  int FWidth = 0;
  int FHeight = 0;
  TOptionsFrameLayout FLayout;
  TQVSpellerOptions FShown = kDefaultSpellerOptions;
  TQVSpellerOptions FOptions = kDefaultSpellerOptions;
  TApplyEvent FOnApply;
};

}  // namespace qv
