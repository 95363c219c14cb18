// The real progress window under the virtual display, driven with real input.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cwctype>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/message_box.h"
#include "tests/support/fake_clock.h"
#include "tests/support/pinned_number_locale.h"
#include "ui/progress_dialog.h"
#include "ui/win32/forms/dpi.h"
#include "ui/win32/forms/window.h"
#include "ui/win32/message_pump.h"
#include "ui/win32/progress_window.h"

namespace qv::forms {
namespace {

// Lets messages through until the condition holds, for at most five real seconds.
bool PumpUntil(const std::function<bool()>& aDone) {
  const DWORD start = GetTickCount();
  // The condition is tested before the first pump, so one that already holds returns true with no
  // message let through. The limit runs on the system tick count, not on a test's fake clock, and
  // the unsigned difference stays right when that count wraps.
  while (!aDone()) {
    if (GetTickCount() - start > 5000)
      return false;
    ProcessPendingMessages();
    Sleep(10);
  }
  return true;
}

// Text beyond 255 characters is cut; a window without text gives an empty string.
std::wstring WindowText(HWND aWindow) {
  wchar_t text[256] = {};
  GetWindowTextW(aWindow, text, 256);
  return text;
}

std::vector<HWND> Children(HWND aParent, const wchar_t* aClass) {
  std::vector<HWND> found;
  // Each search resumes after the child found last, so the result holds direct children in Z
  // order. The counter test relies on that order when it reads the edits by index.
  for (HWND child = FindWindowExW(aParent, nullptr, aClass, nullptr); child != nullptr;
       child = FindWindowExW(aParent, child, aClass, nullptr)) {
    found.push_back(child);
  }
  return found;
}

TProgressWindow& WindowOf(TProgressDialog& aDialog) {
  // The cast is to a reference, so a dialog with another kind of view throws std::bad_cast here
  // instead of yielding a null pointer. The result must not outlive the dialog.
  return dynamic_cast<TProgressWindow&>(aDialog.View());
}

TEST(ProgressWindow, IsCreatedHiddenFixedCentredAndLaidOutAtTheScreensDpi) {
  TProgressDialog dialog;
  const HWND window = WindowOf(dialog).Handle();
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_EQ(WindowText(window), L"Ostrane Quarvel Spell Checker");
  const LONG style = GetWindowLongW(window, GWL_STYLE);
  EXPECT_EQ(style & WS_SYSMENU, 0);  // no close box
  EXPECT_EQ(style & WS_THICKFRAME, 0);
  const TDpiScale scale;
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, scale(250));
  EXPECT_EQ(client.bottom, scale(149));
  RECT bounds{};
  GetWindowRect(window, &bounds);
  // The centre is that of the whole virtual screen, whose origin can be negative when a monitor
  // lies left of or above the primary one. The tolerance of 1 absorbs the halving of odd sizes.
  const int centreX =
      GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN) / 2;
  const int centreY =
      GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN) / 2;
  EXPECT_NEAR((bounds.left + bounds.right) / 2, centreX, 1);
  EXPECT_NEAR((bounds.top + bounds.bottom) / 2, centreY, 1);
  // Resizing is refused: the size stays what it was made with.
  SetWindowPos(window, nullptr, 0, 0, 600, 400, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT after{};
  GetWindowRect(window, &after);
  EXPECT_EQ(after.right - after.left, bounds.right - bounds.left);
  EXPECT_EQ(after.bottom - after.top, bounds.bottom - bounds.top);

  const std::vector<HWND> edits = Children(window, L"Edit");
  ASSERT_EQ(edits.size(), 5u);
  for (HWND edit : edits) {
    EXPECT_EQ(WindowText(edit), L"0");
    EXPECT_NE(GetWindowLongW(edit, GWL_STYLE) & ES_READONLY, 0);
    EXPECT_EQ(GetWindowLongW(edit, GWL_STYLE) & WS_TABSTOP, 0);
  }
  const HWND cancel = WindowOf(dialog).CancelButton();
  EXPECT_EQ(WindowText(cancel), L"Cancel");
  RECT button{};
  GetWindowRect(cancel, &button);
  // A RECT is passed as two points, turning both corners from screen to client coordinates, so
  // that they compare with the scaled layout offsets.
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&button), 2);
  EXPECT_EQ(button.left, scale(176));
  EXPECT_EQ(button.top, scale(8));
  EXPECT_EQ(button.right - button.left, scale(65));
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(cancel, WM_GETFONT, 0, 0)), sizeof font, &font);
  EXPECT_STREQ(font.lfFaceName, L"Tahoma");
  // A negative height asks for character height without internal leading. For 8 points, MulDiv
  // rounds to 11 pixels at 96 DPI and gives 16 at 144.
  EXPECT_EQ(font.lfHeight, -MulDiv(8, scale.Dpi(), 72));
}

