// Command-line arguments as the commands see them. A posix program receives bytes: a
// valid UTF-8 argument is its text, and in any other each byte of an ill-formed sequence
// is kept as U+DC80..U+DCFF (surrogates that UTF-8 text never yields), so that a path
// argument still names the file it named (a Latin-1 file name, say). Windows hands over
// UTF-16, which already is both.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace qv::tools {

// Posix builds: the argument of main() as the commands receive it.
std::u16string ArgumentFromBytes(std::string_view aBytes);

// The argument parser works on 8-bit strings: an argument goes to it, and comes back from
// it, unchanged. Posix: the bytes as main() received them. Windows: every UTF-16 code unit
// sequence in UTF-8, a lone surrogate as its three-byte form, so that a file name that is
// not well-formed UTF-16 still names its file.
std::string ArgumentToParser(std::u16string_view aArgument);
std::u16string ArgumentFromParser(std::string_view aParsed);

// The file or folder an argument names.
std::filesystem::path PathArgument(std::u16string_view aArgument);

// The text an argument stands for: kept bytes are decoded leniently, each ill-formed
// sequence becoming U+FFFD.
std::u16string TextArgument(std::u16string_view aArgument);

}  // namespace qv::tools
