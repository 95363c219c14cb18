// Where a window's controls go when its client area is not the size they were designed at:
// a table of rules, one per control, each holding the control's design rectangle (pixels at
// 96 DPI for the design font) and how each of its edges follows the parent.
//
// On each axis an edge is either fixed or free. A fixed edge keeps its design distance,
// scaled to the DPI, from an edge of the parent's client area or of a control earlier in
// the table (the distance is read off the two design rectangles, so no gap is written
// twice). With both edges fixed the control stretches; with one, the other lies the
// control's extent away: the design extent scaled, or one given at layout time (a width
// that follows the font). With neither, the start follows the parent's start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace qv {

struct TDesignRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  constexpr int Right() const { return Left + Width; }
  constexpr int Bottom() const { return Top + Height; }
};

struct TDesignSize {
  int Width = 0;
  int Height = 0;
};

// A placed control, in the parent's client pixels.
struct TPlacedRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  constexpr int Width() const { return Right - Left; }
  constexpr int Height() const { return Bottom - Top; }
  friend bool operator==(const TPlacedRect&, const TPlacedRect&) = default;
};

// A length designed at 96 DPI in pixels at aDpi, rounded half away from zero (as the
// system's MulDiv, so that a distance to the right or bottom edge rounds as one to the left
// or top does).
int ScaledLength(int aLength96, int aDpi);

inline constexpr int kLayoutParent = -1;
inline constexpr int kLayoutFree = -2;

enum class TLayoutSide : std::uint8_t { Start, End };  // left or top, right or bottom

// What an edge is fixed to: the parent (kLayoutParent), the control of that index in the
// table, or nothing (kLayoutFree).
struct TEdgeRule {
  int Of = kLayoutFree;
  TLayoutSide Side = TLayoutSide::Start;
};

inline constexpr TEdgeRule kParentStart{kLayoutParent, TLayoutSide::Start};
inline constexpr TEdgeRule kParentEnd{kLayoutParent, TLayoutSide::End};
constexpr TEdgeRule StartOf(int aControl) {
  return {aControl, TLayoutSide::Start};
}
constexpr TEdgeRule EndOf(int aControl) {
  return {aControl, TLayoutSide::End};
}

enum class TLayoutExtent : std::uint8_t {
  Design,  // the design width or height, scaled
  Given,   // given at layout time (follows the font); the design one when none is given
};

struct TAxisRule {
  TEdgeRule Start;
  TEdgeRule End;
  TLayoutExtent Extent = TLayoutExtent::Design;
  // A stretched control keeps at least this extent (96 DPI), its end moving out.
  int Minimum = 0;
};

// Both edges fixed: the control stretches, never below aMinimum.
constexpr TAxisRule Between(TEdgeRule aStart, TEdgeRule aEnd, int aMinimum = 0) {
  return {aStart, aEnd, TLayoutExtent::Design, aMinimum};
}
// The start edge fixed, the extent after it.
constexpr TAxisRule After(TEdgeRule aStart, TLayoutExtent aExtent = TLayoutExtent::Design) {
  return {aStart, {}, aExtent, 0};
}
// The end edge fixed, the extent before it.
constexpr TAxisRule Before(TEdgeRule aEnd, TLayoutExtent aExtent = TLayoutExtent::Design) {
  return {{}, aEnd, aExtent, 0};
}

struct TLayoutRule {
  TDesignRect Design;
  TAxisRule Horizontal;
  TAxisRule Vertical;
};

// The rules of one parent's controls, with the parent's client size at design time (which
// the distances to its right and bottom edges are read against).
struct TLayoutTable {
  TDesignSize Parent;
  std::span<const TLayoutRule> Rules;
};

// Every fixed edge names the parent or a control before its own; a table that does not is
// a fault of the table (checked where it is written, at compile time).
constexpr bool RulesNameOnlyEarlierControls(std::span<const TLayoutRule> aRules) {
  const auto valid = [](TEdgeRule aEdge, int aIndex) {
    return aEdge.Of == kLayoutFree || aEdge.Of == kLayoutParent ||
           (aEdge.Of >= 0 && aEdge.Of < aIndex);
  };
  for (std::size_t i = 0; i < aRules.size(); ++i) {
    const int index = static_cast<int>(i);
    const TLayoutRule& rule = aRules[i];
    for (TEdgeRule edge :
         {rule.Horizontal.Start, rule.Horizontal.End, rule.Vertical.Start, rule.Vertical.End}) {
      if (!valid(edge, index))
        return false;
    }
  }
  return true;
}

// The parent's client size now and its DPI.
struct TLayoutArea {
  int Width = 0;
  int Height = 0;
  int Dpi = 96;
};

// Extents given at layout time; an axis without one takes the design extent.
struct TGivenExtent {
  int Width = -1;
  int Height = -1;
};

// The place of control aIndex of the table: aPlaced holds the places of the controls before
// it (at least aIndex of them).
TPlacedRect PlaceByRule(const TLayoutTable& aTable, std::size_t aIndex,
                        std::span<const TPlacedRect> aPlaced, const TLayoutArea& aArea,
                        TGivenExtent aGiven = {});

// Every control's place in table order; aGiven is asked for each control's given extents
// with the places before it (it may be empty: design extents throughout).
using TGivenExtentSource =
    std::function<TGivenExtent(std::size_t aIndex, std::span<const TPlacedRect> aPlaced)>;
std::vector<TPlacedRect> PlaceAllByRules(const TLayoutTable& aTable, const TLayoutArea& aArea,
                                         const TGivenExtentSource& aGiven = nullptr);

}  // namespace qv
