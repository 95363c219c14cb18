/*
 * Ties a C++ object to a Win32 window for the window's whole life. CreateHandle passes the object
 * to CreateWindowExW, and StaticWindowProc stores it in the window's user data on WM_NCCREATE.
 * Later messages find it there and go to the virtual WindowProc, until WM_NCDESTROY cuts the link
 * and clears FHandle. DestroyHandle relies on that clearing before it unregisters the class.
 */
#include "ui/win32/forms/window.h"

#include <commctrl.h>

#include <exception>
#include <stdexcept>
#include <string>

#include "platform/win32/activation_context.h"
#include "ui/error_display.h"
#include "ui/win32/forms/common_controls.h"

namespace qv::forms {

namespace {

void RegisterWindowClass(const TWindowSpec& aSpec, WNDPROC aProcedure) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = aProcedure;
  windowClass.hInstance = platform::CurrentModuleHandle();
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  // A class background given as a system colour must be the colour index plus one.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.hIcon = aSpec.Icon;
  windowClass.lpszClassName = aSpec.ClassName;
  // A class still registered by another window of it stays as it is.
  RegisterClassExW(&windowClass);
}

}  // namespace

TWindow::~TWindow() {
  DestroyHandle();
}

void TWindow::CreateHandle(const TWindowSpec& aSpec) {
  platform::ScopedModuleActivationContext activation;
  EnsureCommonControls();
  RegisterWindowClass(aSpec, &TWindow::StaticWindowProc);
  // Set before creation, so that DestroyHandle also unregisters the class when creation fails.
  // Only the pointer is kept, so the name must outlive the window.
  FClassName = aSpec.ClassName;
  // FHandle is set by StaticWindowProc during this call, so Handle() already works while WM_CREATE
  // is handled.
  const HWND window =
      CreateWindowExW(aSpec.ExStyle, aSpec.ClassName, aSpec.Caption, aSpec.Style, aSpec.Bounds.left,
                      aSpec.Bounds.top, aSpec.Bounds.right - aSpec.Bounds.left,
                      aSpec.Bounds.bottom - aSpec.Bounds.top, aSpec.Owner, nullptr,
                      platform::CurrentModuleHandle(), this);
  if (window == nullptr) {
    throw std::runtime_error("cannot create the window (error " + std::to_string(GetLastError()) +
                             ")");
  }
}

void TWindow::DestroyHandle() {
  if (FHandle != nullptr)
    DestroyWindow(FHandle);  // WM_NCDESTROY clears FHandle
  // A class cannot be unregistered while its window exists. With both fields null, a second call
  // does nothing.
  if (FClassName != nullptr && FHandle == nullptr) {
    UnregisterClassW(FClassName, platform::CurrentModuleHandle());
    FClassName = nullptr;
  }
}

HWND TWindow::CreateControl(const wchar_t* aClassName, std::wstring_view aText, DWORD aStyle,
                            DWORD aExStyle, const RECT& aBounds, int aId, HFONT aFont) {
  platform::ScopedModuleActivationContext activation;
  // A string_view need not end in a null character, which CreateWindowExW requires.
  const std::wstring text(aText);
  // For a child window the menu parameter carries the control's id.
  const HWND control = CreateWindowExW(
      aExStyle, aClassName, text.c_str(), WS_CHILD | WS_VISIBLE | aStyle, aBounds.left, aBounds.top,
      aBounds.right - aBounds.left, aBounds.bottom - aBounds.top, FHandle,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(aId)), platform::CurrentModuleHandle(), nullptr);
  if (control == nullptr) {
    throw std::runtime_error("cannot create a control (error " + std::to_string(GetLastError()) +
                             ")");
  }
  if (aFont != nullptr)
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(aFont), FALSE);
  return control;
}

LRESULT TWindow::WindowProc(UINT aMessage, WPARAM aWParam, LPARAM aLParam) {
  return DefaultProc(aMessage, aWParam, aLParam);
}

LRESULT TWindow::DefaultProc(UINT aMessage, WPARAM aWParam, LPARAM aLParam) {
  return DefWindowProcW(FHandle, aMessage, aWParam, aLParam);
}

LRESULT CALLBACK TWindow::StaticWindowProc(HWND aWindow, UINT aMessage, WPARAM aWParam,
                                           LPARAM aLParam) {
  auto* self = reinterpret_cast<TWindow*>(GetWindowLongPtrW(aWindow, GWLP_USERDATA));
  if (aMessage == WM_NCCREATE) {
    self = static_cast<TWindow*>(reinterpret_cast<CREATESTRUCTW*>(aLParam)->lpCreateParams);
    self->FHandle = aWindow;
    SetWindowLongPtrW(aWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  // Some messages, such as WM_GETMINMAXINFO, can arrive before WM_NCCREATE, when no object is
  // attached yet.
  if (self == nullptr)
    return DefWindowProcW(aWindow, aMessage, aWParam, aLParam);
  // A handler that throws answers 0; for WM_NCCREATE that makes the window's creation fail.
  LRESULT result = 0;
  try {
    result = self->WindowProc(aMessage, aWParam, aLParam);
  } catch (...) {
    ShowUnhandledError(std::current_exception());
  }
  // The link is cut after WindowProc has run, so Handle() is still valid in its WM_NCDESTROY
  // handling. The object is used again here, so that handling must not delete it.
  if (aMessage == WM_NCDESTROY) {
    SetWindowLongPtrW(aWindow, GWLP_USERDATA, 0);
    self->FHandle = nullptr;
  }
  return result;
}

}  // namespace qv::forms
