// The token recognisers, written once over a scanner (scanner.h) so that the plain and the
// indexed reading give the same answers. Positions are offsets into the scanner's text; a
// recogniser looks at [b, e) only and returns b when it recognises nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lang/detail/scanner.h"
#include "lang/symbol_table.h"
#include "lang/word.h"

namespace qv::lang::detail {

// A bare {b} means that nothing was recognised: end equals the start and the other fields keep
// their defaults. Since end is an absolute offset, callers compare it with their own b, not with
// 0.
struct Recognition {
  std::size_t end;
  TOsLWord::TWordClass cls = TOsLWord::wcUnknown;
  std::uint16_t kind = 0;  // for wcOther and wcSymbol
};

// Leading zeros are skipped before the length test, so "000255" passes a limit of 255. With at
// most three digits left the value cannot overflow; four or more are refused unread, which suits
// only limits below 1000.
template <class S>
bool ValueAtMost(S& s, std::size_t p, std::size_t q, unsigned limit) {
  const std::size_t z = s.RunEnd(char_bit::Zero, p, q);
  if (q - z > 3)
    return false;
  unsigned value = 0;
  for (std::size_t i = z; i < q; ++i)
    value = value * 10 + static_cast<unsigned>(s.At(i) - u'0');
  return value <= limit;
}

template <class S>
Recognition RecogniseIPv4Impl(S& s, std::size_t b, std::size_t e) {
  std::size_t p = b;
  int groups = 0;
  for (;;) {
    const std::size_t q = s.RunEnd(char_bit::Digit, p, e);
    if (q == p || !ValueAtMost(s, p, q, 255))
      return {b};
    ++groups;
    p = q;
    if (!(p < e && s.At(p) == u'.'))
      break;
    ++p;
    // A fifth group is read so that "1.2.3.4.5" is refused instead of cut to its first four; there
    // is no need to read on after it.
    if (groups > 4)
      break;
  }
  if (groups != 4)
    return {b};
  // Four groups end only where no "." follows the fourth.
  std::size_t end = p;
  if (end < e && s.At(end) == u'/') {
    const std::size_t q = s.RunEnd(char_bit::Digit, end + 1, e);
    if (q > end + 1 && ValueAtMost(s, end + 1, q, 32))
      end = q;
  }
  return {end, TOsLWord::wcOther, other_kind::IPv4};
}

// With decimal "." and group ",", "1,234.5" goes digits to 1, group chain to 5, fraction to 7,
// while "1,23" yields nothing because of its short group. A decimal mark without digits after it
// is included, so "5." ends at 2, where RecogniseNumberImpl ends at 1.
template <class S>
Recognition RecogniseGroupedNumberImpl(S& s, std::size_t b, std::size_t e, char16_t decimal,
                                       char16_t group) {
  std::size_t p = s.RunEnd(char_bit::Digit, b, e);
  bool consumed = p > b;
  if (consumed) {
    const GroupChainResult groups = s.GroupChain(group, p, e);
    if (!groups.ok)
      return {b};
    p = groups.end;
  }
  if (p < e && s.At(p) == decimal) {
    p = s.RunEnd(char_bit::Digit, p + 1, e);
    consumed = true;
  }
  if (!consumed)
    return {b};
  std::size_t end = p;
  if (end == e) {
    // The result holds only while the range ends here, so the last position is recorded and no
    // shorter range can reuse it.
    s.Note(e - 1);
    return {end, TOsLWord::wcNumber};
  }
  if (s.At(p) == u'E' || s.At(p) == u'e') {
    ++p;
    if (p < e && (s.At(p) == u'+' || s.At(p) == u'-'))
      ++p;
    // Set after the sign, so that "1E+" has nothing beyond mark and ends at 1, before the "E".
    const std::size_t mark = p;
    const std::size_t q = s.RunEnd(char_bit::Digit, p, e);
    if (q > p) {
      const GroupChainResult groups = s.GroupChain(group, q, e);
      if (!groups.ok)
        return {end, TOsLWord::wcNumber};
      p = groups.end;
    }
    if (p < e && s.At(p) == decimal)
      p = s.RunEnd(char_bit::Digit, p + 1, e);
    if (p > mark)
      end = p;
  }
  return {end, TOsLWord::wcNumber};
}

template <class S>
Recognition RecogniseNumberImpl(S& s, std::size_t b, std::size_t e, char16_t decimal) {
  if (e - b >= 2 && s.At(b) == u'0' && (s.At(b + 1) == u'x' || s.At(b + 1) == u'X')) {
    const std::size_t q = s.RunEnd(char_bit::Hex, b + 2, e);
    if (q > b + 2)
      return {q, TOsLWord::wcNumber};
    return {b};
  }
  // end is the last position worth returning, p the reading position. They part at a decimal mark
  // without digits: for "5.E3", end stays 1 while p goes to 2, and the exponent then moves end to
  // 4.
  std::size_t end = b;
  std::size_t p = s.RunEnd(char_bit::Digit, b, e);
  if (p > b)
    end = p;
  if (p < e && s.At(p) == decimal) {
    const std::size_t q = s.RunEnd(char_bit::Digit, p + 1, e);
    if (q > p + 1)
      end = q;
    p = q;
  }
  if (p == b)
    return {b};
  if (p == e) {
    s.Note(e - 1);
    return end > b ? Recognition{end, TOsLWord::wcNumber} : Recognition{b};
  }
  if (s.At(p) == u'E' || s.At(p) == u'e') {
    ++p;
    if (p < e && (s.At(p) == u'+' || s.At(p) == u'-'))
      ++p;
    const std::size_t mark = p;
    p = s.RunEnd(char_bit::Digit, p, e);
    if (p < e && s.At(p) == decimal)
      p = s.RunEnd(char_bit::Digit, p + 1, e);
    if (p > mark)
      end = p;
  }
  return end > b ? Recognition{end, TOsLWord::wcNumber} : Recognition{b};
}

// Needs at least two groups, but unlike IPv4 sets no limit on their number or value. For
// "1.2.3(45)" the chain ends at 5 and the closed bracket moves the end to 9; an empty or unclosed
// bracket leaves it at 5.
template <class S>
Recognition RecogniseVersionImpl(S& s, std::size_t b, std::size_t e) {
  const std::size_t q1 = s.RunEnd(char_bit::Digit, b, e);
  if (q1 == b || !(q1 < e && s.At(q1) == u'.'))
    return {b};
  const std::size_t q2 = s.RunEnd(char_bit::Digit, q1 + 1, e);
  if (q2 == q1 + 1)
    return {b};
  std::size_t end = s.VersionChain(q2, e);
  if (end < e && s.At(end) == u'(') {
    const std::size_t q = s.RunEnd(char_bit::Digit, end + 1, e);
    if (q > end + 1 && q < e && s.At(q) == u')')
      end = q + 1;
  }
  return {end, TOsLWord::wcOther, other_kind::Version};
}

template <class S>
Recognition RecogniseURIImpl(S& s, std::size_t b, std::size_t e, bool schemeRequired) {
  std::size_t p = b;
  // Without a required scheme the text is read as an authority from b on.
  bool authority = true;
  if (schemeRequired) {
    if (!(p < e && IsAsciiLetter(s.At(p))))
      return {b};
    const std::size_t q = s.RunEnd(char_bit::Scheme, p + 1, e);
    if (!(q < e && s.At(q) == u':'))
      return {b};
    p = q + 1;
    authority = p + 1 < e && s.At(p) == u'/' && s.At(p + 1) == u'/';
    if (authority)
      p += 2;
  }
  if (authority) {
    // Looks ahead for user information: only if the run stops at "@" does p move past it,
    // otherwise the same characters are read again below as the host.
    if (!(p < e && s.At(p) == u'[')) {
      const std::size_t q = s.EscRunEnd(char_bit::HostColon, p, e);
      if (q < e && s.At(q) == u'@')
        p = q + 1;
    }
    if (p < e && s.At(p) == u'[') {
      const std::size_t q = s.RunEnd(char_bit::HexColon, p + 1, e);
      if (!(q < e && s.At(q) == u']'))
        return {b};
      p = q + 1;
    } else {
      const std::size_t q = s.EscRunEnd(char_bit::Host, p, e);
      if (q == p)
        return {b};
      p = q;
    }
    if (p < e && s.At(p) == u':') {
      const std::size_t q = s.RunEnd(char_bit::Digit, p + 1, e);
      if (q == p + 1)
        return {b};
      p = q;
    }
    if (p < e) {
      // After the authority comes a path or the end of the range, so a query or fragment is
      // reached only through a path. PathAfterAuthority refuses empty segments, as in "/a//b", but
      // allows a final "/".
      if (s.At(p) != u'/')
        return {b};
      const PathResult path = s.PathAfterAuthority(p, e);
      if (!path.ok)
        return {b};
      p = path.end;
    }
  } else {
    // A scheme without "//": the path is whatever "/" and path characters follow.
    const std::size_t q = p < e ? s.EscRunEnd(char_bit::PathSlash, p, e) : p;
    if (q == p)
      return {b};
    p = q;
  }
  if (p < e && s.At(p) == u'?')
    p = s.EscRunEnd(char_bit::Query, p + 1, e);
  if (p < e && s.At(p) == u'#')
    p = s.EscRunEnd(char_bit::Query, p + 1, e);
  return {p, TOsLWord::wcOther, other_kind::URI};
}

template <class S>
Recognition RecogniseEmailImpl(S& s, std::size_t b, std::size_t e) {
  if (e - b < 2)
    return {b};
  const std::size_t at = s.Find(char_bit::At, b + 1, e);
  if (at == e)
    return {b};
  const std::size_t dot = s.Find(char_bit::AtOrDot, at + 1, e);
  if (dot == e || dot == at + 1 || s.At(dot) != u'.')
    return {b};
  return RecogniseURIImpl(s, b, e, false);
}

template <class S>
bool StartsWithAt(S& s, std::size_t b, std::size_t e, std::u16string_view prefix) {
  if (e - b < prefix.size())
    return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (s.At(b + i) != prefix[i])
      return false;
  }
  return true;
}

