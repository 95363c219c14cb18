/*
 * Precomputes bit sets over a text so that a scanner can find where a run, a digit-group chain or
 * a path ends without walking it. Build marks positions first and finishes the sets afterwards,
 * because their jump tables are derived from the final bits. IndexedScanner then answers for one
 * range of that text. The sets judge a character by what follows it in the whole text, so escapes,
 * groups and dots near the end of the range are judged again there. The scanner also notes the
 * positions its answers depend on.
 */
#include "lang/detail/text_index.h"

#include <bit>

namespace qv::lang::detail {

void BitIndex::Resize(std::size_t n) {
  FBits.assign((n + 63) / 64, 0);
}

// Fills both tables from the back, so that entry w can take over entry w + 1. The extra last entry
// means "no such word" and lets the searches read w + 1 even from the last word.
void BitIndex::Finish() {
  const std::size_t words = FBits.size();
  FNextNonZero.assign(words + 1, static_cast<std::uint32_t>(words));
  FNextNonFull.assign(words + 1, static_cast<std::uint32_t>(words));
  for (std::size_t w = words; w-- > 0;) {
    FNextNonZero[w] = FBits[w] != 0 ? static_cast<std::uint32_t>(w) : FNextNonZero[w + 1];
    FNextNonFull[w] =
        FBits[w] != ~std::uint64_t{0} ? static_cast<std::uint32_t>(w) : FNextNonFull[w + 1];
  }
}

std::size_t BitIndex::NextSet(std::size_t p, std::size_t limit) const {
  if (p >= limit)
    return limit;
  std::size_t w = p >> 6;
  // Bits below p are masked off: for p = 70, w is 1 and the six lowest bits of that word are
  // dropped.
  std::uint64_t m = FBits[w] & (~std::uint64_t{0} << (p & 63));
  if (m == 0) {
    w = FNextNonZero[w + 1];
    if (w >= FBits.size())
      return limit;
    m = FBits[w];
  }
  const std::size_t q = (w << 6) + static_cast<std::size_t>(std::countr_zero(m));
  return q < limit ? q : limit;
}

std::size_t BitIndex::NextClear(std::size_t p, std::size_t limit) const {
  if (p >= limit)
    return limit;
  std::size_t w = p >> 6;
  // Unused bits of the last word are zero and so count as clear here; the final comparison with
  // limit keeps them out of the result.
  std::uint64_t m = ~FBits[w] & (~std::uint64_t{0} << (p & 63));
  if (m == 0) {
    w = FNextNonFull[w + 1];
    if (w >= FBits.size())
      return limit;
    m = ~FBits[w];
  }
  const std::size_t q = (w << 6) + static_cast<std::size_t>(std::countr_zero(m));
  return q < limit ? q : limit;
}

namespace {

// Calls f(n) for the number n of every bit set in aBits.
template <typename F>
void ForEachBit(CharBit aBits, F f) {
  for (CharBit rest = aBits; rest != 0; rest &= rest - 1)
    f(static_cast<std::size_t>(std::countr_zero(rest)));
}

}  // namespace

void TextIndex::Build(std::u16string_view text) {
  FText = text;
  const std::size_t n = text.size();
  ForEachBit(kIndexedBits, [&](std::size_t slot) { FProps[slot].Resize(n); });
  ForEachBit(kEscapedBits, [&](std::size_t slot) { FEscaped[slot].Resize(n); });
  FDotWithoutDigit.Resize(n);
  FDoubleSlash.Resize(n);
  for (auto& bySep : FGroupBreak) {
    for (auto& index : bySep)
      index.Resize(n / 4 + 1);
  }
  auto digitAt = [&](std::size_t i) { return i < n && IsDigit(text[i]); };
  auto hexAt = [&](std::size_t i) { return i < n && IsHexDigit(text[i]); };
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t c = text[i];
    const std::uint32_t bits = CharBits(c);
    ForEachBit(bits & kIndexedBits, [&](std::size_t slot) { FProps[slot].Set(i); });
    // Only the "%" joins every escaped set; the two hex digits are marked by their own category
    // bits.
    const bool escape = c == u'%' && hexAt(i + 1) && hexAt(i + 2);
    ForEachBit(escape ? kEscapedBits : bits & kEscapedBits,
               [&](std::size_t slot) { FEscaped[slot].Set(i); });
    if (c == u'.' && !digitAt(i + 1))
      FDotWithoutDigit.Set(i);
    if (c == u'/' && i + 1 < n && text[i + 1] == u'/')
      FDoubleSlash.Set(i);
    // In "1,234,567" the commas at 1 and 5 share residue 1 as k = 0 and 1. Neither is a break, and
    // position 9, just past the end, ends the chain as k = 2.
    const bool threeDigits = digitAt(i + 1) && digitAt(i + 2) && digitAt(i + 3) && !digitAt(i + 4);
    if (!(c == u',' && threeDigits))
      FGroupBreak[0][i & 3].Set(i >> 2);
    if (!(c == u'.' && threeDigits))
      FGroupBreak[1][i & 3].Set(i >> 2);
  }
  // Group slots past the end count as breaks; they are never reached inside a range.
  for (std::size_t i = n; i < (n / 4 + 1) * 4; ++i) {
    FGroupBreak[0][i & 3].Set(i >> 2);
    FGroupBreak[1][i & 3].Set(i >> 2);
  }
  ForEachBit(kIndexedBits, [&](std::size_t slot) { FProps[slot].Finish(); });
  ForEachBit(kEscapedBits, [&](std::size_t slot) { FEscaped[slot].Finish(); });
  FDotWithoutDigit.Finish();
  FDoubleSlash.Finish();
  for (auto& bySep : FGroupBreak) {
    for (auto& index : bySep)
      index.Finish();
  }
}

