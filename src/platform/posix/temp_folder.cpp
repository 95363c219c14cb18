/*
 * Yields $TMPDIR, or /tmp when that is unset or empty, ending in a slash: "/var/x" becomes
 * "/var/x/".
 */
#include "platform/temp_folder.h"

#include <cstdlib>
#include <string>

namespace qv::platform {

std::optional<std::filesystem::path> TempFolder() {
  const char* tmpdir = std::getenv("TMPDIR");
  std::string folder = tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp";
  if (folder.back() != '/')
    folder.push_back('/');
  return std::filesystem::path(folder);
}

}  // namespace qv::platform
