/*
 * Opens a file through the Windows shell, either with its own "open" verb or as plain text
 * whatever its extension. The text route first looks in the registry for a ".txt" handler and
 * falls back to Notepad when there is none or the shell finds no association. Nothing is returned
 * to the caller, so a failed launch goes unreported.
 */
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "platform/shell_native.h"

namespace qv::platform {

namespace {

// Notepad, by its full path: the editor every Windows has, never one found on a path.
void OpenInNotepad(const std::filesystem::path& aFile) {
  const std::filesystem::path notepad = SystemWindowsFolder() / L"notepad.exe";
  // The quotes keep paths with spaces as single arguments. CreateProcessW may write into this
  // buffer, so it must be a mutable string.
  std::wstring commandLine = L"\"" + notepad.wstring() + L"\" \"" + aFile.wstring() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (CreateProcessW(notepad.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                     nullptr, &startup, &process)) {
    // Closing the handles does not end Notepad; it only drops this process's references.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
}

// Some program opens ".txt" files: the extension names a class with an "open" command.
bool TextFilesHaveAnEditor() {
  wchar_t progId[256] = {};
  // Counted in bytes, not characters, as the registry call expects.
  LONG size = sizeof progId;
  if (RegQueryValueW(HKEY_CLASSES_ROOT, L".txt", progId, &size) != ERROR_SUCCESS ||
      progId[0] == L'\0') {
    return false;
  }
  const std::wstring command = std::wstring(progId) + L"\\shell\\open\\command";
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, command.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  RegCloseKey(key);
  return true;
}

// The "open" verb of ".txt" files on this file, whatever its own name says.
void OpenAsTextFile(const std::filesystem::path& aFile) {
  if (!TextFilesHaveAnEditor()) {
    OpenInNotepad(aFile);
    return;
  }
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  // The class flag makes the shell use lpClass instead of the file's extension; the other
  // suppresses its error box, so the fallback below can act.
  info.fMask = SEE_MASK_CLASSNAME | SEE_MASK_FLAG_NO_UI;
  info.lpVerb = L"open";
  info.lpFile = aFile.c_str();
  info.lpClass = L".txt";
  info.nShow = SW_SHOWNORMAL;
  if (ShellExecuteExW(&info))
    return;
  const DWORD error = GetLastError();
  if (error == ERROR_NO_ASSOCIATION || reinterpret_cast<INT_PTR>(info.hInstApp) == SE_ERR_NOASSOC) {
    OpenInNotepad(aFile);
  }
}

}  // namespace

namespace detail {

void NativeShellOpen(const TShellOpenCall& aCall) {
  if (aCall.AsTextFile) {
    OpenAsTextFile(aCall.File);
    return;
  }
  const std::wstring parameters(aCall.Parameters.begin(), aCall.Parameters.end());
  ShellExecuteW(nullptr, L"open", aCall.File.c_str(),
                parameters.empty() ? nullptr : parameters.c_str(),
                aCall.Folder.empty() ? nullptr : aCall.Folder.c_str(), SW_SHOWNORMAL);
}

}  // namespace detail

std::filesystem::path SystemWindowsFolder() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    // On success the length excludes the terminator; when the buffer is too small it is the size
    // needed. With 260 characters, a result of 300 resizes to 301 and asks again.
    const UINT length = GetSystemWindowsDirectoryW(buffer.data(), static_cast<UINT>(buffer.size()));
    if (length == 0)
      return {};
    if (length < buffer.size())
      return std::filesystem::path(std::wstring(buffer.data(), length));
    buffer.resize(length + 1);
  }
}

void SetSystemWindowsFolderStandIn(const std::filesystem::path&) {}

}  // namespace qv::platform
