// The forms' building blocks beside the form itself: panels that hold controls, the
// splitter, the status bar with its progress bar, labels, push buttons and glyph buttons.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

#include "ui/win32/forms/handles.h"
#include "ui/win32/forms/layout.h"
#include "ui/win32/forms/window.h"

namespace qv::forms {

// A child window that holds controls. Tab and the arrow keys of the form walk into it
// (WS_EX_CONTROLPARENT), and it passes its children's notifications (WM_COMMAND,
// WM_NOTIFY, owner drawing, colours, context menus, scrolling) on to its own parent, so
// the form handles every control in one place.
class TPanel : public TWindow {
 public:
  enum class TBevel { None, RaisedInner };

  // aBounds in the parent's client pixels.
  TPanel(HWND aParent, const RECT& aBounds, TBevel aBevel = TBevel::None);
  ~TPanel() override;

  // The placement of the panel's own children.
  TLayout& Layout() { return FLayout; }
  // Runs after the panel's children were placed for a new size.
  void SetOnResize(std::function<void()> aHandler) { FOnResize = std::move(aHandler); }

  // A control of a system class inside the panel (aBounds in the panel's client pixels).
  HWND AddControl(const wchar_t* aClassName, std::wstring_view aText, DWORD aStyle, DWORD aExStyle,
                  const RECT& aBounds, int aId, HFONT aFont) {
    return CreateControl(aClassName, aText, aStyle, aExStyle, aBounds, aId, aFont);
  }

 protected:
  LRESULT WindowProc(UINT aMessage, WPARAM aWParam, LPARAM aLParam) override;

 private:
  TLayout FLayout;
  TBevel FBevel;
  std::function<void()> FOnResize;
};

// A horizontal bar dragged up and down that sets the height of the bottom-aligned control
// below it. Neither that control nor the space above the bar becomes smaller than the
// minimum size (in pixels at 96 DPI, scaled to the parent's DPI).
class TSplitter : public TWindow {
 public:
  // The splitter is bottom-aligned in aLayout just above aSizedControl, which must already be
  // bottom-aligned there; aHeight96 is the bar's height.
  TSplitter(HWND aParent, TLayout& aLayout, HWND aSizedControl, int aHeight96, int aMinSize96);
  ~TSplitter() override;

  // The drag's result for a wanted height of the sized control: clamped to the minimums.
  int ClampedHeight(int aWantedHeight) const;
  void SetOnMoved(std::function<void()> aHandler) { FOnMoved = std::move(aHandler); }

 protected:
  LRESULT WindowProc(UINT aMessage, WPARAM aWParam, LPARAM aLParam) override;

 private:
  TLayout& FLayout;
  HWND FSizedControl;
  int FMinSize96;
  int FDragStartY = 0;
  int FDragStartHeight = 0;
  bool FDragging = false;
  std::function<void()> FOnMoved;
};

// A status bar with one text panel and a progress bar that is shown over it while a long
// command runs: at (1, 2) of the bar, two thirds of its width, its height less 2.
class TStatusBar {
 public:
  TStatusBar(HWND aParent, HFONT aFont);
  TStatusBar(const TStatusBar&) = delete;
  TStatusBar& operator=(const TStatusBar&) = delete;

  HWND Handle() const { return FBar; }
  HWND ProgressBar() const { return FProgress; }
  void SetText(std::wstring_view aText);
  std::wstring Text() const;
  // The bar takes the parent's bottom edge again (call on the parent's WM_SIZE).
  void ParentResized();
  void ShowProgress(int aMaximum);
  void SetProgress(int aPosition);
  void HideProgress();

 private:
  HWND FBar = nullptr;
  HWND FProgress = nullptr;
};

// A static label. Its "&" accelerator (Alt+letter) focuses the next tab-stop control after
// it, so it must be created just before the control it names.
HWND CreateLabel(HWND aParent, std::wstring_view aCaption, const RECT& aBounds, HFONT aFont,
                 bool aShowAccelerator = true);

// The width a label gives its caption in aFont: the "&" of an accelerator takes no room
// unless the label shows it as it stands. Two pixels more than the text, since Wine's
// static control clips the last pixels of a caption sized exactly to it.
int LabelWidth(HFONT aFont, std::wstring_view aCaption, bool aShowAccelerator = true);

// A static label whose text and bounds change in one step. The static control repaints
// only what a change exposes: a label widened after its new text was drawn keeps the old
// text's clipped picture beside the new strip, and an end-ellipsis label keeps its old
// ellipsis. So every change here repaints the whole label and the ground it left.
class TLabel {
 public:
  TLabel() = default;
  // Takes over a static control made elsewhere (CreateLabel, CreateWindowExW).
  explicit TLabel(HWND aStatic) : FLabel(aStatic) {}

  HWND Handle() const { return FLabel; }
  std::wstring Text() const;
  void SetText(std::wstring_view aText);
  void SetBounds(const RECT& aBounds);  // in the parent's client pixels
  void Set(std::wstring_view aText, const RECT& aBounds);

 private:
  HWND FLabel = nullptr;
};

// Push buttons. The form's default button has BS_DEFPUSHBUTTON (Enter), its cancel button
// answers Esc; both are set on the form.
HWND CreateButton(HWND aParent, std::wstring_view aCaption, const RECT& aBounds, int aId,
                  HFONT aFont, bool aTabStop = true);

// A push button that draws a glyph ("►", "▼") in a font of its own while its window text is
// its accessible name ("Discard selected words"), which screen readers announce. The form
// that holds it forwards WM_DRAWITEM through TForm::DrawGlyphButton.
class TGlyphButton {
 public:
  TGlyphButton(HWND aParent, std::wstring_view aGlyph, std::wstring_view aAccessibleName,
               const RECT& aBounds, int aId, UniqueFont aFont, bool aTabStop = false);
  TGlyphButton(const TGlyphButton&) = delete;
  TGlyphButton& operator=(const TGlyphButton&) = delete;

  HWND Handle() const { return FButton; }
  const std::wstring& Glyph() const { return FGlyph; }
  void SetGlyph(std::wstring aGlyph);
  HFONT Font() const { return FFont.get(); }
  void SetFont(UniqueFont aFont);
  // Draws the button for its WM_DRAWITEM; false when the item is another control.
  bool Draw(const DRAWITEMSTRUCT& aItem) const;

 private:
  HWND FButton = nullptr;
  std::wstring FGlyph;
  UniqueFont FFont;
};

// The message a form sends each of its descendants after its DPI changed (wParam the new,
// lParam the old DPI); panels scale their layouts on it.
UINT FormsDpiChangedMessage();

// Rectangle of a child in its parent's client pixels.
RECT ChildBounds(HWND aControl);
void SetChildBounds(HWND aControl, const RECT& aBounds);

}  // namespace qv::forms
