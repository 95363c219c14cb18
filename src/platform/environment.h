// Environment variables, with the lookup rules of Windows.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv::platform {

// Names are looked up without regard to case.
std::optional<std::u16string> GetEnvironmentValue(std::u16string_view name);

// Replaces every %name% by the variable's value; a name that is not set stays as it
// stands, percent signs included.
std::u16string ExpandEnvironmentText(std::u16string_view text);

}  // namespace qv::platform
