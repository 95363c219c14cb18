#include "platform/collation.h"

#include <windows.h>

namespace qv::platform {

namespace {

int Compare(std::u16string_view left, std::u16string_view right, DWORD flags) {
  const int result =
      CompareStringW(LOCALE_USER_DEFAULT, flags, reinterpret_cast<LPCWSTR>(left.data()),
                     static_cast<int>(left.size()), reinterpret_cast<LPCWSTR>(right.data()),
                     static_cast<int>(right.size()));
  return result == 0 ? 0 : result - CSTR_EQUAL;
}

}  // namespace

int CompareText(std::u16string_view left, std::u16string_view right) {
  return Compare(left, right, 0);
}

int CompareTextIgnoreCase(std::u16string_view left, std::u16string_view right) {
  return Compare(left, right, NORM_IGNORECASE);
}

}  // namespace qv::platform
