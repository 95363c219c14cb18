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

// Runs and searches are over one category bit of char_class.h (char_bit::Digit, ...);
// escaped runs over one of its address sets (char_bit::Host to char_bit::Query), in which a
// percent escape ("%" and two hex digits) counts as one character three code units long.
using CharBit = std::uint32_t;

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

  // First position in [p, limit) whose character lacks bit, or limit.
  std::size_t RunEnd(CharBit bit, std::size_t p, std::size_t limit) {
    std::size_t q = p;
    while (q < limit && Has(FText[q], bit))
      ++q;
    NoteRun(p, q, limit);
    return q;
  }

  // First position in [p, limit) whose character has bit, or limit. Not finding records
  // nothing: a shorter range does not find it either.
  std::size_t Find(CharBit bit, std::size_t p, std::size_t limit) {
    std::size_t q = p;
    while (q < limit && !Has(FText[q], bit))
      ++q;
    if (q < limit)
      Note(q);
    return q;
  }

  std::size_t EscRunEnd(CharBit bits, std::size_t p, std::size_t limit) {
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
      const std::size_t r = RunEscaped(char_bit::Path, q + 1, e);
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
  std::size_t RunEscaped(CharBit bits, std::size_t p, std::size_t limit) const {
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
