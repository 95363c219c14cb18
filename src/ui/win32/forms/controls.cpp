/*
 * Builds the child controls of a form and keeps them placed, painted and scaled. Standard controls
 * come from one creation helper that throws instead of returning null; panels and splitters are
 * windows with message handling of their own. Controls notify their direct parent, so a panel
 * relays those messages upwards, and a glyph button gets its face only when the receiver of
 * WM_DRAWITEM passes the item to Draw. A splitter drag changes the aligned size of its neighbour
 * in the layout, which does the moving. Sizes named 96 are scaled to the window's DPI before use.
 */
#include "ui/win32/forms/controls.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/win32/activation_context.h"
#include "ui/win32/forms/common_controls.h"
#include "ui/win32/forms/dpi.h"
#include "ui/win32/forms/font.h"

namespace qv::forms {

namespace {

constexpr const wchar_t* kPanelClass = L"QvFormsPanel";
constexpr const wchar_t* kSplitterClass = L"QvFormsSplitter";

// The activation context has to be in force while the window is created, because that is when the
// class name is resolved to a version of the common controls. Failure throws, so callers use the
// handle without testing it. The text is copied because a string_view need not end in the zero
// that CreateWindowExW expects.
HWND CreateChild(const wchar_t* aClassName, std::wstring_view aText, DWORD aStyle, DWORD aExStyle,
                 HWND aParent, const RECT& aBounds, int aId) {
  platform::ScopedModuleActivationContext activation;
  EnsureCommonControls();
  const std::wstring text(aText);
  const HWND control = CreateWindowExW(
      aExStyle, aClassName, text.c_str(), WS_CHILD | WS_VISIBLE | aStyle, aBounds.left, aBounds.top,
      aBounds.right - aBounds.left, aBounds.bottom - aBounds.top, aParent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(aId)), platform::CurrentModuleHandle(), nullptr);
  if (control == nullptr) {
    throw std::runtime_error("cannot create a control (error " + std::to_string(GetLastError()) +
                             ")");
  }
  return control;
}

// The pointer's vertical position in screen pixels from a mouse message's client point
// (the splitter moves under the pointer, so client positions alone do not add up).
int ScreenY(HWND aWindow, LPARAM aPoint) {
  // The halves are signed: with the mouse captured the pointer can be above or left of the window.
  // A low word of 0xFFFB must become -5, not 65531.
  POINT point{static_cast<short>(LOWORD(aPoint)), static_cast<short>(HIWORD(aPoint))};
  ClientToScreen(aWindow, &point);
  return point.y;
}

// The message a form sends its descendants after a DPI change: wParam new, lParam old DPI.
UINT DpiChangedMessage() {
  // Registering the same string gives the same id throughout the session, so asking once is
  // enough.
  static const UINT message = RegisterWindowMessageW(L"QvFormsDpiChanged");
  return message;
}

// A label's caption as the static control draws it (the "&" of an accelerator is not
// drawn), two pixels wider: Wine's static control clips the last pixels of a caption sized
// exactly to its text.
SIZE MeasureLabel(HFONT aFont, std::wstring_view aCaption, bool aShowAccelerator) {
  // DT_CALCRECT draws nothing and only extends the rectangle; as it starts at 0,0, its right and
  // bottom are the width and height. DT_NOPREFIX must go with SS_NOPREFIX on the control, or an
  // "&" would be measured differently from how it is drawn.
  RECT measured{0, 0, 0, 0};
  const std::wstring caption(aCaption);
  const UniqueScreenDc dc = ScreenDc();
  const HGDIOBJ old = SelectObject(dc.get(), aFont);
  DrawTextW(dc.get(), caption.c_str(), static_cast<int>(caption.size()), &measured,
            DT_CALCRECT | DT_SINGLELINE | (aShowAccelerator ? 0 : DT_NOPREFIX));
  SelectObject(dc.get(), old);
  return SIZE{measured.right + 2, measured.bottom};
}

}  // namespace

UINT FormsDpiChangedMessage() {
  return DpiChangedMessage();
}

