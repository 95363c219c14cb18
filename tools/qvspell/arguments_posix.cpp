/*
 * Carries arguments between bytes and UTF-16 without losing ill-formed bytes; only TextArgument
 * gives that up.
 */
#include "common/utf.h"
#include "tools/qvspell/arguments.h"

namespace qv::tools {

std::u16string ArgumentFromBytes(std::string_view aBytes) {
  return Utf8ToUtf16KeepingBytes(aBytes);
}

std::string ArgumentToParser(std::u16string_view aArgument) {
  return Utf16ToUtf8KeepingBytes(aArgument);
}

std::u16string ArgumentFromParser(std::string_view aParsed) {
  return Utf8ToUtf16KeepingBytes(aParsed);
}

std::filesystem::path PathArgument(std::u16string_view aArgument) {
  return std::filesystem::path(Utf16ToUtf8KeepingBytes(aArgument));
}

// Restores the bytes first, so that the decoder meets the ill-formed sequences, not their kept
// surrogates.
std::u16string TextArgument(std::u16string_view aArgument) {
  return Utf8ToUtf16(Utf16ToUtf8KeepingBytes(aArgument));
}

}  // namespace qv::tools
