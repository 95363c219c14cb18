/*
 * Turns progress figures into one line of text and keeps that line rewritten in place on standard
 * error. The header's Consider passes FormatProgressLine's result to Show, which remembers its
 * length in FShownLength. Finish uses that length to blank the line, also from the destructor.
 */
#include "tools/qvspell/progress_line.h"

#include <algorithm>
#include <cstdio>

namespace qv::tools {

namespace {

// m:ss, or h:mm:ss from an hour on.
std::string Duration(std::uint64_t aSeconds) {
  const std::uint64_t hours = aSeconds / 3600;
  // The remainder drops whole hours: 3665 s is 61 minutes, so the text is 1:01:05.
  const std::uint64_t minutes = aSeconds / 60 % 60;
  const std::uint64_t seconds = aSeconds % 60;
  char text[48];
  if (hours > 0)
    std::snprintf(text, sizeof text, "%llu:%02llu:%02llu", static_cast<unsigned long long>(hours),
                  static_cast<unsigned long long>(minutes),
                  static_cast<unsigned long long>(seconds));
  else
    std::snprintf(text, sizeof text, "%llu:%02llu", static_cast<unsigned long long>(minutes),
                  static_cast<unsigned long long>(seconds));
  return text;
}

}  // namespace

std::string FormatProgressLine(const ProgressFigures& aFigures) {
  // At least 1, as the rate divides by it.
  const std::uint64_t ms = aFigures.elapsedMs > 0 ? aFigures.elapsedMs : 1;
  std::string line = "qvspell: " + std::to_string(aFigures.segments) + " segments";
  if (aFigures.words)
    line += ", " + std::to_string(*aFigures.words * 1000 / ms) + " words/s";
  if (aFigures.bytesTotal && *aFigures.bytesTotal > 0) {
    const std::uint64_t total = *aFigures.bytesTotal;
    // Capped, or total - read would wrap around once more was read than the total.
    const std::uint64_t read = std::min(aFigures.bytesRead, total);
    line += ", " + std::to_string(read * 100 / total) + "%";
    // The time left divides by read. 60000 ms for 25 of 100 bytes leaves 180000 ms, shown as 3:00.
    if (read > 0) {
      // At the pace so far; in whole seconds, rounded up, so that it never shows 0:00 early.
      const std::uint64_t leftMs =
          static_cast<std::uint64_t>(static_cast<double>(aFigures.elapsedMs) *
                                     static_cast<double>(total - read) / static_cast<double>(read));
      line += ", " + Duration((leftMs + 999) / 1000) + " left";
    }
  }
  return line;
}

ProgressLine::ProgressLine(bool aEnabled, std::chrono::milliseconds aFirstAfter)
    : FEnabled(aEnabled),
      FStart(std::chrono::steady_clock::now()),
      FNextShow(FStart + aFirstAfter) {}

ProgressLine::~ProgressLine() {
  Finish();
}

void ProgressLine::Show(const std::string& aLine) {
  // Blanks over what a longer line before left.
  std::string text = "\r" + aLine;
  // After 40 characters, a line of 37 gets three blanks.
  if (aLine.size() < FShownLength)
    text.append(FShownLength - aLine.size(), ' ');
  FShownLength = aLine.size();
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

void ProgressLine::Finish() {
  // Zero also after an earlier Finish, so a second call writes nothing.
  if (FShownLength == 0)
    return;
  std::string text = "\r";
  text.append(FShownLength, ' ');
  text += '\r';
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
  FShownLength = 0;
}

}  // namespace qv::tools
