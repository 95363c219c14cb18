// The real about box under the virtual display, driven with real input. This program
// carries the plug-in's version resource; the system it runs on reports Windows 8.1
// (a per-program Wine setting the test registers before it starts).
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/win32_ui/ui_driver.h"
#include "tools/hostlib/synthetic_input.h"
#include "ui/plugin_version.h"
#include "ui/win32/about_box.h"
#include "ui/win32/forms/window.h"

namespace qv::test {
namespace {

// Opens the about box modally and checks from outside, through its window handles, what it shows,
// how it closes and where it stands. The helpers collect child windows by class and read their
// texts, so the tests depend on the visible result and not on the dialog's members. Most tests
// pass a body to TUiDriver::RunModal, and the body has to close the box, by Esc as a rule. The
// test of Execute has no such driver and watches the box from a thread of its own. The version
// texts expected come from the resource of this program, of the plug-in or of a small library with
// comments.
struct TSearch {
  const wchar_t* Class;
  std::vector<HWND> Found;
};

// Window class names do not depend on case, so the comparison ignores it. If the name cannot be
// read, the buffer stays empty and the window does not match. TRUE keeps the enumeration going to
// the last child.
BOOL CALLBACK CollectChild(HWND aChild, LPARAM aSearch) {
  auto* search = reinterpret_cast<TSearch*>(aSearch);
  wchar_t name[64] = {};
  GetClassNameW(aChild, name, 64);
  if (_wcsicmp(name, search->Class) == 0)
    search->Found.push_back(aChild);
  return TRUE;
}

// Every descendant of the class, the pages of the tab control included.
std::vector<HWND> Children(HWND aParent, const wchar_t* aClass) {
  TSearch search{aClass, {}};
  // The enumeration is finished when this call returns, so a pointer to the local search is good
  // for as long as the callback needs it.
  EnumChildWindows(aParent, &CollectChild, reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

// IsWindowVisible also asks for visible parents, so labels on a tab page that is hidden are left
// out, even if their own visible style is set.
std::vector<std::wstring> VisibleTexts(HWND aForm) {
  std::vector<std::wstring> texts;
  for (HWND label : Children(aForm, L"Static")) {
    if (IsWindowVisible(label))
      texts.push_back(TUiDriver::Text(label));
  }
  return texts;
}

// The whole text has to match, trailing blanks included, as in the Windows version line that ends
// in two of them.
bool HasText(const std::vector<std::wstring>& aTexts, const std::wstring& aText) {
  return std::find(aTexts.begin(), aTexts.end(), aText) != aTexts.end();
}

std::vector<std::wstring> Tabs(HWND aForm) {
  std::vector<std::wstring> tabs;
  const std::vector<HWND> controls = Children(aForm, WC_TABCONTROLW);
  // Without exactly one tab control the list is empty, so a comparison with expected captions
  // fails instead of reading some other control.
  if (controls.size() != 1)
    return tabs;
  const auto count = SendMessageW(controls[0], TCM_GETITEMCOUNT, 0, 0);
  for (int i = 0; i < count; ++i) {
    wchar_t text[64] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 64;
    SendMessageW(controls[0], TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
    tabs.push_back(text);
  }
  return tabs;
}

// The caption is compared as stored, with the ampersand of its access key. Null when no button has
// it.
HWND Button(HWND aForm, const std::wstring& aCaption) {
  for (HWND button : Children(aForm, L"Button")) {
    if (TUiDriver::Text(button) == aCaption)
      return button;
  }
  return nullptr;
}

// The folder comes from the environment; without the variable the file is looked for in the
// current directory.
std::filesystem::path ProductFile(const char* aName) {
  const char* folder = std::getenv("QV_PRODUCT_DIR");
  return std::filesystem::path(folder != nullptr ? folder : ".") / aName;
}

// A plain top-level window to own the box.
HWND MakeOwner(const RECT& aBounds) {
  // Static is a class the system registers itself, so no window class is needed here. The bounds
  // are edges, while the call takes a size: 40, 60, 640, 560 makes a window 600 wide and 500 high.
  const HWND owner =
      CreateWindowExW(0, L"Static", L"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, aBounds.left,
                      aBounds.top, aBounds.right - aBounds.left, aBounds.bottom - aBounds.top,
                      nullptr, nullptr, nullptr, nullptr);
  return owner;
}

// In screen coordinates, so that the centres of different windows can be compared. The halves are
// whole numbers, which can shift a centre by a pixel; the comparisons allow for 1.
POINT CentreOf(HWND aWindow) {
  RECT bounds{};
  GetWindowRect(aWindow, &bounds);
  return {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
}

TEST(AboutBox, ShowsThePluginsVersionAndTheSystem) {
  // No owner, no options and no file name: the box then shows the version resource of the running
  // program.
  forms::TBaseAboutDialog box(nullptr, 0, {});
  TUiDriver::RunModal(box, [&](TUiDriver& ui) {
    const HWND form = ui.Form();
    EXPECT_EQ(TUiDriver::Text(form), L"About");
    RECT client{};
    GetClientRect(form, &client);
    EXPECT_EQ(client.right, box.Scale(402));
    EXPECT_EQ(client.bottom, box.Scale(350));
    const std::vector<std::wstring> texts = VisibleTexts(form);
    EXPECT_TRUE(HasText(texts, L"Ostrane"));
    EXPECT_TRUE(HasText(texts, L"Quarvel Spell Checker (English - United Kingdom)"));
    EXPECT_TRUE(HasText(texts, L"Version 2.0 Build (0.2)"));
    EXPECT_TRUE(HasText(texts, L"Copyright 2026 Ostrane"));
    // The real version, not the one the plain call gives a program without a manifest.
    EXPECT_TRUE(HasText(texts, L"Windows 8.1 Build 9600  "));
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [](const std::wstring& t) { return t.starts_with(L"INTEL "); }));
    EXPECT_TRUE(HasText(texts, L"Physical memory (Kb):"));
    EXPECT_TRUE(HasText(texts, L"Paging file (Kb):"));
    // Memory in kilobytes with thousands separators: at least a megabyte of each.
    const auto grouped = std::count_if(texts.begin(), texts.end(), [](const std::wstring& t) {
      // Five characters is the length of 1,024, the smallest grouped figure. Other marks than the
      // comma are accepted since the separator follows the regional settings.
      return t.size() >= 5 && t.find_first_not_of(L"0123456789,.\u00A0 ") == std::wstring::npos;
    });
    EXPECT_GE(grouped, 3);
    // No contact data of our own, no author, no comments in this build.
    EXPECT_EQ(Tabs(form), std::vector<std::wstring>{L"System Info"});
    EXPECT_NE(Button(form, L"&System Info..."), nullptr);
    ui.Keys(L"Esc");
  });
}

// Esc counts as OK here, not as Cancel, since the box has nothing to discard. Each way gets a box
// of its own, because closing ends the modal run.
TEST(AboutBox, ClosesWithEscEnterOrOk) {
  const std::vector<std::wstring> ways = {L"Esc", L"Enter", L"OK"};
  for (const std::wstring& way : ways) {
    forms::TBaseAboutDialog box(nullptr, 0, {});
    const int result = TUiDriver::RunModal(box, [&](TUiDriver& ui) {
      if (way == L"OK")
        ui.Click(Button(ui.Form(), L"OK"));
      else
        ui.Keys(way);
    });
    EXPECT_EQ(result, forms::mrOk) << "closed with " << std::string(way.begin(), way.end());
  }
}

// The caption joins with a blank two texts that the box shows on separate labels.
TEST(AboutBox, TheReviewCaptionIsTheFileDescriptionOfTheModule) {
  EXPECT_EQ(ReviewDialogCaption(), u"Ostrane Quarvel Spell Checker (English - United Kingdom)");
}

// The third argument names the file whose version is shown. With the plug-in's file it gives the
// same texts as the program's own resource; a file without any resource must still open a box,
// filled with default values.
TEST(AboutBox, ReadsTheNamedFileAndFallsBackWithoutAVersionResource) {
  {
    // The plug-in's own file, as the review dialog of another program would show it.
    const std::u16string plugin = ProductFile("QuarvelQASpellerH_en_GB.dll").u16string();
    forms::TBaseAboutDialog box(nullptr, 0, plugin);
    TUiDriver::RunModal(box, [&](TUiDriver& ui) {
      const std::vector<std::wstring> texts = VisibleTexts(ui.Form());
      EXPECT_TRUE(HasText(texts, L"Quarvel Spell Checker (English - United Kingdom)"));
      EXPECT_TRUE(HasText(texts, L"Version 2.0 Build (0.2)"));
      ui.Keys(L"Esc");
    });
  }
  {
    const std::filesystem::path plain = std::filesystem::temp_directory_path() / "qv_about.txt";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the box reads it.
    std::ofstream(plain) << "no resources here";
    forms::TBaseAboutDialog box(nullptr, 0, plain.u16string());
    TUiDriver::RunModal(box, [&](TUiDriver& ui) {
      const std::vector<std::wstring> texts = VisibleTexts(ui.Form());
      EXPECT_TRUE(HasText(texts, L"about_box_test"));  // the application's title
      EXPECT_TRUE(HasText(texts, L"Version 1.0 Build (0.0)"));
      SYSTEMTIME now{};
      GetLocalTime(&now);
      EXPECT_TRUE(HasText(texts, L"Copyright \u00A9 " + std::to_wstring(now.wYear)));
      ui.Keys(L"Esc");
    });
    std::filesystem::remove(plain);
  }
}

// The library beside this program whose version resource has comments.
std::u16string CommentsLibrary() {
  // Starts from the path of the running program, so the library is found whatever the current
  // directory is.
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  return (std::filesystem::path(self).parent_path() / "about_box_comments.dll").u16string();
}

TEST(AboutBox, ShowsTheCommentsPageWhenTheFileHasComments) {
  forms::TBaseAboutDialog box(nullptr, 0, CommentsLibrary());
  TUiDriver::RunModal(box, [&](TUiDriver& ui) {
    const HWND form = ui.Form();
    EXPECT_TRUE(HasText(VisibleTexts(form), L"Comment Sample"));  // under its own translation
    EXPECT_TRUE(HasText(VisibleTexts(form), L"Version 3.1 Build (4.15)"));
    ASSERT_EQ(Tabs(form), (std::vector<std::wstring>{L"System Info", L"Comments"}));
    // The enumeration reports hidden windows as well, so the edit is found while its page is still
    // behind the first one.
    const std::vector<HWND> edits = Children(form, L"Edit");
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_FALSE(TUiDriver::Visible(edits[0]));
    const HWND tabs = Children(form, WC_TABCONTROLW).at(0);
    RECT tab{};
    // Index 1 is the Comments tab. The rectangle is in client coordinates of the tab control,
    // which is why the click below names that control and not the form.
    SendMessageW(tabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&tab));
    ui.ClickAt(tabs, POINT{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2});
    EXPECT_TRUE(TUiDriver::Visible(edits[0]));
    EXPECT_EQ(TUiDriver::Text(edits[0]), L"Notes on this build.");
    EXPECT_FALSE(HasText(VisibleTexts(form), L"Physical memory (Kb):"));
    ui.Keys(L"Esc");
  });
}

// The width a window's text takes in the window's own font.
int TextWidth(HWND aWindow) {
  // A fresh device context does not carry the control's font, so the font is fetched and selected
  // before measuring. The former one is put back before the context is released.
  const auto font = reinterpret_cast<HFONT>(SendMessageW(aWindow, WM_GETFONT, 0, 0));
  const std::wstring text = TUiDriver::Text(aWindow);
  const HDC dc = GetDC(aWindow);
  const HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(aWindow, dc);
  return size.cx;
}

// Every figure and heading of the system page in full, and the box as it would paint from
// scratch, before and after its pages were switched.
TEST(AboutBox, EveryTextOfTheSystemPageFitsAndTheBoxPaintsWhole) {
  // The library with comments is used because it gives the box a second page to switch to.
  forms::TBaseAboutDialog box(nullptr, 0, CommentsLibrary());
  TUiDriver::RunModal(box, [&](TUiDriver& ui) {
    const HWND form = ui.Form();
    const HWND tabs = Children(form, WC_TABCONTROLW).at(0);
    for (HWND label : Children(tabs, L"Static")) {
      RECT client{};
      GetClientRect(label, &client);
      const std::wstring text = TUiDriver::Text(label);
      // A client rectangle starts at 0, so its right edge is the width. A text exactly as wide as
      // its label still fits.
      EXPECT_LE(TextWidth(label), client.right) << std::string(text.begin(), text.end());
    }
    EXPECT_TRUE(ui.PaintedAsRepainted(form, "about-opened"));
    // The box opens on page 0, so this order leaves that page and comes back to it, and both pages
    // are compared after a switch.
    for (int page : {1, 0}) {
      RECT tab{};
      SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(page),
                   reinterpret_cast<LPARAM>(&tab));
      ui.ClickAt(tabs, POINT{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2});
      // The page's controls (Wine's tab control at 144 DPI leaves one pixel of its own
      // border's corner from the other tab).
      std::vector<HWND> controls = Children(tabs, L"Static");
      // Labels and edits of both pages are gathered together; the visibility test below then
      // leaves those of the page now shown.
      const std::vector<HWND> edits = Children(tabs, L"Edit");
      controls.insert(controls.end(), edits.begin(), edits.end());
      for (HWND control : controls) {
        if (TUiDriver::Visible(control)) {
          EXPECT_TRUE(ui.PaintedAsRepainted(control, "about-page-" + std::to_string(page)));
        }
      }
    }
    ui.Keys(L"Esc");
  });
}

TEST(AboutBox, ExecuteDisablesTheOwnerAndCentresOverItOrOnTheDesktop) {
  const HWND owner = MakeOwner(RECT{40, 60, 640, 560});
  ASSERT_NE(owner, nullptr);
  for (const std::uint32_t options : {0u, forms::TBaseAboutDialog::aoCentreOnDesktop}) {
    std::atomic<bool> checked{false};
    // Taken here because inside the lambda the call would name the helper thread, not the one that
    // runs the box.
    const DWORD thread = GetCurrentThreadId();
    // Execute returns only when the box is closed, so a second thread has to look at the box and
    // close it.
    std::thread body([&] {
      HWND box = nullptr;
      for (int i = 0; i < 500 && box == nullptr; ++i) {
        Sleep(10);
        box = host::FindThreadForm(thread);
        // A box that has not been idle yet is dropped and looked for again, so that its position
        // is not read while it is still opening. There are 500 tries with 10 ms between them, at
        // least 5 seconds in all.
        if (box != nullptr && host::WindowIdleCount(box) == 0)
          box = nullptr;
      }
      if (box == nullptr) {
        ADD_FAILURE() << "the about box never became idle";
        return;
      }
      // These checks are non-fatal on purpose: a fatal one would leave the lambda before Esc is
      // sent, and Execute would go on waiting.
      EXPECT_FALSE(IsWindowEnabled(owner));
      const POINT centre = CentreOf(box);
      // The owner covers 40 to 640 and 60 to 560, so its centre is 340, 310. The desktop case uses
      // the work area, which leaves out the taskbar.
      if (options == 0) {
        const POINT ownerCentre = CentreOf(owner);
        EXPECT_NEAR(centre.x, ownerCentre.x, 1);
        EXPECT_NEAR(centre.y, ownerCentre.y, 1);
      } else {
        MONITORINFO monitor{};
        // GetMonitorInfoW needs the size filled in beforehand to know which structure it is given.
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor);
        EXPECT_NEAR(centre.x, (monitor.rcWork.left + monitor.rcWork.right) / 2, 1);
        EXPECT_NEAR(centre.y, (monitor.rcWork.top + monitor.rcWork.bottom) / 2, 1);
      }
      checked = true;
      // The count is taken before the key goes out, so the wait can tell idling after Esc from
      // idling that came earlier.
      const unsigned before = host::WindowIdleCount(box);
      host::SendKeyChord(*host::ParseKeyChord(L"Esc"));
      host::WaitUntilIdle(box, thread, before, 2000);
    });
    const std::int32_t result = forms::TBaseAboutDialog::Execute(owner, options, {});
    // The thread refers to locals of this turn of the loop, so it has to end before they do. Only
    // after the join does checked tell whether the checks ran to their end.
    body.join();
    EXPECT_TRUE(checked);
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(IsWindowEnabled(owner));
  }
  // Both turns share the owner. Windows lets only the thread that created a window destroy it, and
  // that is this one.
  DestroyWindow(owner);
}

}  // namespace
}  // namespace qv::test
