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

RECT TDpiScale::Rect(int aLeft, int aTop, int aWidth, int aHeight) const {
  const int left = (*this)(aLeft);
  const int top = (*this)(aTop);
  return RECT{left, top, left + (*this)(aWidth), top + (*this)(aHeight)};
}

}  // namespace qv::forms
