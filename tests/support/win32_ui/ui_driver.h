// Drives a real form in a UI test: the form's modal loop runs on the test's thread while a
// body on a second thread sends real keyboard and mouse input and reads the controls.
//
//   const int result = test::TUiDriver::RunModal(form, [&](test::TUiDriver& ui) {
//     ui.Keys(L"Ctrl+B");                      // returns once the form has handled it
//     EXPECT_EQ(ui.Text(label), L"Enlarged");
//     ui.Keys(L"Enter");                       // the default button ends the loop
//   });
//
// Every input waits for the form's idle count to change and settle (the input was handled
// and the queue ran empty), so the body never sleeps on a guess. Nothing waits forever: a
// form still open at the timeout (counted from the start) is closed, first with WM_CLOSE and
// then with WM_QUIT, and the test fails.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/hostlib/synthetic_input.h"
#include "ui/win32/forms/form.h"

namespace qv::test {

class TUiDriver {
 public:
  // Shows aForm modally and runs aBody beside it once the form is idle; returns the modal
  // result.
  static int RunModal(forms::TForm& aForm, const std::function<void(TUiDriver&)>& aBody,
                      DWORD aTimeoutMs = 20000);

  HWND Form() const { return FForm; }
  DWORD FormThread() const { return FFormThread; }

  // Waits until the form has handled everything sent since the last wait.
  bool WaitIdle(DWORD aTimeoutMs = 5000);
  // Key chords separated by spaces ("Tab Tab Ctrl+Right"), each one sent and waited for.
  void Keys(std::wstring_view aChords);
  void Type(std::wstring_view aText);
  // Clicks at a point of the control (its client pixels).
  void ClickAt(HWND aControl, POINT aClientPoint,
               host::TMouseButton aButton = host::TMouseButton::Left, bool aDouble = false);
  void Click(HWND aControl) { ClickAt(aControl, Centre(aControl)); }
  void RightClick(HWND aControl) { ClickAt(aControl, Centre(aControl), host::TMouseButton::Right); }
  void DoubleClick(HWND aControl) {
    ClickAt(aControl, Centre(aControl), host::TMouseButton::Left, true);
  }
  // Presses the button down at a point and drags it to another (client pixels of aControl).
  // Under Wine's virtual desktop the moves of a captured drag may arrive merged: a test that
  // needs every position posts the mouse messages itself.
  void Drag(HWND aControl, POINT aFrom, POINT aTo);

  // Control state, read through messages to the form's thread.
  static std::wstring Text(HWND aWindow);
  static bool Enabled(HWND aWindow) { return IsWindowEnabled(aWindow) != FALSE; }
  static bool Visible(HWND aWindow) { return IsWindowVisible(aWindow) != FALSE; }
  static int CheckState(HWND aButton);
  // A list view's or a list box's rows (column aColumn of a list view) and its selection.
  static std::vector<std::wstring> ListRows(HWND aList, int aColumn = 0);
  static std::vector<int> SelectedRows(HWND aList);
  static RECT Bounds(HWND aControl);  // in its parent's client pixels
  HWND Focus() const;
  HWND ActiveWindow() const;
  // The menu that is open now, empty when none.
  std::vector<host::TMenuEntry> OpenMenu() const { return host::OpenMenuEntries(FFormThread); }

  // What a window shows, pixel by pixel: its client area read back from what was painted
  // on the screen (nothing is drawn for the capture), as 0x00RRGGBB values row by row.
  struct TPicture {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;
    bool operator==(const TPicture&) const = default;
  };
  static TPicture Capture(HWND aWindow);
  // The window and its children painted from scratch (erased and redrawn), then captured.
  TPicture CaptureRepainted(HWND aWindow);
  // Whether the window shows what it would paint from scratch now: a control that kept
  // pieces of an earlier picture after a change fails, with the number of pixels that
  // differ and the box around them. With QV_UI_CAPTURES set to a folder, a failure leaves
  // both pictures there as bitmaps named after aName.
  testing::AssertionResult PaintedAsRepainted(HWND aWindow, const std::string& aName);
  static void SaveBitmap(const TPicture& aPicture, const std::wstring& aPath);

  // Ends the modal loop as the close box does (result 2).
  void Close();

  static POINT Centre(HWND aControl);

 private:
  TUiDriver(HWND aForm, DWORD aFormThread) : FForm(aForm), FFormThread(aFormThread) {}

  HWND FForm;
  DWORD FFormThread;
  unsigned FCountBefore = 0;
};

}  // namespace qv::test
