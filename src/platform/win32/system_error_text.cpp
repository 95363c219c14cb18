/*
 * Turns a Win32 error code into the system's message text, or into a text such as "Error 5" when
 * the system has none.
 */
#include "platform/win32/system_error_text.h"

namespace qv::platform {

std::u16string SystemErrorText(DWORD error) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
  std::u16string text;
  if (length != 0 && buffer != nullptr) {
    text.assign(reinterpret_cast<const char16_t*>(buffer), length);
    // System messages usually end in CR LF, which would break the line the text is put into.
    while (!text.empty() && (text.back() == u'\r' || text.back() == u'\n' || text.back() == u' '))
      text.pop_back();
  }
  // FormatMessageW allocated this buffer, so it is freed here, after the copy into text.
  if (buffer != nullptr)
    LocalFree(buffer);
  if (text.empty()) {
    const std::string number = std::to_string(error);
    text = u"Error " + std::u16string(number.begin(), number.end());
  }
  return text;
}

}  // namespace qv::platform
