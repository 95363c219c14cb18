// The system's message text for a Win32 error code.
#pragma once

#include <windows.h>

#include <string>

namespace qv::platform {

std::u16string SystemErrorText(DWORD error);

}  // namespace qv::platform