// The bounds in the parent's client coordinates, the form SetChildBounds takes. With the parent's
// client origin at screen 100,200, a control at screen 110,230 is reported at 10,30.
RECT ChildBounds(HWND aControl) {
  RECT bounds{};
  GetWindowRect(aControl, &bounds);
  MapWindowPoints(nullptr, GetParent(aControl), reinterpret_cast<POINT*>(&bounds), 2);
  return bounds;
}

void SetChildBounds(HWND aControl, const RECT& aBounds) {
  SetWindowPos(aControl, nullptr, aBounds.left, aBounds.top, aBounds.right - aBounds.left,
               aBounds.bottom - aBounds.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// WS_EX_CONTROLPARENT lets Tab navigation enter the panel's children. The layout gets its parent
// only after CreateHandle, since there is no handle before.
TPanel::TPanel(HWND aParent, const RECT& aBounds, TBevel aBevel) : FBevel(aBevel) {
  TWindowSpec spec;
  spec.ClassName = kPanelClass;
  spec.Style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  spec.ExStyle = WS_EX_CONTROLPARENT;
  spec.Bounds = aBounds;
  spec.Owner = aParent;
  CreateHandle(spec);
  FLayout.SetParent(Handle());
}

// The window goes while the members still exist: messages sent during its destruction may still
// need FLayout or FOnResize.
TPanel::~TPanel() {
  DestroyHandle();
}

// Nested panels relay a notification one level at a time. The parent's answer must be returned
// unchanged, as the control uses it: the WM_CTLCOLOR messages, for example, return the background
// brush. SendMessageW is synchronous, so structures behind lParam stay valid for the whole way up.
LRESULT TPanel::WindowProc(UINT aMessage, WPARAM aWParam, LPARAM aLParam) {
  switch (aMessage) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_COMPAREITEM:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_VSCROLL:
    case WM_HSCROLL:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_CONTEXTMENU:  // with the control that was clicked, not this panel
      // The form handles every control's notifications in one place.
      return SendMessageW(GetParent(Handle()), aMessage, aWParam, aLParam);
    case WM_SIZE:
      // The children are placed before the callback runs, so the handler sees their new bounds.
      FLayout.Apply();
      if (FOnResize)
        FOnResize();
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      // BeginPaint validates the update region even when there is no bevel to draw; without it
      // Windows would keep sending WM_PAINT.
      const HDC dc = BeginPaint(Handle(), &paint);
      if (FBevel == TBevel::RaisedInner) {
        RECT client{};
        GetClientRect(Handle(), &client);
        DrawEdge(dc, &client, BDR_RAISEDINNER, BF_RECT);
      }
      EndPaint(Handle(), &paint);
      return 0;
    }
    default:
      // A registered id is known only at run time, so it cannot be a case label.
      if (aMessage == DpiChangedMessage()) {
        FLayout.Scale(static_cast<int>(aWParam), static_cast<int>(aLParam));
        return 0;
      }
      break;
  }
  return TWindow::WindowProc(aMessage, aWParam, aLParam);
}

// The sized control must already be in place, because the bar is laid along its top edge. With a
// height of 4 at 144 DPI the bar is 6 pixels tall; above a control whose top is 300 it spans 294
// to 300. It is then aligned to the bottom like any other control of the layout.
TSplitter::TSplitter(HWND aParent, TLayout& aLayout, HWND aSizedControl, int aHeight96,
                     int aMinSize96)
    : FLayout(aLayout), FSizedControl(aSizedControl), FMinSize96(aMinSize96) {
  const RECT sized = ChildBounds(aSizedControl);
  const int height = MulDiv(aHeight96, WindowDpi(aParent), 96);
  TWindowSpec spec;
  spec.ClassName = kSplitterClass;
  spec.Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  spec.Bounds = RECT{sized.left, sized.top - height, sized.right, sized.top};
  spec.Owner = aParent;
  CreateHandle(spec);
  FLayout.Align(Handle(), TAlign::Bottom);
  FLayout.Apply();
}

