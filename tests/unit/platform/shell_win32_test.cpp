// The shell's "open" of a file as a text file, with the real shell under Wine.
#include <windows.h>

#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/files.h"
#include "platform/shell.h"
#include "tests/support/temp_files.h"

namespace qv::platform {
namespace {

// The ids of the Notepads running in this prefix.
std::set<DWORD> NotepadIds() {
  std::set<DWORD> ids;
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE)
    return ids;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more;
       more = Process32NextW(snapshot, &entry)) {
    if (lstrcmpiW(entry.szExeFile, L"notepad.exe") == 0)
      ids.insert(entry.th32ProcessID);
  }
  CloseHandle(snapshot);
  return ids;
}

// Ends the Notepads that were not running before (the ones this test started, by id);
// true when there was one.
bool EndNotepadsStartedSince(const std::set<DWORD>& aBefore) {
  bool found = false;
  for (const DWORD id : NotepadIds()) {
    if (aBefore.contains(id))
      continue;
    found = true;
    if (const HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, id)) {
      TerminateProcess(process, 0);
      CloseHandle(process);
    }
  }
  return found;
}

TEST(ShellOpen, AFileOpenedAsTextIsEditedNeverRun) {
  test::TTempFolder folder;
  const std::filesystem::path marker = folder.File(u"ran.txt");
  const std::filesystem::path batch = folder.File(u"QuarvelQASpellerH_en_GB.evil.bat");
  ASSERT_TRUE(WriteFileReplacing(batch, "@echo ran > \"" + marker.string() + "\"\r\n"));
  const std::set<DWORD> before = NotepadIds();
  ShellOpen({batch, {}, {}, /*AsTextFile=*/true});
  bool edited = false;
  for (int i = 0; i < 100 && !edited; ++i) {
    Sleep(100);
    edited = EndNotepadsStartedSince(before);
  }
  EXPECT_TRUE(edited) << "the text editor opened the file";
  Sleep(500);
  EXPECT_FALSE(FileExists(marker)) << "the batch file ran";
}

}  // namespace
}  // namespace qv::platform
