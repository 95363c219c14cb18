/*
 * Runs a top-level window as a modal form with a message loop of its own. ShowModal disables the
 * thread's other windows and pumps messages until FModalResult leaves mrNone. Messages pass
 * PreTranslate first, where shortcuts come before the context-menu key and the dialog keys; the
 * rest is dispatched, and the form's own arrive in WindowProc. Buttons with a modal result end in
 * RequestModalResult, which asks CloseQuery before the result is set. When the queue is empty,
 * RunIdleUpdate refreshes the actions and counts the pass. Sizes are kept at 96 DPI and scaled by
 * FDpi, which ApplyDpiChange replaces while it rescales the children.
 */
#include "ui/win32/forms/form.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <exception>
#include <stdexcept>

#include "platform/win32/activation_context.h"
#include "ui/error_display.h"

namespace qv::forms {

namespace {

// LR_SHARED leaves the icon to the system, so no caller destroys it. The result is null when the
// module has no icon resource 1.
HICON ModuleIcon(int aSize) {
  return static_cast<HICON>(LoadImageW(platform::CurrentModuleHandle(), MAKEINTRESOURCEW(1),
                                       IMAGE_ICON, aSize, aSize, LR_SHARED));
}

// IME and tooltip windows are the thread's helpers, not windows the user works in: disabling
// them would break text input and tips of other windows.
bool IsHelperWindow(HWND aWindow) {
  wchar_t name[64] = {};
  GetClassNameW(aWindow, name, 64);
  return _wcsicmp(name, L"IME") == 0 || _wcsicmp(name, L"MSCTFIME UI") == 0 ||
         _wcsicmp(name, TOOLTIPS_CLASSW) == 0;
}

struct TDisableSearch {
  HWND Form;
  std::vector<HWND> Found;
};

// Takes only windows that are enabled at this moment. One that was already disabled, say by
// another modal form, is left out and so is not enabled by mistake when ShowModal ends.
BOOL CALLBACK CollectEnabledWindow(HWND aWindow, LPARAM aSearch) {
  auto& search = *reinterpret_cast<TDisableSearch*>(aSearch);
  if (aWindow != search.Form && IsWindowVisible(aWindow) && IsWindowEnabled(aWindow) &&
      !IsHelperWindow(aWindow)) {
    search.Found.push_back(aWindow);
  }
  return TRUE;
}

BOOL CALLBACK CollectDescendant(HWND aWindow, LPARAM aList) {
  reinterpret_cast<std::vector<HWND>*>(aList)->push_back(aWindow);
  return TRUE;
}

// EnumChildWindows also visits the children of children. The handles are gathered first, so
// callers can move or message the windows without disturbing the enumeration.
std::vector<HWND> Descendants(HWND aWindow) {
  std::vector<HWND> found;
  EnumChildWindows(aWindow, &CollectDescendant, reinterpret_cast<LPARAM>(&found));
  return found;
}

// Asks the control itself instead of comparing class names or styles. A check box answers with
// neither flag, so Enter on it goes to the default button.
bool IsPushButton(HWND aWindow) {
  const LRESULT code = SendMessageW(aWindow, WM_GETDLGCODE, 0, 0);
  return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

bool IsKeyDown(const MSG& aMessage) {
  return aMessage.message == WM_KEYDOWN || aMessage.message == WM_SYSKEYDOWN;
}

bool IsContextMenuKey(const MSG& aMessage) {
  const auto key = static_cast<UINT>(aMessage.wParam);
  return key == VK_APPS || (key == VK_F10 && (GetKeyState(VK_SHIFT) & 0x8000) != 0);
}

// The work area of the monitor a window opens on: the owner's, else the active window's,
// else the primary monitor's. (The whole virtual desktop would span several monitors.)
RECT WorkAreaFor(HWND aOwner) {
  const HWND anchor = aOwner != nullptr ? aOwner : GetActiveWindow();
  const HMONITOR monitor = anchor != nullptr
                               ? MonitorFromWindow(anchor, MONITOR_DEFAULTTOPRIMARY)
                               : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(monitor, &info))
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &info.rcWork, 0);
  return info.rcWork;
}

}  // namespace

