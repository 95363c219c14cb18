// Word flags, classification and the token recognisers exactly as their rules are stated,
// step by step, with nothing shared with the product but the Unicode categories: so that a
// fault in one of the product's recognisers (an IPv4 group of 256 taken, a port without a
// digit) makes the literal tokenizer and the product disagree. Each function looks at the
// range t (a view of the text) and answers with an index into it: 0 when it recognises
// nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/unicode.h"
#include "lang/word.h"

namespace qv::reference::literal {

using Class = TOsLWord::TWordClass;
using unicode::GeneralCategory;

// --- character categories, from the general categories ---
inline GeneralCategory Cat(char16_t c) {
  return unicode::Category(c);
}
// ASCII digits only, because ValueOf subtracts u'0' from each one. IsLetterOrDigit is wider and
// takes the Nd digits of other scripts too.
inline bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}
inline bool IsHexDigit(char16_t c) {
  return IsDigit(c) || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}
inline bool IsAsciiLetter(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}
inline bool IsLower(char16_t c) {
  return Cat(c) == GeneralCategory::Ll;
}
inline bool IsUpper(char16_t c) {
  return Cat(c) == GeneralCategory::Lu;
}
inline bool IsLetter(char16_t c) {
  const GeneralCategory g = Cat(c);
  return g == GeneralCategory::Lu || g == GeneralCategory::Ll || g == GeneralCategory::Lt ||
         g == GeneralCategory::Lm || g == GeneralCategory::Lo;
}
inline bool IsLetterOrDigit(char16_t c) {
  return IsLetter(c) || Cat(c) == GeneralCategory::Nd;
}
inline bool IsPunctuation(char16_t c) {
  const GeneralCategory g = Cat(c);
  return g == GeneralCategory::Pc || g == GeneralCategory::Pd || g == GeneralCategory::Ps ||
         g == GeneralCategory::Pe || g == GeneralCategory::Pi || g == GeneralCategory::Pf ||
         g == GeneralCategory::Po;
}
inline bool IsSymbol(char16_t c) {
  const GeneralCategory g = Cat(c);
  return g == GeneralCategory::Sm || g == GeneralCategory::Sc || g == GeneralCategory::Sk ||
         g == GeneralCategory::So;
}
inline bool IsZ(char16_t c) {
  const GeneralCategory g = Cat(c);
  return g == GeneralCategory::Zs || g == GeneralCategory::Zl || g == GeneralCategory::Zp;
}
// Up to U+00FF only the space and the no-break space count; above that the three Z categories
// decide. A tab is no separator, though IsWhiteSpace accepts it.
inline bool IsSeparator(char16_t c) {
  return c <= 0x00FF ? (c == 0x0020 || c == 0x00A0) : IsZ(c);
}
// Tab to carriage return and U+0085 are control characters, which no Z category would find, so
// they are named here.
inline bool IsWhiteSpace(char16_t c) {
  return c <= 0x00FF ? ((c >= 0x0009 && c <= 0x000D) || c == 0x0020 || c == 0x0085 || c == 0x00A0)
                     : IsZ(c);
}
// The underscore and the middle dot are punctuation by category but do not break, so "snake_case"
// stays in one piece. Symbols such as "+" and "$" do break.
inline bool IsBreakChar(char16_t c) {
  return (IsPunctuation(c) || IsSymbol(c)) && c != u'_' && c != 0x00B7;
}

