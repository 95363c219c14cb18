// Drives a real form in a UI test: the form's modal loop runs on the test's thread while a
// body on a second thread sends real keyboard and mouse input and reads the controls.
//
//   const int result = test::TUiDriver::RunModal(form, [&](test::TUiDriver& ui) {
//     ui.Keys(L"Ctrl+B");                      // waits until the form has handled it
//     EXPECT_EQ(ui.Text(label), L"Enlarged");
//     ui.Keys(L"Enter");                       // the default button ends the loop
//   });
//
// Every input waits for the form's idle count to change (the input was handled and the
// queue ran empty), so the body never sleeps on a guess. Nothing waits forever: a form that
// does not close within the timeout is closed with Cancel and the run fails.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/hostlib/synthetic_input.h"
#include "ui/win32/forms/form.h"

namespace qv::test {

class TUiDriver {
 public:
  // Shows aForm modally and runs aBody beside it; returns the modal result. A body that does
  // not close the form leaves it to be cancelled, which fails the test (gtest failure).
  static int RunModal(forms::TForm& aForm, const std::function<void(TUiDriver&)>& aBody,
                      DWORD aTimeoutMs = 20000);

  HWND Form() const { return FForm; }

  // Waits until the form has run an idle update after the last input (or at most aTimeoutMs).
  bool WaitIdle(DWORD aTimeoutMs = 5000);
  // Key chords separated by spaces ("Tab Tab Ctrl+Right"); each one is waited for.
  void Keys(std::wstring_view aChords);
  void Type(std::wstring_view aText);
  // Clicks at a point of the control (its client pixels), by default its centre.
  void Click(HWND aControl);
  void ClickAt(HWND aControl, POINT aClientPoint,
               host::TMouseButton aButton = host::TMouseButton::Left, bool aDouble = false);
  void RightClick(HWND aControl) { ClickAt(aControl, Centre(aControl), host::TMouseButton::Right); }
  void DoubleClick(HWND aControl) {
    ClickAt(aControl, Centre(aControl), host::TMouseButton::Left, true);
  }

  // Control state, read through messages to the form's thread.
  static std::wstring Text(HWND aWindow);
  static bool Enabled(HWND aWindow) { return IsWindowEnabled(aWindow) != FALSE; }
  static bool Visible(HWND aWindow) { return IsWindowVisible(aWindow) != FALSE; }
  static int CheckState(HWND aButton);
  // A list view's or a list box's rows: the text of column aColumn of each row.
  static std::vector<std::wstring> ListRows(HWND aList, int aColumn = 0);
  static std::vector<int> SelectedRows(HWND aList);
  static HWND Focus();  // the form thread's focused window
  static HWND ActiveWindow();
  // The menu or popup menu that is open now (its items' texts), empty when none.
  static std::vector<std::wstring> OpenMenuItems();

  // Ends the modal loop as the close box would (result 2), or with aResult.
  void Close(int aResult = forms::mrCancel);

  static POINT Centre(HWND aControl);

 private:
  explicit TUiDriver(HWND aForm, DWORD aFormThread) : FForm(aForm), FFormThread(aFormThread) {}
  static std::vector<HWND> ThreadTopWindows(DWORD aThread);

  HWND FForm;
  DWORD FFormThread;
  unsigned FIdleSeen = 0;
};

}  // namespace qv::test
