#include <io.h>
#include <windows.h>

#include <cstdio>

#include "tools/qvspell/progress_line.h"

namespace qv::tools {

bool StandardErrorIsTerminal() {
  // A console only: _isatty also holds for the NUL device.
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stderr)));
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

}  // namespace qv::tools