// --- flags ---
inline std::uint16_t ComputeWordFlags(std::u16string_view t, bool apostrophes) {
  namespace f = word_flag;
  // Hexa starts set and the first character that is no hex digit clears it, so it outlives the
  // loop only if the whole text is hexadecimal: "FACE" keeps it, "FACT" loses it.
  std::uint16_t flags = f::Hexa;
  bool allDigits = true;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char16_t c = t[i];
    if (IsHexDigit(c))
      flags |= f::XDigit;
    else
      flags &= static_cast<std::uint16_t>(~f::Hexa);
    if (IsDigit(c)) {
      flags |= f::Digit;
      continue;
    }
    allDigits = false;
    // A capital at index 0 gives Capitalized, a later one Upper, so "McDonald" has both and
    // "iPhone" has Upper alone of the two. U+00B7 adds no flag, in line with IsBreakChar.
    if (IsLower(c))
      flags |= f::Lower;
    else if (IsUpper(c))
      flags |= i == 0 ? f::Capitalized : f::Upper;
    else if (IsPunctuation(c))
      flags |= c == 0x00B7 ? 0 : f::Punctuation;
    else if (IsSeparator(c))
      flags |= f::Separator;
    else if (IsSymbol(c))
      flags |= f::Symbol;
    else
      flags |= f::Other;
  }
  // "2024" leaves the loop with Hexa, XDigit and Digit. Dropping the first two leaves Digit alone,
  // the exact value that Recognise tests for its shortcut. An empty text also passes here and ends
  // with 0.
  if (allDigits)
    flags &= static_cast<std::uint16_t>(~(f::Hexa | f::XDigit));
  // XDigit was added for each hex digit on the way, so "Fog" got it from its "F". It is withdrawn
  // unless the whole text is hexadecimal.
  if ((flags & f::Hexa) == 0)
    flags &= static_cast<std::uint16_t>(~f::XDigit);
  // For one letter, an apostrophe and more: "l'ONU" gets the flag, "l'eau" does not because a
  // lower-case letter follows. The length of 3 makes sure that something stands after the
  // apostrophe.
  if (apostrophes && t.size() >= 3 && (t[1] == u'\'' || t[1] == u'\u2019')) {
    bool lowerAfter = false;
    for (std::size_t i = 2; i < t.size(); ++i)
      lowerAfter = lowerAfter || IsLower(t[i]);
    if (!lowerAfter)
      flags |= f::UpperApostrophed;
  }
  return flags;
}

inline std::uint16_t ComputeWhiteSpaceFlags(std::u16string_view t) {
  namespace w = white_space_flag;
  std::uint16_t flags = 0;
  // The flags add up over the run: a tab and a space give Tab and Space together. A no-break space
  // falls to Other.
  for (const char16_t c : t) {
    if (c == 0x0020)
      flags |= w::Space;
    else if (c == 0x0009)
      flags |= w::Tab;
    else if (c == 0x000A || c == 0x000D)
      flags |= w::NewLine;
    else
      flags |= w::Other;
  }
  return flags;
}

// The spelling table, in its search order: end and kind, or 0 and 0.
inline std::size_t LookupSymbol(std::u16string_view t, std::uint16_t& kind) {
  struct Spelling {
    std::u16string_view text;
    std::uint16_t kind;
  };
  static constexpr Spelling kSpellings[] = {
      {u"...", 16},    {u"<>", 2},     {u"<=", 4},      {u">=", 6},      {u"==", 1},
      {u"=", 1},       {u"<", 3},      {u">", 5},       {u"\u2260", 2},  {u"\u2264", 4},
      {u"\u2265", 6},  {u"\u2248", 7}, {u"\u2261", 8},  {u"/", 9},       {u"\u2215", 9},
      {u"\u00F7", 9},  {u"-", 10},     {u"\u2212", 10}, {u"\u2310", 11}, {u"\u00B1", 12},
      {u"\u221E", 13}, {u"*", 14},     {u"+", 15},
  };
  static_assert(std::size(kSpellings) == 23);
  // The first match wins, so a longer spelling has to stand before its own prefix: "<=5" must meet
  // "<=" (length 2, kind 4) before "<" (length 1, kind 3). Without a match kind is not written, so
  // callers set it to 0 first.
  for (const Spelling& s : kSpellings) {
    if (s.text.size() <= t.size() && t.substr(0, s.text.size()) == s.text) {
      kind = s.kind;
      return s.text.size();
    }
  }
  return 0;
}

