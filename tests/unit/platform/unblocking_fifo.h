// A FIFO for tests of readers that must refuse one: should a reader wait for a writer
// after all, one comes and goes every two seconds, so that the test fails instead of
// hanging. Posix only.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>

namespace qv::test {

class TUnblockingFifo {
 public:
  explicit TUnblockingFifo(std::filesystem::path aPath) : FPath(std::move(aPath)) {
    FMade = ::mkfifo(FPath.c_str(), 0600) == 0;
    FWatchdog = std::async(std::launch::async, [this, done = FFinished.get_future()] {
      while (done.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
        const int writer = ::open(FPath.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
          ::close(writer);
      }
    });
  }
  ~TUnblockingFifo() {
    FFinished.set_value();
    FWatchdog.wait();
  }
  TUnblockingFifo(const TUnblockingFifo&) = delete;
  TUnblockingFifo& operator=(const TUnblockingFifo&) = delete;

  bool Made() const { return FMade; }
  const std::filesystem::path& Path() const { return FPath; }

 private:
  std::filesystem::path FPath;
  bool FMade = false;
  std::promise<void> FFinished;
  std::future<void> FWatchdog;
};

}  // namespace qv::test
