// The progress of a long check on standard error, for a person watching a terminal: one
// line, rewritten in place, with the segments done, the words per second and, when the
// input's size is known, the time left.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace qv::tools {

struct ProgressFigures {
  std::uint64_t segments = 0;
  std::optional<std::uint64_t> words;  // nothing while none are checked yet (run's intake)
  std::uint64_t elapsedMs = 0;
  std::uint64_t bytesRead = 0;
  std::optional<std::uint64_t> bytesTotal;  // nothing for standard input
};

// "qvspell: 120000 segments, 950000 words/s, 37%, 1:05 left"; the rate only with words,
// the share and the time left only with a known size, the time left once some was read.
std::string FormatProgressLine(const ProgressFigures& aFigures);

// Shows the line once a check has taken aFirstAfter, then at most twice a second, and
// wipes it at the end, so that the statistics line stands alone. Does nothing unless
// aEnabled (standard error a terminal).
class ProgressLine {
 public:
  ProgressLine(bool aEnabled, std::chrono::milliseconds aFirstAfter);
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  // Cheap enough to be called for every segment: the clock is read now and then only.
  template <typename Figures>
  void Tick(const Figures& aFigures) {
    if (FEnabled && ++FTicks % kTicksPerClockRead == 0)
      Consider(aFigures);
  }
  // For a caller that calls now and then only: the clock is read each time.
  template <typename Figures>
  void Update(const Figures& aFigures) {
    if (FEnabled)
      Consider(aFigures);
  }
  // Wipes the line when it was shown.
  void Finish();

 private:
  static constexpr std::uint32_t kTicksPerClockRead = 64;
  template <typename Figures>
  void Consider(const Figures& aFigures) {
    const auto now = std::chrono::steady_clock::now();
    if (now < FNextShow)
      return;
    FNextShow = now + std::chrono::milliseconds(500);
    ProgressFigures figures = aFigures();
    figures.elapsedMs = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now - FStart).count());
    Show(FormatProgressLine(figures));
  }
  void Show(const std::string& aLine);

  bool FEnabled;
  std::uint32_t FTicks = 0;
  std::chrono::steady_clock::time_point FStart;
  std::chrono::steady_clock::time_point FNextShow;
  std::size_t FShownLength = 0;
};

// Standard error is a terminal (and not a file or a pipe).
bool StandardErrorIsTerminal();

}  // namespace qv::tools
