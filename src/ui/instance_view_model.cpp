#include "ui/instance_view_model.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "common/unicode.h"
#include "common/utf.h"
#include "common/whole_word.h"
#include "lang/char_class.h"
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

namespace {

// Appends aText with every line break as one CR; aPositions, when given, receives the
// position in aOut of each unit of aText and, last, of its end.
void AppendNormalised(std::u16string_view aText, std::u16string& aOut,
                      std::vector<std::int32_t>* aPositions) {
  for (std::size_t i = 0; i < aText.size(); ++i) {
    const auto at = static_cast<std::int32_t>(aOut.size());
    const char16_t c = aText[i];
    std::size_t units = 1;
    if (c == u'\r') {
      // CR CR LF and CR LF are one break each, as a lone CR or LF is.
      if (aText.substr(i, 3) == u"\r\r\n")
        units = 3;
      else if (aText.substr(i, 2) == u"\r\n")
        units = 2;
      aOut.push_back(u'\r');
    } else if (c == u'\n') {
      aOut.push_back(u'\r');
    } else {
      aOut.push_back(c);
    }
    if (aPositions != nullptr)
      aPositions->insert(aPositions->end(), units, at);
    i += units - 1;
  }
  if (aPositions != nullptr)
    aPositions->push_back(static_cast<std::int32_t>(aOut.size()));
}

bool IsWindowCut(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\u00A0' || c == u'\u3000';
}

// Hits of a lower-case word in a lower-case text, by the source match's rule (no letter
// touches a hit). The caller cuts the text at its first NUL once, not at every search, so
// that walking every hit of a huge text stays linear.
using TOccurrences = whole_word::THits<kSourceWordChar>;

}  // namespace

std::u16string NormaliseLineBreaks(std::u16string_view aText) {
  std::u16string result;
  result.reserve(aText.size());
  AppendNormalised(aText, result, nullptr);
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
  for (TOccurrences hit(word, whole_word::UpToNul(text)); hit.Found(); hit.Next())
    ranges.push_back({static_cast<std::int32_t>(hit.Start()), length});
  return ranges;
}

TTextWindow InstanceWindow(std::u16string_view aText, std::size_t aFocusStart,
                           std::size_t aFocusEnd, std::size_t aUnits) {
  const std::size_t n = aText.size();
  if (n <= aUnits)
    return {0, n};
  const std::size_t focusStart = std::min(aFocusStart, n);
  const std::size_t focusEnd = std::clamp(aFocusEnd, focusStart, n);
  const std::size_t length = focusEnd - focusStart;
  std::size_t start = focusStart;
  if (length < aUnits) {
    const std::size_t before = (aUnits - length) / 2;
    start = focusStart > before ? focusStart - before : 0;
  }
  start = std::min(start, n - aUnits);
  std::size_t end = start + aUnits;
  if (start > 0) {
    const std::size_t last = std::min(start + kWindowCutReach, std::max(focusStart, start));
    for (std::size_t p = start; p <= last; ++p) {
      if (IsWindowCut(aText[p - 1])) {
        start = p;
        break;
      }
    }
  }
  if (end < n) {
    const std::size_t first = std::max({end - std::min(end, kWindowCutReach), focusEnd, start});
    for (std::size_t p = end; p > first; --p) {
      if (IsWindowCut(aText[p - 1])) {
        end = p - 1;
        break;
      }
    }
  }
  if (start > 0 && start < n && IsLowSurrogate(aText[start]) && IsHighSurrogate(aText[start - 1]))
    ++start;
  if (end < n && end > start && IsLowSurrogate(aText[end]) && IsHighSurrogate(aText[end - 1]))
    --end;
  return {start, std::max(start, end)};
}

TWindowedText WindowedText(std::u16string_view aText, std::u16string_view aWord,
                           std::size_t aOccurrence, std::size_t aUnits) {
  TWindowedText result;
  // The simple lower-case mapping is one code unit for one, so positions carry over.
  const std::u16string word = unicode::ToLower(aWord);
  std::u16string lower;
  std::size_t focusStart = 0;
  std::size_t focusEnd = 0;
  bool focused = false;
  if (!word.empty()) {
    lower = unicode::ToLower(aText);
    std::size_t index = 0;
    for (TOccurrences hit(word, whole_word::UpToNul(lower)); hit.Found() && index <= aOccurrence;
         hit.Next()) {
      focusStart = hit.Start();
      focusEnd = focusStart + word.size();
      focused = true;
      ++index;
    }
  }
  const TTextWindow window = InstanceWindow(aText, focusStart, focusEnd, aUnits);

  if (window.Start > 0)
    result.Text.push_back(kWindowEllipsis);
  std::vector<std::int32_t> positions;
  positions.reserve(window.End - window.Start + 1);
  result.Text.reserve(window.End - window.Start + 2);
  AppendNormalised(aText.substr(window.Start, window.End - window.Start), result.Text, &positions);
  if (window.End < aText.size())
    result.Text.push_back(kWindowEllipsis);

  if (word.empty())
    return result;
  // Every hit that reaches into the window, from the first that may start before it.
  const std::size_t from = window.Start >= word.size() ? window.Start - word.size() + 1 : 0;
  for (TOccurrences hit(word, whole_word::UpToNul(lower), from);
       hit.Found() && hit.Start() < window.End; hit.Next()) {
    const std::size_t start = std::max(hit.Start(), window.Start);
    const std::size_t end = std::min(hit.Start() + word.size(), window.End);
    if (start >= end)
      continue;
    if (focused && hit.Start() == focusStart)
      result.Current = static_cast<std::int32_t>(result.Highlights.size());
    const std::int32_t first = positions[start - window.Start];
    result.Highlights.push_back({first, positions[end - window.Start] - first});
  }
  return result;
}

namespace {

// Which of its segment's occurrences an instance stands for: the instances of one segment
// come in a row, one per occurrence the check found.
std::size_t OccurrenceOf(const TUnknownWord& aWord, std::int32_t aNumber) {
  const auto& data = aWord.Data();
  const auto index = static_cast<std::size_t>(aNumber - 1);
  std::size_t first = index;
  while (first > 0 && data[first - 1] == data[index])
    --first;
  return index - first;
}

}  // namespace

TInstanceContent InstanceContent(const TCurrentInstance& aInstance) {
  TInstanceContent content;
  if (aInstance.Word == nullptr || aInstance.Number == 0)
    return content;
  content.Count = InstanceCount(*aInstance.Word);
  if (const TSegmentData* segment = SegmentOf(aInstance)) {
    content.Source = WindowedText(segment->Source(), u"", 0).Text;
    TWindowedText target = WindowedText(segment->Target(), aInstance.Text,
                                        OccurrenceOf(*aInstance.Word, aInstance.Number));
    content.Target = std::move(target.Text);
    content.Highlights = std::move(target.Highlights);
    content.Current = target.Current;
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
