// The special-word searches read step by step from the rules, over the sorted entries of a
// list: the exact search (a lower bound) and Find (the exact search, the entry before the
// text's place, then the walk back over entries that share a first word). They share
// nothing with the product's index.
#pragma once

#include <cstddef>
#include <string_view>

#include "lang/special_word_list.h"
#include "tests/unit/lang/reference/literal_recognisers.h"

namespace qv::reference {

// The lowest index whose entry equals aText, or where aText would be inserted.
inline bool LiteralFindExact(const TOsLSpecialWordList& aList, std::u16string_view aText,
                             std::size_t& aPos) {
  std::size_t lo = 0;
  std::size_t hi = aList.Count();
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (std::u16string_view(aList.Items(mid).Text()).compare(aText) < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  aPos = lo;
  return lo < aList.Count() && aList.Items(lo).Text() == aText;
}

inline std::u16string_view LiteralLeadingAlnum(std::u16string_view aText) {
  std::size_t n = 0;
  while (n < aText.size() && literal::IsLetterOrDigit(aText[n]))
    ++n;
  return aText.substr(0, n);
}

// aText ends at its first NUL.
inline bool LiteralFind(const TOsLSpecialWordList& aList, std::u16string_view aText,
                        std::size_t& aPos) {
  const std::u16string_view r = aText.substr(0, std::min(aText.find(u'\0'), aText.size()));
  std::size_t i = 0;
  if (LiteralFindExact(aList, r, i)) {
    aPos = i;
    return true;
  }
  if (i == 0)
    return false;
  --i;
  std::u16string_view s = aList.Items(i).Text();
  if (r.starts_with(s)) {
    aPos = i;
    return true;
  }
  while (i > 0) {
    --i;
    const std::u16string_view t = aList.Items(i).Text();
    const std::u16string_view lead = LiteralLeadingAlnum(t);
    if (lead.empty() || !s.starts_with(lead))
      return false;
    s = t;
    if (r.starts_with(s)) {
      aPos = i;
      return true;
    }
  }
  return false;
}

}  // namespace qv::reference
