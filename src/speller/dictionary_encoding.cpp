/*
 * Maps an encoding name to a code page number by a linear search through a constant table. Each
 * encoding is listed in two spellings, with and without the hyphen after its first part, because
 * apart from letter case the whole name must match. The caller chooses the fallback for a name
 * without a row.
 */
#include "speller/dictionary_encoding.h"

#include <array>

#include "common/utf.h"

namespace qv {

namespace {

struct EncodingRow {
  std::string_view name;
  std::uint32_t codePage;
};

// ISO 8859-10, -11, -14 and -16 have no row: their dictionaries go through the ANSI code
// page.
constexpr std::array<EncodingRow, 28> kEncodings = {{
    {"ISO-8859-1", 28591}, {"ISO-8859-2", 28592},  {"ISO-8859-3", 28593},  {"ISO-8859-4", 28594},
    {"ISO-8859-5", 28595}, {"ISO-8859-6", 28596},  {"ISO-8859-7", 28597},  {"ISO-8859-8", 28598},
    {"ISO-8859-9", 28599}, {"ISO-8859-13", 28603}, {"ISO-8859-15", 28605}, {"UTF-7", 65000},
    {"UTF-8", 65001},      {"KOI8-R", 20866},      {"KOI8-U", 21866},      {"ISO8859-1", 28591},
    {"ISO8859-2", 28592},  {"ISO8859-3", 28593},   {"ISO8859-4", 28594},   {"ISO8859-5", 28595},
    {"ISO8859-6", 28596},  {"ISO8859-7", 28597},   {"ISO8859-8", 28598},   {"ISO8859-9", 28599},
    {"ISO8859-13", 28603}, {"ISO8859-15", 28605},  {"UTF7", 65000},        {"UTF8", 65001},
}};

}  // namespace

std::optional<std::uint32_t> CodePageOfDictionaryEncoding(std::string_view aEncoding) {
  for (const EncodingRow& row : kEncodings) {
    // For example, "iso8859-2" passes over "ISO-8859-2", matches the row "ISO8859-2" and gives
    // 28592.
    if (EqualsIgnoringAsciiCase(row.name, aEncoding))
      return row.codePage;
  }
  return std::nullopt;
}

}  // namespace qv
