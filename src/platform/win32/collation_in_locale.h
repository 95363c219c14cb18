// The comparison behind CompareText and CompareTextIgnoreCase on Windows.
#pragma once

#include <windows.h>

#include <string_view>

namespace qv::platform {

// Negative, zero or positive. A comparison the system cannot make raises a TextError:
// taken for "equal" it would merge distinct keys of a sorted list, and an ordinal answer
// for one pair would break that list's order.
int CompareInLocale(LCID aLocale, DWORD aFlags, std::u16string_view aLeft,
                    std::u16string_view aRight);

}  // namespace qv::platform
