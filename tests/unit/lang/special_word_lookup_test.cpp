// The quick tests in front of the special-word lookups (blocks of entries by their first two
// code units, the first code units that begin an entry, the window of the longest entry's
// length) give the answers of a plain search over the whole sorted list, for texts that hit,
// nearly hit and miss the entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lang/special_word_list.h"

namespace qv {
namespace {

using namespace std::string_literals;

// The plain search: a lower bound over every entry; Find walks back from it.
struct PlainLookup {
  std::vector<std::u16string> items;  // sorted as the list sorts them

  bool FindExact(std::u16string_view aText, std::size_t& aPos) const {
    const auto it = std::lower_bound(items.begin(), items.end(), aText,
                                     [](const std::u16string& a, std::u16string_view b) {
                                       return std::u16string_view(a).compare(b) < 0;
                                     });
    aPos = static_cast<std::size_t>(it - items.begin());
    return it != items.end() && *it == aText;
  }

  static std::u16string_view Lead(std::u16string_view t) {
    std::size_t n = 0;
    while (n < t.size() && ((t[n] >= u'a' && t[n] <= u'z') || (t[n] >= u'A' && t[n] <= u'Z') ||
                            (t[n] >= u'0' && t[n] <= u'9') || t[n] == u'\u00C4')) {
      ++n;
    }
    return t.substr(0, n);
  }

