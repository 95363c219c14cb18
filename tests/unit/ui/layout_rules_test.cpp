// The layout rules: edges fixed to the parent or to earlier controls, extents from the
// design or given at layout time, at 96 and 144 DPI.
#include "ui/layout_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace qv {
namespace {

TEST(LayoutRules, LengthsScaleAsTheSystemRoundsThemEitherWay) {
  struct TCase {
    int Length;
    int Dpi;
    int Expected;
  };
  const TCase cases[] = {
      {7, 96, 7},    {7, 144, 11},    {-7, 144, -11}, {3, 144, 5}, {-3, 144, -5},    {17, 144, 26},
      {25, 120, 31}, {-25, 120, -31}, {1, 144, 2},    {0, 144, 0}, {675, 192, 1350},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(ScaledLength(c.Length, c.Dpi), c.Expected) << c.Length << " at " << c.Dpi;
}

// A pane of 200 x 100 at design size: a list at the right edge whose width follows the
// font, a button just left of it, and a pane stretched from the left edge to the button.
enum : int { kList, kButton, kPane, kLabel };
constexpr std::array<TLayoutRule, 4> kRules{{
    {{150, 10, 40, 80},
     Before(kParentEnd, TLayoutExtent::Given),
     Between(kParentStart, kParentEnd, 20)},
    {{120, 10, 25, 25}, Before(StartOf(kList)), After(StartOf(kList))},
    {{5, 10, 110, 80}, Between(kParentStart, StartOf(kButton)), Between(kParentStart, kParentEnd)},
    // Above the list, as wide as its caption, which depends on the list's width.
    {{150, 0, 30, 10}, After(StartOf(kList), TLayoutExtent::Given), {}},
}};
constexpr TLayoutTable kTable{{200, 100}, kRules};
static_assert(RulesNameOnlyEarlierControls(kRules));

TEST(LayoutRules, EachEdgeFollowsTheEdgeItIsFixedTo) {
  struct TCase {
    const char* Name;
    TLayoutArea Area;
    int ListWidth;  // given, or -1
    std::array<TPlacedRect, 3> Expected;
  };
  const TCase cases[] = {
      {"the design size gives the design places",
       {200, 100, 96},
       -1,
       {{{150, 10, 190, 90}, {120, 10, 145, 35}, {5, 10, 115, 90}}}},
      {"wider and taller: the right edges follow the parent's, the pane stretches",
       {300, 150, 96},
       60,
       {{{230, 10, 290, 140}, {200, 10, 225, 35}, {5, 10, 195, 140}}}},
      {"at 144 DPI each distance is scaled and rounded on its own",
       {300, 150, 144},
       60,
       {{{225, 15, 285, 135}, {179, 15, 217, 53}, {8, 15, 171, 135}}}},
      {"no width given: the design width, scaled",
       {300, 150, 144},
       -1,
       {{{225, 15, 285, 135}, {179, 15, 217, 53}, {8, 15, 171, 135}}}},
      {"too low: the list keeps its minimum height, the pane squeezes to nothing",
       {200, 15, 96},
       -1,
       {{{150, 10, 190, 30}, {120, 10, 145, 35}, {5, 10, 115, 10}}}},
      {"too narrow: the pane never turns inside out",
       {60, 100, 96},
       40,
       {{{10, 10, 50, 90}, {-20, 10, 5, 35}, {5, 10, 5, 90}}}},
  };
  for (const TCase& c : cases) {
    const std::vector<TPlacedRect> placed =
        PlaceAllByRules(kTable, c.Area, [&](std::size_t aIndex, std::span<const TPlacedRect>) {
          return aIndex == kList ? TGivenExtent{c.ListWidth, -1} : TGivenExtent{};
        });
    ASSERT_EQ(placed.size(), kRules.size());
    for (std::size_t i = 0; i < c.Expected.size(); ++i) {
      const TPlacedRect& p = placed[i];
      const TPlacedRect& e = c.Expected[i];
      EXPECT_EQ(p, e) << c.Name << ", control " << i << ": " << p.Left << "," << p.Top << " "
                      << p.Right << "," << p.Bottom;
    }
  }
}

// A given extent may depend on the places before it (a caption fitted to a list's width),
// and a rule that asks for none ignores one: only the axes marked Given take it.
TEST(LayoutRules, GivenExtentsSeeThePlacesBeforeThemAndOnlyGivenAxesTakeThem) {
  std::vector<std::size_t> seen;
  const std::vector<TPlacedRect> placed = PlaceAllByRules(
      kTable, {300, 150, 144}, [&](std::size_t aIndex, std::span<const TPlacedRect> aBefore) {
        seen.push_back(aBefore.size());
        if (aIndex == kLabel)
          return TGivenExtent{aBefore[kList].Width() / 2, 99};
        return TGivenExtent{aIndex == kList ? 60 : 77, 77};
      });
  EXPECT_EQ(seen, (std::vector<std::size_t>{0, 1, 2, 3}));
  // The label: half the list's width; its height is the design one (not Given), its top
  // the parent's, scaled.
  EXPECT_EQ(placed[kLabel], (TPlacedRect{225, 0, 255, 15}));
  // The button's width and height are the design's, whatever is given.
  EXPECT_EQ(placed[kButton].Width(), 38);
  EXPECT_EQ(placed[kButton].Height(), 38);
  EXPECT_EQ(placed[kList].Height(), 120);
}

TEST(LayoutRules, ATableMayNameOnlyTheParentAndEarlierControls) {
  constexpr std::array<TLayoutRule, 2> forward{{
      {{0, 0, 10, 10}, Before(StartOf(1)), {}},
      {{20, 0, 10, 10}, {}, {}},
  }};
  constexpr std::array<TLayoutRule, 1> itself{{{{0, 0, 10, 10}, After(EndOf(0)), {}}}};
  static_assert(!RulesNameOnlyEarlierControls(forward));
  static_assert(!RulesNameOnlyEarlierControls(itself));
  EXPECT_TRUE(RulesNameOnlyEarlierControls(kRules));
}

}  // namespace
}  // namespace qv
