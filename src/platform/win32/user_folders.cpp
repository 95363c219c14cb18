/*
 * Answers three questions about the current user and process: where a shell folder lies, which
 * program hosts the process, and how a text reads in lower case under the user's locale.
 */
#include <windows.h>

#include <shlobj.h>

#include <vector>

#include "platform/user_folders_native.h"

namespace qv::platform {

namespace detail {

TShellFolder NativeShellFolderPath(int aCsidl) {
  wchar_t buffer[MAX_PATH + 1] = {};
  const HRESULT result = SHGetFolderPathW(nullptr, aCsidl, nullptr, SHGFP_TYPE_CURRENT, buffer);
  // S_FALSE means a valid folder id whose folder does not exist, so testing with SUCCEEDED would
  // wrongly report it as found.
  if (result == S_OK)
    return {TShellFolderAnswer::Found, std::u16string(reinterpret_cast<const char16_t*>(buffer))};
  if (result == S_FALSE)
    return {TShellFolderAnswer::Missing, {}};
  if (result == E_FAIL)
    return {TShellFolderAnswer::Failed, {}};
  return {TShellFolderAnswer::Rejected, {}};
}

std::u16string NativeHostProgramPath() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0)
      return {};
    if (length < buffer.size())
      return std::u16string(reinterpret_cast<const char16_t*>(buffer.data()), length);
    // A cut-off path returns the buffer size and not the size needed, so the buffer doubles, 260
    // to 520 and so on, until the length stays below it.
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace detail

std::u16string ToLowerUserLocale(std::u16string_view aText) {
  if (aText.empty())
    return {};
  const auto* source = reinterpret_cast<const wchar_t*>(aText.data());
  const int sourceLength = static_cast<int>(aText.size());
  // The call without a target only measures, as the mapped text may differ in length. If it fails,
  // the text is returned unchanged.
  const int length =
      LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_LOWERCASE, source, sourceLength, nullptr, 0);
  if (length <= 0)
    return std::u16string(aText);
  std::u16string result(static_cast<std::size_t>(length), u'\0');
  LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_LOWERCASE, source, sourceLength,
               reinterpret_cast<wchar_t*>(result.data()), length);
  return result;
}

}  // namespace qv::platform
