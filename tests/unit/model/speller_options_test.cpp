/*
 * Converts sets of speller options to integers and back; the six options fill bits 0 to 5.
 */
#include "model/speller_options.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(SpellerOptions, EncodeAsTheirBitsAndIgnoreHigherBitsWhenDecoded) {
  const TQVSpellerOptions all{CQvsoExcludeWordsWithNumbers,          CQvsoExcludeMixedCase,
                              CQvsoExcludeSegmentsWithSimilarSource, CQvsoExcludeUppercaseWords,
                              CQvsoExcludeUppercaseWordsInSource,    CQvsoExcludeAbbreviations};
  EXPECT_EQ(SpellerOptionsToInt({}), 0u);
  // The defaults are the three lowest bits, 1 + 2 + 4.
  EXPECT_EQ(SpellerOptionsToInt(kDefaultSpellerOptions), 7u);
  EXPECT_EQ(SpellerOptionsToInt(all), 63u);
  EXPECT_EQ(IntToSpellerOptions(0xFFFFFFC0u), TQVSpellerOptions{});
  // 0x41 is bit 6 plus bit 0; the unknown bit 6 is dropped and the first option remains.
  EXPECT_EQ(IntToSpellerOptions(0x41u), TQVSpellerOptions{CQvsoExcludeWordsWithNumbers});
  EXPECT_EQ(IntToSpellerOptions(0x7Fu), all);
  EXPECT_TRUE(kDefaultSpellerOptions.Contains(CQvsoExcludeMixedCase));
  EXPECT_FALSE(kDefaultSpellerOptions.Contains(CQvsoExcludeAbbreviations));
}

}  // namespace
}  // namespace qv
