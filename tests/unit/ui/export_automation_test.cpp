// Word and Excel export against the test automation server, registered for the current
// user as "Word.Application" and "Excel.Application": the calls each sequence makes, an
// error at any step, and the programs not being registered at all.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/text_error.h"
#include "common/utf.h"
#include "platform/clipboard.h"
#include "platform/message_box.h"
#include "tests/support/win32_ui/ui_driver.h"
#include "tests/unit/ui/export_test_server.h"
#include "tests/unit/ui/review_fixture.h"
#include "ui/error_display.h"
#include "ui/win32/office_export.h"
#include "ui/win32/review_window.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;

// Ends in a separator, so a program name or "CLSID\\..." can be appended directly.
const wchar_t* const kClasses = L"Software\\Classes\\";

// A null module handle stands for the running executable, so the name is resolved in the test
// program's directory and not in the current one.
std::filesystem::path BesideTheTest(const wchar_t* aName) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return std::filesystem::path(path).parent_path() / aName;
}

// Wine reads classes from the machine's keys only: it does not lay the user's classes over
// them as Windows does. There the registration is made in both places.
std::vector<HKEY> ClassesRoots() {
  // Wine's ntdll exports wine_get_version and the one of Windows does not, which tells the two
  // apart at run time.
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  const bool wine = ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
  if (wine)
    return {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE};
  return {HKEY_CURRENT_USER};
}

