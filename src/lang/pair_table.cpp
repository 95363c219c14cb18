#include "lang/pair_table.h"

namespace qv::lang {

namespace {

struct Pair {
  std::u16string_view opener;
  std::u16string_view closer;
};

constexpr Pair kPairs[] = {
    {u"(*", u"*)"}, {u"/*", u"*/"}, {u"(", u")"}, {u"[", u"]"},           {u"{", u"}"},
    {u"<", u">"},   {u"\"", u"\""}, {u"'", u"'"}, {u"\u00AB", u"\u00BB"},
};

}  // namespace

std::size_t MatchPair(std::u16string_view aText, std::size_t s, std::size_t e) {
  const std::u16string_view word = aText.substr(s, e - s);
  for (const Pair& pair : kPairs) {
    const std::size_t k = pair.opener.size();
    // The search ends at the first pair too long for the word, whatever follows.
    if (2 * k >= word.size())
      return 0;
    if (!word.starts_with(pair.opener))
      continue;
    if (word.ends_with(pair.closer))
      return k;
    if (k == 1)
      return 0;
  }
  return 0;
}

}  // namespace qv::lang
