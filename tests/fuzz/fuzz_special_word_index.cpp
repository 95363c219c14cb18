// The compiled special-word list's loader on any bytes: it either refuses them or gives a
// list whose every entry lies inside it and whose look-ups end, answering only with entries
// that begin the text looked up (the tokenizer takes an answer's length as the word's). The
// source identity is taken from the input's own header and the file hash is not checked, so
// that damaged inputs reach the checks behind them.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "lang/char_class.h"
#include "lang/special_word_index.h"
#include "lang/special_word_list.h"

namespace {

namespace index = qv::lang::special_word_index;

[[noreturn]] void Fail(const char* aWhat) {
  std::fprintf(stderr, "invariant broken: %s\n", aWhat);
  std::abort();
}

std::size_t RunLength(std::u16string_view aText) {
  std::size_t n = 0;
  while (n < aText.size() && qv::lang::IsLetterOrDigit(aText[n]))
    ++n;
  return n;
}

void CheckAnswer(const qv::TOsLSpecialWordList& aList, std::u16string_view aText) {
  const qv::TOsLSpecialWordList::TLookUp found = aList.LookUp(aText, RunLength(aText));
  if (found.Entry >= 0) {
    if (static_cast<std::size_t>(found.Entry) >= aList.Count())
      Fail("an answer past the entries");
    if (!aText.starts_with(aList.Items(static_cast<std::size_t>(found.Entry)).Text()))
      Fail("an answer that does not begin the text");
  }
  const std::ptrdiff_t exact = aList.ExactEntry(aText);
  if (exact >= 0 && aList.Items(static_cast<std::size_t>(exact)).Text() != aText)
    Fail("an exact answer that is not the text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
  const std::string_view bytes(reinterpret_cast<const char*>(aData), aSize);
  qv::TOsLSpecialWordList::TSource source;
  if (aSize >= index::kHeaderSize)
    source = {index::ReadU64(bytes, index::at::kSourceSize),
              index::ReadU64(bytes, index::at::kSourceHash)};
  qv::TOsLSpecialWordList list;
  if (!list.LoadCompiledForm(bytes, source, false)) {
    if (list.Count() != 0 || list.FromCompiledForm())
      Fail("a refused form left entries behind");
    return 0;
  }
  // Texts from every entry: the entry, its prefixes and the entry with something after it.
  std::size_t units = 0;
  for (std::size_t i = 0; i < list.Count() && units < (1u << 16); ++i) {
    const std::u16string text(list.Items(i).Text());
    units += text.size();
    for (std::size_t n = 1; n <= text.size() && n <= 8; ++n)
      CheckAnswer(list, std::u16string_view(text).substr(0, n));
    CheckAnswer(list, text);
    CheckAnswer(list, text + u" x");
    CheckAnswer(list, text + u"s");
  }
  // And texts the entries do not give: the input's last bytes as code units.
  std::u16string tail;
  for (std::size_t i = aSize > 64 ? aSize - 64 : 0; i + 1 < aSize; i += 2)
    tail.push_back(static_cast<char16_t>(aData[i] | aData[i + 1] << 8));
  for (std::size_t n = 0; n <= tail.size(); ++n)
    CheckAnswer(list, std::u16string_view(tail).substr(n));
  // A list taken from a compiled form changes like any other.
  list.Add(qv::TOsLSpecialWord(u"Zz", 0, 0, 0));
  list.Sort();
  if (list.ExactEntry(u"Zz") < 0)
    Fail("an entry added after the load is not found");
  return 0;
}
