/*
 * Converts text between UTF-16 and numbered code pages in both directions, including characters
 * the target cannot hold and the system's own ANSI page.
 */
#include "platform/codepage.h"

#include <gtest/gtest.h>

namespace qv::platform {
namespace {

TEST(CodePage, Windows1252HasWindowsOwnMappingOfTheC1Range) {
  // Windows-1252 assigns no character to 81, 8D, 8F, 90 and 9D; they map to the control characters
  // of the same number and back, without counting as lossy.
  const std::string bytes = "\x80\x81\x8D\x8F\x90\x9D\x92\x9F\xE9";
  const std::u16string text = u"\u20AC\u0081\u008D\u008F\u0090\u009D\u2019\u0178\u00E9";
  EXPECT_EQ(DecodeCodePage(bytes, 1252), text);
  const EncodeResult encoded = EncodeCodePage(text, 1252);
  EXPECT_EQ(encoded.bytes, bytes);
  EXPECT_FALSE(encoded.lossy);
}

TEST(CodePage, UnrepresentableCharactersBecomeQuestionMarksAndAreReported) {
  // The Chinese character has no place in 1252, so one question mark replaces it.
  const EncodeResult encoded = EncodeCodePage(u"a\u4E2Db", 1252, /*noBestFit=*/true);
  EXPECT_EQ(encoded.bytes, "a?b");
  EXPECT_TRUE(encoded.lossy);
}

TEST(CodePage, Utf8AndIsoCodePagesRoundTrip) {
  EXPECT_EQ(DecodeCodePage("\xC3\xA9t\xC3\xA9", kUtf8CodePage), u"\u00E9t\u00E9");
  EXPECT_EQ(EncodeCodePage(u"\u00E9t\u00E9", kUtf8CodePage).bytes, "\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(DecodeCodePage("\xE9", 28591), u"\u00E9");
  EXPECT_EQ(DecodeCodePage("\xB9", 28592), u"\u0161");  // s with caron in Latin-2
  EXPECT_EQ(EncodeCodePage(u"\u0161", 28592).bytes, "\xB9");
  EXPECT_EQ(DecodeCodePage("\xC1", 20866), u"\u0430");  // KOI8-R small a
}

TEST(CodePage, AnsiIsTheSystemCodePage) {
  const std::uint32_t ansi = SystemAnsiCodePage();
  EXPECT_EQ(AnsiToUtf16("English (United Kingdom)"), u"English (United Kingdom)");
  // Byte 92 is a curly apostrophe only in some code pages, so this part depends on the system's
  // setting.
  if (ansi == 1252) {
    EXPECT_EQ(AnsiToUtf16("\x92"), u"\u2019");
    EXPECT_EQ(Utf16ToAnsi(u"\u2019"), "\x92");
  }
}

}  // namespace
}  // namespace qv::platform
