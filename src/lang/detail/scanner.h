// The reading primitives of the recognisers. A scanner reads the code units of one text
// by position and answers run and search questions over [p, limit). Two scanners answer
// them identically: PlainScanner by looping over the characters, IndexedScanner (see
// text_index.h) from bit sets built once per text, so that recognising a long range costs
// the same as recognising a short one.
//
// Both record Lo(): the highest position whose character, or whose being inside the range,
// the answers so far depended on. A recogniser run on [b, e) gives the same result on
// [b, e') for every e' with Lo() < e' <= e; the tokenizer uses this to reuse results.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lang/char_class.h"

namespace qv::lang::detail {

// Single-character properties that runs and searches are made of.
enum Prop : std::uint8_t {
  kPropDigit,
  kPropHex,
  kPropUpper,
  kPropLower,
  kPropLetterOrDigit,
  kPropFlagPunctuation,
  kPropSeparator,
  kPropSymbol,
  kPropFlagOther,
  kPropBreak,
  kPropDigitOrMiddleDot,
  kPropScheme,
  kPropHexColon,
  kPropDotOrDigit,
  kPropAt,
  kPropAtOrDot,
  kPropZero,
  kPropCount,
};

// Address character sets in which a percent escape ("%" and two hex digits) counts as one
// character three code units long.
enum EscProp : std::uint8_t {
  kEscHost,
  kEscHostColon,
  kEscPath,
  kEscPathSlash,
  kEscQuery,
  kEscCount,
};

inline bool PropTest(Prop prop, char16_t c) {
  namespace b = char_bit;
  switch (prop) {
    case kPropDigit:
      return IsDigit(c);
    case kPropHex:
      return IsHexDigit(c);
    case kPropUpper:
      return Has(c, b::Upper);
    case kPropLower:
      return Has(c, b::Lower);
    case kPropLetterOrDigit:
      return Has(c, b::LetterOrDigit);
    case kPropFlagPunctuation:
      return Has(c, b::FlagPunctuation);
    case kPropSeparator:
      return Has(c, b::Separator);
    case kPropSymbol:
      return Has(c, b::Symbol);
    case kPropFlagOther:
      return Has(c, b::FlagOther);
    case kPropBreak:
      return Has(c, b::Break);
    case kPropDigitOrMiddleDot:
      return Has(c, b::DigitOrMiddleDot);
    case kPropScheme:
      return Has(c, b::Scheme);
    case kPropHexColon:
      return Has(c, b::HexColon);
    case kPropDotOrDigit:
      return Has(c, b::DotOrDigit);
    case kPropAt:
      return c == u'@';
    case kPropAtOrDot:
      return c == u'@' || c == u'.';
    case kPropZero:
      return c == u'0';
    case kPropCount:
      break;
  }
  return false;
}

inline std::uint32_t EscBits(EscProp prop) {
  namespace b = char_bit;
  switch (prop) {
    case kEscHost:
      return b::Host;
    case kEscHostColon:
      return b::HostColon;
    case kEscPath:
      return b::Path;
    case kEscPathSlash:
      return b::PathSlash;
    case kEscQuery:
      return b::Query;
    case kEscCount:
      break;
  }
  return 0;
}

struct GroupChainResult {
  std::size_t end;  // after the last group read
  bool ok;          // false: a group of the wrong length
};

struct PathResult {
  std::size_t end;
  bool ok;
};

// Lo() bookkeeping shared by both scanners, so that both report the same value.
class LoTracker {
 public:
  std::size_t Lo() const { return FLo; }
  bool Touched() const { return FTouched; }
  void Reset() {
    FLo = 0;
    FTouched = false;
  }
  void Note(std::size_t p) {
    if (!FTouched || p > FLo)
      FLo = p;
    FTouched = true;
  }
  // A run from p stopped at q (q < limit) or ran to the limit.
  void NoteRun(std::size_t p, std::size_t q, std::size_t limit) {
    if (q < limit)
      Note(q);
    else if (limit > p)
      Note(limit - 1);
  }

