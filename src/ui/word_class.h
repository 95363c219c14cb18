// The classes of words the bulk moves of the review take at once.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/unknown_word.h"

namespace qv {

enum TMoveClass : std::uint8_t {
  mcAll,
  mcUpperCase,          // every character an upper-case letter
  mcUpperCaseInSource,  // upper case, and a whole word in the source of every instance
  mcAbbreviation,       // ends in "."
};

// Every character is an upper-case letter (category Lu); true for an empty text, so
// digits, apostrophes, hyphens and full stops make it false.
bool IsAllUpper(std::u16string_view aText);

// aWord stands in aSource as a whole word: exactly, and touched by no letter.
bool OccursInSource(std::u16string_view aWord, std::u16string_view aSource);

// aText is the word's text as its list shows it.
bool IsOfMoveClass(TMoveClass aClass, std::u16string_view aText, const TUnknownWord& aWord);

}  // namespace qv
