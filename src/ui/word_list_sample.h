// The sample of a "Sample" cell: a piece of an instance's target text around the first
// whole-word occurrence of the word, cut to a few words with "..." where text was left
// out, so that the underlined word stands inside the cell.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// Measures text in the font the list draws with.
class ITextMeasurer {
 public:
  virtual ~ITextMeasurer() = default;
  virtual std::int32_t TextWidth(std::u16string_view aText) = 0;
};

struct TSample {
  std::u16string Text;
  std::int32_t HiPos = 0;  // 1-based position of the word in Text; 0 when not underlined
  std::int32_t HiLen = 0;  // 0 when nothing is underlined
};

// The first occurrence of aWord in aText whose neighbours (where there are any) are
// neither letters nor digits, as a 0-based position, or npos. A word without an upper-case
// letter is found in any case; one with an upper-case letter only as written. (The
// exclusion options' whole-word test differs: letters only, exact case.)
std::size_t FindSampleWord(std::u16string_view aText, std::u16string_view aWord);

// The text as one line: every control character (line breaks, tabs) becomes a space, one
// for one, so that positions in it stay those of the text.
std::u16string OneLine(std::u16string_view aText);

// The sample for a cell aCellWidth pixels wide (after the cell's indent). The text is
// measured only when the whole of it might not fit.
TSample BuildSample(std::u16string_view aText, std::u16string_view aWord, std::int32_t aCellWidth,
                    ITextMeasurer& aMeasurer);

}  // namespace qv
