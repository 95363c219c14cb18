// The four whole-word searches side by side. Their rules differ on purpose: the speller's
// source match and the instance view take letters alone as word characters and read a text
// up to its first NUL; an addendum's spellings and a word-list sample take letters and digits
// and the whole text. The source match and the addendums compare exactly, the instance view
// ignores case, and a sample ignores case only for a word with no capital.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string_view>

#include "common/unicode.h"
#include "common/whole_word.h"
#include "lang/char_class.h"
#include "speller/source_match.h"
#include "ui/addendum_additions.h"
#include "ui/instance_view_model.h"
#include "ui/word_list_sample.h"

namespace qv {
namespace {

constexpr std::size_t kNone = std::u16string_view::npos;

std::size_t SourceMatchAt(std::u16string_view aWord, std::u16string_view aText) {
  const TWholeWordMatch match = FindWholeWord(aWord, aText);
  return match.Found ? static_cast<std::size_t>(match.Position - 1) : kNone;
}

std::size_t InstanceViewAt(std::u16string_view aWord, std::u16string_view aText) {
  const std::vector<TTextRange> ranges = WholeWordOccurrences(aWord, aText);
  return ranges.empty() ? kNone : static_cast<std::size_t>(ranges.front().Start);
}

TEST(WholeWordRules, EachSearchKeepsItsOwnBoundaryCaseAndEnd) {
  struct Case {
    const char* name;
    std::u16string_view word;
    std::u16string_view text;
    std::size_t source;    // FindWholeWord, 0-based
    std::size_t instance;  // WholeWordOccurrences, first hit
    bool addendum;         // ContainsWholeWord
    std::size_t sample;    // FindSampleWord
  };
  using namespace std::string_view_literals;
  const Case cases[] = {
      {"a digit after the word", u"A", u"x A4", 2, 2, false, kNone},
      {"a digit before the word", u"A", u"x 4A", 3, 3, false, kNone},
      {"a letter beside the word", u"A", u"x xA Ax", kNone, kNone, false, kNone},
      {"after a NUL", u"A", u"x\0A"sv, kNone, kNone, true, 2},
      {"before a NUL", u"A", u"A\0x"sv, 0, 0, true, 0},
      {"lower-case word, capitalised text", u"word", u"the Word", kNone, 4, false, 4},
      {"capitalised word, lower-case text", u"Word", u"the word", kNone, 4, false, kNone},
      {"overlapping occurrences", u"aa", u"aaa aa", 4, 4, true, 4},
      {"a combining mark after the word", u"cafe", u"cafe\u0301", 0, 0, true, 0},
      {"an underscore and a middle dot beside it", u"A", u"_A\u00B7", 1, 1, true, 1},
      {"a digit of another script after it", u"A", u"A\u0663", 0, 0, false, kNone},
      {"an empty word", u"", u"x", kNone, kNone, false, kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SourceMatchAt(c.word, c.text), c.source);
    EXPECT_EQ(InstanceViewAt(c.word, c.text), c.instance);
    EXPECT_EQ(ContainsWholeWord(c.text, c.word), c.addendum);
    EXPECT_EQ(FindSampleWord(c.text, c.word), c.sample);
  }
}

// The addendums' rule was once a test of its own over the general categories; the shared
// bit of the character table must keep every answer it gave.
TEST(WholeWordRules, TheLetterOrDigitBitIsTheCategoryTest) {
  for (std::uint32_t c = 0; c <= 0xFFFF; ++c) {
    const auto unit = static_cast<char16_t>(c);
    const unicode::GeneralCategory category = unicode::Category(unit);
    const bool byCategory =
        unicode::IsLetterCategory(category) || category == unicode::GeneralCategory::Nd;
    ASSERT_EQ(lang::IsLetterOrDigit(unit), byCategory) << std::hex << c;
  }
}

bool IsVowel(char16_t c) {
  return c == u'a' || c == u'e' || c == u'i' || c == u'o' || c == u'u';
}

TEST(WholeWordHits, WalkEveryHitFromAStartUnderAnyRule) {
  using namespace std::string_view_literals;
  // Under a rule of vowels, consonants bound a word.
  std::vector<std::size_t> starts;
  for (whole_word::THits<IsVowel> hit(u"ab", u"abxab aab ab"); hit.Found(); hit.Next())
    starts.push_back(hit.Start());
  EXPECT_EQ(starts, (std::vector<std::size_t>{0, 3, 10}));
  // The unit before the start still bounds a word there.
  EXPECT_EQ(whole_word::FindFirst<IsVowel>(u"ab", u"aab", 1), kNone);
  EXPECT_EQ(whole_word::FindFirst<IsVowel>(u"ab", u"xab", 1), 1u);
  EXPECT_EQ(whole_word::FindFirst<IsVowel>(u"ab", u"ab", 5), kNone);
  EXPECT_EQ(whole_word::UpToNul(u"ab\0cd"sv), u"ab");
}

}  // namespace
}  // namespace qv