// --- recognisers ---
inline std::size_t Digits(std::u16string_view t, std::size_t p) {
  // A start at or past the end comes back unchanged. Callers can therefore pass p + 1 unchecked
  // and read "no digits" from a result equal to the start.
  while (p < t.size() && IsDigit(t[p]))
    ++p;
  return p;
}
// The value of the digits [p, q), capped so that no run overflows.
inline unsigned long ValueOf(std::u16string_view t, std::size_t p, std::size_t q) {
  unsigned long v = 0;
  // The cap is tested before the multiplication, so v never passes 100000 * 10 + 9 = 1000009,
  // while the limits compared with it here (255 and 32) stay exact.
  for (; p < q; ++p)
    v = v > 100000 ? v : v * 10 + (t[p] - u'0');
  return v;
}
// False past the end, which lets the recognisers look ahead without testing the size.
inline bool At(std::u16string_view t, std::size_t p, char16_t c) {
  return p < t.size() && t[p] == c;
}

inline std::size_t RecogniseIPv4(std::u16string_view t, Class& cls, std::uint16_t& kind) {
  std::size_t p = 0;
  int groups = 0;
  std::size_t fourthEnd = 0;
  for (;;) {
    const std::size_t q = Digits(t, p);
    // An empty group refuses the whole text: in "1.2.3.4." the last dot asks for a fifth group
    // that has no digits.
    if (q == p || ValueOf(t, p, q) > 255)
      return 0;
    ++groups;
    if (groups == 4)
      fourthEnd = q;
    p = q;
    // Reading goes on after the fourth group, so that "1.2.3.4.5" counts five and is refused
    // instead of being cut after the "4".
    if (!At(t, p, u'.') || groups == 5)
      break;
    ++p;  // the "."
    if (groups > 4)
      break;
  }
  if (groups != 4)
    return 0;
  cls = TOsLWord::wcOther;
  kind = other_kind::IPv4;
  std::size_t end = fourthEnd;
  if (At(t, end, u'/')) {
    const std::size_t q = Digits(t, end + 1);
    if (q > end + 1 && ValueOf(t, end + 1, q) <= 32)
      end = q;
  }
  return end;
}

// The group rule: from p, while the group separator follows, it and exactly three digits.
// False when a group has another length; p is then left at the separator.
inline bool Groups(std::u16string_view t, std::size_t& p, char16_t group) {
  while (At(t, p, group)) {
    // In "1,234,567" p goes from 1 to 5 to 9. In "1,2345" the run has four digits and the group
    // fails.
    const std::size_t q = Digits(t, p + 1);
    if (q - (p + 1) != 3)
      return false;
    p = q;
  }
  return true;
}

// An integer part with or without groups, then an optional decimal part and exponent. With "." as
// decimal and "," as group, "1,234.5e3" ends at 9.
inline std::size_t RecogniseGroupedNumber(std::u16string_view t, char16_t decimal, char16_t group,
                                          Class& cls) {
  std::size_t p = Digits(t, 0);
  // A wrong group refuses the number as a whole, so "1,23" gives 0 here and the reading with ","
  // as the decimal separator gets its turn.
  if (p > 0 && !Groups(t, p, group))
    return 0;
  // No digit is required after the separator: "5." ends at 2 here, whereas RecogniseNumber ends it
  // at 1.
  if (At(t, p, decimal))
    p = Digits(t, p + 1);
  if (p == 0)
    return 0;
  cls = TOsLWord::wcNumber;
  const std::size_t end = p;
  if (end == t.size())
    return end;
  if (!At(t, p, u'E') && !At(t, p, u'e'))
    return end;
  ++p;
  if (At(t, p, u'+') || At(t, p, u'-'))
    ++p;
  // From here on a failed exponent falls back to end, the place before the "E": "1e5" ends at 3,
  // "1e" at 1. The exponent can have groups and a decimal part of its own.
  const std::size_t mark = p;
  p = Digits(t, p);
  if (p > mark && !Groups(t, p, group))
    return end;
  if (At(t, p, decimal))
    p = Digits(t, p + 1);
  return p > mark ? p : end;
}