std::size_t IndexedScanner::EscRun(CharBit bits, std::size_t p, std::size_t limit) const {
  std::size_t q = FIndex.Escaped(bits).NextClear(p, limit);
  if (q == limit) {
    // An escape whose hex digits reach past the range is no escape inside it.
    if (limit >= p + 2 && FText[limit - 2] == u'%')
      q = limit - 2;
    else if (limit >= p + 1 && FText[limit - 1] == u'%')
      q = limit - 1;
  }
  return q;
}

std::size_t IndexedScanner::EscRunEnd(CharBit bits, std::size_t p, std::size_t limit) {
  const std::size_t q = EscRun(bits, p, limit);
  if (q < limit)
    Note(EscStopLo(FText, q, limit));
  else if (limit > p)
    Note(limit - 1);
  return q;
}

// Follows groups of a separator and three digits from q, four positions apart, so one residue's
// bit set covers the whole chain. Returns where the chain stops, with false if it stops at a
// separator whose group is malformed.
GroupChainResult IndexedScanner::GroupChain(char16_t sep, std::size_t q, std::size_t e) {
  const int s = sep == u',' ? 0 : 1;
  const std::size_t residue = q & 3;
  const std::size_t k0 = q >> 2;
  // Groups that end before e are judged as in the whole text; the one that reaches e is
  // judged by hand.
  const std::size_t steps = q + 4 >= e ? 0 : (e - 4 - q + 3) / 4;
  // Covers only groups with x + 4 < e, whose fourth following character is still in the range. For
  // q = 1 and e = 9, steps is 1: the group at 1 comes from the index, the one at 5 is counted
  // below.
  const std::size_t kb = FIndex.GroupBreak(s, residue).NextSet(k0, k0 + steps);
  if (kb < k0 + steps) {
    const std::size_t x = kb * 4 + residue;
    if (FText[x] != sep) {
      Note(x);
      return {x, true};
    }
    const std::size_t r = FIndex.Property(char_bit::Digit).NextClear(x + 1, e);
    Note(r < e ? r : e - 1);
    return {x, false};
  }
  std::size_t x = q + 4 * steps;
  if (x < e && FText[x] == sep) {
    std::size_t r = x + 1;
    while (r < e && IsDigit(FText[r]))
      ++r;
    if (r - (x + 1) != 3) {
      Note(r < e ? r : e - 1);
      return {x, false};
    }
    // Here x was at least e - 4, so three digits bring r exactly to e and no further group can
    // follow.
    x = r;
  }
  if (x < e)
    Note(x);
  else if (e > 0)
    Note(e - 1);
  return {x, true};
}

std::size_t IndexedScanner::VersionChain(std::size_t p, std::size_t e) {
  const std::size_t run = FIndex.Property(char_bit::DotOrDigit).NextClear(p, e);
  std::size_t stop = FIndex.DotWithoutDigit().NextSet(p, run);
  // The index may have seen a digit beyond e: in "1.2.3" with e = 4 the dot at 3 is not marked,
  // yet it is the last character of the range and must be left out.
  if (stop == run && run == e && e >= p + 1 && FText[e - 1] == u'.')
    stop = e - 1;
  if (stop < run) {
    Note(stop + 1 < e ? stop + 1 : e - 1);
    return stop;
  }
  if (run < e)
    Note(run);
  else if (e > p)
    Note(e - 1);
  return run;
}

PathResult IndexedScanner::PathAfterAuthority(std::size_t p, std::size_t e) {
  const std::size_t run = EscRun(char_bit::PathSlash, p, e);
  // The limit is run - 1 because both slashes have to lie inside the run.
  const std::size_t doubled = FIndex.DoubleSlash().NextSet(p, run - 1);
  if (doubled < run - 1) {
    Note(doubled + 1);
    // The first slash of the pair stays in the path: "/a//b" from 0 ends at 3. A pair right at p
    // leaves nothing.
    return {doubled == p ? p : doubled + 1, false};
  }
  if (FText[run - 1] == u'/' && run < e) {
    Note(EscStopLo(FText, run, e));
    return {run, false};
  }
  if (run < e)
    Note(EscStopLo(FText, run, e));
  else
    Note(e - 1);
  return {run, true};
}

}  // namespace qv::lang::detail
