/*
 * Computes the pixel rectangles of a window's controls from a layout table. PlaceAllByRules takes
 * the rules in table order and passes each control the rectangles placed so far, while PlaceByRule
 * resolves the two axes independently through one shared routine that works on start and end
 * positions. A rule reads the placed rectangles of the controls it names, so those must stand
 * earlier in the table.
 */
#include "ui/layout_rules.h"

#include <algorithm>
#include <cstdint>

namespace qv {

namespace {

struct TSpan {
  int Start = 0;
  int End = 0;
};

// The design rectangle's span on one axis.
TSpan DesignSpan(const TDesignRect& aRect, bool aHorizontal) {
  return aHorizontal ? TSpan{aRect.Left, aRect.Right()} : TSpan{aRect.Top, aRect.Bottom()};
}

TSpan PlacedSpan(const TPlacedRect& aRect, bool aHorizontal) {
  return aHorizontal ? TSpan{aRect.Left, aRect.Right} : TSpan{aRect.Top, aRect.Bottom};
}

TSpan PlaceAxis(const TLayoutTable& aTable, std::span<const TPlacedRect> aPlaced,
                const TDesignRect& aDesign, const TAxisRule& aRule, bool aHorizontal,
                const TLayoutArea& aArea, int aGiven) {
  const TSpan own = DesignSpan(aDesign, aHorizontal);
  const int parentDesign = aHorizontal ? aTable.Parent.Width : aTable.Parent.Height;
  const int parentNow = aHorizontal ? aArea.Width : aArea.Height;
  // Where the edge aEdge names is now and where it was in the design.
  const auto reference = [&](TEdgeRule aEdge, int& aDesignAt) {
    const bool start = aEdge.Side == TLayoutSide::Start;
    if (aEdge.Of == kLayoutParent) {
      aDesignAt = start ? 0 : parentDesign;
      return start ? 0 : parentNow;
    }
    const auto index = static_cast<std::size_t>(aEdge.Of);
    const TSpan design = DesignSpan(aTable.Rules[index].Design, aHorizontal);
    const TSpan placed = PlacedSpan(aPlaced[index], aHorizontal);
    aDesignAt = start ? design.Start : design.End;
    return start ? placed.Start : placed.End;
  };
  const auto fixed = [&](TEdgeRule aEdge, int aDesignEdge) {
    int designAt = 0;
    const int now = reference(aEdge, designAt);
    // The distance is negative for an edge before its reference: 390 in a parent designed 400 wide
    // gives -10, which is -15 at 144 DPI, so in a parent now 900 wide the edge lands at 885.
    return now + ScaledLength(aDesignEdge - designAt, aArea.Dpi);
  };
  // A given extent is already in pixels and is not scaled; a negative one means none was given.
  const int extent = aRule.Extent == TLayoutExtent::Given && aGiven >= 0
                         ? aGiven
                         : ScaledLength(own.End - own.Start, aArea.Dpi);
  const bool startFixed = aRule.Start.Of != kLayoutFree;
  const bool endFixed = aRule.End.Of != kLayoutFree;
  TSpan span;
  if (startFixed && endFixed) {
    span.Start = fixed(aRule.Start, own.Start);
    // With a minimum of 50 at 96 DPI, a start at 100 and an end computed as 120, the end moves to
    // 150. Even a minimum of 0 keeps the end from falling before the start.
    span.End =
        std::max(fixed(aRule.End, own.End), span.Start + ScaledLength(aRule.Minimum, aArea.Dpi));
  } else if (endFixed) {
    span.End = fixed(aRule.End, own.End);
    span.Start = span.End - extent;
  } else {
    span.Start = fixed(startFixed ? aRule.Start : kParentStart, own.Start);
    span.End = span.Start + extent;
  }
  return span;
}

}  // namespace

int ScaledLength(int aLength96, int aDpi) {
  // Widened before multiplying, so that the product cannot overflow an int.
  const std::int64_t product = static_cast<std::int64_t>(aLength96) * aDpi;
  const std::int64_t half = 96 / 2;
  // Division truncates towards zero, so the half takes the product's sign: at 144 DPI, 5 gives 8
  // and -5 gives -8.
  return static_cast<int>(product >= 0 ? (product + half) / 96 : (product - half) / 96);
}

TPlacedRect PlaceByRule(const TLayoutTable& aTable, std::size_t aIndex,
                        std::span<const TPlacedRect> aPlaced, const TLayoutArea& aArea,
                        TGivenExtent aGiven) {
  const TLayoutRule& rule = aTable.Rules[aIndex];
  const TSpan x =
      PlaceAxis(aTable, aPlaced, rule.Design, rule.Horizontal, true, aArea, aGiven.Width);
  const TSpan y =
      PlaceAxis(aTable, aPlaced, rule.Design, rule.Vertical, false, aArea, aGiven.Height);
  return {x.Start, y.Start, x.End, y.End};
}

std::vector<TPlacedRect> PlaceAllByRules(const TLayoutTable& aTable, const TLayoutArea& aArea,
                                         const TGivenExtentSource& aGiven) {
  std::vector<TPlacedRect> placed;
  placed.reserve(aTable.Rules.size());
  for (std::size_t i = 0; i < aTable.Rules.size(); ++i) {
    const TGivenExtent given = aGiven ? aGiven(i, placed) : TGivenExtent{};
    placed.push_back(PlaceByRule(aTable, i, placed, aArea, given));
  }
  return placed;
}

}  // namespace qv
