// The review window's layout as the user left it: the window's place and size, the height
// of the instance panel below the splitter, the widths of the "Word" and "Instances"
// columns and the width of the excluded list. It is kept per user in the plug-in's
// settings store and given back to the next review where it still fits; without it (or
// when it no longer fits the monitor) the window opens at its default size.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv {

inline constexpr std::u16string_view kReviewLayoutSettingsKey =
    u"Software\\Ostrane\\Quarvel\\Speller";
inline constexpr std::u16string_view kReviewLayoutValue = u"ReviewLayout";

struct TLayoutRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  friend bool operator==(const TLayoutRect&, const TLayoutRect&) = default;
};

struct TReviewLayout {
  // The window's bounds when not maximised, in screen pixels, and whether it was
  // maximised.
  TLayoutRect Window;
  bool Maximized = false;
  // Inside the window, in pixels at Dpi (the window's resolution when they were taken),
  // so that another resolution scales them and the same one gives them back exactly.
  int Dpi = 96;
  int SegmentPanelHeight = 0;
  int WordColumnWidth = 0;
  int InstancesColumnWidth = 0;
  int ExcludedListWidth = 0;
  friend bool operator==(const TReviewLayout&, const TReviewLayout&) = default;
};

// A size inside the window at another resolution.
int LayoutSizeAt(int aStored, int aStoredDpi, int aDpi);

// One line of decimal numbers, the first of them the format's version.
std::u16string FormatReviewLayout(const TReviewLayout& aLayout);
// Nothing for a text of another version or form, or with a size out of range: a layout
// that cannot be trusted is the default one.
std::optional<TReviewLayout> ParseReviewLayout(std::u16string_view aText);

// The user's stored layout, or nothing. Writing is best effort: a store that refuses it
// leaves the next review with the default layout.
std::optional<TReviewLayout> ReadReviewLayout();
void WriteReviewLayout(const TReviewLayout& aLayout);

// The stored window still fits where it would open: wholly inside the monitor's work
// area and no smaller than the window's minimum size.
bool WindowFitsWorkArea(const TLayoutRect& aWindow, const TLayoutRect& aWorkArea, int aMinWidth,
                        int aMinHeight);

// A stored width or height inside the window, kept between aMinimum and aMaximum (the
// minimum wins when the room is smaller than that).
int ClampLayoutSize(int aStored, int aMinimum, int aMaximum);

}  // namespace qv