TSplitter::~TSplitter() {
  DestroyHandle();
}

// Keeps the minimum on both sides of the bar. With 200 pixels free above, a control of 150 and a
// minimum of 50, the room is 350 and the maximum 300: a wish for 400 gives 300, one for 10 gives
// 50. If the room is below twice the minimum, the outer max wins and the sized control keeps its
// minimum.
int TSplitter::ClampedHeight(int aWantedHeight) const {
  const int minimum = MulDiv(FMinSize96, WindowDpi(GetParent(Handle())), 96);
  // The room shared by the sized control and the space above the bar.
  const RECT space = FLayout.ClientSpace();
  const int room = (space.bottom - space.top) + FLayout.AlignedSize(FSizedControl);
  const int maximum = room - minimum;
  return std::max(minimum, std::min(aWantedHeight, maximum));
}

LRESULT TSplitter::WindowProc(UINT aMessage, WPARAM aWParam, LPARAM aLParam) {
  switch (aMessage) {
    case WM_SETCURSOR:
      SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32645)));  // IDC_SIZENS
      // TRUE ends the cursor handling, so the class cursor does not replace this one.
      return TRUE;
    case WM_LBUTTONDOWN: {
      // The drag is measured from this fixed start, not from move to move, so a pointer that
      // overshoots a limit and returns picks the bar up where it left it. The capture keeps the
      // moves coming once the pointer is off the narrow bar.
      FDragStartY = ScreenY(Handle(), aLParam);
      FDragStartHeight = FLayout.AlignedSize(FSizedControl);
      FDragging = true;
      SetCapture(Handle());
      return 0;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      // The release point counts too: moves of a fast drag are merged, the release is not.
      if (FDragging) {
        const int y = ScreenY(Handle(), aLParam);
        // Screen y grows downwards and the sized control lies below the bar, so dragging up
        // enlarges it: from y 500 and height 150, a pointer at 470 asks for 180.
        const int height = ClampedHeight(FDragStartHeight + (FDragStartY - y));
        // At a limit the clamped height stays the same, and neither the layout nor the callback
        // runs.
        if (height != FLayout.AlignedSize(FSizedControl)) {
          FLayout.SetAlignedSize(FSizedControl, height);
          if (FOnMoved)
            FOnMoved();
        }
        if (aMessage == WM_LBUTTONUP)
          ReleaseCapture();
      }
      return 0;
    // The one place where a drag ends. ReleaseCapture on the button's release leads here, and so
    // does losing the capture to another window.
    case WM_CAPTURECHANGED:
      FDragging = false;
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC dc = BeginPaint(Handle(), &paint);
      RECT client{};
      GetClientRect(Handle(), &client);
      FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
      DrawEdge(dc, &client, BDR_RAISEDINNER, BF_TOP | BF_BOTTOM);
      EndPaint(Handle(), &paint);
      return 0;
    }
    default:
      break;
  }
  return TWindow::WindowProc(aMessage, aWParam, aLParam);
}

TStatusBar::TStatusBar(HWND aParent, HFONT aFont) {
  // The empty rectangle is enough: a status bar works out its own position from the parent's
  // client area.
  FBar = CreateChild(STATUSCLASSNAMEW, L"", SBARS_SIZEGRIP, 0, aParent, RECT{0, 0, 0, 0}, 0);
  // WM_SETFONT does not hand over the font; the caller keeps it alive as long as the control uses
  // it.
  if (aFont != nullptr)
    SendMessageW(FBar, WM_SETFONT, reinterpret_cast<WPARAM>(aFont), FALSE);
  // One part, whose right edge of -1 means the end of the bar.
  int parts[] = {-1};
  SendMessageW(FBar, SB_SETPARTS, 1, reinterpret_cast<LPARAM>(parts));
  FProgress = CreateChild(PROGRESS_CLASSW, L"", 0, 0, FBar, RECT{0, 0, 0, 0}, 0);
  // CreateChild makes every control visible, so the progress bar is hidden until ShowProgress.
  ShowWindow(FProgress, SW_HIDE);
  ParentResized();
}

