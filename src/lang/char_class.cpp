/*
 * Answers the break test from the shared table of category bits.
 */
#include "lang/char_class.h"

namespace qv {

// A lookup that finds no table yet builds it first.
bool IsBreakChar(char16_t aChar) {
  return lang::Has(aChar, lang::char_bit::Break);
}

}  // namespace qv
