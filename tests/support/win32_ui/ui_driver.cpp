/*
 * Runs a form's modal loop on the calling thread while a second thread plays the user, and reads
 * back what the controls hold and paint. The input calls share one pattern: note the form's idle
 * count in FCountBefore, send the input, then let WaitIdle wait against that count. The count has
 * to be noted before sending, because the form may finish handling the input before the wait
 * begins. Control state is fetched with window messages and GDI calls made from the second thread,
 * and passing buffer pointers in them works because both threads belong to one process.
 */
#include "tests/support/win32_ui/ui_driver.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

#include "ui/error_display.h"

namespace qv::test {

namespace {

// The buffer starts zeroed, so a failed call yields an empty name, which matches no class.
std::wstring ClassOf(HWND aWindow) {
  wchar_t name[64] = {};
  GetClassNameW(aWindow, name, 64);
  return name;
}

bool IsListView(HWND aWindow) {
  return _wcsicmp(ClassOf(aWindow).c_str(), WC_LISTVIEWW) == 0;
}

}  // namespace

// The calling thread becomes the form's thread, and aBody runs on a new one. Failures on either
// side are recorded through gtest, so the caller gets the modal result even when the body failed.
int TUiDriver::RunModal(forms::TForm& aForm, const std::function<void(TUiDriver&)>& aBody,
                        DWORD aTimeoutMs) {
  // Both values are read before the second thread starts; GetCurrentThreadId inside the lambda
  // would name the body's thread instead of the form's.
  const HWND form = aForm.Handle();
  const DWORD thread = GetCurrentThreadId();
  // Written by the form's thread and read by the body's thread, hence atomic.
  std::atomic<bool> loopEnded{false};
  std::thread body([&] {
    TUiDriver driver(form, thread);
    // Unsigned subtraction keeps the elapsed time right when the tick count wraps: from 0xFFFFFFF0
    // to 0x00000010 gives 32 ms. The same start serves the wait for closing below, so with 20000
    // ms a body that ends after 18000 ms leaves 2000 ms for it.
    const DWORD start = GetTickCount();
    // The body starts once the form is shown, in the foreground, and has run its first idle
    // update.
    while (!(IsWindowVisible(form) && forms::FormIdleCount(form) > 0 &&
             GetForegroundWindow() == form) &&
           GetTickCount() - start < aTimeoutMs) {
      Sleep(5);
    }
    driver.FCountBefore = forms::FormIdleCount(form);
    // Only a form that never went idle skips the body. One that was idle but not in the foreground
    // at the timeout still gets it.
    if (forms::FormIdleCount(form) == 0) {
      ADD_FAILURE() << "the form never became idle";
    } else {
      // An exception that left the thread function would end the whole process through
      // std::terminate, so a std::exception is turned into a failure of this test.
      try {
        aBody(driver);
      } catch (const std::exception& error) {
        ADD_FAILURE() << "the test body threw: " << error.what();
      }
    }
    // Whatever the body left open is closed, by the close box and then by the thread's end.
    while (!loopEnded && IsWindowVisible(form) && GetTickCount() - start < aTimeoutMs)
      Sleep(10);
    if (!loopEnded && IsWindowVisible(form)) {
      ADD_FAILURE() << "the form was still open when the test ended";
      PostMessageW(form, WM_CLOSE, 0, 0);
      Sleep(500);
      // Posted to the thread rather than the window, so it ends the message loop even if the form
      // did not act on WM_CLOSE.
      if (!loopEnded)
        PostThreadMessageW(thread, WM_QUIT, 0, 0);
    }
  });
  const int result = aForm.ShowModal();
  // Set before the join, so that the second thread stops waiting for the form. The join must come
  // before the return, because the lambda holds references to this function's locals.
  loopEnded = true;
  body.join();
  // A WM_QUIT the watchdog needed is not left for the next test.
  MSG quit;
  // Runs after the join, when the second thread can post nothing more. The filter takes WM_QUIT
  // alone and leaves other messages queued.
  while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
  return result;
}

// The count is noted again even after a timeout, so a following wait starts from the present state
// and not from an input already given up on.
bool TUiDriver::WaitIdle(DWORD aTimeoutMs) {
  const bool idle = host::WaitUntilIdle(FForm, FFormThread, FCountBefore, aTimeoutMs);
  FCountBefore = forms::FormIdleCount(FForm);
  return idle;
}

// Splits at single spaces: in "Tab Ctrl+B" the first name ends at 3 and the next starts at 4.
// Doubled spaces give empty names, which are skipped, and an unknown name fails the test without
// stopping the later chords.
void TUiDriver::Keys(std::wstring_view aChords) {
  std::size_t start = 0;
  while (start < aChords.size()) {
    std::size_t end = aChords.find(L' ', start);
    if (end == std::wstring_view::npos)
      end = aChords.size();
    const std::wstring_view name = aChords.substr(start, end - start);
    start = end + 1;
    if (name.empty())
      continue;
    const auto chord = host::ParseKeyChord(name);
    if (!chord) {
      ADD_FAILURE() << "unknown key name in a test";
      continue;
    }
    FCountBefore = forms::FormIdleCount(FForm);
    host::SendKeyChord(*chord);
    EXPECT_TRUE(WaitIdle()) << "the form did not handle a key";
  }
}

// The text goes out as one batch with a single wait, unlike Keys, which waits after each chord.
void TUiDriver::Type(std::wstring_view aText) {
  FCountBefore = forms::FormIdleCount(FForm);
  host::SendText(aText);
  EXPECT_TRUE(WaitIdle());
}

void TUiDriver::ClickAt(HWND aControl, POINT aClientPoint, host::TMouseButton aButton,
                        bool aDouble) {
  POINT point = aClientPoint;
  ClientToScreen(aControl, &point);
  // The pointer arrives first, as a hand's does, so the click is not the window's first
  // sight of it.
  FCountBefore = forms::FormIdleCount(FForm);
  host::SendMouseMove(point);
  // The result is ignored, since a move may give the form nothing to handle; the short limit keeps
  // that case cheap. WaitIdle also renews the count the click is measured against.
  WaitIdle(300);
  host::SendMouseClick(point, aButton, aDouble);
  EXPECT_TRUE(WaitIdle()) << "the form did not handle a click";
}

void TUiDriver::Drag(HWND aControl, POINT aFrom, POINT aTo) {
  POINT from = aFrom;
  POINT to = aTo;
  ClientToScreen(aControl, &from);
  ClientToScreen(aControl, &to);
  // The pointer arrives first; then press, move in steps as a hand does, release.
  FCountBefore = forms::FormIdleCount(FForm);
  host::SendMouseMove(from);
  WaitIdle(300);
  FCountBefore = forms::FormIdleCount(FForm);
  host::SendMouseDrag(from, to, 4);
  EXPECT_TRUE(WaitIdle());
}

// The extra character is room for the terminator. The final size comes from the number copied,
// because the reported length can exceed the real text.
std::wstring TUiDriver::Text(HWND aWindow) {
  const int length = GetWindowTextLengthW(aWindow);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(aWindow, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(copied));
  return text;
}

int TUiDriver::CheckState(HWND aButton) {
  return static_cast<int>(SendMessageW(aButton, BM_GETCHECK, 0, 0));
}

// A list view is recognised by its class name; any other window is asked as a list box, where
// aColumn plays no part.
std::vector<std::wstring> TUiDriver::ListRows(HWND aList, int aColumn) {
  std::vector<std::wstring> rows;
  if (IsListView(aList)) {
    const int count = static_cast<int>(SendMessageW(aList, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      // List view text is cut at 511 characters plus the terminator.
      wchar_t text[512] = {};
      LVITEMW item{};
      item.iSubItem = aColumn;
      item.pszText = text;
      item.cchTextMax = 512;
      SendMessageW(aList, LVM_GETITEMTEXTW, static_cast<WPARAM>(i),
                   reinterpret_cast<LPARAM>(&item));
      rows.emplace_back(text);
    }
    return rows;
  }
  const int count = static_cast<int>(SendMessageW(aList, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    // An error answers a negative length, which is clamped to 0 so that the sizes below stay
    // valid. LB_GETTEXT also writes a terminator, so the buffer has one character more than the
    // row keeps.
    const auto length = SendMessageW(aList, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
    std::wstring text(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
    SendMessageW(aList, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(std::max<LRESULT>(length, 0)));
    rows.push_back(std::move(text));
  }
  return rows;
}

std::vector<int> TUiDriver::SelectedRows(HWND aList) {
  std::vector<int> selected;
  if (IsListView(aList)) {
    // The search begins after the given row, so -1 includes row 0, and each hit becomes the next
    // starting point until -1 ends the loop.
    int row = -1;
    while ((row = static_cast<int>(SendMessageW(aList, LVM_GETNEXTITEM, static_cast<WPARAM>(row),
                                                LVNI_SELECTED))) >= 0) {
      selected.push_back(row);
    }
    return selected;
  }
  const int count = static_cast<int>(SendMessageW(aList, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    // An error is negative, so testing for more than 0 counts it as not selected.
    if (SendMessageW(aList, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0)
      selected.push_back(i);
  }
  return selected;
}

RECT TUiDriver::Bounds(HWND aControl) {
  return forms::ChildBounds(aControl);
}

// GetFocus would answer for the calling thread, which is the body's, so the form's thread is
// queried by id. The call needs cbSize filled in first.
HWND TUiDriver::Focus() const {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return GetGUIThreadInfo(FFormThread, &info) ? info.hwndFocus : nullptr;
}

HWND TUiDriver::ActiveWindow() const {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return GetGUIThreadInfo(FFormThread, &info) ? info.hwndActive : nullptr;
}

// A window without a client area gives an empty picture of size 0 by 0, which callers can test
// for.
TUiDriver::TPicture TUiDriver::Capture(HWND aWindow) {
  TPicture picture;
  RECT client{};
  if (!GetClientRect(aWindow, &client) || client.right <= 0 || client.bottom <= 0)
    return picture;
  picture.Width = client.right;
  picture.Height = client.bottom;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = picture.Width;
  info.bmiHeader.biHeight = -picture.Height;  // top row first
  info.bmiHeader.biPlanes = 1;
  // At 32 bits a pixel the rows need no padding, so the bitmap can be copied as one run of Width *
  // Height values.
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const HDC window = GetDC(aWindow);
  const HDC memory = CreateCompatibleDC(window);
  const HBITMAP bitmap = CreateDIBSection(window, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, picture.Width, picture.Height, window, 0, 0, SRCCOPY);
  // GDI may batch the copy; the flush completes it before the bits are read directly.
  GdiFlush();
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  picture.Pixels.assign(pixels, pixels + static_cast<std::size_t>(picture.Width) * picture.Height);
  // The top byte carries no colour in this format, so it is cleared to keep it out of comparisons.
  for (std::uint32_t& pixel : picture.Pixels)
    pixel &= 0x00FFFFFFu;
  // The bitmap has to be deselected before it can be deleted. Its pixels were copied out above, as
  // deleting it frees them.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(aWindow, window);
  return picture;
}

TUiDriver::TPicture TUiDriver::CaptureRepainted(HWND aWindow) {
  // Painted now, by the window's own thread (the call waits for it); then the loop is left
  // to settle, so that nothing the repaint queued is still to come.
  RedrawWindow(aWindow, nullptr, nullptr,
               RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  FCountBefore = forms::FormIdleCount(FForm);
  // An empty message gives the loop something to process, so the idle count can move even when the
  // repaint left nothing queued.
  PostMessageW(FForm, WM_NULL, 0, 0);
  WaitIdle();
  return Capture(aWindow);
}

testing::AssertionResult TUiDriver::PaintedAsRepainted(HWND aWindow, const std::string& aName) {
  FCountBefore = forms::FormIdleCount(FForm);
  PostMessageW(FForm, WM_NULL, 0, 0);
  WaitIdle();
  // The order matters: the repaint would wipe out the leftovers this check looks for, so the
  // window is captured as it stands first.
  const TPicture painted = Capture(aWindow);
  const TPicture repainted = CaptureRepainted(aWindow);
  if (painted.Width == 0 || painted.Height == 0)
    return testing::AssertionFailure() << aName << ": nothing to capture";
  if (painted.Width != repainted.Width || painted.Height != repainted.Height)
    return testing::AssertionFailure() << aName << ": the window changed size when repainted";
  int differing = 0;
  // Starts inside out, so the first differing pixel sets all four sides. Right and bottom are
  // exclusive: pixels (3,5) and (7,2) give (3,2)-(8,6).
  RECT box{painted.Width, painted.Height, 0, 0};
  for (int y = 0; y < painted.Height; ++y) {
    for (int x = 0; x < painted.Width; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * painted.Width + x;
      if (painted.Pixels[at] == repainted.Pixels[at])
        continue;
      ++differing;
      box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
                 std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1)};
    }
  }
  if (differing == 0)
    return testing::AssertionSuccess();
  wchar_t folder[MAX_PATH] = {};
  if (GetEnvironmentVariableW(L"QV_UI_CAPTURES", folder, MAX_PATH) > 0) {
    // The name is widened character by character, which suits plain ASCII names; it becomes part
    // of a file name, so it must hold only characters allowed there.
    const std::wstring base =
        std::wstring(folder) + L"\\" + std::wstring(aName.begin(), aName.end());
    SaveBitmap(painted, base + L"-painted.bmp");
    SaveBitmap(repainted, base + L"-repainted.bmp");
  }
  return testing::AssertionFailure()
         << aName << ": " << differing << " of " << painted.Width * painted.Height
         << " pixels differ from a repaint from scratch, within (" << box.left << ", " << box.top
         << ")-(" << box.right << ", " << box.bottom << ")";
}

void TUiDriver::SaveBitmap(const TPicture& aPicture, const std::wstring& aPath) {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = aPicture.Width;
  header.biHeight = -aPicture.Height;
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  const DWORD pixelBytes = static_cast<DWORD>(aPicture.Pixels.size() * sizeof(std::uint32_t));
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  // The pixels follow the two headers directly, at 14 + 40 = 54 bytes; a 10 by 10 picture makes a
  // file of 454 bytes.
  file.bfOffBits = sizeof file + sizeof header;
  file.bfSize = file.bfOffBits + pixelBytes;
  const HANDLE out = CreateFileW(aPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
  // A file that cannot be created is passed over silently.
  if (out == INVALID_HANDLE_VALUE)
    return;
  DWORD written = 0;
  WriteFile(out, &file, sizeof file, &written, nullptr);
  WriteFile(out, &header, sizeof header, &written, nullptr);
  WriteFile(out, aPicture.Pixels.data(), pixelBytes, &written, nullptr);
  CloseHandle(out);
}

// The wait's result is dropped, because a form that is closing may never report idle again.
void TUiDriver::Close() {
  FCountBefore = forms::FormIdleCount(FForm);
  PostMessageW(FForm, WM_CLOSE, 0, 0);
  WaitIdle();
}

// Halves are cut off: a client area of 80 by 25 gives (40,12).
POINT TUiDriver::Centre(HWND aControl) {
  RECT client{};
  GetClientRect(aControl, &client);
  return POINT{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
}

}  // namespace qv::test
