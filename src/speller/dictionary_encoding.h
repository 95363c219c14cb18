// The Windows code page of a dictionary's encoding name, as Hunspell reports it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qv {

// Known names ("ISO8859-1", "UTF-8", "KOI8-R", ...) match without regard to the case of
// ASCII letters; nullopt for any other name.
std::optional<std::uint32_t> CodePageOfDictionaryEncoding(std::string_view aEncoding);

}  // namespace qv
