// The locale-aware string order of the user's locale. Windows: CompareStringW with the
// user default locale; posix: ICU's collator for en-GB (never the process locale).
#pragma once

#include <string_view>

namespace qv::platform {

// Negative, zero or positive. Case-sensitive, no flags.
int CompareText(std::u16string_view left, std::u16string_view right);

// The same order with letter case ignored.
int CompareTextIgnoreCase(std::u16string_view left, std::u16string_view right);

}  // namespace qv::platform
