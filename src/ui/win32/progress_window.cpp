/*
 * Shows the counts of a running check in a window of fixed size and reports a press of Cancel
 * through a handler. The constructor works out the outer size, creates the window and then its
 * controls; after that Display writes ready-made texts into them. ProcessMessages lets waiting
 * input through, which is how a click on Cancel can be handled while the work goes on. FWindowSize
 * links the constructor and WindowProc: it is set once, and both size messages hold the window to
 * it.
 */
#include "ui/win32/progress_window.h"

#include <commctrl.h>

#include <string>
#include <utility>

#include "platform/win32/activation_context.h"
#include "ui/win32/forms/dpi.h"
#include "ui/win32/forms/font.h"
#include "ui/win32/message_pump.h"

namespace qv::forms {

namespace {

constexpr int kClientWidth = 250;
constexpr int kClientHeight = 149;
// A caption but no system menu: no close box and no other title-bar button.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

struct TLabelSpec {
  int Left;
  int Top;
  const wchar_t* Text;
};

// The row labels from top to bottom, each beside the edit of its row.
constexpr TLabelSpec kLabels[] = {
    {8, 13, L"Segments:"}, {32, 35, L"Correct:"}, {32, 56, L"With Errors:"},
    {8, 80, L"Words:"},    {32, 99, L"Unknown:"},
};
// One top for each edit, in the order of kLabels and FEdits. Another row needs an entry in all
// three and a text in Display.
constexpr int kEditTops[] = {8, 32, 53, 75, 96};

// LR_SHARED leaves the icon with the system, so nobody here destroys the handle.
HICON ModuleIcon() {
  // The plug-in's first icon resource, when it has one; none otherwise.
  return static_cast<HICON>(LoadImageW(platform::CurrentModuleHandle(), MAKEINTRESOURCEW(1),
                                       IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}

}  // namespace

TProgressWindow::TProgressWindow() {
  const TDpiScale scale;
  FFont = CreateFontByName(L"Tahoma", 8, scale.Dpi());
  RECT frame{0, 0, scale(kClientWidth), scale(kClientHeight)};
  // Grows the client rectangle by the caption and the borders, which makes left and top negative;
  // the subtraction below gives the outer size. A result of {-3, -26, 253, 152} would be 256 by
  // 178.
  AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
  FWindowSize = {frame.right - frame.left, frame.bottom - frame.top};
  // Centred on the whole desktop, all monitors together.
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN) +
                   (GetSystemMetrics(SM_CXVIRTUALSCREEN) - FWindowSize.cx) / 2;
  const int top = GetSystemMetrics(SM_YVIRTUALSCREEN) +
                  (GetSystemMetrics(SM_CYVIRTUALSCREEN) - FWindowSize.cy) / 2;
  TWindowSpec spec;
  spec.ClassName = kClassName;
  spec.Caption = kCaption;
  spec.Style = kStyle;
  spec.ExStyle = kExStyle;
  spec.Bounds = RECT{left, top, left + FWindowSize.cx, top + FWindowSize.cy};
  spec.Icon = ModuleIcon();
  CreateHandle(spec);
  if (spec.Icon != nullptr)
    SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(spec.Icon));
  CreateControls();
}

TProgressWindow::~TProgressWindow() {
  // The controls go here, before the members are released, so the font outlives the windows that
  // use it.
  DestroyHandle();
}

void TProgressWindow::CreateControls() {
  const TDpiScale scale;
  const HFONT font = FFont.get();
  // Each label is made as large as its text in the form's font, so scaling cannot cut it off.
  for (const TLabelSpec& label : kLabels) {
    const SIZE size = MeasureText(font, label.Text);
    const RECT bounds{scale(label.Left), scale(label.Top), scale(label.Left) + size.cx,
                      scale(label.Top) + size.cy};
    CreateControl(L"STATIC", label.Text, SS_LEFT | SS_NOPREFIX, 0, bounds, -1, font);
  }
  for (std::size_t i = 0; i < FEdits.size(); ++i) {
    FEdits[i] = CreateControl(L"EDIT", L"0", ES_READONLY | ES_RIGHT | ES_AUTOHSCROLL,
                              WS_EX_CLIENTEDGE, scale.Rect(96, kEditTops[i], 65, 21), -1, font);
  }
  FCancelButton = CreateControl(L"BUTTON", L"Cancel", BS_PUSHBUTTON | WS_TABSTOP, 0,
                                scale.Rect(176, 8, 65, 25), idCancelButton, font);
  FProgressBar = CreateControl(PROGRESS_CLASSW, L"", 0, 0, scale.Rect(8, 123, 234, 17), -1, font);
  // The range matches Display, which passes a percentage as the position.
  SendMessageW(FProgressBar, PBM_SETRANGE32, 0, 100);
}

// An empty handler is allowed; a click on Cancel then has no effect.
void TProgressWindow::SetCancelHandler(std::function<void()> aHandler) {
  FCancelHandler = std::move(aHandler);
}

bool TProgressWindow::Visible() const {
  return IsWindowVisible(Handle()) != FALSE;
}

void TProgressWindow::Show() {
  ShowWindow(Handle(), SW_SHOW);
  BringToFront();
}

void TProgressWindow::Hide() {
  ShowWindow(Handle(), SW_HIDE);
}

void TProgressWindow::BringToFront() {
  // Without SWP_NOACTIVATE this also activates the window, besides raising it.
  SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void TProgressWindow::Display(const TProgressDisplay& aDisplay) {
  // The order has to be that of FEdits. The cast below works because char16_t and wchar_t are both
  // 16 bits wide on Windows.
  const std::u16string* texts[] = {&aDisplay.SegmentCount, &aDisplay.SegmentsDone,
                                   &aDisplay.SegmentsWithErrors, &aDisplay.WordCount,
                                   &aDisplay.WordErrorCount};
  for (std::size_t i = 0; i < FEdits.size(); ++i)
    SetWindowTextW(FEdits[i], reinterpret_cast<const wchar_t*>(texts[i]->c_str()));
  SendMessageW(FProgressBar, PBM_SETPOS, static_cast<WPARAM>(aDisplay.Percent), 0);
}

void TProgressWindow::ProcessMessages() {
  ProcessPendingMessages();
}

LRESULT TProgressWindow::WindowProc(UINT aMessage, WPARAM aWParam, LPARAM aLParam) {
  switch (aMessage) {
    case WM_COMMAND:
      if (LOWORD(aWParam) == idCancelButton && HIWORD(aWParam) == BN_CLICKED) {
        if (FCancelHandler)
          FCancelHandler();
        return 0;
      }
      break;
    case WM_GETMINMAXINFO: {
      // Fixed size: the smallest and the largest are the size it was made with.
      auto* limits = reinterpret_cast<MINMAXINFO*>(aLParam);
      // Before the size is known the system's own limits stay in place.
      if (FWindowSize.cx > 0) {
        limits->ptMinTrackSize = limits->ptMaxTrackSize = {FWindowSize.cx, FWindowSize.cy};
      }
      return 0;
    }
    case WM_WINDOWPOSCHANGING: {
      // Programmatic resizing is held to the same size.
      auto* position = reinterpret_cast<WINDOWPOS*>(aLParam);
      // A call that only moves or raises the window has SWP_NOSIZE set and passes unchanged.
      if (FWindowSize.cx > 0 && (position->flags & SWP_NOSIZE) == 0) {
        position->cx = FWindowSize.cx;
        position->cy = FWindowSize.cy;
      }
      return 0;
    }
    case WM_CLOSE:
      // Only Cancel ends the work; the window itself stays until it is released.
      return 0;
    default:
      break;
  }
  return DefaultProc(aMessage, aWParam, aLParam);
}

}  // namespace qv::forms