 private:
  std::size_t FLo = 0;
  bool FTouched = false;
};

// Where a percent-escaped run stopped, the escape test may have read two more units.
inline std::size_t EscStopLo(std::u16string_view text, std::size_t q, std::size_t limit) {
  if (text[q] == u'%')
    return q + 2 < limit ? q + 2 : limit - 1;
  return q;
}

class PlainScanner : public LoTracker {
 public:
  explicit PlainScanner(std::u16string_view text) : FText(text) {}

  std::u16string_view Text() const { return FText; }

  char16_t At(std::size_t p) {
    Note(p);
    return FText[p];
  }

  // First position in [p, limit) whose character lacks prop, or limit.
  std::size_t RunEnd(Prop prop, std::size_t p, std::size_t limit) {
    std::size_t q = p;
    while (q < limit && PropTest(prop, FText[q]))
      ++q;
    NoteRun(p, q, limit);
    return q;
  }

  // First position in [p, limit) whose character has prop, or limit. Not finding records
  // nothing: a shorter range does not find it either.
  std::size_t Find(Prop prop, std::size_t p, std::size_t limit) {
    std::size_t q = p;
    while (q < limit && !PropTest(prop, FText[q]))
      ++q;
    if (q < limit)
      Note(q);
    return q;
  }

  std::size_t EscRunEnd(EscProp prop, std::size_t p, std::size_t limit) {
    const std::uint32_t bits = EscBits(prop);
    std::size_t q = p;
    while (q < limit) {
      const char16_t c = FText[q];
      if (Has(c, bits)) {
        ++q;
      } else if (c == u'%' && q + 2 < limit && IsHexDigit(FText[q + 1]) &&
                 IsHexDigit(FText[q + 2])) {
        q += 3;
      } else {
        break;
      }
    }
    if (q < limit)
      Note(EscStopLo(FText, q, limit));
    else if (limit > p)
      Note(limit - 1);
    return q;
  }

  // At q: while the group separator follows, it and exactly three digits.
  GroupChainResult GroupChain(char16_t sep, std::size_t q, std::size_t e) {
    while (q < e && FText[q] == sep) {
      std::size_t r = q + 1;
      while (r < e && IsDigit(FText[r]))
        ++r;
      if (r - (q + 1) != 3) {
        Note(r < e ? r : e - 1);
        return {q, false};
      }
      q = r;
    }
    if (q < e)
      Note(q);
    else if (e > 0)
      Note(e - 1);
    return {q, true};
  }

  // At p, after "digits.digits": while "." and a non-empty run of digits follow, take them.
  std::size_t VersionChain(std::size_t p, std::size_t e) {
    std::size_t end = p;
    std::size_t q = p;
    while (q < e && FText[q] == u'.') {
      std::size_t r = q + 1;
      while (r < e && IsDigit(FText[r]))
        ++r;
      if (r == q + 1) {
        Note(q + 1 < e ? q + 1 : e - 1);
        return end;
      }
      end = r;
      q = r;
    }
    if (q < e)
      Note(q);
    else if (e > p)
      Note(e - 1);
    return end;
  }

  // The path after an authority, at a "/" (p < e).
  PathResult PathAfterAuthority(std::size_t p, std::size_t e) {
    if (p + 1 < e && FText[p + 1] == u'/') {
      Note(p + 1);
      return {p, false};
    }
    std::size_t q = p;
    while (q < e && FText[q] == u'/') {
      const std::size_t r = RunEscaped(kEscPath, q + 1, e);
      if (r == q + 1 && r < e) {
        Note(EscStopLo(FText, r, e));
        return {r, false};
      }
      q = r;
    }
    if (q < e)
      Note(EscStopLo(FText, q, e));
    else
      Note(e - 1);
    return {q, true};
  }

 private:
  std::size_t RunEscaped(EscProp prop, std::size_t p, std::size_t limit) const {
    const std::uint32_t bits = EscBits(prop);
    std::size_t q = p;
    while (q < limit) {
      const char16_t c = FText[q];
      if (Has(c, bits)) {
        ++q;
      } else if (c == u'%' && q + 2 < limit && IsHexDigit(FText[q + 1]) &&
                 IsHexDigit(FText[q + 2])) {
        q += 3;
      } else {
        break;
      }
    }
    return q;
  }

  std::u16string_view FText;
};

}  // namespace qv::lang::detail