inline std::size_t RecogniseNumber(std::u16string_view t, char16_t decimal, Class& cls) {
  // Once "0x" is seen the decimal reading is not tried: "0x1F" ends at 4, and "0x" without a hex
  // digit gives 0.
  if (t.size() >= 2 && t[0] == u'0' && (t[1] == u'x' || t[1] == u'X')) {
    std::size_t q = 2;
    while (q < t.size() && IsHexDigit(t[q]))
      ++q;
    if (q == 2)
      return 0;
    cls = TOsLWord::wcNumber;
    return q;
  }
  // p probes ahead while end keeps the last accepted place. After "5." p is 2 but end is still 1,
  // because no digit follows the separator.
  std::size_t end = 0;
  std::size_t p = Digits(t, 0);
  if (p > 0)
    end = p;
  if (At(t, p, decimal)) {
    const std::size_t q = Digits(t, p + 1);
    if (q > p + 1)
      end = q;
    p = q;
  }
  if (p > 0 && p < t.size() && (At(t, p, u'E') || At(t, p, u'e'))) {
    ++p;
    if (At(t, p, u'+') || At(t, p, u'-'))
      ++p;
    const std::size_t mark = p;
    p = Digits(t, p);
    if (At(t, p, decimal))
      p = Digits(t, p + 1);
    // "1.5e3" moves end to 5. "2e+" has nothing after the sign and keeps end at 1.
    if (p > mark)
      end = p;
  }
  if (end > 0)
    cls = TOsLWord::wcNumber;
  return end;
}

inline std::size_t RecogniseVersion(std::u16string_view t, Class& cls, std::uint16_t& kind) {
  const std::size_t a = Digits(t, 0);
  if (a == 0 || !At(t, a, u'.'))
    return 0;
  const std::size_t b = Digits(t, a + 1);
  if (b == a + 1)
    return 0;
  cls = TOsLWord::wcOther;
  kind = other_kind::Version;
  std::size_t end = b;
  // A dot without a digit after it stays outside: "1.2." ends at 3.
  while (At(t, end, u'.')) {
    const std::size_t q = Digits(t, end + 1);
    if (q == end + 1)
      break;
    end = q;
  }
  // A build number counts only when its bracket is closed: "2.0(3)" ends at 6, "2.0(3" at 3.
  if (At(t, end, u'(')) {
    const std::size_t q = Digits(t, end + 1);
    if (q > end + 1 && At(t, q, u')'))
      end = q + 1;
  }
  return end;
}

// The length of the host character at p (3 for a percent escape), or 0.
inline std::size_t HostChar(std::u16string_view t, std::size_t p) {
  if (p >= t.size())
    return 0;
  const char16_t c = t[p];
  // An incomplete escape is no host character and stops the run: "a%20b" is one run of length 5,
  // "a%2" stops at 1.
  if (c == u'%')
    return p + 2 < t.size() && IsHexDigit(t[p + 1]) && IsHexDigit(t[p + 2]) ? 3 : 0;
  if (IsAsciiLetter(c) || IsDigit(c))
    return 1;
  return std::u16string_view(u"!$&'()*+,-.;=_~").find(c) != std::u16string_view::npos ? 1 : 0;
}
// The three sets are nested: a path adds ":" and "@" to the host characters, and a query adds "/"
// and "?" to those of a path.
inline std::size_t PathChar(std::u16string_view t, std::size_t p) {
  if (At(t, p, u':') || At(t, p, u'@'))
    return 1;
  return HostChar(t, p);
}
inline std::size_t QueryChar(std::u16string_view t, std::size_t p) {
  if (At(t, p, u'/') || At(t, p, u'?'))
    return 1;
  return PathChar(t, p);
}
// charAt answers how far to step, 3 over a percent escape, and 0 stops the run. It has to give 0
// at the end of the text, or the loop would not finish.
template <typename CharAt>
std::size_t RunOf(std::u16string_view t, std::size_t p, CharAt charAt) {
  for (std::size_t n = charAt(t, p); n > 0; n = charAt(t, p))
    p += n;
  return p;
}

