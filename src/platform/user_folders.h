// The per-user shell folders, the program the plug-in runs in, and lower-case mapping
// under the user's locale. Tests can stand in for the first two.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace qv::platform {

// Shell folder identifiers (CSIDL values).
inline constexpr int kCsidlAppData = 0x1A;  // the user's roaming application data

enum class TShellFolderAnswer {
  Found,     // the path is known
  Missing,   // the identifier is valid but the folder does not exist
  Failed,    // the shell failed generally
  Rejected,  // any other answer, such as an identifier the system does not know
};

struct TShellFolder {
  TShellFolderAnswer Answer = TShellFolderAnswer::Failed;
  std::u16string Path;  // only with Found
};

// The current path of the shell folder, without creating it (win32: SHGetFolderPathW
// with SHGFP_TYPE_CURRENT). Natively the user's application data is $XDG_DATA_HOME, or
// ~/.local/share, and every other identifier is rejected.
TShellFolder ShellFolderPath(int aCsidl);

using TShellFolderStandIn = std::function<TShellFolder(int aCsidl)>;
// An empty stand-in restores the system's answer. Returns the previous one.
TShellFolderStandIn SetShellFolderStandIn(TShellFolderStandIn aStandIn);

// Full file name of the process's executable (the host program, not the plug-in).
std::u16string HostProgramPath();
// An empty path restores the real one.
void SetHostProgramPathStandIn(std::u16string aPath);

// Lower case under the user's locale (win32: LCMapStringW with LOCALE_USER_DEFAULT);
// natively the locale-independent mapping.
std::u16string ToLowerUserLocale(std::u16string_view aText);

}  // namespace qv::platform
