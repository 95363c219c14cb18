/*
 * Compares texts by the rules of a Windows locale. CompareText and CompareTextIgnoreCase both go
 * through CompareInLocale with the user's default locale and differ only in the ignore-case flag.
 */
#include "platform/collation.h"

#include "common/text_error.h"
#include "platform/win32/collation_in_locale.h"
#include "platform/win32/system_error_text.h"

namespace qv::platform {

int CompareInLocale(LCID aLocale, DWORD aFlags, std::u16string_view aLeft,
                    std::u16string_view aRight) {
  const int result = CompareStringW(
      aLocale, aFlags, reinterpret_cast<LPCWSTR>(aLeft.data()), static_cast<int>(aLeft.size()),
      reinterpret_cast<LPCWSTR>(aRight.data()), static_cast<int>(aRight.size()));
  if (result == 0)
    throw TextError(u"Cannot compare texts: " + SystemErrorText(GetLastError()));
  // The system answers 1, 2 or 3 for less, equal and greater; taking away CSTR_EQUAL (2) gives -1,
  // 0 or 1.
  return result - CSTR_EQUAL;
}

int CompareText(std::u16string_view left, std::u16string_view right) {
  return CompareInLocale(LOCALE_USER_DEFAULT, 0, left, right);
}

int CompareTextIgnoreCase(std::u16string_view left, std::u16string_view right) {
  return CompareInLocale(LOCALE_USER_DEFAULT, NORM_IGNORECASE, left, right);
}

}  // namespace qv::platform