// Walks p over scheme, authority, path, query and fragment in that order and gives 0 once a
// required part is malformed. Without schemeRequired it starts right at the authority, which is
// how the e-mail and web host recognisers use it.
inline std::size_t RecogniseURI(std::u16string_view t, bool schemeRequired, Class& cls,
                                std::uint16_t& kind) {
  std::size_t p = 0;
  if (schemeRequired) {
    if (p >= t.size() || !IsAsciiLetter(t[p]))
      return 0;
    ++p;
    while (p < t.size() &&
           (IsAsciiLetter(t[p]) || IsDigit(t[p]) || t[p] == u'+' || t[p] == u'-' || t[p] == u'.'))
      ++p;
    if (!At(t, p, u':'))
      return 0;
    ++p;
  }
  bool authority = !schemeRequired;
  if (schemeRequired && At(t, p, u'/') && At(t, p + 1, u'/')) {
    authority = true;
    p += 2;
  }
  if (authority) {
    if (!At(t, p, u'[')) {
      const std::size_t begin = p;
      p = RunOf(t, p, [](std::u16string_view s, std::size_t i) {
        return At(s, i, u':') ? std::size_t{1} : HostChar(s, i);
      });
      if (At(t, p, u'@'))
        ++p;
      else
        p = begin;
    }
    if (At(t, p, u'[')) {
      ++p;
      while (p < t.size() && (IsHexDigit(t[p]) || t[p] == u':'))
        ++p;
      if (!At(t, p, u']'))
        return 0;
      ++p;
    } else {
      const std::size_t q = RunOf(t, p, HostChar);
      if (q == p)
        return 0;
      p = q;
    }
    if (At(t, p, u':')) {
      const std::size_t q = Digits(t, p + 1);
      if (q == p + 1)
        return 0;
      p = q;
    }
  }
  bool path = false;
  if (p < t.size()) {
    if (authority) {
      // After an authority the text has to end or go on with a single "/".
      if (t[p] != u'/' || At(t, p + 1, u'/'))
        return 0;
      while (At(t, p, u'/')) {
        ++p;
        const std::size_t q = RunOf(t, p, PathChar);
        if (q == p && p < t.size())
          return 0;
        p = q;
      }
    } else {
      const std::size_t begin = p;
      // A further round starts only at a "/" and consumes it, so the loop ends.
      do {
        if (At(t, p, u'/'))
          ++p;
        p = RunOf(t, p, PathChar);
      } while (At(t, p, u'/'));
      path = p > begin;
    }
  }
  // Without an authority there has to be a path, so "x:" and "x:?q" give 0.
  if (!authority && !path)
    return 0;
  cls = TOsLWord::wcOther;
  kind = other_kind::URI;
  // QueryChar does not take "#", so the query stops there and the fragment begins.
  if (At(t, p, u'?'))
    p = RunOf(t, p + 1, QueryChar);
  if (At(t, p, u'#'))
    p = RunOf(t, p + 1, QueryChar);
  return p;
}

inline std::size_t RecogniseEmail(std::u16string_view t, Class& cls, std::uint16_t& kind) {
  const std::size_t at = t.size() > 1 ? t.find(u'@', 1) : std::u16string_view::npos;
  if (at == std::u16string_view::npos)
    return 0;
  std::size_t p = at + 1;
  while (p < t.size() && t[p] != u'@' && t[p] != u'.')
    ++p;
  if (p == at + 1 || !At(t, p, u'.'))
    return 0;
  return RecogniseURI(t, false, cls, kind);
}

inline std::size_t RecogniseWebHost(std::u16string_view t, Class& cls, std::uint16_t& kind) {
  for (std::u16string_view prefix : {u"www.", u"ftp.", u"smtp.", u"mail.", u"webmail."}) {
    if (t.starts_with(prefix))
      return RecogniseURI(t, false, cls, kind);
  }
  return 0;
}

