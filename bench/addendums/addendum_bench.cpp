// Times loading an addendum configuration that lists many addendums (none of them has a
// file yet, so the figure is the list's own work plus one look at the disk per name).
// Each size runs several times and the fastest run counts; the growth from one size to
// the next shows whether the load time grows with the count or with its square.
//
//   addendum_bench [COUNT...]      (default: 1000 10000 50000)
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "platform/files.h"
#include "speller/addendum_files_list.h"
#include "speller/addendum_formats.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::u16string_view kBaseName = u"QuarvelQASpellerH_en_GB.";
constexpr int kRuns = 3;

// A configuration text of aCount distinct names, every other one inactive.
std::u16string Configuration(std::int32_t aCount) {
  std::u16string text;
  for (std::int32_t i = 0; i < aCount; ++i) {
    text += i % 2 == 0 ? u'1' : u'0';
    text += u"Project ";
    for (char c : std::to_string(i))
      text += static_cast<char16_t>(c);
    text += u"\r\n";
  }
  return text;
}

double FastestLoad(const std::filesystem::path& aFolder, std::int32_t aCount) {
  double fastest = 0;
  for (int run = 0; run < kRuns; ++run) {
    qv::TOsAddendumFilesList list(std::u16string(kBaseName), qv::platform::TextFromPath(aFolder));
    const Clock::time_point start = Clock::now();
    list.LoadFromDisk();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (list.AddendumCount() != aCount) {
      std::fprintf(stderr, "addendum_bench: loaded %d addendums of %d\n", list.AddendumCount(),
                   aCount);
      std::exit(1);
    }
    if (run == 0 || seconds < fastest)
      fastest = seconds;
  }
  return fastest;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::int32_t> counts;
  for (int i = 1; i < argc; ++i)
    counts.push_back(static_cast<std::int32_t>(std::strtol(argv[i], nullptr, 10)));
  if (counts.empty())
    counts = {1000, 10000, 50000};

  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("qv-addendum-bench-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(folder);

  std::printf("%10s %12s %14s %10s\n", "addendums", "load ms", "us/addendum", "growth");
  double previousSeconds = 0;
  std::int32_t previousCount = 0;
  for (const std::int32_t count : counts) {
    const std::string bytes = qv::EncodeUtf16LE(Configuration(count));
    std::ofstream(folder / (qv::platform::PathFromText(kBaseName).string() + "addendums.cfg"),
                  std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const double seconds = FastestLoad(folder, count);
    // The load time's ratio to the previous size's, against the ratio of the counts: equal
    // for linear growth, its square for quadratic.
    char growth[32] = "";
    if (previousCount > 0)
      std::snprintf(growth, sizeof growth, "x%.1f/x%.0f", seconds / previousSeconds,
                    static_cast<double>(count) / previousCount);
    std::printf("%10d %12.1f %14.2f %10s\n", count, seconds * 1000, seconds * 1e6 / count, growth);
    previousSeconds = seconds;
    previousCount = count;
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return 0;
}
