/*
 * Checks how a word's key is derived from its text, kept, and used as the shown text.
 */
#include "model/unknown_word.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// One lower-case letter is enough to lower the whole word, as in "iOS"; "NASA" and "3D" have none
// and stay.
TEST(UnknownWordKey, LowersWordsWithALowerCaseLetterOnly) {
  const struct {
    std::u16string word, key;
  } cases[] = {
      {u"Teh", u"teh"},     {u"NASA", u"NASA"}, {u"iOS", u"ios"},
      {u"ÉCOLE", u"ÉCOLE"}, {u"Über", u"über"}, {u"3D", u"3D"},
      {u"", u""},           {u"Aª", u"aª"},  // ª: a lower-case letter by the platform's category
      {u"Ǆa", u"ǆa"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TUnknownWord::KeyOf(c.word), c.key) << c.key.size();
}

TEST(UnknownWord, CachesItsKeyUntilTheTextChanges) {
  TUnknownWord word(u"Teh");
  // Reading the key here fills the cache that SetText must then discard.
  EXPECT_EQ(word.Key(), u"teh");
  word.SetText(u"NASA");
  EXPECT_EQ(word.Key(), u"NASA");
  word.SetText(u"Colour");
  EXPECT_EQ(word.Key(), u"colour");
}

TEST(UnknownWord, UpdateTextFallsBackToTheKeyOnlyForADifferentSpelling) {
  TUnknownWord word(u"Teh");
  word.UpdateText(u"Teh");
  EXPECT_EQ(word.Text(), u"Teh");
  // The text becomes the key of the old spelling, "teh"; "TEH" would have kept its capitals.
  word.UpdateText(u"TEH");
  EXPECT_EQ(word.Text(), u"teh");
  EXPECT_EQ(word.Key(), u"teh");
}

}  // namespace
}  // namespace qv