TEST(ProgressWindow, ShowsTheCountersItIsGiven) {
  // The clock stands still at 1000, so the window never becomes due by time; the explicit
  // UpdateData below is what fills the edits.
  test::TFakeClock clock(1000);
  // Without the pinned locale the digit grouping would follow the machine's settings, and "1,234"
  // could fail.
  test::TPinnedNumberLocale locale;
  TProgressDialog dialog;
  for (int i = 0; i < 1234; ++i)
    dialog.AddSegment();
  dialog.AddSegmentData(true, 1200000, 7);
  dialog.UpdateData();
  const std::vector<HWND> edits = Children(WindowOf(dialog).Handle(), L"Edit");
  ASSERT_EQ(edits.size(), 5u);
  EXPECT_EQ(WindowText(edits[0]), L"1,234");
  EXPECT_EQ(WindowText(edits[1]), L"1");
  EXPECT_EQ(WindowText(edits[2]), L"1");
  EXPECT_EQ(WindowText(edits[3]), L"1,200,000");
  EXPECT_EQ(WindowText(edits[4]), L"7");
  const std::vector<HWND> bars = Children(WindowOf(dialog).Handle(), PROGRESS_CLASSW);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(SendMessageW(bars[0], PBM_GETPOS, 0, 0), 0);  // 1 × 100 ÷ 1234
}

// The code of a control's window procedure: Common Controls 6 when the module's
// activation context was active at its creation, user32's own controls otherwise.
std::wstring ControlModule(HWND aControl) {
  HMODULE module = nullptr;
  // The window procedure's address identifies the module that contains it. The reference count is
  // left unchanged, so there is no handle to free.
  GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(GetWindowLongPtrW(aControl, GWLP_WNDPROC)), &module);
  wchar_t name[MAX_PATH] = {};
  GetModuleFileNameW(module, name, MAX_PATH);
  // Lowercased because the caller's search is case-sensitive and the path's casing is not fixed.
  std::wstring text(name);
  for (wchar_t& c : text)
    c = static_cast<wchar_t>(towlower(c));
  return text;
}

TEST(ProgressWindow, ControlsAreCommonControls6) {
  TProgressDialog dialog;
  const std::wstring module = ControlModule(WindowOf(dialog).CancelButton());
  // A side-by-side assembly's folder name carries both the assembly name and its version, so the
  // path tells the two implementations apart.
  EXPECT_NE(module.find(L"common-controls"), std::wstring::npos) << module;
  EXPECT_NE(module.find(L"_6.0."), std::wstring::npos) << module;
}

