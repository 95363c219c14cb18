/*
 * Converts between UTF-8, UTF-16 and UTF-16 bytes, detects byte-order marks and compares text
 * without regard to case. The UTF-8 readers share one walk, WalkUtf8, and differ only in what
 * their callback does with an ill-formed sequence: replace it, keep its bytes or stop. The writers
 * share EncodeUtf8, whose template flag decides whether kept bytes are turned back into single
 * bytes. The Append forms add to the caller's string and leave what it already holds in place.
 */
#include "common/utf.h"

#include <cstdint>

#include "common/unicode.h"

namespace qv {

namespace {

constexpr char16_t kReplacement = 0xFFFD;
constexpr char16_t kKeptByteBase = 0xDC00;  // + a byte from 0x80 to 0xFF

// Kept bytes lie in the low-surrogate range U+DC80 to U+DCFF, so EncodeUtf8 must test for them
// before it treats a unit as a surrogate.
bool IsKeptByte(char16_t c) {
  return c >= kKeptByteBase + 0x80 && c <= kKeptByteBase + 0xFF;
}

void AppendCodePoint(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
  } else {
    // U+1F600 leaves 0xF600: the upper ten bits, 0x3D, give 0xD83D and the lower ten, 0x200, give
    // 0xDE00.
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  }
}

void AppendCodePoint(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    // U+20AC splits into 0x2, 0x02 and 0x2C, which gives the bytes E2 82 AC.
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

struct Utf8Sequence {
  char32_t code;
  std::size_t length;  // of the sequence, or of its maximal ill-formed prefix
  bool wellFormed;
};

// The sequence at p, whose lead byte is not ASCII (p < end). The lead fixes the length and
// the allowed range of the second byte (Unicode table 3-7), which rules out overlong forms,
// surrogates and values above U+10FFFF.
inline Utf8Sequence DecodeSequence(const unsigned char* p, const unsigned char* end) {
  const unsigned char b = *p;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;
  char32_t cp = 0;
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2, cp = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3, cp = b & 0x0F;
    // E0 80 80 would be an overlong form, so the second byte starts at A0; ED A0 80 would encode
    // the surrogate U+D800, so after ED it ends at 9F.
    if (b == 0xE0)
      low = 0xA0;
    if (b == 0xED)
      high = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4, cp = b & 0x07;
    // F0 80 80 80 would be overlong, and F4 90 80 80 would be U+110000, just past the last code
    // point.
    if (b == 0xF0)
      low = 0x90;
    if (b == 0xF4)
      high = 0x8F;
  } else {
    // 80 to C1 and F5 to FF can't start a sequence, so the byte is ill-formed on its own.
    return {0, 1, false};
  }
  for (std::size_t taken = 1; taken < length; ++taken) {
    // Text that ends inside a sequence reports the bytes it has: E2 82 at the end has length 2.
    if (p + taken >= end)
      return {0, taken, false};
    const unsigned char c = p[taken];
    const bool inRange = taken == 1 ? (c >= low && c <= high) : (c & 0xC0) == 0x80;
    // The byte that does not fit is left out of the length, so the walk reads it again as a
    // possible start: E2 41 is one ill-formed byte followed by "A".
    if (!inRange)
      return {0, taken, false};
    cp = (cp << 6) | (c & 0x3F);
  }
  return {cp, length, true};
}

// Hands each code point of utf8 to aCode and each maximal ill-formed sequence to aIllFormed
// (its first byte and length), which ends the walk by returning false.
template <typename OnCode, typename OnIllFormed>
bool WalkUtf8(std::string_view utf8, OnCode aCode, OnIllFormed aIllFormed) {
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const auto* end = p + utf8.size();
  while (p < end) {
    if (*p < 0x80) {
      aCode(*p);
      ++p;
      continue;
    }
    const Utf8Sequence sequence = DecodeSequence(p, end);
    if (sequence.wellFormed)
      aCode(sequence.code);
    else if (!aIllFormed(p, sequence.length))
      return false;
    // The length is at least 1 even for an ill-formed sequence, so the walk always moves on.
    p += sequence.length;
  }
  return true;
}

// With KeepBytes, U+DC80..U+DCFF stand for their byte and never pair with a high surrogate.
template <bool KeepBytes>
void EncodeUtf8(std::string& out, std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (KeepBytes && IsKeptByte(c)) {
      out.push_back(static_cast<char>(c - kKeptByteBase));
      continue;
    }
    char32_t cp = c;
    // With KeepBytes, D83D followed by DC80 is an unpaired surrogate and then the byte 80; without
    // it, the two are a pair and give U+1F480.
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]) &&
        !(KeepBytes && IsKeptByte(text[i + 1]))) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra step of i skips the low
      // half, which is used up here.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      cp = kReplacement;
    }
    AppendCodePoint(out, cp);
  }
}

}  // namespace

