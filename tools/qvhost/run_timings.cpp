/*
 * Times how long the host thread's form takes to report itself idle, using a thread that polls
 * from construction. The caller's thread stamps the start times and then sets FStarted; the
 * watcher leaves its results in atomics that Report reads. Destruction ends either polling loop
 * and joins.
 */
#include "tools/qvhost/run_timings.h"

#include <psapi.h>

#include "tools/hostlib/synthetic_input.h"

namespace qv::qvhost {

TRunTimings::TRunTimings(DWORD aHostThread)
    : FHostThread(aHostThread), FThread([this] { Watch(); }) {}

TRunTimings::~TRunTimings() {
  FStop = true;
  FThread.join();
}

void TRunTimings::FirstSegment() {
  QueryPerformanceCounter(&FFirst);
}

void TRunTimings::SegmentsHandedOver() {
  QueryPerformanceCounter(&FStart);
  if (FFirst.QuadPart == 0)
    FFirst = FStart;  // there was no segment
  // Set last: this atomic store publishes FStart and FFirst, which are plain fields, to the
  // watching thread.
  FStarted = true;
}

void TRunTimings::Watch() {
  while (!FStop && !FStarted)
    Sleep(1);
  LARGE_INTEGER frequency{};
  QueryPerformanceFrequency(&frequency);
  while (!FStop) {
    const HWND form = host::FindThreadForm(FHostThread);
    if (form != nullptr && host::WindowIdleCount(form) > 0) {
      LARGE_INTEGER now{};
      QueryPerformanceCounter(&now);
      // Multiplying before dividing keeps the milliseconds: 25,000 ticks at 10,000,000 per second
      // give 2, not 0.
      FIdleAfterMs = (now.QuadPart - FStart.QuadPart) * 1000 / frequency.QuadPart;
      FIdleAfterFirstMs = (now.QuadPart - FFirst.QuadPart) * 1000 / frequency.QuadPart;
      return;
    }
    Sleep(1);
  }
}

std::string TRunTimings::Report() {
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
  const long long idle = FIdleAfterMs;
  const std::string first =
      idle < 0 ? std::string() : ", " + std::to_string(FIdleAfterFirstMs) + " ms after the first";
  return "review idle " + (idle < 0 ? std::string("never") : std::to_string(idle) + " ms") +
         " after the last segment" + first + "; peak memory " +
         std::to_string(memory.PeakPagefileUsage / 1024) + " KB";
}

}  // namespace qv::qvhost
