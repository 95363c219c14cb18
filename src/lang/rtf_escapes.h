// RTF escape pairs: a backslash followed by "n", "r" or "t".
#pragma once

#include <string>
#include <string_view>

namespace qv::lang {

// Whether the text holds a backslash, read several code units at a time: most texts have
// none, and then nothing is blanked.
bool HasBackslash(std::u16string_view aText);

// The text shows an escape pair followed by a backslash or an upper-case letter, so its
// pairs are surely escapes.
bool HasSureRTFEscape(std::u16string_view aText);

// A copy of the text of the same length in which every escape pair that does not stand
// after a backslash (in the copy as changed so far) is two spaces.
std::u16string BlankRTFEscapes(std::u16string_view aText);

}  // namespace qv::lang
