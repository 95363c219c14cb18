/*
 * Remembers where underlined words were drawn and runs the suggestions tip from them. MouseMove
 * only sets the state, by testing the pointer against the recorded rectangles; TipFor does the
 * rest when the list asks for a tip. One timer field serves both as the moment a request falls due
 * and as the moment a shown tip ends. No timer runs here, so a tip expires only when TipFor is
 * called again.
 */
#include "ui/word_list_tip.h"

#include <algorithm>

#include "platform/clock.h"

namespace qv {

namespace {

// At or after the moment, across a wrap of the tick count.
bool TickReached(std::uint32_t aNow, std::uint32_t aMoment) {
  // The unsigned difference read as signed survives the wrap: now 5 and moment 0xFFFFFFFB give 10,
  // which is reached. It holds while the two lie less than 2^31 ms apart.
  return static_cast<std::int32_t>(aNow - aMoment) >= 0;
}

bool Contains(const TListRect& aRect, TListPoint aPoint) {
  return aPoint.X >= aRect.Left && aPoint.X <= aRect.Right && aPoint.Y >= aRect.Top &&
         aPoint.Y <= aRect.Bottom;
}

}  // namespace

void THotRects::Record(std::int32_t aRow, std::int32_t aTopRow, std::int32_t aVisibleRows,
                       const TListRect& aRect) {
  // With top row 40, row 43 uses slot 3. After scrolling the same slot stands for another row, so
  // rows must record or forget again as they are drawn.
  const std::int32_t slot = aRow - aTopRow;
  if (slot < 0 || slot >= aVisibleRows || slot >= kSlots)
    return;
  FSlots[static_cast<std::size_t>(slot)] = THotRect{aRow, aRect};
}

void THotRects::Forget(std::int32_t aRow, std::int32_t aTopRow, std::int32_t aVisibleRows) {
  const std::int32_t slot = aRow - aTopRow;
  if (slot < 0 || slot >= aVisibleRows || slot >= kSlots)
    return;
  FSlots[static_cast<std::size_t>(slot)] = THotRect{};
}

bool THotRects::Hit(TListPoint aPoint, std::int32_t aVisibleRows) const {
  const std::int32_t slots = std::min(aVisibleRows, kSlots);
  for (std::int32_t slot = 0; slot < slots; ++slot) {
    const THotRect& hot = FSlots[static_cast<std::size_t>(slot)];
    // The index test is needed because an empty slot has an all-zero rectangle, which would
    // contain the point (0, 0).
    if (hot.Index >= 0 && Contains(hot.Rect, aPoint))
      return true;
  }
  return false;
}

std::u16string SuggestionsText(std::u16string_view aWord, const TStringArray& aSuggestions) {
  std::u16string text;
  for (const std::u16string& suggestion : aSuggestions) {
    if (suggestion.find(u' ') == std::u16string::npos)
      text += u"\r\n" + suggestion;
  }
  const std::u16string quoted = u"\"" + std::u16string(aWord) + u"\"";
  if (text.empty())
    return u"No suggestions for " + quoted;
  return u"Suggestions for " + quoted + u":" + text;
}

void TSuggestionsTip::MouseMove(TListPoint aPoint, const THotRects& aHotRects,
                                std::int32_t aVisibleRows) {
  // Without this, a repeated move at the same spot would set the state to over-word again and
  // bring back a tip that had just expired.
  if (FLastPoint == aPoint)
    return;
  FLastPoint = aPoint;
  FTipStatus = aHotRects.Hit(aPoint, aVisibleRows) ? tsOverWord : tsNone;
}

std::u16string TSuggestionsTip::TipFor(std::u16string_view aCaption, IQVSpeller* aSpeller) {
  if (FTipStatus <= tsNone)
    return {};
  const std::uint32_t now = platform::TickCount();
  // A pointer newly on a word starts a new request. A different caption without such a move means
  // the tip belongs to another row, so it is dropped.
  if (FTipStatus == tsOverWord || aCaption != FTipCaption) {
    if (FTipStatus != tsOverWord) {
      FTipStatus = tsNone;
      return {};
    }
    FTipCaption = std::u16string(aCaption);
    FTipStatus = tsRequested;
    // The request is due at once, so the suggestions are fetched further down in this same call.
    FTipTimer = now;
    FTipContent.clear();
  }
  if (FTipStatus == tsRequested && TickReached(now, FTipTimer)) {
    TStringArray suggestions;
    // Without a speller the list stays empty and the tip says there are no suggestions.
    if (aSpeller != nullptr)
      aSpeller->GetSuggestions(FTipCaption, suggestions);
    FTipContent = SuggestionsText(FTipCaption, suggestions);
    FTipStatus = tsShown;
    FTipTimer = now + kShowTime;
  }
  if (FTipStatus == tsShown && TickReached(now, FTipTimer)) {
    FTipContent.clear();
    FTipStatus = tsNone;
  }
  return FTipContent;
}

}  // namespace qv