template <class S>
Recognition RecogniseWebHostImpl(S& s, std::size_t b, std::size_t e) {
  // Every prefix begins with one of these: most words are turned away by one comparison.
  if (b >= e)
    return {b};
  // A prefix added to the list below needs its first letter here too, or it is never tried. The
  // comparison is case-sensitive.
  if (const char16_t c = s.At(b); c != u'w' && c != u'f' && c != u's' && c != u'm')
    return {b};
  for (std::u16string_view prefix : {u"www.", u"ftp.", u"smtp.", u"mail.", u"webmail."}) {
    if (StartsWithAt(s, b, e, prefix))
      return RecogniseURIImpl(s, b, e, false);
  }
  return {b};
}

// Takes one run of letters and digits, so "*.tar.gz" ends at 5, after "*.tar", and "*.*" yields
// nothing.
template <class S>
Recognition RecogniseFileMaskImpl(S& s, std::size_t b, std::size_t e) {
  if (!StartsWithAt(s, b, e, u"*."))
    return {b};
  const std::size_t q = s.RunEnd(char_bit::LetterOrDigit, b + 2, e);
  if (q == b + 2)
    return {b};
  return {q, TOsLWord::wcOther, other_kind::FileName};
}

template <class S>
Recognition RecogniseExtensionImpl(S& s, std::size_t b, std::size_t e) {
  if (!(b < e && s.At(b) == u'.'))
    return {b};
  const std::size_t q = s.RunEnd(char_bit::LetterOrDigit, b + 1, e);
  if (q == b + 1)
    return {b};
  return {q, TOsLWord::wcOther, other_kind::Extension};
}

