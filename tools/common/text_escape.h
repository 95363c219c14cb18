// Text in qvspell's output: UTF-8 in which backslash, tab, LF and CR are written \\, \t, \n
// and \r, and any other code unit below U+0020 and any unpaired surrogate \uXXXX.
#pragma once

#include <string>
#include <string_view>

namespace qv::tools {

std::string EscapeText(std::u16string_view aText);

}  // namespace qv::tools
