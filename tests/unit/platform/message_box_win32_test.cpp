// The system's message box, shown by the platform layer over a form of this thread, under
// the virtual display.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>

#include "platform/message_box.h"
#include "tests/support/win32_ui/ui_driver.h"
#include "tests/unit/ui/forms_test_form.h"

namespace qv::test {
namespace {

TEST(SystemMessageBox, ABoxWithoutOwnerIsTaskModalOverTheThreadsWindows) {
  // The real box, not the tests' sink.
  const platform::MessageSink previous = platform::SetMessageSink({});
  TFormsTestForm form;
  std::atomic<bool> shown{false};
  form.OnCtrlM = [&] {
    platform::ShowMessage(u"A message", u"Forms test", platform::MessageIcon::Information);
    shown = true;
  };
  // A box takes the keyboard a little after it appears; on a loaded machine, later than the
  // driver's settling time.
  const auto waitFor = [](const std::function<bool()>& aDone) {
    for (int i = 0; i < 100 && !aDone(); ++i)
      Sleep(50);
  };
  TUiDriver::RunModal(form, [&](TUiDriver& ui) {
    ui.Keys(L"Ctrl+M");
    waitFor([&] {
      const HWND active = ui.ActiveWindow();
      return active != nullptr && active != form.Handle() && GetForegroundWindow() == active;
    });
    EXPECT_NE(ui.ActiveWindow(), form.Handle());
    EXPECT_FALSE(IsWindowEnabled(form.Handle()));  // nothing behind the box can be clicked
    ui.Keys(L"Enter");
    waitFor([&] { return shown && IsWindowEnabled(form.Handle()); });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(IsWindowEnabled(form.Handle()));
    EXPECT_EQ(ui.ActiveWindow(), form.Handle());
    ui.Keys(L"Esc");
  });
  platform::SetMessageSink(previous);
}

TEST(SystemMessageBox, ALongPathWrapsInsteadOfWideningTheBox) {
  const platform::MessageSink previous = platform::SetMessageSink({});
  TFormsTestForm form;
  std::u16string path = u"C:\\Users\\someone\\Shared";
  for (int i = 0; i < 12; ++i)
    path += u"\\AVeryLongFolderNameWithoutAnyBlanks";
  path += u"\\QuarvelQASpellerH_en_GB.AnAddendumWithALongName.txt";
  form.OnCtrlM = [&] {
    platform::ShowMessage(u"Cannot write addendum file " + path + u": Access denied.",
                          u"Forms test", platform::MessageIcon::Error);
  };
  LONG width = 0;
  TUiDriver::RunModal(form, [&](TUiDriver& ui) {
    ui.Keys(L"Ctrl+M");
    HWND box = nullptr;
    for (int i = 0; i < 100 && box == nullptr; ++i) {
      const HWND active = ui.ActiveWindow();
      if (active != nullptr && active != form.Handle())
        box = active;
      else
        Sleep(50);
    }
    ASSERT_NE(box, nullptr);
    RECT rect{};
    GetWindowRect(box, &rect);
    width = rect.right - rect.left;
    ui.Keys(L"Enter");
    for (int i = 0; i < 100 && !IsWindowEnabled(form.Handle()); ++i)
      Sleep(50);
    ui.Keys(L"Esc");
  });
  // About 40 characters a line: a box of the width of a text line, not of the screen.
  EXPECT_GT(width, 0);
  EXPECT_LT(width, 640) << "box width " << width;
  platform::SetMessageSink(previous);
}

}  // namespace
}  // namespace qv::test
