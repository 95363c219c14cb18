#include "speller/known_form_memo.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qv {
namespace {

std::optional<bool> Find(const TKnownFormMemo& aMemo, std::u16string_view aWord) {
  return aMemo.Find(TKnownFormMemo::KeyOf(aWord), aWord);
}

void Remember(TKnownFormMemo& aMemo, std::u16string_view aWord, bool aAnswer) {
  aMemo.Remember(TKnownFormMemo::KeyOf(aWord), aWord, aAnswer);
}

// Words that a key could mix up: case, the eight units a slot holds and one more, the same
// low bytes in non-ASCII units (U+0161 and "a"), units that differ only in their high byte,
// and words that differ only in their last unit.
const std::vector<std::u16string> kCloseWords = {
    u"",
    u"a",
    u"A",
    u"\u0161",
    u"\u0061\u0100",
    std::u16string(u"a\0", 2),
    u"colour",
    u"Colour",
    u"abcdefgh",
    u"abcdefgi",
    u"abcdefghi",
    u"abcdefghj",
    u"caf\u00E9",
    u"cafe",
    u"caf\u00E8",
    u"\u00E9t\u00E9s",
    u"it\u2019s",
    u"it's",
    u"\u0100\u0200",
    u"\u0200\u0100",
    u"antidisestablishmentarianism",
    u"antidisestablishmentarianisn",
};

constexpr int kMoreWords = 6000;

// "z" and the number in letters, then nothing, eight letters or an accent.
std::u16string MoreWord(int aNumber) {
  std::u16string word = u"z";
  for (int n = aNumber / 3; n > 0; n /= 26)
    word.push_back(static_cast<char16_t>(u'a' + n % 26));
  const char16_t* const kEndings[] = {u"", u"longword", u"\u00E9"};
  return word + kEndings[aNumber % 3];
}

TEST(KnownFormMemo, GivesEachWordItsOwnAnswerThroughGrowthAndAClear) {
  TKnownFormMemo memo;
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < kCloseWords.size(); ++i)
      Remember(memo, kCloseWords[i], i % 2 == 0);
    // Thousands more words, short, long and not ASCII, make the table grow under the first.
    for (int i = 0; i < kMoreWords; ++i)
      Remember(memo, MoreWord(i), i % 3 == 0);
    for (std::size_t i = 0; i < kCloseWords.size(); ++i)
      ASSERT_EQ(Find(memo, kCloseWords[i]), i % 2 == 0) << i;
    EXPECT_EQ(Find(memo, u"colou"), std::nullopt);
    EXPECT_EQ(Find(memo, u"COLOUR"), std::nullopt);
    EXPECT_EQ(Find(memo, u"abcdefg"), std::nullopt);
    for (int i = 0; i < kMoreWords; ++i)
      ASSERT_EQ(Find(memo, MoreWord(i)), i % 3 == 0) << i;
    EXPECT_EQ(memo.Count(), kCloseWords.size() + kMoreWords);

    // A word already known keeps its first answer.
    Remember(memo, u"colour", false);
    EXPECT_EQ(Find(memo, u"colour"), true);

    memo.Clear();
    EXPECT_EQ(memo.Count(), 0u);
    for (const std::u16string& word : kCloseWords)
      ASSERT_EQ(Find(memo, word), std::nullopt);
  }
}

TEST(KnownFormMemo, FindsAWordByItsTextWhereverItStands) {
  TKnownFormMemo memo;
  const std::u16string text = u"The colour of caf\u00E9s, colour and caf\u00E9";
  const std::u16string_view view = text;
  Remember(memo, view.substr(text.find(u"colour"), 6), true);
  Remember(memo, view.substr(text.find(u"caf"), 5), false);  // cafés
  EXPECT_EQ(Find(memo, u"colour"), true);
  EXPECT_EQ(Find(memo, view.substr(text.rfind(u"colour"), 6)), true);
  EXPECT_EQ(Find(memo, u"caf\u00E9s"), false);
  EXPECT_EQ(Find(memo, view.substr(text.rfind(u"caf"))), std::nullopt);  // café
}

// A slot keeps 32 bits of a hash: words whose kept bits collide, found among many random
// words of one length, short enough for the slot and too long for it, keep their own answers.
TEST(KnownFormMemo, KeepsApartWordsWhoseKeptHashesCollide) {
  for (const std::size_t length : {std::size_t{8}, std::size_t{11}}) {
    std::unordered_map<std::uint32_t, std::u16string> byHash;
    std::vector<std::pair<std::u16string, std::u16string>> collisions;
    std::mt19937 letters(12345);  // the same words on every system
    for (int n = 0; n < 400000 && collisions.size() < 3; ++n) {
      std::u16string word(length, u'a');
      for (char16_t& c : word)
        c = static_cast<char16_t>(u'a' + letters() % 26);
      const auto half = static_cast<std::uint32_t>(TKnownFormMemo::KeyOf(word).Hash);
      const auto [it, inserted] = byHash.emplace(half, word);
      if (!inserted && it->second != word)
        collisions.emplace_back(it->second, word);
    }
    ASSERT_FALSE(collisions.empty()) << length;
    TKnownFormMemo memo;
    for (const auto& [first, second] : collisions) {
      Remember(memo, first, true);
      EXPECT_EQ(Find(memo, second), std::nullopt) << length;
      Remember(memo, second, false);
      EXPECT_EQ(Find(memo, first), true) << length;
      EXPECT_EQ(Find(memo, second), false) << length;
    }
  }
}

TEST(KnownFormMemo, StaysWithinItsLimitsAndNeverGivesAWrongAnswer) {
  TKnownFormMemo memo({/*MaxEntries=*/4, /*MaxTextUnits=*/30, /*MaxWordUnits=*/12});
  const auto word = [](int aNumber, std::size_t aLength) {
    std::u16string w(aLength, u'q');
    w[0] = static_cast<char16_t>(u'A' + aNumber % 26);
    w[1] = static_cast<char16_t>(u'A' + aNumber / 26);
    return w;
  };
  // Short words count against the entries only.
  for (int i = 0; i < 100; ++i) {
    Remember(memo, word(i, 5), i % 2 == 0);
    EXPECT_LE(memo.Count(), 4u);
  }
  for (int i = 0; i < 100; ++i) {
    if (const auto answer = Find(memo, word(i, 5))) {
      EXPECT_EQ(*answer, i % 2 == 0) << i;
    }
  }
  EXPECT_EQ(Find(memo, word(99, 5)), false) << "the latest answer is kept";

  // Words longer than a slot count against the text: 30 units hold two of twelve.
  memo.Clear();
  for (int i = 0; i < 3; ++i)
    Remember(memo, word(i, 12), true);
  EXPECT_EQ(memo.Count(), 1u);
  EXPECT_EQ(Find(memo, word(2, 12)), true);
  Remember(memo, word(3, 5), true);
  EXPECT_EQ(memo.Count(), 2u) << "a short word takes no text";

  Remember(memo, word(4, 13), true);
  EXPECT_EQ(Find(memo, word(4, 13)), std::nullopt) << "too long to remember";
}

}  // namespace
}  // namespace qv
