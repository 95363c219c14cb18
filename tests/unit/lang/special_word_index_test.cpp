// The compiled special-word list (en_GB.qvswi) against the text load: the shipped list read
// both ways gives the same entries and look-up answers, and a compiled form that is
// missing, damaged, forged or made from other bytes is passed over for the text, with the
// same answers.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/utf.h"
#include "lang/char_class.h"
#include "lang/special_word_index.h"
#include "lang/special_word_list.h"
#include "tests/support/temp_files.h"
#include "tests/support/test_paths.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
namespace index = lang::special_word_index;
using TCompiledForm = TOsLSpecialWordList::TCompiledForm;
using namespace std::string_literals;

std::size_t RunLength(std::u16string_view aText) {
  std::size_t n = 0;
  while (n < aText.size() && lang::IsLetterOrDigit(aText[n]))
    ++n;
  return n;
}

// Every entry with its fields, in order.
std::vector<std::string> Dump(const TOsLSpecialWordList& aList) {
  std::vector<std::string> out;
  out.reserve(aList.Count());
  for (std::size_t i = 0; i < aList.Count(); ++i) {
    const TOsLSpecialWordView w = aList.Items(i);
    out.push_back(Utf16ToUtf8(w.Text()) + "|" + std::to_string(w.Type()) + "|" +
                  std::to_string(int{w.Gender()}) + "|" + std::to_string(int{w.Number()}));
  }
  return out;
}

// Texts around each entry: its prefixes, the entry with what may follow it in a segment,
// and texts that begin with no letter or digit.
std::vector<std::u16string> Probes(const TOsLSpecialWordList& aList) {
  std::vector<std::u16string> probes = {u"", u"a", u"Z", u"zz", u"\u00C4", u"x y", u"(", u"9"};
  for (std::size_t i = 0; i < aList.Count(); ++i) {
    const std::u16string e(aList.Items(i).Text());
    for (std::size_t n = 1; n < e.size(); ++n)
      probes.push_back(e.substr(0, n));
    for (const std::u16string& tail :
         {u""s, u" "s, u"s"s, u" town"s, u"-on-Sea"s, u"_x"s, u"\u2019s"s, u"!"s})
      probes.push_back(e + tail);
  }
  return probes;
}

// Both lists hold the same entries and give the same answers to every probe.
void ExpectSameAnswers(const TOsLSpecialWordList& aExpected, const TOsLSpecialWordList& aActual) {
  ASSERT_EQ(Dump(aActual), Dump(aExpected));
  std::size_t differing = 0;
  for (const std::u16string& probe : Probes(aExpected)) {
    const std::size_t run = RunLength(probe);
    const TOsLSpecialWordList::TLookUp expected = aExpected.LookUp(probe, run);
    const TOsLSpecialWordList::TLookUp actual = aActual.LookUp(probe, run);
    if (expected.Entry != actual.Entry || expected.Whole != actual.Whole ||
        aExpected.ExactEntry(probe) != aActual.ExactEntry(probe)) {
      if (++differing <= 5)
        ADD_FAILURE() << "answers differ for \"" << Utf16ToUtf8(probe) << "\"";
    }
  }
  EXPECT_EQ(differing, 0u);
}

TOsLSpecialWordList TextLoad(const fs::path& aFile) {
  TOsLSpecialWordList list;
  list.LoadFromFile(aFile, false, TCompiledForm::Ignore);
  return list;
}

// Natively the 64-bit tools read it, under Wine the 32-bit plug-in's code: the same file.
TEST(SpecialWordIndex, TheShippedListReadCompiledGivesTheTextLoadsAnswers) {
  const fs::path qvsw = test::ProductDir() / "en_GB.qvsw";
  ASSERT_TRUE(fs::exists(TOsLSpecialWordList::CompiledFileName(qvsw)));
  const TOsLSpecialWordList text = TextLoad(qvsw);
  EXPECT_FALSE(text.FromCompiledForm());
  ASSERT_GT(text.Count(), 10000u);
  const TOsLSpecialWordList compiled(qvsw);
  EXPECT_TRUE(compiled.FromCompiledForm())
      << "en_GB.qvswi was not made from this build's en_GB.qvsw, or is damaged";
  ExpectSameAnswers(text, compiled);
}