// Reads what RunIdleUpdate stored. A missing property reads as null, so the count is 0 until the
// first idle pass.
unsigned FormIdleCount(HWND aForm) {
  return static_cast<unsigned>(reinterpret_cast<UINT_PTR>(GetPropW(aForm, kFormIdleProperty)));
}

TForm::TForm(const TFormSpec& aSpec)
    : FMinimumSize96(aSpec.MinimumSize96), FWorkAreaPercent(aSpec.WorkAreaPercent) {
  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  if (aSpec.Sizeable)
    style |= WS_THICKFRAME;
  if (aSpec.MaximizeBox)
    style |= WS_MAXIMIZEBOX;
  if (aSpec.MinimizeBox)
    style |= WS_MINIMIZEBOX;
  const DWORD exStyle = WS_EX_CONTROLPARENT;

  // No window exists yet whose DPI could be asked, so the first size uses the screen's. The
  // window's own replaces it once the handle is there.
  FDpi = TDpiScale().Dpi();
  RECT frame{0, 0, Scale(aSpec.ClientSize96.cx), Scale(aSpec.ClientSize96.cy)};
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  const int width = std::max<int>(frame.right - frame.left, Scale(FMinimumSize96.cx));
  const int height = std::max<int>(frame.bottom - frame.top, Scale(FMinimumSize96.cy));
  const RECT work = WorkAreaFor(aSpec.Owner);
  // Centred in the work area: from 0 to 1920 with a width of 800, left is 560. Adding work.left
  // keeps the form on a monitor that does not start at 0.
  const int left = work.left + (work.right - work.left - width) / 2;
  const int top = work.top + (work.bottom - work.top - height) / 2;

  TWindowSpec spec;
  spec.ClassName = aSpec.ClassName;
  spec.Caption = aSpec.Caption.c_str();
  spec.Style = style;
  spec.ExStyle = exStyle;
  spec.Bounds = RECT{left, top, left + width, top + height};
  spec.Owner = aSpec.Owner;
  spec.Icon = aSpec.Icon != nullptr ? aSpec.Icon : ModuleIcon(GetSystemMetrics(SM_CXICON));
  CreateHandle(spec);
  if (spec.Icon != nullptr) {
    SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(spec.Icon));
    const HICON small =
        aSpec.Icon != nullptr ? aSpec.Icon : ModuleIcon(GetSystemMetrics(SM_CXSMICON));
    SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
  }
  FDpi = WindowDpi(Handle());
  FLayout.SetParent(Handle());
}

TFormSpec FixedDialogSpec(const wchar_t* aClassName, std::wstring aCaption, SIZE aClientSize96,
                          HWND aOwner) {
  TFormSpec spec;
  spec.ClassName = aClassName;
  spec.Caption = std::move(aCaption);
  spec.ClientSize96 = aClientSize96;
  spec.Sizeable = false;
  spec.MaximizeBox = false;
  spec.Owner = aOwner;
  return spec;
}

TForm::~TForm() {
  if (Handle() != nullptr) {
    // Window properties must be removed by whoever set them before the window is destroyed.
    RemovePropW(Handle(), kFormIdleProperty);
    // The bar is the menu object's to destroy.
    SetMenu(Handle(), nullptr);
  }
  // Done here and not left to the base class, because destroying a window sends it messages, and
  // WindowProc uses members that are gone once this destructor has finished.
  DestroyHandle();
}

