#include "lang/special_word_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#endif

#include "common/io_error.h"
#include "common/utf.h"
#include "lang/word.h"
#include "platform/codepage.h"
#include "tests/support/test_paths.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// A plain copy of a word's four values, so that whole lists can be compared with one == and
// printed when they differ.
struct Entry {
  std::u16string text;
  std::uint16_t type;
  char16_t gender;
  char16_t number;
  bool operator==(const Entry&) const = default;
};

// Gender and number are cast to int because C++20 deletes stream output of char16_t; a value of 0
// also prints visibly this way.
std::ostream& operator<<(std::ostream& os, const Entry& e) {
  return os << '"' << Utf16ToUtf8(e.text) << "\" " << e.type << ' ' << static_cast<int>(e.gender)
            << ' ' << static_cast<int>(e.number);
}

std::vector<Entry> Entries(const TOsLSpecialWordList& list) {
  std::vector<Entry> out;
  for (std::size_t i = 0; i < list.Count(); ++i) {
    const TOsLSpecialWordView w = list.Items(i);
    out.push_back({std::u16string(w.Text()), w.Type(), w.Gender(), w.Number()});
  }
  return out;
}

class SpecialWordFiles : public testing::Test {
 protected:
  // The folder bears the running test's name, so tests of this fixture do not share files.
  // Removing it first clears what an aborted run may have left.
  void SetUp() override {
    FDir = fs::temp_directory_path() /
           ("qv_special_words_" +
            std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(FDir);
    fs::create_directories(FDir);
  }
  void TearDown() override { fs::remove_all(FDir); }

  fs::path Write(const std::string& name, const std::string& bytes) const {
    const fs::path path = FDir / name;
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the path is handed to a loader. Binary mode keeps line ends and NULs as given.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  static std::string ReadFixture() {
    std::ifstream in(test::FixturePath("lang/special_words/basic.qvsw"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  fs::path FDir;
};

// Must stay above kBasicEntries, which copies it: within one file, globals are initialised in the
// order they are written.
const std::u16string kZurich = u"Z\u00FCrich";

// The entries of basic.qvsw read as a special-words file, in sort order.
const std::vector<Entry> kBasicEntries = {
    {u"BERLIN", other_kind::City, 0, u'S'},    {u"Berlin", other_kind::City, 0, u'S'},
    {u"LONDON", other_kind::City, 0, 0},       {u"LYON", 0, 0, 0},
    {u"London", other_kind::City, 0, 0},       {u"Lyon", 0, 0, 0},
    {u"MADRID", other_kind::City, u'M', u'N'}, {u"Madrid", other_kind::City, u'M', u'N'},
    {u"NASA", other_kind::Acronym, 0, 0},      {u"NEW YORK ", other_kind::City, 0, 0},
    {u"New York ", other_kind::City, 0, 0},  // fields are not trimmed
    {u"PARIS", other_kind::City, 0, u'P'},     {u"Paris", other_kind::City, 0, u'P'},
    {u"REGION", other_kind::Country, 0, 0},  // the leading tab went with the trimming
    {u"Region", other_kind::Country, 0, 0},    {u"Z\u00DCRICH", other_kind::City, 0, 0},
    {kZurich, other_kind::City, 0, 0},
};

TEST_F(SpecialWordFiles, ReadsTextTypeGenderAndNumberAndAddsUpperCaseForms) {
  TOsLSpecialWordList list(test::FixturePath("lang/special_words/basic.qvsw"));
  EXPECT_EQ(Entries(list), kBasicEntries);
}

// With the addendum flag set, "London" brings no "LONDON" with it, the entry already in the list
// stays, and a line without a type field gets type 0.
TEST_F(SpecialWordFiles, AnAddendumAddsItsEntriesAsWrittenToTheList) {
  TOsLSpecialWordList list;
  list.Add(TOsLSpecialWord(u"Aachen", other_kind::City, 0, 0));
  list.LoadFromFile(Write("addendum.txt", "London\tcity\nNASA\n"), true);
  EXPECT_EQ(Entries(list), (std::vector<Entry>{{u"Aachen", other_kind::City, 0, 0},
                                               {u"London", other_kind::City, 0, 0},
                                               {u"NASA", 0, 0, 0}}));
}

TEST_F(SpecialWordFiles, ByteOrderMarksGiveTheSameEntriesAsAnsi) {
  // The fixture is decoded once and encoded again in three ways, so one set of expected entries
  // serves for every encoding.
  const std::u16string text = platform::AnsiToUtf16(ReadFixture());
  const std::string utf8 = "\xEF\xBB\xBF" + Utf16ToUtf8(text);
  std::string le = "\xFF\xFE";
  std::string be = "\xFE\xFF";
  for (char16_t c : text) {
    // The two byte orders differ only in which half goes first: U+00FC is written FC 00 in the
    // first string and 00 FC in the second.
    le += static_cast<char>(c & 0xFF);
    le += static_cast<char>(c >> 8);
    be += static_cast<char>(c >> 8);
    be += static_cast<char>(c & 0xFF);
  }
  for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::string>>{
           {"utf8.qvsw", utf8}, {"le.qvsw", le}, {"be.qvsw", be}}) {
    TOsLSpecialWordList list(Write(name, bytes));
    EXPECT_EQ(Entries(list), kBasicEntries) << name;
  }
}

TEST_F(SpecialWordFiles, ReadingStopsQuietlyAtTheFirstLineThatCannotBeDecoded) {
  // 0xC3 opens a two-byte sequence that the line end breaks off, so the second line fails: Bonn
  // before it is kept, Wien after it is not read. The mark is a literal of its own because a hex
  // escape would otherwise swallow the "B" of "Bonn".
  TOsLSpecialWordList list(Write("bad.qvsw",
                                 "\xEF\xBB\xBF"
                                 "Bonn\nK\xC3\n"
                                 "Wien\n"));
  EXPECT_EQ(Entries(list), (std::vector<Entry>{{u"BONN", 0, 0, 0}, {u"Bonn", 0, 0, 0}}));
  // The length is given because the bytes contain NULs. After the mark come "A", a line end, "B"
  // and half a code unit, nine bytes in all; the last line is dropped. "A" appears once, being its
  // own upper-case form.
  TOsLSpecialWordList odd(Write("odd.qvsw", std::string("\xFF\xFE"
                                                        "A\0\n\0B\0C",
                                                        9)));
  EXPECT_EQ(Entries(odd), (std::vector<Entry>{{u"A", 0, 0, 0}}));
}

TEST_F(SpecialWordFiles, AMissingFileChangesNothingAndAnUnreadableOneRaises) {
  TOsLSpecialWordList list;
  list.Add(TOsLSpecialWord(u"Kept", 0, 0, 0));
  list.LoadFromFile(FDir / "missing.qvsw", false);
  list.LoadFromFile(fs::path(), false);
  EXPECT_EQ(list.Count(), 1u);
  EXPECT_THROW(list.LoadFromFile(FDir, false), EInOutError);  // a folder cannot be read
}

#ifndef _WIN32
// Opening a FIFO for reading normally blocks until a writer opens it; the load must raise instead,
// with either value of the addendum flag.
TEST_F(SpecialWordFiles, AFifoIsRefusedWithoutWaitingForAWriter) {
  const fs::path fifo = FDir / "words.qvsw";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::promise<void> finished;
  // Should the load wait for a writer after all, one comes and goes, so that the test
  // fails instead of hanging.
  std::future<void> watchdog =
      std::async(std::launch::async, [&fifo, done = finished.get_future()] {
        // Every two seconds without the signal, a writer is tried. O_NONBLOCK makes that open fail
        // at once when nobody is reading, so the watchdog cannot hang itself; when a reader is
        // waiting, the open and close release it with an end of file.
        while (done.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
          const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
          if (writer >= 0)
            ::close(writer);
        }
      });
  for (const bool addendum : {false, true}) {
    TOsLSpecialWordList list;
    EXPECT_THROW(list.LoadFromFile(fifo, addendum), EInOutError) << addendum;
  }
  // Lets the watchdog leave its loop. The future from std::async waits for its task when
  // destroyed, so without this the test would never end.
  finished.set_value();
}
#endif

TEST(SpecialWordFind, FindsTheLongestEntryOfAFirstWordThatBeginsTheText) {
  TOsLSpecialWordList list;
  for (const char16_t* text : {u"New York Bay", u"New", u"New York", u"AB", u"ABC", u"ABD"})
    list.Add(TOsLSpecialWord(text, 0, 0, 0));
  list.Sort();
  struct Case {
    std::u16string text;
    std::size_t run;        // its leading run of letters and digits
    const char16_t* found;  // nullptr: nothing
  };
  const Case cases[] = {
      {u"New York City is big", 3, u"New York"},
      {u"New York Bay Area", 3, u"New York Bay"},
      {u"New Yorker", 3, u"New York"},
      {u"Newark", 6, nullptr},  // "New" begins it, but a letter follows: no special word
      {u"New", 3, u"New"},      // the whole text, by the exact search
      {u"Nez", 3, nullptr},
      {u"Ne", 2, nullptr},
      {u"AB_x", 2, nullptr},  // entries lengthening "AB" stand between it and the text
      {u"AB x", 2, u"AB"},
      {u"New", 3, u"New"},        // "New\0York": the caller's text ends at its first NUL
      {u"new york", 3, nullptr},  // case-sensitive
  };
  for (const Case& c : cases) {
    const std::ptrdiff_t found = list.LookUp(c.text, c.run).Entry;
    EXPECT_EQ(found >= 0, c.found != nullptr) << Utf16ToUtf8(c.text);
    if (found >= 0 && c.found != nullptr) {
      EXPECT_EQ(list.Items(static_cast<std::size_t>(found)).Text(), c.found) << Utf16ToUtf8(c.text);
    }
  }
}

TEST(SpecialWordFind, ExactSearchGivesTheFirstEqualEntry) {
  TOsLSpecialWordList list;
  for (const char16_t* text : {u"b", u"a", u"b", u"c"})
    list.Add(TOsLSpecialWord(text, static_cast<std::uint16_t>(list.Count()), 0, 0));
  list.Sort();
  EXPECT_EQ(list.ExactEntry(u"b"), 1);
  EXPECT_EQ(list.Items(1).Type(), 0u);  // the first "b" added
  EXPECT_EQ(list.ExactEntry(u"bb"), -1);
  EXPECT_EQ(list.ExactEntry(u"d"), -1);
  EXPECT_EQ(list.ExactEntry(u""), -1);
  EXPECT_LT(TOsLSpecialWordComparer::CompareTexts(u"New", u"New York"), 0);
  EXPECT_LT(TOsLSpecialWordComparer::CompareTexts(u"Z", u"a"), 0);
}

// Texts that agree in their first code units, are prefixes of each other, hold NUL or the
// highest code unit, and repeat: sorted by code units with the shorter first, equal texts
// keeping the order they were added in.
TEST(SpecialWordSort, OrdersByCodeUnitsAndKeepsEqualTextsInTheirOrder) {
  std::mt19937 rng(99);
  const std::u16string units = u"aAb\0\uFFFF\u00C4 ";
  std::uniform_int_distribution<std::size_t> unit(0, units.size() - 1);
  std::uniform_int_distribution<std::size_t> length(1, 7);
  TOsLSpecialWordList list;
  std::vector<std::u16string> texts;
  for (int i = 0; i < 3000; ++i) {
    std::u16string text;
    for (std::size_t n = length(rng); n > 0; --n)
      text.push_back(units[unit(rng)]);
    texts.push_back(text);
    // The type records the order of adding.
    list.Add(TOsLSpecialWord(text, static_cast<std::uint16_t>(i), 0, 0));
  }
  list.Sort();
  std::vector<std::size_t> expected(texts.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    expected[i] = i;
  std::stable_sort(expected.begin(), expected.end(),
                   [&](std::size_t a, std::size_t b) { return texts[a] < texts[b]; });
  ASSERT_EQ(list.Count(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    ASSERT_EQ(list.Items(i).Type(), expected[i]) << "at " << i;
}

// The speller sorts its special words, then adds each addendum and sorts again: the entries
// added since the last sort are merged in, and the order is the one sorting everything once
// gives, equal texts in the order they were added.
TEST(SpecialWordSort, AListSortedAgainAfterAddingOrdersAsOneSortedOnce) {
  std::mt19937 rng(7);
  const std::u16string units = u"aAb\0\uFFFF ";
  std::uniform_int_distribution<std::size_t> unit(0, units.size() - 1);
  std::uniform_int_distribution<std::size_t> length(1, 5);
  std::vector<std::u16string> texts;
  for (int i = 0; i < 2000; ++i) {
    std::u16string text;
    for (std::size_t n = length(rng); n > 0; --n)
      text.push_back(units[unit(rng)]);
    texts.push_back(text);
  }
  std::vector<std::size_t> expected(texts.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    expected[i] = i;
  std::stable_sort(expected.begin(), expected.end(),
                   [&](std::size_t a, std::size_t b) { return texts[a] < texts[b]; });
  // Sorted after the first 1500, after all but the last one, and after the last.
  TOsLSpecialWordList list;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    list.Add(TOsLSpecialWord(texts[i], static_cast<std::uint16_t>(i), 0, 0));
    if (i == 1499 || i + 2 == texts.size())
      list.Sort();
  }
  list.Sort();
  ASSERT_EQ(list.Count(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    ASSERT_EQ(list.Items(i).Type(), expected[i]) << "at " << i;
  EXPECT_EQ(list.ExactEntry(texts.back()) >= 0, true);
}

}  // namespace
}  // namespace qv