  bool Find(std::u16string_view aText, std::size_t& aPos) const {
    const std::u16string_view rest = aText.substr(0, std::min(aText.find(u'\0'), aText.size()));
    std::size_t i = 0;
    if (FindExact(rest, i)) {
      aPos = i;
      return true;
    }
    if (i == 0)
      return false;
    std::u16string_view s = items[--i];
    if (rest.starts_with(s)) {
      aPos = i;
      return true;
    }
    while (i > 0) {
      const std::u16string_view t = items[--i];
      const std::u16string_view lead = Lead(t);
      if (lead.empty() || !s.starts_with(lead))
        return false;
      s = t;
      if (rest.starts_with(s)) {
        aPos = i;
        return true;
      }
    }
    return false;
  }
};

std::vector<std::u16string> Probes(const std::vector<std::u16string>& aEntries) {
  std::vector<std::u16string> probes = {u"", u"a", u"Z", u"zz", u"\u00C4", u"B\u00C4", u"x y"};
  std::u16string longest;
  for (const std::u16string& e : aEntries) {
    for (std::size_t n = 1; n <= e.size(); ++n)
      probes.push_back(e.substr(0, n));
    for (const std::u16string& tail : {u" "s, u"s"s, u" town"s, u"-on-Sea"s, u"\0x"s, u"!"s})
      probes.push_back(e + tail);
    probes.push_back(std::u16string(1, e[0]) + u'\0' + e);
    if (e.size() > longest.size())
      longest = e;
  }
  // Longer than any entry, so that the window is cut short of the text.
  probes.push_back(longest + longest + longest);
  probes.push_back(longest + u"\0tail"s);
  return probes;
}

void ExpectPlainAnswers(const std::vector<std::u16string>& aEntries) {
  TOsLSpecialWordList list;
  for (const std::u16string& e : aEntries)
    list.Add(TOsLSpecialWord(e, 0, 0, 0));
  list.Sort();
  PlainLookup plain;
  for (std::size_t i = 0; i < list.Count(); ++i)
    plain.items.push_back(list.Items(i).Text());

  for (const std::u16string& probe : Probes(aEntries)) {
    SCOPED_TRACE(std::string(probe.begin(), probe.end()));
    std::size_t got = 99999;
    std::size_t expected = 99999;
    const bool foundExact = list.FindExact(probe, got);
    EXPECT_EQ(foundExact, plain.FindExact(probe, expected));
    EXPECT_EQ(got, expected);
    const std::size_t exactAt = expected;
    got = expected = 99999;
    const bool found = list.Find(probe, got);
    EXPECT_EQ(found, plain.Find(probe, expected));
    if (found) {
      EXPECT_EQ(got, expected);
    }
    // The quick test never turns away a text that an entry begins.
    if (found || foundExact) {
      EXPECT_TRUE(list.MayBeginWithEntry(probe));
    }
    // The hashed look-up finds what the search finds, and the first of equal entries.
    std::size_t index = 99999;
    EXPECT_EQ(list.FindExactIndex(probe, index), foundExact);
    if (foundExact) {
      EXPECT_EQ(index, exactAt);
    }
    // A leading run is known exactly when some entry has it; an entry that Find gives and
    // that ends where the text's run ends always has it.
    const std::u16string_view run = PlainLookup::Lead(probe);
    const bool someEntryHasIt = !run.empty() && std::any_of(plain.items.begin(), plain.items.end(),
                                                            [&](const std::u16string& e) {
                                                              return PlainLookup::Lead(e) == run;
                                                            });
    EXPECT_EQ(list.MayHaveLeadingRun(run), someEntryHasIt);
    if (found && !run.empty()) {
      const std::size_t end = list.Items(got).Text().size();
      if (PlainLookup::Lead(std::u16string_view(probe).substr(end)).empty()) {
        EXPECT_TRUE(list.MayHaveLeadingRun(run));
      }
    }
    // The sketch of what follows a leading run never turns away an entry that begins the
    // text and ends where no letter or digit follows; the run is an entry exactly when one
    // has that text.
    if (!run.empty()) {
      std::uint32_t hash = TOsLSpecialWordList::kHashStart;
      for (const char16_t c : run)
        hash = TOsLSpecialWordList::HashStep(hash, c);
      hash = TOsLSpecialWordList::HashFinish(hash);
      const std::u16string_view rest = std::u16string_view(probe).substr(0, probe.find(u'\0'));
      const bool mayEnd = std::any_of(plain.items.begin(), plain.items.end(), [&](const auto& e) {
        return rest.starts_with(e) && PlainLookup::Lead(rest.substr(e.size())).empty();
      });
      const char16_t next = run.size() < probe.size() ? probe[run.size()] : u'\0';
      const char16_t afterNext = run.size() + 1 < probe.size() ? probe[run.size() + 1] : u'\0';
      if (mayEnd) {
        EXPECT_TRUE(list.MayBeginRunWith(run, hash, next, afterNext));
      }
      const bool isEntry =
          std::find(plain.items.begin(), plain.items.end(), run) != plain.items.end();
      EXPECT_EQ(list.IsEntryRun(run, hash), isEntry);
    }
  }
}

// Entries may repeat (a name listed under two types); the longest one does here.
TEST(SpecialWordLookup, QuickTestsGiveThePlainSearchAnswers) {
  ExpectPlainAnswers({u"Paris",
                      u"PARIS",
                      u"Pa",
                      u"P",
                      u"Papua New Guinea",
                      u"Papua",
                      u"Southend-on-Sea",
                      u"South Africa",
                      u"South",
                      u"St Helena",
                      u"S",
                      u"eBay",
                      u"iPhone",
                      u"\u00C4gypten",
                      u"AB",
                      u"ABBA",
                      u"A B",
                      u"Zu",
                      u"New York",
                      u"New",
                      u"Newcastle upon Tyne",
                      u"Newcastle upon Tyne",
                      u"9/11"});
}

// Entries that share a first word and differ in what follows it: one code unit that ends
// the entry, a pair of them, or the run alone.
TEST(SpecialWordLookup, TheSketchAfterALeadingRunTellsItsFollowersApart) {
  ExpectPlainAnswers({u"Yahoo!", u"Yahoo Mail", u"AT&T", u"AT", u"O'Brien", u"O.K.", u"Save_as",
                      u"New York", u"New Zealand", u"The Hague", u"C++", u"C#"});
}

TEST(SpecialWordLookup, SingleEntriesAndEdgesOfTheCodeUnitRange) {
  ExpectPlainAnswers({u"\uFFFF", u"\uFFFFa", u"\u0001", u"x", u"xy"});
  ExpectPlainAnswers({u"Solo"});
}

TEST(SpecialWordLookup, AListThatIsNotSortedYetAnswersWithoutQuickTests) {
  TOsLSpecialWordList list;
  list.Add(TOsLSpecialWord(u"Paris", 0, 0, 0));
  list.Sort();
  list.Add(TOsLSpecialWord(u"Berlin", 0, 0, 0));
  // Berlin sits after Paris until the next sort; the lookups must not claim it is absent
  // on the strength of an index built before it came.
  EXPECT_TRUE(list.MayBeginWithEntry(u"Berlin"));
  EXPECT_TRUE(list.MayHaveLeadingRun(u"Berlin"));
  list.Sort();
  std::size_t pos = 0;
  EXPECT_TRUE(list.FindExact(u"Berlin", pos));
  EXPECT_EQ(pos, 0u);
  EXPECT_TRUE(list.Find(u"Berlin Wall", pos));
  EXPECT_FALSE(list.MayBeginWithEntry(u"Rome"));
}

}  // namespace
}  // namespace qv