template <class S>
Recognition RecogniseXMLEntityImpl(S& s, std::size_t b, std::size_t e) {
  if (!(b < e && s.At(b) == u'&'))
    return {b};
  std::size_t p = b + 1;
  std::size_t q = p;
  if (p < e && s.At(p) == u'#') {
    // Decimal digits are tried first, and a lower-case "x" when there are none: in "&#x41;" the
    // hex run is 3 to 5 and the result ends at 6.
    q = s.RunEnd(char_bit::Digit, p + 1, e);
    if (q == p + 1) {
      if (!(p + 1 < e && s.At(p + 1) == u'x'))
        return {b};
      q = s.RunEnd(char_bit::Hex, p + 2, e);
      if (q == p + 2)
        return {b};
    }
  } else {
    q = s.RunEnd(char_bit::LetterOrDigit, p, e);
    if (q == p)
      return {b};
  }
  if (!(q < e && s.At(q) == u';'))
    return {b};
  return {q + 1, TOsLWord::wcOther, other_kind::XMLEntity};
}

template <class S>
Recognition LookupSymbolImpl(S& s, std::size_t b, std::size_t e) {
  if (b >= e)
    return {b};
  // The first spelling that matches wins, so where one spelling begins another, their order in the
  // table decides which is found.
  for (const TMapping& mapping : SymbolSpellingsStartingWith(s.At(b))) {
    const std::u16string_view text = mapping.Text;
    if (text.size() > e - b)
      continue;
    bool equal = true;
    for (std::size_t i = 0; i < text.size() && equal; ++i)
      equal = s.At(b + i) == text[i];
    if (equal)
      return {b + text.size(), TOsLWord::wcSymbol, mapping.Value};
  }
  return {b};
}

