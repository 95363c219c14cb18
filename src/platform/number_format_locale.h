// The locale override behind FormatWholeNumber, shared by the OS implementations.
#pragma once

#include <string>

namespace qv::platform::detail {

// Empty for the default locale.
const std::u16string& NumberFormatLocale();

}  // namespace qv::platform::detail
