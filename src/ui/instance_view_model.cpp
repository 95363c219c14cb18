/*
 * Works out what the instance view shows, without touching a window. GetCurrentInstance takes the
 * active list's current word and corrects the selector to fit it. TInstanceRefresh compares the
 * result with the one it last recorded, and InstanceContent turns it into texts and highlight
 * ranges. Word pointers are borrowed from the dialog's lists and never freed here. Instance
 * numbers count from 1, with 0 for the empty view.
 */
#include "ui/instance_view_model.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "common/unicode.h"
#include "speller/source_match.h"
#include "ui/speller_confirm_dialog.h"

namespace qv {

namespace {

struct TWordAndText {
  const TUnknownWord* Word = nullptr;
  std::u16string Text;
};

TWordAndText CurrentWord(const TSpellerConfirmDialog& aDialog, TActiveList aActiveList) {
  if (aActiveList == TActiveList::WordList) {
    const std::int32_t row = aDialog.FocusedRow();
    if (row >= 0 && row < aDialog.RowCount()) {
      const TUnknownWord* word = aDialog.UnknownWords()[row];
      return {word, word->Text()};
    }
  } else if (aActiveList == TActiveList::ExcludedList) {
    const TExcludedList& excluded = aDialog.Excluded();
    const std::int32_t entry = excluded.ItemIndex();
    // An excluded entry can lack a word; it then counts as no selection, like an index outside the
    // list.
    if (entry >= 0 && entry < excluded.Count() && excluded[entry].Word != nullptr)
      return {excluded[entry].Word, excluded[entry].Text};
  }
  return {};
}

// Capped at the largest 32-bit value, because the selector and the instance number are 32-bit.
std::int32_t InstanceCount(const TUnknownWord& aWord) {
  return static_cast<std::int32_t>(
      std::min<std::size_t>(aWord.Data().size(), std::numeric_limits<std::int32_t>::max()));
}

// The segment of the word's instance of that number (1-based), or null when there is none.
const TSegmentData* SegmentOf(const TCurrentInstance& aInstance) {
  if (aInstance.Word == nullptr || aInstance.Number < 1 ||
      aInstance.Number > InstanceCount(*aInstance.Word)) {
    return nullptr;
  }
  // Numbers count from 1 and the data from 0, so instance 1 is element 0.
  return aInstance.Word->Data()[static_cast<std::size_t>(aInstance.Number - 1)];
}

}  // namespace

TCurrentInstance GetCurrentInstance(const TSpellerConfirmDialog& aDialog, TActiveList aActiveList,
                                    TInstanceSelector& aSelector) {
  TWordAndText current = CurrentWord(aDialog, aActiveList);
  const std::int32_t count = current.Word != nullptr ? InstanceCount(*current.Word) : 0;
  // A word without instances (a bare decision) shows the empty view: there is no
  // instance 1 to show.
  if (count == 0) {
    aSelector = {0, 0, 0};
    // Word and text are still returned, so that TInstanceRefresh notices a move between two words
    // that both have no instances.
    return {current.Word, 0, std::move(current.Text)};
  }
  aSelector.Min = 1;
  aSelector.Max = count;
  // Position 7 on a word with 3 instances becomes 3 and stays 3 for later words; a 0 left by the
  // empty view becomes 1.
  aSelector.Position = std::clamp(aSelector.Position, 1, count);
  return {current.Word, aSelector.Position, std::move(current.Text)};
}

namespace {

// The sum is made in 64 bits, so a step from the largest position cannot overflow. A reversed
// range returns early because std::clamp requires its lower bound not to exceed the upper.
void StepWithinRange(TInstanceSelector& aSelector, std::int64_t aDelta) {
  if (aSelector.Max < aSelector.Min)
    return;
  aSelector.Position = static_cast<std::int32_t>(
      std::clamp<std::int64_t>(aSelector.Position + aDelta, aSelector.Min, aSelector.Max));
}

}  // namespace

void InstancePrevious(TInstanceSelector& aSelector) {
  StepWithinRange(aSelector, -1);
}

void InstanceNext(TInstanceSelector& aSelector) {
  StepWithinRange(aSelector, 1);
}

std::optional<std::int32_t> ParseInstanceNumber(std::u16string_view aText) {
  if (aText.empty())
    return std::nullopt;
  constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
  std::int32_t value = 0;
  for (const char16_t c : aText) {
    if (c < u'0' || c > u'9')
      return std::nullopt;
    const std::int32_t digit = c - u'0';
    // The test runs before the multiplication, so nothing overflows: 214748364 followed by 7 still
    // fits, followed by 8 it becomes kLargest. Once there, the value stays there, but a later
    // non-digit still rejects the text.
    value = value > (kLargest - digit) / 10 ? kLargest : value * 10 + digit;
  }
  return value;
}

std::u16string NormaliseLineBreaks(std::u16string_view aText) {
  std::u16string result;
  result.reserve(aText.size());
  for (std::size_t i = 0; i < aText.size(); ++i) {
    const char16_t c = aText[i];
    // The three-character case is tested first; otherwise CR CR LF would count as a lone CR and
    // then a CR LF, two breaks. substr shortens itself at the end of the text.
    if (c == u'\r') {
      // CR CR LF and CR LF are one break each, as a lone CR or LF is.
      if (aText.substr(i, 3) == u"\r\r\n")
        i += 2;
      else if (aText.substr(i, 2) == u"\r\n")
        i += 1;
      result.push_back(u'\r');
    } else if (c == u'\n') {
      result.push_back(u'\r');
    } else {
      result.push_back(c);
    }
  }
  return result;
}

std::vector<TTextRange> WholeWordOccurrences(std::u16string_view aWord, std::u16string_view aText) {
  std::vector<TTextRange> ranges;
  if (aWord.empty())
    return ranges;
  // The simple lower-case mapping is one code unit for one, so positions carry over.
  const std::u16string word = unicode::ToLower(aWord);
  const std::u16string text = unicode::ToLower(aText);
  const auto length = static_cast<std::int32_t>(word.size());
  // Position counts from 1 while the search offset counts from 0, so passing it back resumes one
  // character after the hit's start. A hit at offset 4 has Position 5: the range starts at 4 and
  // the search goes on from 5.
  for (TWholeWordMatch match = FindWholeWord(word, text, 0); match.Found;
       match = FindWholeWord(word, text, static_cast<std::size_t>(match.Position))) {
    ranges.push_back({match.Position - 1, length});
  }
  return ranges;
}

TInstanceContent InstanceContent(const TCurrentInstance& aInstance) {
  TInstanceContent content;
  if (aInstance.Word == nullptr || aInstance.Number == 0)
    return content;
  content.Count = InstanceCount(*aInstance.Word);
  if (const TSegmentData* segment = SegmentOf(aInstance)) {
    content.Source = NormaliseLineBreaks(segment->Source());
    content.Target = NormaliseLineBreaks(segment->Target());
    // Searched in the normalised text, not the segment's own, because a CR LF shortened to CR
    // shifts every later position.
    content.Highlights = WholeWordOccurrences(aInstance.Text, content.Target);
  }
  return content;
}

TInstanceRefresh::TOutcome TInstanceRefresh::Update(const TCurrentInstance& aCurrent) {
  const TSegmentData* segment = SegmentOf(aCurrent);
  const std::size_t count = aCurrent.Word != nullptr ? aCurrent.Word->Data().size() : 0;
  // The remembered word and segment pointers are only compared, never followed, so they may
  // outlive what they pointed to.
  if (FShown && aCurrent.Word == FWord && aCurrent.Number == FNumber && aCurrent.Text == FText &&
      segment == FSegment && count == FCount) {
    return {};
  }
  // The first update, or the first after Forget, reports a changed number even when the number is
  // the same.
  const bool numberChanged = !FShown || aCurrent.Number != FNumber;
  FShown = true;
  FWord = aCurrent.Word;
  FNumber = aCurrent.Number;
  FText = aCurrent.Text;
  FSegment = segment;
  FCount = count;
  return {true, numberChanged};
}

void TInstanceRefresh::Forget() {
  FShown = false;
}

}  // namespace qv
