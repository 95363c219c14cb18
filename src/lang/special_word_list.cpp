#include "lang/special_word_list.h"

#include <algorithm>

#include "lang/char_class.h"

namespace qv {

namespace {

std::u16string_view LeadingLetterOrDigitRun(std::u16string_view text) {
  std::size_t n = 0;
  while (n < text.size() && lang::IsLetterOrDigit(text[n]))
    ++n;
  return text.substr(0, n);
}

}  // namespace

TOsLSpecialWordList::TOsLSpecialWordList(const std::filesystem::path& aFileName) {
  if (!aFileName.empty())
    LoadFromFile(aFileName, false);
}

void TOsLSpecialWordList::Sort() {
  std::stable_sort(FItems.begin(), FItems.end(), TOsLSpecialWordComparer());
}

bool TOsLSpecialWordList::FindExact(std::u16string_view aText, std::size_t& aPos) const {
  const auto it =
      std::lower_bound(FItems.begin(), FItems.end(), aText,
                       [](const TOsLSpecialWord& item, std::u16string_view text) {
                         return TOsLSpecialWordComparer::CompareTexts(item.Text(), text) < 0;
                       });
  aPos = static_cast<std::size_t>(it - FItems.begin());
  return it != FItems.end() && it->Text() == aText;
}

bool TOsLSpecialWordList::Find(std::u16string_view aText, std::size_t& aPos) const {
  const std::u16string_view rest = aText.substr(0, std::min(aText.find(u'\0'), aText.size()));
  std::size_t i = 0;
  if (FindExact(rest, i)) {
    aPos = i;
    return true;
  }
  if (i == 0)
    return false;
  --i;
  std::u16string_view s = FItems[i].Text();
  if (rest.starts_with(s)) {
    aPos = i;
    return true;
  }
  // Walk back over the entries that share the leading letters and digits of the one
  // examined before them: they hold the shorter phrases with the same first word.
  while (i > 0) {
    --i;
    const std::u16string_view t = FItems[i].Text();
    const std::u16string_view lead = LeadingLetterOrDigitRun(t);
    if (lead.empty() || !s.starts_with(lead))
      return false;
    s = t;
    if (rest.starts_with(s)) {
      aPos = i;
      return true;
    }
  }
  return false;
}

}  // namespace qv