// A null aName writes the key's default value. A failed ASSERT_EQ returns from this helper only;
// the caller goes on, with the failure recorded.
void SetDefaultValue(HKEY aRoot, const std::wstring& aKey, const wchar_t* aName,
                     const std::wstring& aValue) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(aRoot, aKey.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS)
      << Utf16ToUtf8(std::u16string(aKey.begin(), aKey.end()));
  // REG_SZ data is measured in bytes and includes the terminating null, hence the size plus one
  // times the character size.
  RegSetValueExW(key, aName, 0, REG_SZ, reinterpret_cast<const BYTE*>(aValue.c_str()),
                 static_cast<DWORD>((aValue.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
}

// The results are ignored, so a key that does not exist is no error and the function can run on a
// registry without any registration.
void DeleteTree(HKEY aRoot, const std::wstring& aKey) {
  RegDeleteTreeW(aRoot, aKey.c_str());
  RegDeleteKeyW(aRoot, aKey.c_str());
}

// Runs exports against the test server. The fixture loads the same DLL file that Register enters
// in the registry, so the objects COM creates write to the record that log_ reads. Registration is
// left to each test, because one of them needs the programs to be absent.
class OfficeExport : public ReviewFixture {
 protected:
  void SetUp() override {
    // The prefix persists between runs: a run that died leaves nothing behind for this one.
    Unregister();
    server_ = LoadLibraryW(BesideTheTest(L"export_test_server.dll").c_str());
    ASSERT_NE(server_, nullptr);
    // The step through void* lets the FARPROC be cast to another function type without a compiler
    // warning about mismatched signatures.
    reset_ = reinterpret_cast<TExportTestServerReset>(
        reinterpret_cast<void*>(GetProcAddress(server_, "ExportTestServerReset")));
    log_ = reinterpret_cast<TExportTestServerLog>(
        reinterpret_cast<void*>(GetProcAddress(server_, "ExportTestServerLog")));
    ASSERT_NE(reset_, nullptr);
    ASSERT_NE(log_, nullptr);
    // The server's state lives in the loaded module, so the record of an earlier test is cleared
    // here.
    reset_(nullptr, 0, 0);
    previousSink_ = platform::SetMessageSink(
        [this](std::u16string_view aText, std::u16string_view aTitle, platform::MessageIcon aIcon) {
          messages_.push_back(Utf16ToUtf8(aTitle) + ": " + Utf16ToUtf8(aText) +
                              (aIcon == platform::MessageIcon::Error ? " (error)" : ""));
        });
    // The three texts give Colour a count of 3, abba 2 and teh 1. Sorting by count, highest first,
    // fixes the order Colour, abba, teh that the expected clipboard texts rely on.
    dialog_ = &Check(wmDiscard, {u"Colour teh", u"Colour abba", u"Colour abba"});
    dialog_->SetSortOrder(TSpellerConfirmDialog::LsCount, true);
    dialog_->SortWords();
  }

  void TearDown() override {
    // The sink installed by SetUp captures this, so it must be gone before the fixture is
    // destroyed.
    platform::SetMessageSink(previousSink_);
    Unregister();
  }

  // Writes the two links COM follows: from the program name to the class id, and from the class id
  // to the DLL. With the "Apartment" model, a client in a single-threaded apartment gets the
  // object directly, without a proxy.
  static void Register(const wchar_t* aProgId, const wchar_t* aClsid) {
    const std::wstring classes = kClasses;
    const std::wstring server = classes + L"CLSID\\" + aClsid + L"\\InprocServer32";
    for (const HKEY root : ClassesRoots()) {
      SetDefaultValue(root, classes + aProgId + L"\\CLSID", nullptr, aClsid);
      SetDefaultValue(root, server, nullptr, BesideTheTest(L"export_test_server.dll").wstring());
      SetDefaultValue(root, server, L"ThreadingModel", L"Apartment");
    }
  }

  static void RegisterBoth() {
    Register(L"Word.Application", kTestWordClsidText);
    Register(L"Excel.Application", kTestExcelClsidText);
  }

  static void Unregister() {
    const std::wstring classes = kClasses;
    for (const HKEY root : ClassesRoots()) {
      for (const wchar_t* key : {L"Word.Application", L"Excel.Application"})
        DeleteTree(root, classes + key);
      for (const wchar_t* clsid : {kTestWordClsidText, kTestExcelClsidText})
        DeleteTree(root, classes + L"CLSID\\" + clsid);
    }
  }

  // The first call passes no buffer and only asks for the length, which excludes the terminator;
  // the second fills a buffer one character larger. For the record "a\n" that is 2 and 3. The
  // final resize drops the terminator, and splitting at line ends turns an empty record into no
  // lines at all.
  Lines Log() const {
    std::wstring text(static_cast<std::size_t>(log_(nullptr, 0)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(log_(text.data(), static_cast<int>(text.size()))));
    Lines lines;
    std::string line;
    std::istringstream stream(Utf16ToUtf8(std::u16string(text.begin(), text.end())));
    while (std::getline(stream, line))
      lines.push_back(line);
    return lines;
  }

  void Export(TExportTarget aTarget) {
    // Made anew for each export, so no automation state is carried from one export to the next.
    forms::TOfficeAutomation automation;
    ExportWordList(*dialog_, {elWordList, aTarget}, automation, u"Review caption");
  }

  std::string Clipboard() const {
    return Utf16ToUtf8(platform::ClipboardText().value_or(u"<none>"));
  }

  // The calls of a sequence that fails at aFailing: those before it, the failing one
  // marked, then the cleanup.
  static Lines FailedAt(const Lines& aSequence, std::size_t aFailing, const Lines& aCleanup) {
    Lines lines(aSequence.begin(), aSequence.begin() + static_cast<std::ptrdiff_t>(aFailing));
    std::string failed = aSequence[aFailing];
    // A failing call hands out no object, so the arrow is cut off: "#1 get Documents -> #2"
    // becomes "#1 get Documents !failed".
    if (const std::size_t arrow = failed.find(" -> "); arrow != std::string::npos)
      failed.erase(arrow);
    lines.push_back(failed + " !failed");
    lines.insert(lines.end(), aCleanup.begin(), aCleanup.end());
    return lines;
  }

  HMODULE server_ = nullptr;
  TExportTestServerReset reset_ = nullptr;
  TExportTestServerLog log_ = nullptr;
  // The sink found by SetUp, put back by TearDown.
  platform::MessageSink previousSink_;
  std::vector<std::string> messages_;
  TSpellerConfirmDialog* dialog_ = nullptr;
};

// Object numbers follow the order of creation, so an added, dropped or reordered call that returns
// an object changes the later lines too. A line without an arrow is a call whose result the client
// did not ask for. Line breaks and tabs appear in escaped form.
const Lines kWordSequence = {
    "create Word.Application -> #1",
    "#1 get Documents -> #2",
    "#2 call Add -> #3",
    "#3 call Activate",
    "#3 get Content -> #4",
    "#4 call Paste [clipboard: Colour\\r\\nabba\\r\\nteh\\r\\n]",
    "#3 put Saved = true",
    "#1 put Visible = true",
};

// The server makes a new object for each request, so Cells(2, 1) is #9 the first time and #13 the
// second. "get|call" means that the client set both flags in one call. The HWnd line shows 0
// because the tests pass 0 to the reset function.
const Lines kExcelSequence = {
    "create Excel.Application -> #1",
    "#1 get WorkBooks -> #2",
    "#2 call Add -> #3",
    "#3 call Activate",
    "#3 get|call WorkSheets(1) -> #4",
    "#4 call Activate",
    "#4 get|call Cells(1, 1) -> #5",
    "#5 get Font -> #6",
    "#6 put Bold = true",
    "#5 put Value = \"Word\"",
    "#4 get|call Cells(1, 2) -> #7",
    "#7 get Font -> #8",
    "#8 put Bold = true",
    "#7 put Value = \"Count\"",
    "#4 get|call Cells(2, 1) -> #9",
    "#9 call Select",
    "#4 call Paste [clipboard: Colour\\t3\\r\\nabba\\t2\\r\\nteh\\t1\\r\\n]",
    "#4 get Cells -> #10",
    "#10 call AutoFilter",
    "#4 get|call Columns(1) -> #11",
    "#11 call AutoFit",
    "#4 get|call Columns(2) -> #12",
    "#12 call AutoFit",
    "#4 get|call Cells(2, 1) -> #13",
    "#13 call Select",
    "#3 put Saved = true",
    "#1 put Visible = true",
    "#1 get HWnd -> 0",
};

TEST_F(OfficeExport, WordAndExcelPasteTheClipboardIntoANewDocumentAndWorkbook) {
  RegisterBoth();
  Export(etWord);
  EXPECT_EQ(Log(), kWordSequence);
  EXPECT_EQ(Clipboard(), "Colour\r\nabba\r\nteh\r\n");

  // Restarts the numbering as well as the record; without it the Excel application would not be
  // #1.
  reset_(nullptr, 0, 0);
  Export(etExcel);
  EXPECT_EQ(Log(), kExcelSequence);
  EXPECT_EQ(Clipboard(), "Colour\t3\r\nabba\t2\r\nteh\t1\r\n");
  EXPECT_TRUE(messages_.empty());
}

TEST_F(OfficeExport, AnErrorIsShownWithTheServersTextAndTheNewInstanceQuits) {
  RegisterBoth();
  // failure is the string given to the server, while member is the bare name its message uses:
  // "Bold#2" is reported as "Bold". failing is the zero-based index of the failing line in the
  // sequence, so 12 is the Bold of the second heading. cleanup lists the calls expected after it.
  const struct {
    TExportTarget target;
    const wchar_t* failure;
    const char* member;
    const Lines* sequence;
    std::size_t failing;
    Lines cleanup;
  } cases[] = {
      {etWord, L"Documents", "Documents", &kWordSequence, 1, {"#1 call Quit(false)"}},
      {etWord, L"Paste", "Paste", &kWordSequence, 5, {"#1 call Quit(false)"}},
      {etWord, L"Visible", "Visible", &kWordSequence, 7, {"#1 call Quit(false)"}},
      // Before the workbook exists there is nothing to close.
      {etExcel, L"WorkBooks", "WorkBooks", &kExcelSequence, 1, {"#1 call Quit"}},
      {etExcel, L"Bold#2", "Bold", &kExcelSequence, 12, {"#3 call Close(false)", "#1 call Quit"}},
      {etExcel, L"Paste", "Paste", &kExcelSequence, 16, {"#3 call Close(false)", "#1 call Quit"}},
      {etExcel, L"HWnd", "HWnd", &kExcelSequence, 27, {"#3 call Close(false)", "#1 call Quit"}},
  };
  for (const auto& c : cases) {
    const std::string name = c.member;
    // Also empties the record and resets the call counts, so each case starts like a first run.
    reset_(c.failure, 0, 0);
    messages_.clear();
    EXPECT_NO_THROW(Export(c.target)) << name;
    EXPECT_EQ(Log(), FailedAt(*c.sequence, c.failing, c.cleanup)) << name;
    EXPECT_EQ(messages_, (Lines{"Review caption: The test server failed at " + name + ". (error)"}))
        << name;
  }
}

TEST_F(OfficeExport, AFailingCleanupAddsNoSecondMessage) {
  RegisterBoth();
  // Paste stops the sequence, then Close fails and Quit is still tried. The message names only
  // Paste, the original error.
  reset_(L"Paste;Close;Quit", 0, 0);
  EXPECT_NO_THROW(Export(etExcel));
  const Lines log = Log();
  // Stops the test before the indexing below could reach outside a short record.
  ASSERT_GE(log.size(), 2U);
  EXPECT_EQ(log[log.size() - 2], "#3 call Close(false) !failed");
  EXPECT_EQ(log.back(), "#1 call Quit !failed");
  EXPECT_EQ(messages_, (Lines{"Review caption: The test server failed at Paste. (error)"}));
}

TEST_F(OfficeExport, AnObjectThatIsNoAutomationObjectStopsSilently) {
  RegisterBoth();
  // The last argument makes the created application refuse IDispatch. The creation is still
  // recorded, but no member can be called; the clipboard already holds the text by then.
  reset_(nullptr, 0, 1);
  EXPECT_NO_THROW(Export(etExcel));
  EXPECT_EQ(Log(), (Lines{"create Excel.Application -> #1"}));
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(Clipboard(), "Colour\t3\r\nabba\t2\r\nteh\t1\r\n");
}

TEST_F(OfficeExport, NeitherRegisteredTheStartErrorReachesTheGeneralErrorDisplay) {
  // SetUp has removed the registrations and this test adds none. The commands go through the
  // window, so an error that leaves the export ends in the general display under the application
  // title, not under an export caption.
  forms::TReviewView view(nullptr);
  forms::TReviewWindow& window = view.CreateReviewWindow(*dialog_);
  for (const TReviewAction action : {acDiscardOpenMSWord, acDiscardOpenMSExcel}) {
    messages_.clear();
    // A marker that the export must replace: the check at the end of the loop shows that the list
    // is copied even though the program cannot start.
    platform::SetClipboardText(u"before");
    ASSERT_NE(window.Action(action), nullptr);
    // Sent and not posted, so the command has finished when the call returns.
    SendMessageW(window.Handle(), WM_COMMAND, MAKEWPARAM(window.Action(action)->CommandId(), 0), 0);
    ASSERT_EQ(messages_.size(), 1U) << action;
    const std::string program = action == acDiscardOpenMSWord ? "Word" : "Excel";
    // rfind with position 0 tests for a prefix; whatever follows the program name in the message
    // is left open.
    EXPECT_EQ(messages_[0].rfind(Utf16ToUtf8(kApplicationTitle) + ": Microsoft " + program +
                                     " cannot be started (" + program + ".Application)",
                                 0),
              0U)
        << messages_[0];
    EXPECT_EQ(Clipboard(), action == acDiscardOpenMSWord ? "Colour\r\nabba\r\nteh\r\n"
                                                         : "Colour\t3\r\nabba\t2\r\nteh\t1\r\n");
  }
  EXPECT_TRUE(Log().empty());
  view.DestroyReviewWindow();
}

TEST_F(OfficeExport, TheFocusedListsShortcutsAndTheExportSubmenusInTheWindow) {
  RegisterBoth();
  forms::TReviewView view(nullptr);
  forms::TReviewWindow& window = view.CreateReviewWindow(*dialog_);
  std::string wordListCopy, excludedCopy, emptyCopy;
  Lines wordLog;
  std::vector<host::TMenuEntry> exportMenu;
  // The steps run while the window is modal and only collect results; these are compared after the
  // window is destroyed.
  TUiDriver::RunModal(window, [&](TUiDriver& ui) {
    ui.RightClick(window.WordListHandle());
    // Six steps down reach the export entry, and Right opens its submenu.
    ui.Keys(L"Down Down Down Down Down Down Right");
    exportMenu = ui.OpenMenu();
    // The first Esc closes the submenu, the second the context menu, so that the shortcuts reach
    // the list.
    ui.Keys(L"Esc Esc");
    ui.Keys(L"Ctrl+C");
    wordListCopy = Clipboard();
    ui.Keys(L"Ctrl+W");
    wordLog = Log();
    // Colour moves aside; with the focus on the excluded list Ctrl+C copies that list.
    ui.Keys(L"Ctrl+Right Alt+F Ctrl+C");
    excludedCopy = Clipboard();
    // With the excluded list empty its copy command does nothing.
    ui.Keys(L"Ctrl+Shift+Left Alt+F");
    // A marker: if the command wrote even an empty text, it would be gone.
    platform::SetClipboardText(u"untouched");
    ui.Keys(L"Ctrl+C");
    emptyCopy = Clipboard();
    ui.Keys(L"Esc");
  });
  view.DestroyReviewWindow();
  EXPECT_EQ(wordListCopy, "Colour\r\nabba\r\nteh\r\n");
  EXPECT_EQ(wordLog, kWordSequence);
  EXPECT_EQ(excludedCopy, "Colour\r\n");
  Lines entries;
  // A disabled entry gets a suffix that makes the comparison fail; separators are exempt, since
  // their state does not matter.
  for (const host::TMenuEntry& entry : exportMenu)
    entries.push_back(Utf16ToUtf8(std::u16string(entry.Text.begin(), entry.Text.end())) +
                      (entry.Enabled || entry.Text == L"-" ? "" : " (disabled)"));
  EXPECT_EQ(entries, (Lines{"Open in MS Word\tCtrl+W", "Open in MS Excel\tCtrl+E", "-",
                            "Copy to Clipboard\tCtrl+C"}));
  EXPECT_EQ(emptyCopy, "untouched");
  EXPECT_TRUE(messages_.empty());
}

}  // namespace
}  // namespace qv::test
