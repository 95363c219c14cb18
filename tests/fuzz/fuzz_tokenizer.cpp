// Tokenizes arbitrary UTF-16 and checks what every word array must satisfy; on short texts
// the array must also be exactly that of the literal statement of the rules.
//   byte 0: the options byte; byte 1, bit 0: use a special word list, bit 1: repeat the text
//   up to a long one (the recognisers' paths for long ranges); then UTF-16LE text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "lang/special_word_list.h"
#include "lang/word_list.h"
#include "tests/unit/lang/lang_test_support.h"
#include "tests/unit/lang/reference/literal_tokenizer.h"

namespace {

constexpr std::size_t kLiteralLimit = 256;  // the literal rules are cubic on bad inputs
constexpr std::size_t kLongText = 1 << 12;  // code units a repeated text reaches

const qv::TOsLSpecialWordList& Specials() {
  static const qv::TOsLSpecialWordList list = [] {
    qv::TOsLSpecialWordList l;
    for (const char16_t* text :
         {u"New York", u"New", u"New York Bay", u"a b", u"x.y", u"Q&A", u"3M", u"e<b", u"x'y",
          u"A<ut>", u"ab", u"abc", u"abd", u"Yahoo!", u"O'Brien", u"Save_as", u"_etc"})
      l.Add(qv::TOsLSpecialWord(text, qv::other_kind::City, 0, 0));
    l.Sort();
    return l;
  }();
  return list;
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

void Check(const qv::TOsLWordList& list, const std::u16string& text) {
  using W = qv::TOsLWord;
  std::int32_t expected = 0;
  for (const W& w : list.Words()) {
    if (w.FPos != expected)
      Fail("words do not cover the text in order");
    if (w.FLen < 1)
      Fail("a word shorter than one character");
    if (w.FClass == W::wcUnknown || w.FClass > W::wcOther)
      Fail("a class the tokenizer does not produce");
    if ((w.FClass == W::wcTag || w.FClass == W::wcPunctuation) && w.FFlags != 0)
      Fail("flags on a tag or punctuation");
    if ((w.FExtraFlags & ~qv::extra_flag::ParagraphEnd) != 0)
      Fail("extra flags other than ParagraphEnd");
    expected = w.FPos + w.FLen;
  }
  if (static_cast<std::size_t>(expected) != text.size())
    Fail("words do not reach the end of the text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2)
    return 0;
  const auto options = qv::TOsLWordList::TOptions::FromByte(data[0]);
  const qv::TOsLSpecialWordList* special = (data[1] & 1) != 0 ? &Specials() : nullptr;
  std::u16string text;
  for (std::size_t i = 2; i + 1 < size; i += 2)
    text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  if ((data[1] & 2) != 0 && !text.empty() && text.size() < kLongText) {
    std::u16string repeated;
    repeated.reserve(kLongText + text.size());
    while (repeated.size() < kLongText)
      repeated += text;
    text = std::move(repeated);
  }

  const qv::TOsLWordList list(text, options, special);
  Check(list, text);
  if (text.size() <= kLiteralLimit) {
    const qv::reference::LiteralTokenizer literal(text, options, special);
    if (qv::test::Describe(literal.Words(), text) != qv::test::Describe(list.Words(), text))
      Fail("the word array differs from the literal rules");
    qv::test::TunedWordList indexed(0, options);
    indexed.FromSegment(text, options, special);
    if (qv::test::Describe(indexed.Words(), text) != qv::test::Describe(list.Words(), text))
      Fail("the indexed reading gives another word array");
  }
  return 0;
}
