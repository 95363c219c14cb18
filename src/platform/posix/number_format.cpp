/*
 * Formats whole numbers through ICU with the digit grouping of the current locale.
 * FormatWholeNumber turns the locale name into ICU's spelling, reuses one static formatter until
 * that name changes, and falls back to plain ungrouped digits when ICU cannot open a formatter or
 * format the number.
 */
#include "platform/number_format.h"

#include <unicode/unum.h>

#include <memory>
#include <string>

#include "platform/number_format_locale.h"

namespace qv::platform {

namespace {

struct FormatCloser {
  void operator()(UNumberFormat* format) const { unum_close(format); }
};
using FormatPtr = std::unique_ptr<UNumberFormat, FormatCloser>;

// ICU spells locales with underscores.
std::string IcuLocaleName(const std::u16string& name) {
  if (name.empty())
    return "en_GB";
  std::string result;
  // Units outside ASCII become '?', so the result stays plain ASCII: "de-CH" gives "de_CH".
  for (char16_t c : name)
    result.push_back(c == u'-' ? '_' : static_cast<char>(c < 0x80 ? c : '?'));
  return result;
}

FormatPtr OpenFormat(const std::string& locale) {
  UErrorCode status = U_ZERO_ERROR;
  FormatPtr format(unum_open(UNUM_DECIMAL, nullptr, 0, locale.c_str(), nullptr, &status));
  if (U_FAILURE(status))
    return nullptr;
  unum_setAttribute(format.get(), UNUM_GROUPING_USED, 1);
  unum_setAttribute(format.get(), UNUM_MAX_FRACTION_DIGITS, 0);
  return format;
}

}  // namespace

std::u16string FormatWholeNumber(std::int64_t aValue) {
  // Opening a formatter is costly; keep the one of the current locale.
  static std::string openLocale;
  static FormatPtr format;
  const std::string locale = IcuLocaleName(detail::NumberFormatLocale());
  // A failed open leaves format null, so the next call tries again even for the same locale.
  if (!format || locale != openLocale) {
    format = OpenFormat(locale);
    openLocale = locale;
  }
  if (format) {
    UChar buffer[64];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = unum_formatInt64(format.get(), aValue, buffer, 64, nullptr, &status);
    if (U_SUCCESS(status) && length <= 64)
      return std::u16string(buffer, static_cast<std::size_t>(length));
  }
  // Digits and the minus sign are ASCII, so widening each char is exact.
  const std::string digits = std::to_string(aValue);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace qv::platform
