// Times reading one segment whose target is a single line of the given size in which
// non-ASCII runs alternate with ASCII ones ("the café of harbour naïve …"), the case where a
// reader that redoes work per run grows with the square of the line. Each size runs
// several times and the fastest run counts; the growth from one size to the next shows
// whether the time grows with the text or with its square.
//
//   segment_file_bench [MEGABYTES...]      (default: 1.5 3 6 60)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/common/segment_file.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRuns = 3;

// "1<TAB>source<TAB>" and a target of about aBytes bytes of UTF-8, with an escape now and
// then so that the full decoder runs.
std::string OneLineFile(std::size_t aBytes) {
  static constexpr const char* kWords[] = {
      "the",          "caf\xC3\xA9", "of",        "harbour",
      "na\xC3\xAFve", "and",         "colour",    "\xE2\x80\x9Cquoted\xE2\x80\x9D",
      "in",           "r\xC3\xB4le", "\\tescaped"};
  std::string file = "1\tsource\t";
  const std::size_t end = file.size() + aBytes;
  for (std::size_t i = 0; file.size() < end; ++i) {
    file += kWords[i % std::size(kWords)];
    file += ' ';
  }
  file += '\n';
  return file;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<double> sizes;
  for (int i = 1; i < argc; ++i)
    sizes.push_back(std::atof(argv[i]));
  if (sizes.empty())
    sizes = {1.5, 3, 6, 60};
  std::printf("%12s %12s %12s\n", "target MB", "seconds", "MB/s");
  std::fflush(stdout);
  for (const double megabytes : sizes) {
    const auto bytes = static_cast<std::size_t>(megabytes * 1000 * 1000);
    const std::string file = OneLineFile(bytes);
    double fastest = 0;
    std::size_t units = 0;
    for (int run = 0; run < kRuns; ++run) {
      qv::tools::SegmentFileReader reader(file);
      qv::tools::SegmentLine line;
      const Clock::time_point start = Clock::now();
      if (!reader.Next(line)) {
        std::fprintf(stderr, "segment_file_bench: no segment read\n");
        return 1;
      }
      const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
      units = line.target.size();
      if (run == 0 || seconds < fastest)
        fastest = seconds;
      // A slow run is not repeated: its figure says enough.
      if (seconds > 10)
        break;
    }
    if (units == 0) {
      std::fprintf(stderr, "segment_file_bench: empty target\n");
      return 1;
    }
    std::printf("%12.1f %12.3f %12.1f\n", megabytes, fastest, megabytes / fastest);
    std::fflush(stdout);
  }
  return 0;
}