inline std::size_t LettersOrDigits(std::u16string_view t, std::size_t p) {
  while (p < t.size() && IsLetterOrDigit(t[p]))
    ++p;
  return p;
}

// At least one letter or digit must follow the dot: "*.txt" ends at 5, "*.*" gives 0.
inline std::size_t RecogniseFileMask(std::u16string_view t, Class& cls, std::uint16_t& kind) {
  if (!t.starts_with(u"*."))
    return 0;
  const std::size_t q = LettersOrDigits(t, 2);
  if (q == 2)
    return 0;
  cls = TOsLWord::wcOther;
  kind = other_kind::FileName;
  return q;
}

// This would also take ".5", but Recognise tries the numbers first.
inline std::size_t RecogniseExtension(std::u16string_view t, Class& cls, std::uint16_t& kind) {
  if (!t.starts_with(u"."))
    return 0;
  const std::size_t q = LettersOrDigits(t, 1);
  if (q == 1)
    return 0;
  cls = TOsLWord::wcOther;
  kind = other_kind::Extension;
  return q;
}

inline std::size_t RecogniseXMLEntity(std::u16string_view t, Class& cls, std::uint16_t& kind) {
  if (!t.starts_with(u"&"))
    return 0;
  std::size_t q = 0;
  // Decimal, hexadecimal (lower-case "x" only) and named forms: "&#160;", "&#xA0;" and "&nbsp;"
  // each end at 6. A name is not looked up in a list.
  if (At(t, 1, u'#') && Digits(t, 2) > 2) {
    q = Digits(t, 2);
  } else if (At(t, 1, u'#') && At(t, 2, u'x')) {
    q = 3;
    while (q < t.size() && IsHexDigit(t[q]))
      ++q;
    if (q == 3)
      return 0;
  } else {
    q = LettersOrDigits(t, 1);
    if (q == 1)
      return 0;
  }
  if (!At(t, q, u';'))
    return 0;
  cls = TOsLWord::wcOther;
  kind = other_kind::XMLEntity;
  return q + 1;
}

