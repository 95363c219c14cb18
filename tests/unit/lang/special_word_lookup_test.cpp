// The special-word index (a slot per leading run of letters and digits with the range of
// entries that have it) gives the answers of a plain search over the whole sorted list, for
// texts that hit, nearly hit and miss the entries.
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
    for (const std::u16string& tail :
         {u" "s, u"s"s, u" town"s, u"-on-Sea"s, u"\0x"s, u"!"s, u"_x"s, u"\u2019s"s, u"\u00C4"s})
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
  // The same list through its compiled form answers alike.
  const TOsLSpecialWordList::TSource source{1, 2};
  TOsLSpecialWordList compiled;
  ASSERT_TRUE(compiled.LoadCompiledForm(list.CompiledForm(source), source));
  PlainLookup plain;
  for (std::size_t i = 0; i < list.Count(); ++i)
    plain.items.emplace_back(list.Items(i).Text());

  for (const std::u16string& probe : Probes(aEntries)) {
    SCOPED_TRACE(std::string(probe.begin(), probe.end()));
    // The exact look-up finds what the plain search finds, and the first of equal entries.
    std::size_t exactAt = 99999;
    const bool foundExact = plain.FindExact(probe, exactAt);
    EXPECT_EQ(list.ExactEntry(probe), foundExact ? static_cast<std::ptrdiff_t>(exactAt) : -1);

    // The one look-up gives the plain Find's entry whenever that entry has the text's
    // leading run (the only entries the tokenizer can take), and nothing otherwise; for a
    // text that begins with no letter or digit, only an equal entry.
    const std::u16string_view rest = std::u16string_view(probe).substr(0, probe.find(u'\0'));
    const std::u16string_view run = PlainLookup::Lead(rest);
    std::size_t foundAt = 99999;
    const bool found = plain.Find(probe, foundAt);
    std::ptrdiff_t expected = -1;
    if (run.empty()) {
      std::size_t at = 0;
      if (!rest.empty() && plain.FindExact(rest, at))
        expected = static_cast<std::ptrdiff_t>(at);
    } else if (found && PlainLookup::Lead(plain.items[foundAt]) == run) {
      expected = static_cast<std::ptrdiff_t>(foundAt);
    }
    const TOsLSpecialWordList::TLookUp answer = list.LookUp(rest, run.size());
    EXPECT_EQ(answer.Entry, expected);
    const TOsLSpecialWordList::TLookUp fromCompiled = compiled.LookUp(rest, run.size());
    EXPECT_EQ(fromCompiled.Entry, answer.Entry);
    EXPECT_EQ(fromCompiled.Whole, answer.Whole);
    EXPECT_EQ(compiled.ExactEntry(probe), list.ExactEntry(probe));
    // Whole: an entry is the leading run itself (for a text without one, its first unit).
    const std::u16string_view key = run.empty() ? rest.substr(0, 1) : run;
    const bool whole =
        !key.empty() && std::find(plain.items.begin(), plain.items.end(), key) != plain.items.end();
    EXPECT_EQ(answer.Whole, whole);
  }
}

// Entries may repeat (a name listed under two types); the longest one does here.
TEST(SpecialWordLookup, TheOneLookUpGivesThePlainSearchAnswers) {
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
TEST(SpecialWordLookup, EntriesThatShareAFirstWordAreToldApartByWhatFollowsIt) {
  ExpectPlainAnswers({u"Yahoo!", u"Yahoo Mail", u"AT&T", u"AT", u"O'Brien", u"O.K.", u"Save_as",
                      u"New York", u"New Zealand", u"The Hague", u"C++", u"C#"});
}

TEST(SpecialWordLookup, SingleEntriesAndEdgesOfTheCodeUnitRange) {
  ExpectPlainAnswers({u"\uFFFF", u"\uFFFFa", u"\u0001", u"x", u"xy"});
  ExpectPlainAnswers({u"Solo"});
}

TEST(SpecialWordLookup, AnEntryAddedAfterASortIsFoundOnceTheListIsSortedAgain) {
  TOsLSpecialWordList list;
  list.Add(TOsLSpecialWord(u"Paris", 0, 0, 0));
  list.Sort();
  list.Add(TOsLSpecialWord(u"Berlin", 0, 0, 0));
  // The index built before Berlin came never answers for the changed list.
  EXPECT_EQ(list.LookUp(u"Paris", 5).Entry, -1);
  list.Sort();
  EXPECT_EQ(list.ExactEntry(u"Berlin"), 0);
  EXPECT_EQ(list.ExactEntry(u"Paris"), 1);
  EXPECT_EQ(list.LookUp(u"Berlin Wall", 6).Entry, 0);
  EXPECT_EQ(list.LookUp(u"Rome", 4).Entry, -1);
  EXPECT_FALSE(list.LookUp(u"Rome", 4).Whole);
}

// Runs of entries that lengthen a first word, between the word alone and a text: the
// search from the text reaches the word only while each entry begins with the leading run
// of the one before it.
TEST(SpecialWordLookup, EntriesThatLengthenTheFirstWordStopTheSearchAsThePlainOneStops) {
  ExpectPlainAnswers(
      {u"AB", u"ABC", u"ABD", u"AB x", u"AB_y", u"ABC_d", u"AB\u2019s", u"ABC\u2019"});
  ExpectPlainAnswers({u"San", u"San Jose", u"Santa", u"Santa Cruz", u"Santiago", u"San_", u"Sanaa",
                      u"San\u00C4", u"Santa\u2019", u"SAN"});
}

}  // namespace
}  // namespace qv