bool IsWellFormedUtf8(std::string_view utf8) {
  // The callback's false ends the walk at the first ill-formed sequence; empty text is
  // well-formed.
  return WalkUtf8(
      utf8, [](char32_t) {}, [](const unsigned char*, std::size_t) { return false; });
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  // No reallocation follows: a byte yields at most one unit, since four bytes make two units and
  // each replacement stands for at least one byte.
  out.reserve(utf8.size());
  AppendUtf8ToUtf16(out, utf8);
  return out;
}

void AppendUtf8ToUtf16(std::u16string& out, std::string_view utf8) {
  WalkUtf8(
      utf8, [&](char32_t cp) { AppendCodePoint(out, cp); },
      [&](const unsigned char*, std::size_t) {
        out.push_back(kReplacement);
        return true;
      });
}

std::optional<std::u16string> StrictUtf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  // Units decoded before the ill-formed sequence are dropped with out, so a caller never sees
  // partial text.
  if (!WalkUtf8(
          utf8, [&](char32_t cp) { AppendCodePoint(out, cp); },
          [](const unsigned char*, std::size_t) { return false; }))
    return std::nullopt;
  return out;
}

// A Latin-1 "é", the lone byte E9, becomes U+DCE9, and Utf16ToUtf8KeepingBytes turns that back
// into E9.
std::u16string Utf8ToUtf16KeepingBytes(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  WalkUtf8(
      bytes, [&](char32_t cp) { AppendCodePoint(out, cp); },
      [&](const unsigned char* aBytes, std::size_t aLength) {
        // Every byte of an ill-formed sequence is 0x80 or above: the lead, then continuations.
        for (std::size_t i = 0; i < aLength; ++i)
          out.push_back(static_cast<char16_t>(kKeptByteBase + aBytes[i]));
        return true;
      });
  return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  // Only a starting capacity: a unit from U+0800 up takes three bytes, so the string may still
  // grow.
  out.reserve(utf16.size());
  AppendUtf16ToUtf8(out, utf16);
  return out;
}

void AppendUtf16ToUtf8(std::string& out, std::u16string_view utf16) {
  EncodeUtf8<false>(out, utf16);
}

std::string Utf16ToUtf8KeepingBytes(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  EncodeUtf8<true>(out, text);
  return out;
}

void AppendUtf16Units(std::u16string& out, std::string_view bytes, ByteOrder order) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  // Rounds down, so five bytes give two units and the last byte is never read.
  const std::size_t units = bytes.size() / 2;
  const std::size_t start = out.size();
  out.resize(start + units);
  // Taken after resize, which may move the buffer; start keeps the text already in out.
  char16_t* to = out.data() + start;
  if (order == ByteOrder::LittleEndian) {
    for (std::size_t i = 0; i < units; ++i)
      to[i] = static_cast<char16_t>(p[2 * i] | (p[2 * i + 1] << 8));
  } else {
    for (std::size_t i = 0; i < units; ++i)
      to[i] = static_cast<char16_t>((p[2 * i] << 8) | p[2 * i + 1]);
  }
}

std::u16string DecodeUtf16(std::string_view bytes, ByteOrder order) {
  std::u16string out;
  AppendUtf16Units(out, bytes, order);
  return out;
}

void AppendUtf16LE(std::string& out, std::u16string_view text) {
  for (char16_t c : text) {
    // Low byte first, whatever the byte order of the machine: U+20AC is written as AC 20.
    out.push_back(static_cast<char>(c & 0xFF));
    out.push_back(static_cast<char>(c >> 8));
  }
}

std::string EncodeUtf16LE(std::u16string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  AppendUtf16LE(out, text);
  return out;
}

ByteOrderMark DetectByteOrderMark(std::string_view aBytes) {
  if (aBytes.starts_with("\xEF\xBB\xBF"))
    return {MarkedEncoding::Utf8, 3};
  if (aBytes.starts_with("\xFF\xFE"))
    return {MarkedEncoding::Utf16LE, 2};
  if (aBytes.starts_with("\xFE\xFF"))
    return {MarkedEncoding::Utf16BE, 2};
  return {};
}

namespace {

template <typename Char, typename Fold>
bool EqualsFolded(std::basic_string_view<Char> a, std::basic_string_view<Char> b, Fold fold) {
  // Each fold maps one unit to one unit, so texts of different length can't be equal; "ß" does not
  // match "SS".
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Equal units need no folding, which spares the table lookups for text that already matches.
    if (a[i] != b[i] && fold(a[i]) != fold(b[i]))
      return false;
  }
  return true;
}

}  // namespace

bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
  return EqualsFolded(a, b, AsciiLower);
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return EqualsFolded(
      a, b, [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
}

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
  return EqualsFolded(a, b, [](char16_t c) { return unicode::ToUpper(c); });
}

}  // namespace qv