// What may follow a recognised prefix. Apart from kAnyEnd, each rule asks for the end of the range
// or a break character; the two "No" rules then also refuse the marks they name.
enum class Acceptance { kBreakAfter, kNoDotOrCommaAfter, kNoDotAfter, kAnyEnd };

template <class S>
bool Accepted(S& s, std::size_t b, std::size_t e, std::size_t end, Acceptance rule) {
  if (end == b)
    return false;
  if (rule == Acceptance::kAnyEnd)
    return true;
  if (end == e) {
    s.Note(e - 1);
    return true;
  }
  const char16_t c = s.At(end);
  if (!IsBreakChar(c))
    return false;
  if (rule == Acceptance::kNoDotOrCommaAfter)
    return c != u'.' && c != u',';
  if (rule == Acceptance::kNoDotAfter)
    return c != u'.';
  return true;
}

// Recognise without its step-1 flags: the end of the recognised prefix (b when none) with
// the class and kind of the attempt that won. The flag tests it needs it makes itself.
template <class S>
Recognition RecogniseCore(S& s, std::size_t b, std::size_t e) {
  if (b >= e)
    return {b};
  const bool hasDigit = s.Find(char_bit::Digit, b, e) < e;
  if (hasDigit && s.RunEnd(char_bit::DigitOrMiddleDot, b, e) == e)
    return {e, TOsLWord::wcNumber};
  const bool hasPunctuation = s.Find(char_bit::FlagPunctuation, b, e) < e;
  if (IsDigit(s.At(b)) || (hasDigit && hasPunctuation)) {
    Recognition r = RecogniseIPv4Impl(s, b, e);
    if (Accepted(s, b, e, r.end, Acceptance::kBreakAfter))
      return r;
    r = RecogniseGroupedNumberImpl(s, b, e, u'.', u',');
    if (Accepted(s, b, e, r.end, Acceptance::kNoDotOrCommaAfter))
      return r;
    r = RecogniseGroupedNumberImpl(s, b, e, u',', u'.');
    if (Accepted(s, b, e, r.end, Acceptance::kNoDotOrCommaAfter))
      return r;
    // A comma may follow here, which the grouped readings refuse; the plain reading is also the
    // one that knows "0x".
    r = RecogniseNumberImpl(s, b, e, u'.');
    if (Accepted(s, b, e, r.end, Acceptance::kNoDotAfter))
      return r;
    r = RecogniseNumberImpl(s, b, e, u',');
    if (Accepted(s, b, e, r.end, Acceptance::kNoDotAfter))
      return r;
    r = RecogniseVersionImpl(s, b, e);
    if (Accepted(s, b, e, r.end, Acceptance::kBreakAfter))
      return r;
  }
  if (hasPunctuation) {
    Recognition r = RecogniseURIImpl(s, b, e, true);
    if (Accepted(s, b, e, r.end, Acceptance::kBreakAfter))
      return r;
    r = RecogniseEmailImpl(s, b, e);
    if (Accepted(s, b, e, r.end, Acceptance::kBreakAfter))
      return r;
    r = RecogniseWebHostImpl(s, b, e);
    if (Accepted(s, b, e, r.end, Acceptance::kBreakAfter))
      return r;
    r = RecogniseFileMaskImpl(s, b, e);
    if (Accepted(s, b, e, r.end, Acceptance::kBreakAfter))
      return r;
    r = RecogniseXMLEntityImpl(s, b, e);
    if (Accepted(s, b, e, r.end, Acceptance::kAnyEnd))
      return r;
    r = RecogniseExtensionImpl(s, b, e);
    if (Accepted(s, b, e, r.end, Acceptance::kBreakAfter))
      return r;
  }
  // Last, so that a symbol at the start does not pre-empt a longer token such as "*.txt".
  if (hasPunctuation || s.Find(char_bit::Symbol, b, e) < e) {
    Recognition r = LookupSymbolImpl(s, b, e);
    if (Accepted(s, b, e, r.end, Acceptance::kAnyEnd))
      return r;
  }
  return {b};
}

}  // namespace qv::lang::detail
