// Text for the wide-character Windows API: on Windows wchar_t is a UTF-16 unit, so the
// product's char16_t text is handed over unit for unit.
#pragma once

#include <string>
#include <string_view>

namespace qv::platform {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline std::wstring_view WideView(std::u16string_view aText) {
  return {reinterpret_cast<const wchar_t*>(aText.data()), aText.size()};
}

inline std::wstring Wide(std::u16string_view aText) {
  return std::wstring(WideView(aText));
}

}  // namespace qv::platform