// A small list whose index has every kind of record: entries sharing a first word, a
// whole run with later entries lengthening it, non-ASCII text, an entry without a run.
const std::string kSource =
    "\xEF\xBB\xBF# test list\r\n"
    "New\tCity\r\nNew York\tCity\tF\tS\r\nNew York Bay\r\nNewark\tCity\r\n"
    "AB\tAcronym\r\nABC\r\nABD\r\nAB x\r\n"
    "Z\xC3\xBCrich\tCity\r\nSt Helena\tRegion\r\n9/11\r\n(tm)\r\nYahoo!\tProduct\r\n";

class CompiledForms : public testing::Test {
 protected:
  void SetUp() override {
    FQvsw = FFolder.File(u"words.qvsw");
    test::WriteBytes(FQvsw, kSource);
    FText = TextLoad(FQvsw);
    ASSERT_GT(FText.Count(), 10u);
    FGood = FText.CompiledForm(TOsLSpecialWordList::SourceOf(kSource));
  }

  fs::path Compiled() const { return TOsLSpecialWordList::CompiledFileName(FQvsw); }

  // The sections of a compiled form, where a case changes it.
  struct TLayout {
    std::size_t Slots, Entries, Texts, SlotCount, EntryCount;
  };
  static TLayout LayoutOf(const std::string& aFile) {
    TLayout layout{};
    layout.SlotCount = index::ReadU32(aFile, index::at::kSlotCount);
    layout.EntryCount = index::ReadU32(aFile, index::at::kEntryCount);
    layout.Slots = index::kHeaderSize + 8 * index::ReadU32(aFile, index::at::kFilterWords);
    layout.Entries = layout.Slots + index::kSlotSize * layout.SlotCount;
    layout.Texts = layout.Entries + index::kEntrySize * layout.EntryCount;
    return layout;
  }
  // The first used slot for which aWanted holds, as the byte offset of its record.
  static std::size_t SlotWhere(
      const std::string& aFile,
      const std::function<bool(const std::string&, std::size_t)>& aWanted) {
    const TLayout layout = LayoutOf(aFile);
    for (std::size_t i = 0; i < layout.SlotCount; ++i) {
      const std::size_t at = layout.Slots + i * index::kSlotSize;
      if (index::ReadU32(aFile, at + 4) != 0 && aWanted(aFile, at))
        return at;
    }
    ADD_FAILURE() << "no such slot";
    return layout.Slots;
  }

  test::TTempFolder FFolder;
  fs::path FQvsw;
  TOsLSpecialWordList FText;
  std::string FGood;
};

TEST_F(CompiledForms, AnIntactCompiledFormIsTakenAndAnswersAsTheText) {
  test::WriteBytes(Compiled(), FGood);
  const TOsLSpecialWordList list(FQvsw);
  EXPECT_TRUE(list.FromCompiledForm());
  ExpectSameAnswers(FText, list);
  // An addendum is read only as text: the marker of the compiled form goes with the change.
  TOsLSpecialWordList addendum;
  addendum.LoadFromFile(FQvsw, true);
  EXPECT_FALSE(addendum.FromCompiledForm());
}

