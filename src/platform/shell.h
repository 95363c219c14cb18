// Starting programs and documents through the shell. Natively nothing is started: each
// call is recorded, so tests can check what would have run.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace qv::platform {

struct TShellOpenCall {
  std::filesystem::path File;
  std::u16string Parameters;
  std::filesystem::path Folder;  // working folder
  // Opened as a text file whatever its name says: with the "open" verb of ".txt" files,
  // or in Notepad (by its full path in the Windows folder) when no program is set for
  // them. A file name that a program could run is then only ever edited.
  bool AsTextFile = false;
};

// The shell's "open" verb on aFile with a normal window; the outcome is not reported
// (the shell shows its own message when the file is missing).
void ShellOpen(const TShellOpenCall& aCall);

// Replaces the shell for tools and tests; an empty recorder restores it. Returns the
// previous one.
using TShellOpenRecorder = std::function<void(const TShellOpenCall&)>;
TShellOpenRecorder SetShellOpenRecorder(TShellOpenRecorder aRecorder);

// The system's Windows folder (GetSystemWindowsDirectoryW, the same for every user of a
// terminal server). Natively the folder set below, or empty.
std::filesystem::path SystemWindowsFolder();
void SetSystemWindowsFolderStandIn(const std::filesystem::path& aFolder);

}  // namespace qv::platform
