// Helpers of the segmentation tests: tokenizing, and words as readable lines.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "common/utf.h"
#include "lang/special_word_list.h"
#include "lang/word_list.h"

namespace qv::test {

inline const char* ClassName(TOsLWord::TWordClass c) {
  static const char* const kNames[] = {"wcUnknown", "wcWhiteSpace", "wcWord",        "wcTag",
                                       "wcNumber",  "wcSymbol",     "wcPunctuation", "wcOther"};
  return c <= TOsLWord::wcOther ? kNames[c] : "?";
}

// "text class flags [extra]" with the text in UTF-8.
inline std::string Describe(std::u16string_view text, TOsLWord::TWordClass cls, std::uint16_t flags,
                            std::uint16_t extra) {
  char numbers[32];
  std::snprintf(numbers, sizeof numbers, " 0x%04X", flags);
  // Appended piece by piece: GCC 12 at -O3 takes "literal" + std::string&& for an
  // overlapping copy and stops the win32 build.
  std::string line = "\"";
  line += Utf16ToUtf8(text);
  line += "\" ";
  line += ClassName(cls);
  line += numbers;
  if (extra != 0) {
    std::snprintf(numbers, sizeof numbers, " extra 0x%04X", extra);
    line += numbers;
  }
  return line;
}

inline std::vector<std::string> Describe(const TOsLWordArray& words, std::u16string_view text) {
  std::vector<std::string> lines;
  for (const TOsLWord& w : words) {
    lines.push_back(
        Describe(text.substr(static_cast<std::size_t>(w.FPos), static_cast<std::size_t>(w.FLen)),
                 w.FClass, w.FFlags, w.FExtraFlags));
  }
  return lines;
}

struct ExpectedWord {
  std::u16string text;
  TOsLWord::TWordClass cls;
  std::uint16_t flags = 0;
  std::uint16_t extra = 0;
};

inline std::vector<std::string> Describe(const std::vector<ExpectedWord>& words) {
  std::vector<std::string> lines;
  for (const ExpectedWord& w : words)
    lines.push_back(Describe(w.text, w.cls, w.flags, w.extra));
  return lines;
}

// The product tokenizer with a chosen length from which ranges are read through the index.
class TunedWordList : public TOsLWordList {
 public:
  TunedWordList(std::size_t longRange, TOptions options)
      : TOsLWordList(std::u16string_view(), options, nullptr) {
    SetLongRangeThreshold(longRange);
  }
};

inline constexpr TOsLWordList::TOptions kSpellerOptions{TOsLWordList::opCleanAllRTFEscapedChars,
                                                        TOsLWordList::opNonBreakableApostrophes};

}  // namespace qv::test