void TStatusBar::SetText(std::wstring_view aText) {
  const std::wstring text(aText);
  SendMessageW(FBar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::wstring TStatusBar::Text() const {
  // The low word is the length; the high word holds the drawing type and must be cut off. For
  // "Ready" the buffer takes 6 characters, with the terminating zero, and is trimmed to 5.
  const LRESULT length = LOWORD(SendMessageW(FBar, SB_GETTEXTLENGTHW, 0, 0));
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  SendMessageW(FBar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// To be called when the parent changes size. The bar ignores the zero width and height and fits
// itself to the parent again.
void TStatusBar::ParentResized() {
  SendMessageW(FBar, WM_SIZE, 0, 0);
}

void TStatusBar::ShowProgress(int aMaximum) {
  RECT bar{};
  GetClientRect(FBar, &bar);
  // A bar 300 by 22 gives a progress bar 200 wide and 20 high; a bar lower than 2 pixels gives
  // height 0, not a negative one.
  const int width = (bar.right - bar.left) * 2 / 3;
  SetWindowPos(FProgress, HWND_TOP, 1, 2, width, std::max(0L, bar.bottom - bar.top - 2),
               SWP_NOACTIVATE);
  SendMessageW(FProgress, PBM_SETRANGE32, 0, std::max(0, aMaximum));
  SendMessageW(FProgress, PBM_SETPOS, 0, 0);
  ShowWindow(FProgress, SW_SHOWNA);
  // Painted at once, so progress shows even while the caller works without returning to the
  // message loop.
  UpdateWindow(FProgress);
}

void TStatusBar::SetProgress(int aPosition) {
  SendMessageW(FProgress, PBM_SETPOS, static_cast<WPARAM>(aPosition), 0);
  UpdateWindow(FProgress);
}

void TStatusBar::HideProgress() {
  ShowWindow(FProgress, SW_HIDE);
}

HWND CreateLabel(HWND aParent, std::wstring_view aCaption, const RECT& aBounds, HFONT aFont,
                 bool aShowAccelerator) {
  RECT bounds = aBounds;
  // One empty dimension is enough for both to be replaced by the measured size; only the left and
  // top are kept.
  if (bounds.right <= bounds.left || bounds.bottom <= bounds.top) {
    // Sized to the caption as the static control draws it (the "&" of the accelerator is
    // not drawn).
    const SIZE size = MeasureLabel(aFont, aCaption, aShowAccelerator);
    bounds.right = bounds.left + size.cx;
    bounds.bottom = bounds.top + size.cy;
  }
  const HWND label = CreateChild(
      L"STATIC", aCaption, SS_LEFT | (aShowAccelerator ? 0 : SS_NOPREFIX), 0, aParent, bounds, -1);
  if (aFont != nullptr)
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(aFont), FALSE);
  return label;
}

// Includes the two spare pixels, so it equals the width CreateLabel gives an unsized label.
int LabelWidth(HFONT aFont, std::wstring_view aCaption, bool aShowAccelerator) {
  return MeasureLabel(aFont, aCaption, aShowAccelerator).cx;
}

std::wstring TLabel::Text() const {
  const int length = GetWindowTextLengthW(FLabel);
  std::wstring text(static_cast<std::size_t>(std::max(length, 0)) + 1, L'\0');
  // The reported length may exceed the real one, so the text is cut to the count actually copied.
  text.resize(static_cast<std::size_t>(
      std::max(GetWindowTextW(FLabel, text.data(), static_cast<int>(text.size())), 0)));
  return text;
}

void TLabel::SetText(std::wstring_view aText) {
  Set(aText, ChildBounds(FLabel));
}

void TLabel::SetBounds(const RECT& aBounds) {
  Set(Text(), aBounds);
}

// SetText and SetBounds both end here, each passing the other value as it stands. When neither
// differs nothing is redrawn, so repeated calls do not flicker.
void TLabel::Set(std::wstring_view aText, const RECT& aBounds) {
  if (FLabel == nullptr)
    return;
  const RECT old = ChildBounds(FLabel);
  const bool moved = !EqualRect(&old, &aBounds);
  const bool retexted = Text() != aText;
  if (!moved && !retexted)
    return;
  // Nothing is drawn half-way: the label is placed and given its text unseen, then painted
  // whole, together with the parent's ground where it stood.
  SendMessageW(FLabel, WM_SETREDRAW, FALSE, 0);
  if (moved) {
    SetWindowPos(FLabel, nullptr, aBounds.left, aBounds.top, aBounds.right - aBounds.left,
                 aBounds.bottom - aBounds.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  }
  if (retexted)
    SetWindowTextW(FLabel, std::wstring(aText).c_str());
  SendMessageW(FLabel, WM_SETREDRAW, TRUE, 0);
  RECT touched{};
  // Covers the old and the new place: a label moved from 10..60 to 40..90 has 10..90 repainted, so
  // no remains stay behind.
  UnionRect(&touched, &old, &aBounds);
  RedrawWindow(GetParent(FLabel), &touched, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  RedrawWindow(FLabel, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

HWND CreateButton(HWND aParent, std::wstring_view aCaption, const RECT& aBounds, int aId,
                  HFONT aFont, bool aTabStop) {
  const HWND button = CreateChild(L"BUTTON", aCaption, BS_PUSHBUTTON | (aTabStop ? WS_TABSTOP : 0),
                                  0, aParent, aBounds, aId);
  if (aFont != nullptr)
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(aFont), FALSE);
  return button;
}

TGlyphButton::TGlyphButton(HWND aParent, std::wstring_view aGlyph,
                           std::wstring_view aAccessibleName, const RECT& aBounds, int aId,
                           UniqueFont aFont, bool aTabStop)
    : FGlyph(aGlyph), FFont(std::move(aFont)) {
  // The window text is what screen readers announce; the glyph is drawn.
  FButton = CreateChild(L"BUTTON", aAccessibleName, BS_OWNERDRAW | (aTabStop ? WS_TABSTOP : 0), 0,
                        aParent, aBounds, aId);
}

void TGlyphButton::SetGlyph(std::wstring aGlyph) {
  if (aGlyph == FGlyph)
    return;
  FGlyph = std::move(aGlyph);
  InvalidateRect(FButton, nullptr, TRUE);
}

void TGlyphButton::SetFont(UniqueFont aFont) {
  // The previous font is released here; Draw never leaves it selected in a device context.
  FFont = std::move(aFont);
  InvalidateRect(FButton, nullptr, TRUE);
}

// False for another control's item, so a caller with several glyph buttons can offer the item to
// each in turn.
bool TGlyphButton::Draw(const DRAWITEMSTRUCT& aItem) const {
  if (aItem.hwndItem != FButton)
    return false;
  RECT bounds = aItem.rcItem;
  const bool pushed = (aItem.itemState & ODS_SELECTED) != 0;
  const bool disabled = (aItem.itemState & ODS_DISABLED) != 0;
  DrawFrameControl(aItem.hDC, &bounds, DFC_BUTTON,
                   DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0) | (disabled ? DFCS_INACTIVE : 0));
  // The glyph moves one pixel right and down with the pressed frame; the focus rectangle stays
  // with the unshifted bounds.
  RECT text = bounds;
  if (pushed)
    OffsetRect(&text, 1, 1);
  const HGDIOBJ oldFont = SelectObject(aItem.hDC, FFont.get());
  SetBkMode(aItem.hDC, TRANSPARENT);
  // System colours throughout, so high-contrast schemes apply.
  SetTextColor(aItem.hDC, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
  DrawTextW(aItem.hDC, FGlyph.c_str(), static_cast<int>(FGlyph.size()), &text,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(aItem.hDC, oldFont);
  if ((aItem.itemState & ODS_FOCUS) != 0) {
    RECT focus = bounds;
    InflateRect(&focus, -3, -3);
    DrawFocusRect(aItem.hDC, &focus);
  }
  return true;
}

}  // namespace qv::forms
