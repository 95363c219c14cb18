/*
 * Reads and expands environment variables with a measuring call followed by a filling call. Names
 * and texts are copied first, because the system needs a terminating zero that a view does not
 * promise.
 */
#include "platform/environment.h"

#include <windows.h>

namespace qv::platform {

std::optional<std::u16string> GetEnvironmentValue(std::u16string_view name) {
  const std::wstring wideName(name.begin(), name.end());
  const DWORD needed = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
  // The measured size counts the terminating zero, so a variable set to empty text gives 1 and
  // only a failure gives 0.
  if (needed == 0)
    return std::nullopt;
  std::wstring value(needed, L'\0');
  const DWORD length = GetEnvironmentVariableW(wideName.c_str(), value.data(), needed);
  // On success the length leaves out the zero and is below needed; otherwise the value grew
  // between the calls.
  if (length >= needed)
    return std::nullopt;
  value.resize(length);
  return std::u16string(value.begin(), value.end());
}

std::u16string ExpandEnvironmentText(std::u16string_view text) {
  const std::wstring source(text.begin(), text.end());
  const DWORD needed = ExpandEnvironmentStringsW(source.c_str(), nullptr, 0);
  if (needed == 0)
    return std::u16string(text);
  std::wstring expanded(needed, L'\0');
  const DWORD length = ExpandEnvironmentStringsW(source.c_str(), expanded.data(), needed);
  if (length == 0 || length > needed)
    return std::u16string(text);
  expanded.resize(length - 1);  // the count includes the terminating zero
  return std::u16string(expanded.begin(), expanded.end());
}

}  // namespace qv::platform
