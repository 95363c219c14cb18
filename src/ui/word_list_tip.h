// The suggestions tip of the unknown-word list. Each visible row records the rectangle
// of its underlined word; while the pointer rests on one, the list's tip request builds
// the speller's suggestions for the row's word, and withdraws them 3000 ms after they
// were built. Time is the system tick count, compared across its wrap.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/speller.h"

namespace qv {

struct TListRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
};

struct TListPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  bool operator==(const TListPoint&) const = default;
};

struct THotRect {
  std::int32_t Index = -1;  // the row number; -1 for a slot that holds no rectangle
  TListRect Rect;           // list client coordinates
};

// One slot per visible row, numbered from the topmost visible row.
class THotRects {
 public:
  static constexpr std::int32_t kSlots = 128;

  // Records the underlined word's rectangle of a row, when its slot (row minus the top
  // row) is at least 0, below the number of visible rows and below 128. A slot keeps its
  // rectangle until it is written again.
  void Record(std::int32_t aRow, std::int32_t aTopRow, std::int32_t aVisibleRows,
              const TListRect& aRect);
  // A row drawn without an underlined word empties its slot, so that no rectangle left
  // by the row drawn there before offers a tip.
  void Forget(std::int32_t aRow, std::int32_t aTopRow, std::int32_t aVisibleRows);
  // Whether the point lies in a slot's rectangle, edges included, looking at the slots
  // of the visible rows only. Empty slots hold nothing to hit.
  bool Hit(TListPoint aPoint, std::int32_t aVisibleRows) const;
  const THotRect& operator[](std::int32_t aSlot) const {
    return FSlots.at(static_cast<std::size_t>(aSlot));
  }

 private:
  std::array<THotRect, kSlots> FSlots{};
};

// The text of the tip for a word: its suggestions without those that contain a space.
std::u16string SuggestionsText(std::u16string_view aWord, const TStringArray& aSuggestions);

class TSuggestionsTip {
 public:
  enum TStatus : std::int32_t { tsNone = 0, tsOverWord = 1, tsRequested = 2, tsShown = 3 };

  static constexpr std::uint32_t kShowTime = 3000;

  // A pointer move; a move to the position seen last is ignored.
  void MouseMove(TListPoint aPoint, const THotRects& aHotRects, std::int32_t aVisibleRows);
  // The list asks for the tip of the row with this caption; empty means no tip.
  std::u16string TipFor(std::u16string_view aCaption, IQVSpeller* aSpeller);

  std::int32_t Status() const { return FTipStatus; }

 private:
  std::int32_t FTipStatus = tsNone;
  std::u16string FTipCaption;
  std::u16string FTipContent;
  std::uint32_t FTipTimer = 0;
  std::optional<TListPoint> FLastPoint;
};

}  // namespace qv
