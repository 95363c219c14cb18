// Enclosing pairs: "(" and ")", "/*" and "*/", quotes and the like.
#pragma once

#include <cstddef>
#include <string_view>

namespace qv::lang {

// The length of the opener of the first pair of the table that encloses [s, e), or 0. A word of
// three or four characters never has an enclosing pair.
std::size_t MatchPair(std::u16string_view aText, std::size_t s, std::size_t e);

}  // namespace qv::lang
