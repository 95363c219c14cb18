// One C++ object per window: a static procedure finds the object of a window and calls
// its member procedure, which no exception leaves (user32's frames cannot be unwound);
// an error goes to the general error display and the message loop goes on. Windows and
// controls are created inside the module's Common Controls 6 activation context.
#pragma once

#include <windows.h>

#include <string_view>

namespace qv::forms {

struct TWindowSpec {
  const wchar_t* ClassName = nullptr;
  const wchar_t* Caption = L"";
  DWORD Style = 0;
  DWORD ExStyle = 0;
  RECT Bounds{};  // screen pixels
  HWND Owner = nullptr;
  HICON Icon = nullptr;
};

class TWindow {
 public:
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  HWND Handle() const { return FHandle; }

 protected:
  TWindow() = default;
  // Destroys the window if a derived class has not; the derived part no longer answers.
  virtual ~TWindow();

  // Registers the class and creates the window, which starts hidden.
  void CreateHandle(const TWindowSpec& aSpec);
  // Also unregisters the class, so that no class of this module outlives it (a class
  // fails to unregister, harmlessly, while other windows of it exist).
  void DestroyHandle();

  // A child control of a system class, with its font; aBounds in client pixels.
  HWND CreateControl(const wchar_t* aClassName, std::wstring_view aText, DWORD aStyle,
                     DWORD aExStyle, const RECT& aBounds, int aId, HFONT aFont);

  // Exceptions are caught by the caller; unhandled messages go to DefaultProc.
  virtual LRESULT WindowProc(UINT aMessage, WPARAM aWParam, LPARAM aLParam);
  LRESULT DefaultProc(UINT aMessage, WPARAM aWParam, LPARAM aLParam);

 private:
  static LRESULT CALLBACK StaticWindowProc(HWND aWindow, UINT aMessage, WPARAM aWParam,
                                           LPARAM aLParam);

  HWND FHandle = nullptr;
  const wchar_t* FClassName = nullptr;
};

}  // namespace qv::forms
