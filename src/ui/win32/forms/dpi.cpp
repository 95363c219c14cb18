/*
 * Converts sizes designed at 96 DPI to device pixels, using the screen's resolution or one
 * window's. Each source has a fallback: the window's DPI gives way to the screen's, and the
 * screen's to 96.
 */
#include "ui/win32/forms/dpi.h"

#include "ui/win32/forms/handles.h"

namespace qv::forms {

TDpiScale::TDpiScale() : FDpi(96) {
  if (const UniqueScreenDc dc = ScreenDc()) {
    const int dpi = GetDeviceCaps(dc.get(), LOGPIXELSY);
    if (dpi > 0)
      FDpi = dpi;
  }
}

// Size and corner are scaled separately, so equal widths stay equal at any position: at 120 DPI
// left 10 and width 75 give 13 and 13 + 94 = 107.
RECT TDpiScale::Rect(int aLeft, int aTop, int aWidth, int aHeight) const {
  const int left = (*this)(aLeft);
  const int top = (*this)(aTop);
  return RECT{left, top, left + (*this)(aWidth), top + (*this)(aHeight)};
}

int WindowDpi(HWND aWindow) {
  using TGetDpiForWindow = UINT(WINAPI*)(HWND);
  static const auto getDpiForWindow = [] {
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32 == nullptr ? nullptr
                             : reinterpret_cast<TGetDpiForWindow>(reinterpret_cast<void*>(
                                   GetProcAddress(user32, "GetDpiForWindow")));
  }();
  if (getDpiForWindow != nullptr && aWindow != nullptr) {
    const UINT dpi = getDpiForWindow(aWindow);
    if (dpi > 0)
      return static_cast<int>(dpi);
  }
  return TDpiScale().Dpi();
}

}  // namespace qv::forms