TEST(ProgressWindow, ClickingCancelSetsTheFlagAndStopsIntake) {
  test::TFakeClock clock(1000);
  TProgressDialog dialog;
  const HWND window = WindowOf(dialog).Handle();
  // This is 2001 ms after creation, just past the limit. The first AddSegment finds the count at 0
  // and skips the clock, so it takes the second to show the window.
  clock.Set(3001);
  dialog.AddSegment();
  dialog.AddSegment();  // past two seconds: the window appears
  ASSERT_TRUE(IsWindowVisible(window));
  SetForegroundWindow(window);
  ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == window; }));

  RECT button{};
  GetWindowRect(WindowOf(dialog).CancelButton(), &button);
  const int x = (button.left + button.right) / 2;
  const int y = (button.top + button.bottom) / 2;
  INPUT input[3] = {};
  for (INPUT& event : input)
    event.type = INPUT_MOUSE;
  // Absolute mouse positions span the primary screen in 65536 steps, whatever its resolution: x =
  // 512 on a screen 1024 wide becomes 32768.
  input[0].mi.dx = MulDiv(x, 65536, GetSystemMetrics(SM_CXSCREEN));
  input[0].mi.dy = MulDiv(y, 65536, GetSystemMetrics(SM_CYSCREEN));
  input[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  // The button events carry no position, so they act where the pointer already is.
  input[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  input[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  // The pointer arrives first: in the prefix's virtual desktop a new window may miss a click
  // that comes with the pointer's first move over it.
  ASSERT_EQ(SendInput(1, input, sizeof(INPUT)), 1u);
  const DWORD moved = GetTickCount();
  // A wait that keeps pumping, so the window can handle the pointer's arrival; a plain Sleep would
  // leave that message queued.
  ASSERT_TRUE(PumpUntil([&] { return GetTickCount() - moved > 200; }));
  ASSERT_EQ(SendInput(2, input + 1, sizeof(INPUT)), 2u);
  ASSERT_TRUE(PumpUntil([&] { return dialog.UserCancel(); }));

  EXPECT_FALSE(IsWindowVisible(window));
  const std::int32_t counted = dialog.SegmentCount();
  // By now a refresh would be long overdue, so the refused calls and the hidden window come from
  // the cancel, not from the timing.
  clock.Set(9000);
  for (int i = 0; i < 40; ++i)
    EXPECT_FALSE(dialog.AddSegment());
  EXPECT_EQ(dialog.SegmentCount(), counted);
  EXPECT_FALSE(IsWindowVisible(window));
}

// A window whose procedure fails on WM_APP.
class TFailingWindow : public TWindow {
 public:
  TFailingWindow() {
    TWindowSpec spec;
    spec.ClassName = L"QvFailingTestWindow";
    spec.Style = WS_POPUP;
    spec.Bounds = RECT{0, 0, 10, 10};
    CreateHandle(spec);
  }
  // The handle goes while this class's part of the object still exists, so messages sent during
  // destruction still reach the WindowProc below.
  ~TFailingWindow() override { DestroyHandle(); }

 private:
  LRESULT WindowProc(UINT aMessage, WPARAM aWParam, LPARAM aLParam) override {
    // WM_APP starts the range left to applications, so creation and destruction do not trigger the
    // failure; only the test's own message does.
    if (aMessage == WM_APP)
      throw std::runtime_error("handler failed");
    return DefaultProc(aMessage, aWParam, aLParam);
  }
};

TEST(WindowProcedure, ShowsAnErrorInsteadOfUnwindingThroughUser32) {
  std::vector<std::u16string> shown;
  const platform::MessageSink previous = platform::SetMessageSink(
      [&](std::u16string_view text, std::u16string_view title, platform::MessageIcon) {
        shown.push_back(std::u16string(title) + u": " + std::u16string(text));
      });
  {
    TFailingWindow window;
    // Sent within one thread, the message calls the procedure directly, and an escaping exception
    // would have to cross user32's frames. The caller gets 0 instead.
    EXPECT_EQ(SendMessageW(window.Handle(), WM_APP, 0, 0), 0);
    EXPECT_TRUE(IsWindow(window.Handle()));  // the window carries on
  }
  // Restored only after the inner block has destroyed the window, so a message shown during its
  // destruction would still be captured. The sink refers to a local vector and must not stay
  // installed.
  platform::SetMessageSink(previous);
  EXPECT_EQ(shown, std::vector<std::u16string>{u"Ostrane Quarvel Spell Checker: handler failed"});
}

TEST(MessagePump, LeavesAQuitForTheHostsLoop) {
  PostQuitMessage(3);
  ProcessPendingMessages();
  MSG message{};
  // The quit must still be retrievable with its exit code after the pump. Removing it here also
  // keeps it from ending a message loop in a later test.
  ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(message.wParam, 3u);
}

}  // namespace
}  // namespace qv::forms
