/*
 * Turns the review window's layout into one line of numbers and back, and fits stored sizes to the
 * present screen. FormatReviewLayout and ParseReviewLayout share one field order, and the read and
 * write functions pass that text through the user's settings. Parsing gives a complete,
 * range-checked layout or nothing. Whether the window fits the monitor is a separate question,
 * answered by WindowFitsWorkArea.
 */
#include "ui/review_layout.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "platform/user_settings.h"

namespace qv {

namespace {

constexpr int kLayoutVersion = 1;
constexpr std::size_t kFieldCount = 11;
// No window is larger than this (a wall of monitors is some 30,000 pixels wide).
constexpr int kLargestSize = 100000;

bool InRange(int aValue, int aLow, int aHigh) {
  return aValue >= aLow && aValue <= aHigh;
}

}  // namespace

std::u16string FormatReviewLayout(const TReviewLayout& aLayout) {
  // The position in this array is the format: ParseReviewLayout reads the same indexes. A new
  // order or meaning needs another kLayoutVersion, or text already stored would land in the wrong
  // fields.
  const std::array<int, kFieldCount> fields{kLayoutVersion,
                                            aLayout.Window.Left,
                                            aLayout.Window.Top,
                                            aLayout.Window.Width,
                                            aLayout.Window.Height,
                                            aLayout.Maximized ? 1 : 0,
                                            aLayout.Dpi,
                                            aLayout.SegmentPanelHeight,
                                            aLayout.WordColumnWidth,
                                            aLayout.InstancesColumnWidth,
                                            aLayout.ExcludedListWidth};
  std::u16string text;
  for (const int field : fields) {
    if (!text.empty())
      text += u' ';
    for (const char c : std::to_string(field))
      text += static_cast<char16_t>(c);
  }
  return text;
}

std::optional<TReviewLayout> ParseReviewLayout(std::u16string_view aText) {
  std::array<int, kFieldCount> fields{};
  std::size_t count = 0;
  std::size_t i = 0;
  while (i < aText.size()) {
    // Spaces only separate, so leading, trailing and repeated ones are accepted.
    if (aText[i] == u' ') {
      ++i;
      continue;
    }
    std::string number;
    while (i < aText.size() && aText[i] != u' ') {
      const char16_t c = aText[i++];
      // The length limit keeps a long run of digits from growing the string; a number that is
      // short enough but too large for int, such as 3000000000, fails in from_chars below.
      if (!(c == u'-' || (c >= u'0' && c <= u'9')) || number.size() > 12)
        return std::nullopt;
      number += static_cast<char>(c);
    }
    // Checked before the store, so a twelfth number is refused instead of being written past the
    // array.
    if (count == kFieldCount)
      return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // A minus sign inside a number, as in "1-2", passes the character test but stops from_chars
    // early, so the end must match too.
    if (error != std::errc() || end != number.data() + number.size())
      return std::nullopt;
    fields[count++] = value;
  }
  if (count != kFieldCount || fields[0] != kLayoutVersion)
    return std::nullopt;
  TReviewLayout layout;
  layout.Window = {fields[1], fields[2], fields[3], fields[4]};
  layout.Maximized = fields[5] != 0;
  layout.Dpi = fields[6];
  layout.SegmentPanelHeight = fields[7];
  layout.WordColumnWidth = fields[8];
  layout.InstancesColumnWidth = fields[9];
  layout.ExcludedListWidth = fields[10];
  // Left and top may be negative, as on a monitor left of or above the primary one; sizes start at
  // 1. The maximised flag is tested in its raw field because the bool has already turned a 7 into
  // true.
  const bool sane = InRange(fields[1], -kLargestSize, kLargestSize) &&
                    InRange(fields[2], -kLargestSize, kLargestSize) &&
                    InRange(fields[3], 1, kLargestSize) && InRange(fields[4], 1, kLargestSize) &&
                    InRange(fields[5], 0, 1) && InRange(layout.Dpi, 24, 2400) &&
                    InRange(layout.SegmentPanelHeight, 1, kLargestSize) &&
                    InRange(layout.WordColumnWidth, 1, kLargestSize) &&
                    InRange(layout.InstancesColumnWidth, 1, kLargestSize) &&
                    InRange(layout.ExcludedListWidth, 1, kLargestSize);
  if (!sane)
    return std::nullopt;
  return layout;
}

std::optional<TReviewLayout> ReadReviewLayout() {
  const std::optional<std::u16string> text =
      platform::ReadUserSetting(kReviewLayoutSettingsKey, kReviewLayoutValue);
  return text ? ParseReviewLayout(*text) : std::nullopt;
}

void WriteReviewLayout(const TReviewLayout& aLayout) {
  platform::WriteUserSetting(kReviewLayoutSettingsKey, kReviewLayoutValue,
                             FormatReviewLayout(aLayout));
}

bool WindowFitsWorkArea(const TLayoutRect& aWindow, const TLayoutRect& aWorkArea, int aMinWidth,
                        int aMinHeight) {
  // Summed in long long so that a large position plus size cannot overflow int. Touching edges
  // still fit.
  const auto right = [](const TLayoutRect& r) { return static_cast<long long>(r.Left) + r.Width; };
  const auto bottom = [](const TLayoutRect& r) { return static_cast<long long>(r.Top) + r.Height; };
  return aWindow.Width >= aMinWidth && aWindow.Height >= aMinHeight &&
         aWindow.Left >= aWorkArea.Left && aWindow.Top >= aWorkArea.Top &&
         right(aWindow) <= right(aWorkArea) && bottom(aWindow) <= bottom(aWorkArea);
}

int LayoutSizeAt(int aStored, int aStoredDpi, int aDpi) {
  if (aStoredDpi == aDpi || aStoredDpi <= 0)
    return aStored;
  // Adding half the divisor rounds to the nearest pixel: 101 at 96 dpi becomes (101 * 144 + 48) /
  // 96 = 152 at 144 dpi.
  return static_cast<int>((static_cast<long long>(aStored) * aDpi + aStoredDpi / 2) / aStoredDpi);
}

int ClampLayoutSize(int aStored, int aMinimum, int aMaximum) {
  // The maximum is applied first, so 300 with minimum 120 and maximum 80 gives 80, then 120.
  return std::max(aMinimum, std::min(aStored, aMaximum));
}

}  // namespace qv