void TForm::ApplyWorkAreaSize() {
  // The flag lets this act once, so a form that is shown again keeps the size the user gave it. A
  // percentage of 0 or less leaves the constructor's size.
  if (FWorkAreaApplied || FWorkAreaPercent <= 0)
    return;
  FWorkAreaApplied = true;
  const HWND owner = GetWindow(Handle(), GW_OWNER);
  const RECT work = WorkAreaFor(owner != nullptr ? owner : Handle());
  const int workWidth = work.right - work.left;
  const int workHeight = work.bottom - work.top;
  // With 75 percent of a 1920 by 1040 work area the form becomes 1440 by 780, placed 240 from the
  // left and 130 from the top. The scaled minimum wins where it is larger.
  const int width = std::max<int>(workWidth * FWorkAreaPercent / 100, Scale(FMinimumSize96.cx));
  const int height = std::max<int>(workHeight * FWorkAreaPercent / 100, Scale(FMinimumSize96.cy));
  SetWindowPos(Handle(), nullptr, work.left + (workWidth - width) / 2,
               work.top + (workHeight - height) / 2, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT TForm::ScaleRect(int aLeft, int aTop, int aWidth, int aHeight) const {
  return TDpiScale(FDpi).Rect(aLeft, aTop, aWidth, aHeight);
}

// The old button loses the default style before the new one gets it, so two buttons never show it
// through this method. Null leaves the form without a default button.
void TForm::SetDefaultButton(HWND aButton) {
  if (FDefaultButton != nullptr)
    SendMessageW(FDefaultButton, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  FDefaultButton = aButton;
  if (aButton != nullptr)
    SendMessageW(aButton, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

void TForm::SetCancelButton(HWND aButton) {
  FCancelButton = aButton;
}

// WM_COMMAND looks here before it asks the actions, so a click on a button with a result is not
// also run as an action with the same id.
void TForm::SetButtonModalResult(HWND aButton, int aResult) {
  FButtonResults[aButton] = aResult;
}

// The list holds pointers, so the returned reference stays valid when later buttons make the list
// grow.
TGlyphButton& TForm::AddGlyphButton(std::unique_ptr<TGlyphButton> aButton) {
  FGlyphButtons.push_back(std::move(aButton));
  return *FGlyphButtons.back();
}

TMenu& TForm::SetMainMenu(std::vector<TMenuItem> aItems) {
  // The old bar is detached before the assignment below releases its menu object; otherwise the
  // window would keep a handle to a destroyed menu. References returned by an earlier call end
  // here too.
  SetMenu(Handle(), nullptr);
  FMainMenu = std::make_unique<TMenu>(FActions, std::move(aItems), true);
  SetMenu(Handle(), FMainMenu->Handle());
  return *FMainMenu;
}

TMenu& TForm::AddPopupMenu(std::vector<TMenuItem> aItems) {
  FPopupMenus.push_back(std::make_unique<TMenu>(FActions, std::move(aItems), false));
  return *FPopupMenus.back();
}

// The menu is kept by address, so it must live as long as the entry. aKeyboardPoint answers in the
// control's client pixels; without it the menu opens at the control's top left corner. A second
// call for the same control replaces the first.
void TForm::SetContextMenu(HWND aControl, TMenu& aMenu, std::function<POINT()> aKeyboardPoint) {
  FContextMenus[aControl] = TContextMenu{&aMenu, std::move(aKeyboardPoint)};
}

// Walks from the control up through its parents and stops before the form, so the nearest
// registered menu wins; the form's own menu is the last resort. A null control goes straight to
// that one. False means that nothing was opened, and PreTranslate then lets the key go on.
bool TForm::OpenContextMenuFromKeyboard(HWND aControl) {
  for (HWND window = aControl; window != nullptr && window != Handle();
       window = GetParent(window)) {
    const auto found = FContextMenus.find(window);
    if (found == FContextMenus.end())
      continue;
    POINT point = found->second.KeyboardPoint ? found->second.KeyboardPoint() : POINT{0, 0};
    ClientToScreen(window, &point);
    found->second.Menu->PopupAt(Handle(), point);
    return true;
  }
  if (FFormContextMenu == nullptr)
    return false;
  POINT point{0, 0};
  ClientToScreen(aControl != nullptr ? aControl : Handle(), &point);
  FFormContextMenu->PopupAt(Handle(), point);
  return true;
}

void TForm::HandleContextMenu(HWND aControl, LPARAM aPoint) {
  if (aPoint == -1) {
    OpenContextMenuFromKeyboard(aControl);
    return;
  }
  // The casts keep the sign of screen coordinates: left of the primary monitor, a low word of
  // 65336 means -200.
  const POINT point{static_cast<short>(LOWORD(aPoint)), static_cast<short>(HIWORD(aPoint))};
  for (HWND window = aControl; window != nullptr && window != Handle();
       window = GetParent(window)) {
    const auto found = FContextMenus.find(window);
    if (found != FContextMenus.end()) {
      // The menu is the clicked control's: the control takes the focus first, as a click
      // gives it, and the form sees the change before the menu is built from the actions.
      if (GetFocus() != window && IsWindowEnabled(window) &&
          (GetWindowLongPtrW(window, GWL_STYLE) & WS_TABSTOP) != 0) {
        SetFocus(window);
      }
      TrackFocus();
      found->second.Menu->PopupAt(Handle(), point);
      return;
    }
  }
  if (FFormContextMenu != nullptr)
    FFormContextMenu->PopupAt(Handle(), point);
}

// Returns the result that ended the loop. The form is hidden afterwards, not destroyed, so it can
// be shown again. A nested call on the same form throws before anything has been disabled.
int TForm::ShowModal() {
  if (FInModalLoop)
    throw std::logic_error("the form is already shown modally");
  FModalResult = mrNone;
  // The thread's windows the user could otherwise click behind the form, found before
  // showing; exactly these are enabled again afterwards.
  TDisableSearch search{Handle(), {}};
  EnumThreadWindows(GetCurrentThreadId(), &CollectEnabledWindow, reinterpret_cast<LPARAM>(&search));
  for (HWND window : search.Found)
    EnableWindow(window, FALSE);
  const HWND previous = GetActiveWindow();

  // Makes the first activation call FormActivate whichever window was active before; WM_ACTIVATE
  // clears it.
  FShowPending = true;
  FInModalLoop = true;
  bool quit = false;
  WPARAM quitCode = 0;
  try {
    ApplyWorkAreaSize();
    ShowWindow(Handle(), SW_SHOW);
    SetForegroundWindow(Handle());
    UpdateWindow(Handle());
    while (FModalResult == mrNone) {
      MSG message;
      if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        RunIdleUpdate();
        // The idle update may itself have set a result. Without this check WaitMessage would sleep
        // until some unrelated message arrived.
        if (FModalResult != mrNone)
          break;
        WaitMessage();
        continue;
      }
      if (message.message == WM_QUIT) {
        // The host's loop must see it too.
        quit = true;
        quitCode = message.wParam;
        FModalResult = mrCancel;
        break;
      }
      // An error from one message is shown and the loop goes on. The outer handler ends the form
      // with mrCancel instead, and either way the code below still enables the other windows.
      try {
        if (!PreTranslate(message)) {
          TranslateMessage(&message);
          DispatchMessageW(&message);
        }
      } catch (...) {
        ShowUnhandledError(std::current_exception());
      }
      TrackFocus();
    }
  } catch (...) {
    ShowUnhandledError(std::current_exception());
    FModalResult = mrCancel;
  }
  FInModalLoop = false;
  FShowPending = false;

  // Comes before the activation is handed back, since the previous window is usually one of those
  // disabled. A window may have been destroyed while the form was open, hence the IsWindow test.
  for (HWND window : search.Found) {
    if (IsWindow(window))
      EnableWindow(window, TRUE);
  }
  // The activation goes back before the form disappears, so that Windows does not hand it
  // to some other program's window.
  if (previous != nullptr && previous != Handle() && IsWindow(previous))
    SetActiveWindow(previous);
  ShowWindow(Handle(), SW_HIDE);
  // Posted after this loop has ended, so that the next loop up the stack receives it with the same
  // exit code.
  if (quit)
    PostQuitMessage(static_cast<int>(quitCode));
  return FModalResult;
}

void TForm::RunIdleUpdate() {
  try {
    FActions.Update();
  } catch (...) {
    ShowUnhandledError(std::current_exception());
  }
  TrackFocus();
  // Raised after the update and the focus check, so a changed count tells a reader that a whole
  // pass is over, even one whose update failed.
  ++FIdleCount;
  SetPropW(Handle(), kFormIdleProperty,
           reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(FIdleCount)));
}

// Compares the focus with the last one seen instead of handling focus messages, so several moves
// within one message are reported as a single change from first to last.
void TForm::TrackFocus() {
  const HWND focus = GetFocus();
  if (focus == FLastFocus)
    return;
  const HWND lost = FLastFocus;
  // Stored before FocusChanged runs, so a nested call from there does not report the same change
  // again. FFocused below keeps only windows inside the form, for WM_ACTIVATE to restore.
  FLastFocus = focus;
  if (focus != nullptr && IsChild(Handle(), focus))
    FFocused = focus;
  try {
    FocusChanged(lost, focus);
  } catch (...) {
    ShowUnhandledError(std::current_exception());
  }
}

// True means the message is used up and must not be dispatched. Messages for other windows of the
// thread pass through untouched.
bool TForm::PreTranslate(MSG& aMessage) {
  const bool forForm = aMessage.hwnd == Handle() || IsChild(Handle(), aMessage.hwnd);
  if (!forForm)
    return false;
  if (IsKeyDown(aMessage)) {
    if (FActions.HandleShortcut(aMessage))
      return true;
    if (IsContextMenuKey(aMessage)) {
      if (OpenContextMenuFromKeyboard(GetFocus())) {
        FKeyboardMenuKeyDown = true;
        return true;
      }
    }
  } else if ((aMessage.message == WM_KEYUP || aMessage.message == WM_SYSKEYUP) &&
             FKeyboardMenuKeyDown && (aMessage.wParam == VK_APPS || aMessage.wParam == VK_F10)) {
    // Its release would open the menu a second time, or the menu bar.
    FKeyboardMenuKeyDown = false;
    return true;
  }
  return HandleDialogKeys(aMessage);
}

bool TForm::HandleDialogKeys(MSG& aMessage) {
  if (aMessage.message == WM_KEYDOWN &&
      (aMessage.wParam == VK_RETURN || aMessage.wParam == VK_ESCAPE)) {
    const HWND focus = GetFocus();
    if (focus != nullptr && IsChild(Handle(), focus)) {
      // The focused control is asked first, with the message itself, so it can claim this one key.
      // False then leaves the key to be translated and dispatched to it.
      const LRESULT code =
          SendMessageW(focus, WM_GETDLGCODE, aMessage.wParam, reinterpret_cast<LPARAM>(&aMessage));
      if ((code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) != 0)
        return false;
    }
    // Derived forms get the key after the control but before any button.
    if (DialogKey(focus, static_cast<UINT>(aMessage.wParam)))
      return true;
    if (aMessage.wParam == VK_RETURN) {
      if (focus != nullptr && IsChild(Handle(), focus) && IsPushButton(focus))
        PressButton(focus);
      else if (FDefaultButton != nullptr && IsWindowEnabled(FDefaultButton))
        PressButton(FDefaultButton);
    } else if (FCancelButton != nullptr && IsWindowEnabled(FCancelButton)) {
      PressButton(FCancelButton);
    } else {
      RequestModalResult(mrCancel);
    }
    // Enter is used up even when there was no button to press, so IsDialogMessageW does not see
    // it.
    return true;
  }
  return IsDialogMessageW(Handle(), &aMessage) != FALSE;
}

void TForm::RequestModalResult(int aResult) {
  // A second request while the form asks (a click behind its question) is no answer.
  if (FClosing)
    return;
  FClosing = true;
  bool agreed = false;
  try {
    agreed = CloseQuery(aResult);
  } catch (...) {
    // Without this reset an exception from CloseQuery would leave the flag set, and later requests
    // would be ignored for good.
    FClosing = false;
    throw;
  }
  FClosing = false;
  if (agreed)
    SetModalResult(aResult);
}

// Does not look whether the button is enabled, so callers test the default and cancel buttons
// first. The click has been handled when this returns, and the form may have its result by then.
void TForm::PressButton(HWND aButton) {
  // Through the button's parent, exactly as a click arrives (panels pass it on).
  SendMessageW(GetParent(aButton), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(aButton), BN_CLICKED),
               reinterpret_cast<LPARAM>(aButton));
}

void TForm::ApplyDpiChange(int aNewDpi, const RECT* aSuggested) {
  const int oldDpi = FDpi;
  if (aNewDpi <= 0 || aNewDpi == oldDpi)
    return;
  // Set before the children are told, so whatever they or DpiChanged scale through the form
  // already uses the new value.
  FDpi = aNewDpi;
  // Every descendant keeps its place relative to its parent, scaled.
  const std::vector<HWND> children = Descendants(Handle());
  std::vector<RECT> bounds;
  bounds.reserve(children.size());
  // All bounds are read before any window moves, because moving a panel may rearrange its
  // children, and those would then be scaled twice. From 96 to 144 DPI, a child from 10 to 110
  // comes to lie from 15 to 165.
  for (HWND child : children) {
    RECT r = ChildBounds(child);
    bounds.push_back(RECT{MulDiv(r.left, aNewDpi, oldDpi), MulDiv(r.top, aNewDpi, oldDpi),
                          MulDiv(r.right, aNewDpi, oldDpi), MulDiv(r.bottom, aNewDpi, oldDpi)});
  }
  for (std::size_t i = 0; i < children.size(); ++i) {
    SetChildBounds(children[i], bounds[i]);
    SendMessageW(children[i], FormsDpiChangedMessage(), static_cast<WPARAM>(aNewDpi),
                 static_cast<LPARAM>(oldDpi));
  }
  FLayout.Scale(aNewDpi, oldDpi);
  DpiChanged(oldDpi, aNewDpi);
  if (aSuggested != nullptr) {
    SetWindowPos(Handle(), nullptr, aSuggested->left, aSuggested->top,
                 aSuggested->right - aSuggested->left, aSuggested->bottom - aSuggested->top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // Needed even after SetWindowPos: without a suggested rectangle, or with one that leaves the
  // size as it was, no WM_SIZE arrives to place the controls.
  FLayout.Apply();
}

LRESULT TForm::WindowProc(UINT aMessage, WPARAM aWParam, LPARAM aLParam) {
  switch (aMessage) {
    case WM_COMMAND: {
      const auto control = reinterpret_cast<HWND>(aLParam);
      const UINT id = LOWORD(aWParam);
      const UINT code = HIWORD(aWParam);
      if (control != nullptr && code == BN_CLICKED) {
        if (const auto found = FButtonResults.find(control); found != FButtonResults.end()) {
          RequestModalResult(found->second);
          return 0;
        }
      }
      // Buttons send BN_CLICKED, menus 0, accelerators 1.
      if ((control == nullptr || code == BN_CLICKED) && FActions.HandleCommand(id))
        return 0;
      if (control == nullptr || GetParent(control) == nullptr) {
        // The dialog manager's own Enter and Esc, when no control took them.
        if (id == IDCANCEL && FCancelButton == nullptr) {
          RequestModalResult(mrCancel);
          return 0;
        }
      }
      break;
    }
    case WM_CLOSE:
      // The close box cancels; the window itself lives until its owner destroys it.
      if (FCancelButton != nullptr && IsWindowEnabled(FCancelButton))
        PressButton(FCancelButton);
      else
        RequestModalResult(mrCancel);
      return 0;
    case WM_ACTIVATE: {
      if (LOWORD(aWParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus != nullptr && IsChild(Handle(), focus))
          FFocused = focus;
        return DefaultProc(aMessage, aWParam, aLParam);
      }
      // Activated while a box of its own disables it: the focus is the box's.
      if (!IsWindowEnabled(Handle()))
        return DefaultProc(aMessage, aWParam, aLParam);
      LRESULT result = 0;
      // The control that had the focus gets it back; else the first one of the Tab order.
      const HWND focus = GetFocus();
      const bool focusInside = focus != nullptr && IsChild(Handle(), focus);
      if (!focusInside) {
        if (FFocused != nullptr && IsWindow(FFocused) && IsChild(Handle(), FFocused))
          SetFocus(FFocused);
        else if (const HWND first = GetNextDlgTabItem(Handle(), nullptr, FALSE))
          SetFocus(first);
        else
          result = DefaultProc(aMessage, aWParam, aLParam);
      }
      const auto other = reinterpret_cast<HWND>(aLParam);
      // The window that loses the activation decides. Coming back from a window of this thread
      // runs FormActivate, while switching back from another program does not.
      const bool fromOwnWindow =
          other != nullptr && GetWindowThreadProcessId(other, nullptr) == GetCurrentThreadId();
      if (FShowPending || fromOwnWindow) {
        FShowPending = false;
        FormActivate();
      }
      return result;
    }
    case WM_SIZE:
      // The controls are placed first, so FormResize sees their new bounds.
      FLayout.Apply();
      FormResize();
      return 0;
    case WM_GETMINMAXINFO: {
      auto* limits = reinterpret_cast<MINMAXINFO*>(aLParam);
      // A minimum of 0 leaves the system's own limit for that direction.
      if (FMinimumSize96.cx > 0)
        limits->ptMinTrackSize.x = Scale(FMinimumSize96.cx);
      if (FMinimumSize96.cy > 0)
        limits->ptMinTrackSize.y = Scale(FMinimumSize96.cy);
      return 0;
    }
    case WM_DPICHANGED:
      ApplyDpiChange(LOWORD(aWParam), reinterpret_cast<const RECT*>(aLParam));
      return 0;
    case WM_SYSCOLORCHANGE:
      // Common controls take the new colours only when told.
      for (HWND child : Descendants(Handle()))
        SendMessageW(child, WM_SYSCOLORCHANGE, 0, 0);
      SystemColorsChanged();
      InvalidateRect(Handle(), nullptr, TRUE);
      return 0;
    case WM_INITMENUPOPUP: {
      const auto menu = reinterpret_cast<HMENU>(aWParam);
      if (FMainMenu && FMainMenu->HandleInitMenuPopup(menu))
        return 0;
      for (const auto& popup : FPopupMenus) {
        if (popup->HandleInitMenuPopup(menu))
          return 0;
      }
      break;
    }
    case WM_CONTEXTMENU:
      HandleContextMenu(reinterpret_cast<HWND>(aWParam), aLParam);
      return 0;
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(aLParam);
      for (const auto& button : FGlyphButtons) {
        if (button->Draw(item))
          return TRUE;
      }
      break;
    }
    case DM_GETDEFID:
      // IsDialogMessageW asks for the default button this way, and a window that is not a system
      // dialog has to answer for itself.
      if (FDefaultButton != nullptr)
        return MAKELRESULT(GetDlgCtrlID(FDefaultButton), DC_HASDEFID);
      return 0;
    case WM_NEXTDLGCTL: {
      // The dialog manager moves the focus with this message (Tab, label accelerators).
      HWND target = nullptr;
      // A nonzero low word means that wParam is the control to focus. Otherwise wParam is a
      // direction: 0 for the next tab stop, anything else for the previous one.
      if (LOWORD(aLParam) != 0)
        target = reinterpret_cast<HWND>(aWParam);
      else
        target = GetNextDlgTabItem(Handle(), GetFocus(), aWParam != 0);
      if (target != nullptr)
        SetFocus(target);
      return 0;
    }
    default:
      break;
  }
  return TWindow::WindowProc(aMessage, aWParam, aLParam);
}

}  // namespace qv::forms
