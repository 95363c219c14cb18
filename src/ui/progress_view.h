// What the progress window shows, and the view that shows it: a real window on win32,
// a headless one natively and in tests.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace qv {

// The five counters as numbers.
struct TProgressCounts {
  std::int32_t SegmentCount = 0;
  std::int32_t SegmentsDone = 0;
  std::int32_t SegmentsWithErrors = 0;
  std::int32_t WordCount = 0;
  std::int32_t WordErrorCount = 0;
};

// The five counters as formatted texts, and the bar's percentage; the numbers too, for a
// view that works with them (qvspell run's progress line).
struct TProgressDisplay {
  std::u16string SegmentCount;
  std::u16string SegmentsDone;
  std::u16string SegmentsWithErrors;
  std::u16string WordCount;
  std::u16string WordErrorCount;
  std::int32_t Percent = 0;
  TProgressCounts Counts;
};

class IProgressView {
 public:
  virtual ~IProgressView() = default;

  // Called when the user presses Cancel.
  virtual void SetCancelHandler(std::function<void()> aHandler) = 0;

  virtual bool Visible() const = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void BringToFront() = 0;
  virtual void Display(const TProgressDisplay& aDisplay) = 0;

  // Dispatches the thread's pending window messages (the host's included).
  virtual void ProcessMessages() = 0;
};

}  // namespace qv
