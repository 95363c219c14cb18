#include "platform/temp_folder.h"

#include <windows.h>

#include <vector>

namespace qv::platform {

std::optional<std::filesystem::path> TempFolder() {
  // First with a buffer of MAX_PATH; a longer path is asked for again with its own size.
  std::vector<wchar_t> buffer(MAX_PATH);
  DWORD length = GetTempPathW(static_cast<DWORD>(buffer.size()), buffer.data());
  if (length > buffer.size()) {
    buffer.resize(length);
    length = GetTempPathW(static_cast<DWORD>(buffer.size()), buffer.data());
    if (length >= buffer.size())
      return std::nullopt;
  }
  if (length == 0)
    return std::nullopt;
  return std::filesystem::path(std::wstring(buffer.data(), length));
}

}  // namespace qv::platform
