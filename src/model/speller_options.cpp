/*
 * Converts the option set to and from one integer; reading goes through FromByte, which also
 * clears bits 6 and 7.
 */
#include "model/speller_options.h"

namespace qv {

std::uint32_t SpellerOptionsToInt(TQVSpellerOptions aOptions) {
  return aOptions.Byte();
}

TQVSpellerOptions IntToSpellerOptions(std::uint32_t aValue) {
  return TQVSpellerOptions::FromByte(static_cast<std::uint8_t>(aValue & 0xFF));
}

}  // namespace qv
