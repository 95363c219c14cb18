/*
 * Holds one process-wide locale name: SetNumberFormatLocale swaps it and hands back the old one,
 * while NumberFormatLocale lends it by reference, so later changes show through.
 */
#include "platform/number_format.h"

#include <utility>

#include "platform/number_format_locale.h"

namespace qv::platform {

namespace {

std::u16string& CurrentLocale() {
  static std::u16string name;
  return name;
}

}  // namespace

namespace detail {

const std::u16string& NumberFormatLocale() {
  return CurrentLocale();
}

}  // namespace detail

std::u16string SetNumberFormatLocale(std::u16string aLocaleName) {
  return std::exchange(CurrentLocale(), std::move(aLocaleName));
}

}  // namespace qv::platform
