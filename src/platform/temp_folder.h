// The user's temporary folder, as the operating system reports it.
#pragma once

#include <filesystem>
#include <optional>

namespace qv::platform {

// Win32: GetTempPathW (which follows TMP, TEMP, USERPROFILE); posix: $TMPDIR, else /tmp.
// Empty when the system cannot say.
std::optional<std::filesystem::path> TempFolder();

}  // namespace qv::platform
