// The review dialog's font sizes, in points: the size it is made with, the size every
// activation returns to, and the range the font commands keep to.
#pragma once

namespace qv {

inline constexpr int kReviewFontSizeAtCreation = 9;
inline constexpr int kReviewFontSizeAtActivation = 10;
inline constexpr int kReviewFontSizeMin = 8;
inline constexpr int kReviewFontSizeMax = 14;

constexpr bool CanEnlargeFont(int aSize) {
  return aSize < kReviewFontSizeMax;
}
constexpr bool CanReduceFont(int aSize) {
  return aSize > kReviewFontSizeMin;
}
// The size after "Enlarge Font" or "Reduce Font"; unchanged where the command is disabled.
constexpr int EnlargedFontSize(int aSize) {
  return CanEnlargeFont(aSize) ? aSize + 1 : aSize;
}
constexpr int ReducedFontSize(int aSize) {
  return CanReduceFont(aSize) ? aSize - 1 : aSize;
}

}  // namespace qv
