/*
 * Formats whole numbers with the separators, grouping and negative style of the chosen locale.
 * FormatWholeNumber writes plain digits first, collects the locale's settings into a format record
 * and lets the system insert the separators. A setting that cannot be read falls back to a default
 * or to empty text.
 */
#include "platform/number_format.h"

#include <windows.h>

#include <string>

#include "platform/number_format_locale.h"

namespace qv::platform {

namespace {

// Null names the user's default locale.
const wchar_t* LocaleName() {
  const std::u16string& name = detail::NumberFormatLocale();
  return name.empty() ? LOCALE_NAME_USER_DEFAULT : reinterpret_cast<const wchar_t*>(name.c_str());
}

std::wstring LocaleText(const wchar_t* locale, LCTYPE type) {
  wchar_t buffer[16] = {};
  const int length = GetLocaleInfoEx(locale, type, buffer, 16);
  return length > 0 ? std::wstring(buffer) : std::wstring();
}

UINT LocaleNumber(const wchar_t* locale, LCTYPE type, UINT fallback) {
  DWORD value = 0;
  // With LOCALE_RETURN_NUMBER the system writes a binary DWORD, not text; the size is still given
  // in wide characters, so 4 bytes count as 2.
  const int length = GetLocaleInfoEx(locale, type | LOCALE_RETURN_NUMBER,
                                     reinterpret_cast<wchar_t*>(&value), sizeof value / 2);
  return length > 0 ? value : fallback;
}

// The locale writes its grouping as "3;0" (threes throughout), "3;2;0" (three, then
// twos) or "3" (one group only); the format record wants 3, 32 and 30.
UINT GroupingOf(const std::wstring& text) {
  std::wstring digits;
  for (wchar_t c : text) {
    if (c >= L'0' && c <= L'9')
      digits.push_back(c);
  }
  if (digits.empty())
    return 3;
  // "3;2;0" gives digits 320 and drops the zero for 32; "3" gains one for 30. With a comma,
  // 1234567 becomes 12,34,567 under 32 and 1234,567 under 30.
  if (text.size() >= 2 && text.compare(text.size() - 2, 2, L";0") == 0)
    digits.pop_back();
  else
    digits.push_back(L'0');
  UINT grouping = 0;
  for (wchar_t c : digits)
    grouping = grouping * 10 + static_cast<UINT>(c - L'0');
  return grouping;
}

}  // namespace

std::u16string FormatWholeNumber(std::int64_t aValue) {
  const std::wstring digits = std::to_wstring(aValue);
  const wchar_t* locale = LocaleName();
  std::wstring decimal = LocaleText(locale, LOCALE_SDECIMAL);
  std::wstring thousand = LocaleText(locale, LOCALE_STHOUSAND);
  NUMBERFMTW format{};
  format.NumDigits = 0;
  format.LeadingZero = LocaleNumber(locale, LOCALE_ILZERO, 1);
  format.Grouping = GroupingOf(LocaleText(locale, LOCALE_SGROUPING));
  // The record only points at these strings, so both must outlive the formatting call.
  format.lpDecimalSep = decimal.data();
  format.lpThousandSep = thousand.data();
  format.NegativeOrder = LocaleNumber(locale, LOCALE_INEGNUMBER, 1);
  wchar_t buffer[64];
  const int length = GetNumberFormatEx(locale, 0, digits.c_str(), &format, buffer, 64);
  // The length counts the terminating zero, so 1 or less means no text; the plain digits are
  // returned then.
  if (length <= 1)
    return std::u16string(digits.begin(), digits.end());
  return std::u16string(reinterpret_cast<const char16_t*>(buffer),
                        static_cast<std::size_t>(length - 1));
}

}  // namespace qv::platform