// Each case breaks one thing a look-up relies on. "Stamped" cases write a fresh file hash
// over the change, as a forger would, so only the structural checks stand between the file
// and a read outside it or an endless loop.
TEST_F(CompiledForms, AMissingDamagedOrForeignCompiledFormIsPassedOverForTheText) {
  const std::size_t entry0 = LayoutOf(FGood).Entries;
  const auto entryField = [&](std::size_t aEntry, std::size_t aField) {
    return entry0 + aEntry * index::kEntrySize + aField;
  };
  // An entry with a link: "New York Bay" links to "New York".
  std::size_t linked = 0;
  while (index::ReadU32(FGood, entryField(linked, 8)) == 0xFFFFFFFFu)
    ++linked;
  const std::size_t wholeSlot = SlotWhere(FGood, [](const std::string& f, std::size_t at) {
    return index::ReadU32(f, at + 16) != 0xFFFFFFFFu &&
           index::ReadU32(f, at + 12) - index::ReadU32(f, at + 8) > 1;
  });
  const std::size_t anySlot =
      SlotWhere(FGood, [](const std::string&, std::size_t) { return true; });
  const auto set32 = [](std::size_t aAt, std::uint32_t aValue) {
    return [=](std::string& f) { index::WriteU32(f, aAt, aValue); };
  };
  struct Case {
    const char* name;
    std::function<void(std::string&)> damage;
    bool stamp;
  };
  const std::uint32_t entries = index::ReadU32(FGood, index::at::kEntryCount);
  const std::uint32_t units = index::ReadU32(FGood, index::at::kTextUnits);
  const Case cases[] = {
      {"empty", [](std::string& f) { f.clear(); }, false},
      {"truncated to its header", [](std::string& f) { f.resize(index::kHeaderSize); }, false},
      {"truncated by one byte", [](std::string& f) { f.pop_back(); }, true},
      {"one byte too many", [](std::string& f) { f.push_back('\0'); }, true},
      {"bad magic", [](std::string& f) { f[0] = 'X'; }, true},
      {"another format version", set32(index::at::kVersion, index::kFormatVersion + 1), true},
      {"another header size", set32(index::at::kHeaderSize, 72), true},
      {"made from another source size",
       [](std::string& f) {
         index::WriteU64(f, index::at::kSourceSize, index::ReadU64(f, index::at::kSourceSize) + 1);
       },
       true},
      {"made from another source hash",
       [](std::string& f) {
         index::WriteU64(f, index::at::kSourceHash, index::ReadU64(f, index::at::kSourceHash) ^ 1);
       },
       true},
      {"a text unit changed, hash not stamped",
       [](std::string& f) { f[LayoutOf(f).Texts] ^= 0x01; }, false},
      {"a type changed, hash not stamped", set32(entryField(0, 12), 104), false},
      {"counts that do not add up", set32(index::at::kEntryCount, entries + 1), true},
      {"a slot count that is no power of two",
       [](std::string& f) {
         const TLayout layout = LayoutOf(f);
         f.insert(layout.Entries, index::kSlotSize, '\0');
         index::WriteU32(f, index::at::kSlotCount,
                         static_cast<std::uint32_t>(layout.SlotCount + 1));
       },
       true},
      {"a text offset past the end", set32(entryField(1, 0), units), true},
      {"a text length past the end", set32(entryField(entries - 1, 4), units + 1), true},
      {"an empty entry", set32(entryField(0, 4), 0), true},
      {"a link out of range", set32(entryField(linked, 8), entries + 5), true},
      {"a link to itself (a loop)",
       set32(entryField(linked, 8), static_cast<std::uint32_t>(linked)), true},
      {"a link forward (a loop)",
       [&](std::string& f) {
         index::WriteU32(f, entryField(linked, 8), static_cast<std::uint32_t>(linked + 1));
         index::WriteU32(f, entryField(linked + 1, 8), static_cast<std::uint32_t>(linked));
       },
       true},
      {"a slot's range past the entries", set32(anySlot + 12, entries + 1), true},
      {"a slot's range reversed",
       [&](std::string& f) { index::WriteU32(f, anySlot + 8, index::ReadU32(f, anySlot + 12)); },
       true},
      {"a stop past the entries", set32(wholeSlot + 20, entries), true},
      {"a whole run's range far past the entries",
       [&](std::string& f) {
         index::WriteU32(f, wholeSlot + 8, 0x7FFFFFF0u);
         index::WriteU32(f, wholeSlot + 12, 0x7FFFFFF2u);
         index::WriteU32(f, wholeSlot + 16, 0x7FFFFFF0u);
       },
       true},
      {"a whole entry outside its slot's range",
       [&](std::string& f) {
         index::WriteU32(f, wholeSlot + 16, index::ReadU32(f, wholeSlot + 12));
       },
       true},
      {"a whole run whose first entry is longer",
       [&](std::string& f) {
         const std::uint32_t second = index::ReadU32(f, wholeSlot + 8) + 1;
         index::WriteU32(f, wholeSlot + 8, second);
         index::WriteU32(f, wholeSlot + 16, second);
       },
       true},
      {"no free slot to end a probe",
       [](std::string& f) {
         const TLayout layout = LayoutOf(f);
         for (std::size_t i = 0; i < layout.SlotCount; ++i) {
           const std::size_t at = layout.Slots + i * index::kSlotSize;
           if (index::ReadU32(f, at + 4) == 0) {
             index::WriteU32(f, at + 4, 1);
             index::WriteU32(f, at + 12, 1);
             index::WriteU32(f, at + 16, 0xFFFFFFFFu);
             index::WriteU32(f, at + 20, 0xFFFFFFFFu);
           }
         }
       },
       true},
  };
  {
    SCOPED_TRACE("missing");
    const TOsLSpecialWordList list(FQvsw);
    EXPECT_FALSE(list.FromCompiledForm());
    ExpectSameAnswers(FText, list);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = FGood;
    c.damage(bytes);
    if (c.stamp && bytes.size() >= index::kHeaderSize)
      index::StampFileHash(bytes);
    ASSERT_NE(bytes, FGood);
    test::WriteBytes(Compiled(), bytes);
    const TOsLSpecialWordList list(FQvsw);
    EXPECT_FALSE(list.FromCompiledForm());
    ExpectSameAnswers(FText, list);
  }
}

