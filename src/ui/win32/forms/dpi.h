// Layouts are written in pixels at 96 dots per inch and scaled to the screen's or to a
// window's own.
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

// The window's DPI: GetDpiForWindow where user32 has it (looked up at run time, as the
// plug-in also runs on systems without it), else the screen's.
int WindowDpi(HWND aWindow);

}  // namespace qv::forms
