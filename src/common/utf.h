// Text decoding, the same on every build: UTF-8 in its strict, lenient and byte-keeping
// forms, UTF-16 as bytes of either order, byte-order marks, and the case-insensitive
// equalities that names and keywords are compared with. Every reader of text goes through
// here, so that one ill-formed byte means the same everywhere.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

constexpr bool IsHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

// --- UTF-8 -------------------------------------------------------------------------------
// Well-formed means: no stray or missing continuation bytes, no overlong forms, no encoded
// surrogates, nothing above U+10FFFF.

bool IsWellFormedUtf8(std::string_view utf8);

// Lenient: each maximal ill-formed sequence becomes one U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
// The same, appended to aOut: no string of its own for callers that build a text in pieces.
void AppendUtf8ToUtf16(std::u16string& aOut, std::string_view utf8);

// Strict: nothing when any sequence is ill-formed.
std::optional<std::u16string> StrictUtf8ToUtf16(std::string_view utf8);

// An unpaired surrogate becomes U+FFFD, as Windows' own conversion does.
std::string Utf16ToUtf8(std::u16string_view utf16);
void AppendUtf16ToUtf8(std::string& aOut, std::u16string_view utf16);

// Byte-keeping: each byte of an ill-formed sequence becomes U+DC80..U+DCFF (U+DC00 + the
// byte), surrogates that well-formed UTF-8 never yields, so that bytes which are no text
// (a Latin-1 file name, say) survive the trip through UTF-16.
std::u16string Utf8ToUtf16KeepingBytes(std::string_view bytes);
// The inverse: U+DC80..U+DCFF give their byte back (and never pair with a high surrogate);
// the rest is encoded as Utf16ToUtf8 does.
std::string Utf16ToUtf8KeepingBytes(std::u16string_view text);

// --- UTF-16 as bytes ---------------------------------------------------------------------

enum class ByteOrder { LittleEndian, BigEndian };

// Code units as they stand, unpaired surrogates too; an odd final byte is ignored.
void AppendUtf16Units(std::u16string& aOut, std::string_view bytes, ByteOrder order);
std::u16string DecodeUtf16(std::string_view bytes, ByteOrder order);
inline std::u16string DecodeUtf16LE(std::string_view bytes) {
  return DecodeUtf16(bytes, ByteOrder::LittleEndian);
}
inline std::u16string DecodeUtf16BE(std::string_view bytes) {
  return DecodeUtf16(bytes, ByteOrder::BigEndian);
}

void AppendUtf16LE(std::string& aOut, std::u16string_view text);
std::string EncodeUtf16LE(std::u16string_view text);

// --- Byte-order marks --------------------------------------------------------------------

enum class MarkedEncoding { None, Utf8, Utf16LE, Utf16BE };

struct ByteOrderMark {
  MarkedEncoding encoding = MarkedEncoding::None;
  std::size_t length = 0;  // bytes the mark takes; 0 without one
};

// EF BB BF, FF FE or FE FF at the start of aBytes.
ByteOrderMark DetectByteOrderMark(std::string_view aBytes);

// --- Case-insensitive equality -----------------------------------------------------------

constexpr char16_t AsciiLower(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// Only A-Z and a-z are folded: for keywords and names that are ASCII by definition.
bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b);
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

// Unit for unit under the simple upper-case mapping, the same on every system (Windows
// compares the names of environment variables and registry values this way).
bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b);

}  // namespace qv
