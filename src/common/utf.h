// UTF-8 <-> UTF-16 conversions, the same on every build.
#pragma once

#include <string>
#include <string_view>

namespace qv {

// Each ill-formed sequence becomes one U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
// The same, appended to aOut: no string of its own for callers that build a text in pieces.
void AppendUtf8ToUtf16(std::u16string& aOut, std::string_view utf8);

// An unpaired surrogate becomes U+FFFD, as Windows' own conversion does.
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace qv
