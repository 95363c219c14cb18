// Layouts are written in pixels at 96 dots per inch and scaled to the screen's.
#pragma once

#include <windows.h>

namespace qv::forms {

class TDpiScale {
 public:
  // The screen's vertical resolution.
  TDpiScale();
  explicit TDpiScale(int aDpi) : FDpi(aDpi) {}

  int Dpi() const { return FDpi; }
  int operator()(int aPixels) const { return MulDiv(aPixels, FDpi, 96); }
  // Left, top, width and height at 96 DPI.
  RECT Rect(int aLeft, int aTop, int aWidth, int aHeight) const;

 private:
  int FDpi;
};

}  // namespace qv::forms
