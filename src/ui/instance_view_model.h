// The rules of the instance view that need no window: which word and instance the view
// shows, when it must be reloaded, and what it shows (texts with one position per line
// break, and the whole-word occurrences of the word in the target).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/segment_data.h"
#include "model/unknown_word.h"

namespace qv {

class TSpellerConfirmDialog;

// The list that last had the keyboard focus; the view follows its current word.
enum class TActiveList : std::uint8_t { None, WordList, ExcludedList };

// The instance selector (an up-down control in the window): its range and position.
struct TInstanceSelector {
  std::int32_t Min = 0;
  std::int32_t Max = 0;
  std::int32_t Position = 0;
  bool operator==(const TInstanceSelector&) const = default;
};

struct TCurrentInstance {
  const TUnknownWord* Word = nullptr;
  std::int32_t Number = 0;  // 1-based; 0 without a word
  std::u16string Text;      // the row's caption or the excluded entry's text
};

// The word of the word list's focused row or of the excluded list's current entry,
// whichever list is active, with the selector fixed for it: range 1 to the word's
// instance count and the position clamped into it, so the number carries over from word
// to word as far as the new word has instances; without a word, 0 to 0 at 0.
TCurrentInstance GetCurrentInstance(const TSpellerConfirmDialog& aDialog, TActiveList aActiveList,
                                    TInstanceSelector& aSelector);

// "Previous Instance" and "Next Instance": one step, kept within the range.
void InstancePrevious(TInstanceSelector& aSelector);
void InstanceNext(TInstanceSelector& aSelector);

// A number typed into the selector's edit: decimal digits only (a number too large for
// the selector counts as its largest value); none for anything else.
std::optional<std::int32_t> ParseInstanceNumber(std::u16string_view aText);

// Every line break (CR LF, LF, CR, and CR CR LF) becomes one CR, so that positions in
// the result are the positions a rich-text view counts.
std::u16string NormaliseLineBreaks(std::u16string_view aText);

struct TTextRange {
  std::int32_t Start = 0;  // 0-based
  std::int32_t Length = 0;
  bool operator==(const TTextRange&) const = default;
};

// Every occurrence of aWord in aText, ignoring case, that no letter touches on either
// side; the next search starts one character after the start of the previous hit.
std::vector<TTextRange> WholeWordOccurrences(std::u16string_view aWord, std::u16string_view aText);

// How much of a long text the view shows, in code units: a rich-text view lays a huge
// text out for minutes, and one of tens of megabytes brings it down.
inline constexpr std::size_t kInstanceWindowUnits = 20000;
// How far a cut may move to fall on white space instead of inside a word.
inline constexpr std::size_t kWindowCutReach = 64;
// Stands for the text cut off at either end of a window.
inline constexpr char16_t kWindowEllipsis = u'\u2026';

// A part of a text: [Start, End) in its code units.
struct TTextWindow {
  std::size_t Start = 0;
  std::size_t End = 0;
  bool operator==(const TTextWindow&) const = default;
};

// The part of aText, at most aUnits long, that holds the focus [aFocusStart, aFocusEnd):
// the whole text when it fits; otherwise the focus in the middle, the window shifted to
// stay inside the text, or, for a focus longer than the window, from the focus's start on.
// A cut moves inwards onto white space within kWindowCutReach (never into the focus) and
// never falls inside a surrogate pair.
TTextWindow InstanceWindow(std::u16string_view aText, std::size_t aFocusStart,
                           std::size_t aFocusEnd, std::size_t aUnits = kInstanceWindowUnits);

// What a text view shows of one text.
struct TWindowedText {
  std::u16string Text;                 // line breaks normalised, kWindowEllipsis at each cut
  std::vector<TTextRange> Highlights;  // in Text
  std::int32_t Current = -1;           // the highlight in focus; -1 when none
};

// The window of aText around occurrence aOccurrence (0-based; the last when there are
// fewer) of aWord as WholeWordOccurrences finds them, or the window at the text's start
// when there is none, with the occurrences inside it (clipped at the cuts).
TWindowedText WindowedText(std::u16string_view aText, std::u16string_view aWord,
                           std::size_t aOccurrence, std::size_t aUnits = kInstanceWindowUnits);

// What the view shows for one instance.
struct TInstanceContent {
  std::int32_t Count = 0;  // the word's instance count; 0 for the empty view
  std::u16string Source;   // the start of the source, windowed as the target is
  // The window of the target around the instance's own occurrence: a word found n times in
  // one segment has n instances of it in a row, and the k-th of them is its k-th occurrence.
  std::u16string Target;
  std::vector<TTextRange> Highlights;  // in Target
  std::int32_t Current = -1;           // the highlight of the instance's occurrence
};

TInstanceContent InstanceContent(const TCurrentInstance& aInstance);

// Remembers what the view showed last, so that idle-time updates reload nothing unless
// the word, the instance number or the word text changed.
class TInstanceRefresh {
 public:
  struct TOutcome {
    bool Show = false;           // the view must show aCurrent
    bool NumberChanged = false;  // the word list's focused row must be repainted
  };

  TOutcome Update(const TCurrentInstance& aCurrent);
  // The next update shows whatever is current.
  void Forget();

 private:
  bool FShown = false;
  const TUnknownWord* FWord = nullptr;
  std::int32_t FNumber = 0;
  std::u16string FText;
  // Words are recreated by every check; a new word may sit where an old one was, so the
  // segment and count shown are remembered too.
  const TSegmentData* FSegment = nullptr;
  std::size_t FCount = 0;
};

}  // namespace qv
