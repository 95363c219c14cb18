// Whole numbers as the user's locale writes them: its digit grouping and thousands
// separator, no decimals (1200000 gives "1,200,000" under an English locale). Windows
// uses the user's locale; posix pins en-GB, as the collation does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qv::platform {

std::u16string FormatWholeNumber(std::int64_t aValue);

// Formats with the named locale ("en-GB", "de-DE") instead of the default, so results
// do not depend on the machine; an empty name restores the default. Returns the
// previous name.
std::u16string SetNumberFormatLocale(std::u16string aLocaleName);

}  // namespace qv::platform