// --- the whole recognition and classification ---
inline std::size_t Recognise(std::u16string_view t, Class& cls, std::uint16_t& flags,
                             bool apostrophes) {
  namespace f = word_flag;
  // These flags choose which attempts run below. They also remain the result for numbers and for a
  // text that is not recognised.
  flags = ComputeWordFlags(t, apostrophes);
  if (flags == f::Digit) {
    cls = TOsLWord::wcNumber;
    return t.size();
  }
  // The end e of an attempt, accepted or not: the character at e (if any) and what the
  // attempt allows to follow it.
  enum class Follow { kBreak, kBreakNotDotOrComma, kBreakNotDot, kAnything };
  const auto accepted = [&](std::size_t e, Follow follow) {
    if (e == 0)
      return false;
    // Reaching the end satisfies every Follow. Otherwise the next character decides: "1.5kg" is no
    // number at 3 because "k" does not break.
    if (e == t.size())
      return true;
    const char16_t c = t[e];
    switch (follow) {
      case Follow::kAnything:
        return true;
      case Follow::kBreakNotDotOrComma:
        return IsBreakChar(c) && c != u'.' && c != u',';
      case Follow::kBreakNotDot:
        return IsBreakChar(c) && c != u'.';
      case Follow::kBreak:
        return IsBreakChar(c);
    }
    return false;
  };
  // Each attempt works on its own class and kind; the first accepted one gives its own.
  const auto attempt = [&](auto recogniser, Follow follow, bool keepsFlags) -> std::size_t {
    Class c = cls;
    std::uint16_t kind = 0;
    const std::size_t e = recogniser(c, kind);
    if (!accepted(e, follow))
      return 0;
    cls = c;
    // Numbers keep the word flags; the other recognisers replace them with their kind.
    if (!keepsFlags)
      flags = kind;
    return e;
  };
  // The second condition lets in numbers that start with a separator, such as ".5".
  const bool numbers =
      (!t.empty() && IsDigit(t[0])) || ((flags & f::Digit) != 0 && (flags & f::Punctuation) != 0);
  if (numbers) {
    if (const std::size_t e =
            attempt([&](Class& c, std::uint16_t& k) { return RecogniseIPv4(t, c, k); },
                    Follow::kBreak, false))
      return e;
    // The reading with "." as decimal goes first, so "1,234" is one number with a group. "1,5"
    // fails there and is taken by the second pair.
    for (const auto& separators : {std::pair{u'.', u','}, std::pair{u',', u'.'}}) {
      const char16_t decimal = separators.first;
      const char16_t group = separators.second;
      if (const std::size_t e =
              attempt([&](Class& c,
                          std::uint16_t&) { return RecogniseGroupedNumber(t, decimal, group, c); },
                      Follow::kBreakNotDotOrComma, true))
        return e;
    }
    // A comma may follow here, unlike above: in "1,2,3" both grouped readings fail and this one
    // ends after the "1". A dot still refuses, which leaves "1.2.3" to RecogniseVersion.
    for (const char16_t decimal : {u'.', u','}) {
      if (const std::size_t e =
              attempt([&](Class& c, std::uint16_t&) { return RecogniseNumber(t, decimal, c); },
                      Follow::kBreakNotDot, true))
        return e;
    }
    if (const std::size_t e =
            attempt([&](Class& c, std::uint16_t& k) { return RecogniseVersion(t, c, k); },
                    Follow::kBreak, false))
      return e;
  }
  // Each form below contains a punctuation character (":", "@", ".", "*" or "&"), so this test
  // skips none of them. An entity brings its own ";" and may be followed by anything.
  if ((flags & f::Punctuation) != 0) {
    const std::pair<std::size_t (*)(std::u16string_view, Class&, std::uint16_t&), Follow>
        addresses[] = {
            {[](std::u16string_view s, Class& c, std::uint16_t& k) {
               return RecogniseURI(s, true, c, k);
             },
             Follow::kBreak},
            {RecogniseEmail, Follow::kBreak},
            {RecogniseWebHost, Follow::kBreak},
            {RecogniseFileMask, Follow::kBreak},
            {RecogniseXMLEntity, Follow::kAnything},
            {RecogniseExtension, Follow::kBreak},
        };
    for (const auto& address : addresses) {
      const auto recogniser = address.first;
      if (const std::size_t e =
              attempt([&](Class& c, std::uint16_t& k) { return recogniser(t, c, k); },
                      address.second, false))
        return e;
    }
  }
  // Both flags are needed because the spellings fall in both groups: "/" and "-" are punctuation,
  // "<" and "+" are symbols.
  if ((flags & (f::Punctuation | f::Symbol)) != 0) {
    std::uint16_t kind = 0;
    const std::size_t e = LookupSymbol(t, kind);
    if (accepted(e, Follow::kAnything)) {
      cls = TOsLWord::wcSymbol;
      flags = kind;
      return e;
    }
  }
  return 0;
}

inline void ClassifyRange(std::u16string_view t, Class& cls, std::uint16_t& flags,
                          bool apostrophes) {
  switch (cls) {
    case TOsLWord::wcWhiteSpace:
      flags = ComputeWhiteSpaceFlags(t);
      return;
    case TOsLWord::wcWord: {
      flags = ComputeWordFlags(t, apostrophes);
      Class c = cls;
      std::uint16_t f = 0;
      // The recognised class is taken only when it covers the whole range. After a shorter match
      // the text stays a word, and the tokenizer does the cutting.
      if (Recognise(t, c, f, apostrophes) == t.size()) {
        cls = c;
        flags = f;
      }
      return;
    }
    case TOsLWord::wcSymbol: {
      flags = 0;
      std::uint16_t kind = 0;
      if (!t.empty() && LookupSymbol(t, kind) == t.size())
        flags = kind;
      return;
    }
    // The other classes end with flags 0, so flags set by hand have to be set after this call.
    default:
      flags = 0;
      return;
  }
}

}  // namespace qv::reference::literal
