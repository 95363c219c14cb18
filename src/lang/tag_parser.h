// Markup tags: closing tags, and opening or empty tags whose attribute values are quoted.
#pragma once

#include <cstddef>
#include <string_view>

namespace qv::lang {

// The end of the tag that starts at aPos (which holds "<"), or aPos when none does.
// Comments, processing instructions and unquoted attribute values make no tag.
std::size_t ParseTag(std::u16string_view aText, std::size_t aPos);

}  // namespace qv::lang
