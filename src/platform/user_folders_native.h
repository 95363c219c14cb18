// The system's own answers behind the stand-ins of user_folders.h.
#pragma once

#include "platform/user_folders.h"

namespace qv::platform::detail {

TShellFolder NativeShellFolderPath(int aCsidl);
std::u16string NativeHostProgramPath();

}  // namespace qv::platform::detail
