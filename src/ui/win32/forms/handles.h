// Owners of Win32 handles, so every window, font and icon the forms create is released.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace qv::forms {

struct WindowDestroyer {
  void operator()(HWND aWindow) const { DestroyWindow(aWindow); }
};
using UniqueWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDestroyer>;

struct GdiObjectDeleter {
  void operator()(HGDIOBJ aObject) const { DeleteObject(aObject); }
};
using UniqueFont = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiObjectDeleter>;

struct ScreenDcReleaser {
  void operator()(HDC aDc) const { ReleaseDC(nullptr, aDc); }
};
using UniqueScreenDc = std::unique_ptr<std::remove_pointer_t<HDC>, ScreenDcReleaser>;

inline UniqueScreenDc ScreenDc() {
  return UniqueScreenDc(GetDC(nullptr));
}

}  // namespace qv::forms