// A user who edits the shipped words gets their words, whatever the compiled form says.
TEST_F(CompiledForms, AChangedSourceIsReadAsText) {
  test::WriteBytes(Compiled(), FGood);
  for (const std::string& changed :
       {std::string(kSource).replace(kSource.find("Newark"), 6, "Newbie"),
        kSource + "Kathmandu\tCity\r\n"}) {
    SCOPED_TRACE(changed.size());
    test::WriteBytes(FQvsw, changed);
    const TOsLSpecialWordList list(FQvsw);
    EXPECT_FALSE(list.FromCompiledForm());
    ExpectSameAnswers(TextLoad(FQvsw), list);
    EXPECT_EQ(list.ExactEntry(u"Newark") < 0, changed.find("Newark") == std::string::npos);
  }
}

// The speller's reload: the special words, then each active addendum added and sorted in;
// a list taken from a compiled form changes as one read from text.
TEST_F(CompiledForms, AddendumsAddedToACompiledListGiveTheAnswersOfTheTextLoad) {
  test::WriteBytes(Compiled(), FGood);
  const fs::path addendum = FFolder.File(u"mine.txt");
  test::WriteBytes(addendum, "\xEF\xBB\xBFNewcastle\r\nNew York Bay Area\r\nABBA\r\nAB\r\n");
  TOsLSpecialWordList text = TextLoad(FQvsw);
  text.LoadFromFile(addendum, true);
  TOsLSpecialWordList compiled(FQvsw);
  ASSERT_TRUE(compiled.FromCompiledForm());
  compiled.LoadFromFile(addendum, true);
  EXPECT_FALSE(compiled.FromCompiledForm());
  ExpectSameAnswers(text, compiled);
  EXPECT_GE(compiled.ExactEntry(u"ABBA"), 0);
  EXPECT_EQ(Utf16ToUtf8(compiled
                            .Items(static_cast<std::size_t>(
                                compiled.LookUp(u"New York Bay Area is", 3).Entry))
                            .Text()),
            "New York Bay Area");

  // Moved, the list keeps its storage; the list moved from is empty.
  TOsLSpecialWordList again(FQvsw);
  TOsLSpecialWordList moved(std::move(again));
  EXPECT_TRUE(moved.FromCompiledForm());
  EXPECT_EQ(again.Count(), 0u);  // NOLINT(bugprone-use-after-move): left empty on purpose
  EXPECT_EQ(again.LookUp(u"New York", 3).Entry, -1);
  ExpectSameAnswers(FText, moved);
  TOsLSpecialWordList assigned;
  assigned = std::move(moved);
  ExpectSameAnswers(FText, assigned);
}

// An empty special-words file has a compiled form too, tied to its source like any other.
TEST(SpecialWordIndexForms, AnEmptyListRoundTrips) {
  const TOsLSpecialWordList::TSource source{3, 42};
  TOsLSpecialWordList empty;
  TOsLSpecialWordList read;
  ASSERT_TRUE(read.LoadCompiledForm(empty.CompiledForm(source), source));
  EXPECT_EQ(read.Count(), 0u);
  EXPECT_EQ(read.LookUp(u"x", 1).Entry, -1);
  EXPECT_FALSE(read.LoadCompiledForm(empty.CompiledForm(source), {3, 43}));
}

}  // namespace
}  // namespace qv
