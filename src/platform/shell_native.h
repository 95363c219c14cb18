// The system's own shell, behind ShellOpen.
#pragma once

#include "platform/shell.h"

namespace qv::platform::detail {

void NativeShellOpen(const TShellOpenCall& aCall);

}  // namespace qv::platform::detail
