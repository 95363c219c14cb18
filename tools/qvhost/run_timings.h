// qvhost run --timings: how long the review takes to become usable and how much memory the
// run needed, for the benchmark figures. A thread of its own watches the host's thread for
// the review's form from the moment the last segment was handed over until the form first
// reports itself idle.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

namespace qv::qvhost {

class TRunTimings {
 public:
  explicit TRunTimings(DWORD aHostThread);
  ~TRunTimings();
  TRunTimings(const TRunTimings&) = delete;
  TRunTimings& operator=(const TRunTimings&) = delete;

  // The first segment is about to be handed over.
  void FirstSegment();
  // Every segment was handed over: the clock starts.
  void SegmentsHandedOver();
  // "review idle N ms after the last segment, F ms after the first; peak memory M KB"
  // ("never" when no review became idle); the process's peak private memory.
  std::string Report();

 private:
  void Watch();

  DWORD FHostThread;
  std::atomic<bool> FStarted{false};
  std::atomic<bool> FStop{false};
  std::atomic<long long> FIdleAfterMs{-1};
  std::atomic<long long> FIdleAfterFirstMs{-1};
  LARGE_INTEGER FFirst{};
  LARGE_INTEGER FStart{};
  std::thread FThread;
};

}  // namespace qv::qvhost
