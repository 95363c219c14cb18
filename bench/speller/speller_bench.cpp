// The full check of a real corpus, timed against aspell and hunspell on the same target
// texts in the same run:
//
//   speller_bench [SEGMENTS] [--passes N] [--repeat N] [--options N] [--dict DIR]
//                 [--speller-only]
//
// SEGMENTS is a segment file (default build/corpus/en_GB.segments, from
// bench/corpus/build_corpus); DIR the folder of the engine wrapper, the dictionary pair and
// en_GB.qvsw (default: this build's product folder). Each pass of the speller uses a new
// TSpellerSpanish (the engine's answers are remembered within a pass only) and counts
// opening the dictionary and reading the special words. The exclusion options (default 3:
// words with numbers, mixed case found in the source) leave out the option that skips
// targets matching their source, so that every target is checked, as the others do; each
// pass of aspell (aspell --lang=en_GB list) and hunspell (hunspell -d en_GB -l) is a process
// reading the targets, one per line. --repeat takes the corpus N times over (for all three),
// as a stand-in for a larger project; --speller-only leaves the other two out (for
// profiling). The fastest pass of each counts. words/s is the
// speller's number of examined words over each program's time, so the figures compare the
// time taken for the same text.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "common/utf.h"
#include "platform/module.h"
#include "speller/speller_spanish.h"
#include "tools/common/segment_file.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point aStart) {
  return std::chrono::duration<double>(Clock::now() - aStart).count();
}

struct SpellerPass {
  double openSeconds = 0;  // ReloadSpecialWords and the first check, which opens the engine
  double totalSeconds = 0;
  std::uint64_t words = 0;
  std::uint64_t reported = 0;
};

SpellerPass CheckCorpus(const std::vector<qv::tools::SegmentLine>& aSegments,
                        qv::TQVSpellerOptions aOptions) {
  SpellerPass pass;
  const auto start = Clock::now();
  qv::TSpellerSpanish speller;
  speller.ReloadSpecialWords();
  std::int32_t words = 0;
  const qv::TWordProc count = [&pass](const std::u16string&) { ++pass.reported; };
  bool first = true;
  for (const qv::tools::SegmentLine& segment : aSegments) {
    speller.Check(segment.source, segment.target, aOptions, words, count);
    pass.words += static_cast<std::uint64_t>(words);
    if (first && speller.Dict().Status() != qv::THunSpell::stUnloaded) {
      pass.openSeconds = Seconds(start);
      first = false;
    }
  }
  pass.totalSeconds = Seconds(start);
  if (speller.Dict().Status() != qv::THunSpell::stLoaded) {
    std::fprintf(stderr, "speller_bench: the engine did not open\n");
    std::exit(1);
  }
  return pass;
}

struct ProgramPass {
  double seconds = 0;
  std::uint64_t lines = 0;  // words the program listed
  long maxRssKb = 0;
};

// The file descriptor on which a launcher reports its child's figures.
constexpr int kReportFd = 3;

// Launcher mode (speller_bench --launch INPUT PROGRAM ARGS...): a process of its own,
// small and freshly started, runs the program, so that the program's peak memory is not
// counted from the pages of this large process that a child inherits. Reports
// "maxrss_kb nanoseconds" on kReportFd and exits with the program's status.
int Launch(char** aArgv) {
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int input = open(aArgv[0], O_RDONLY);
    if (input < 0 || dup2(input, 0) < 0)
      _exit(127);
    close(input);
    close(kReportFd);
    execvp(aArgv[1], aArgv + 1);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid)
    return 127;
  const auto nanoseconds =
      std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count();
  const std::string report =
      std::to_string(usage.ru_maxrss) + " " + std::to_string(nanoseconds) + "\n";
  if (write(kReportFd, report.data(), report.size()) < 0)
    return 127;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 127;
}

// Runs the program through a launcher with the file as standard input and counts the lines
// it prints.
std::optional<ProgramPass> RunProgram(const std::vector<std::string>& aArgs,
                                      const std::filesystem::path& aInput) {
  int output[2];
  int report[2];
  if (pipe(output) != 0)
    return std::nullopt;
  if (pipe(report) != 0) {
    close(output[0]);
    close(output[1]);
    return std::nullopt;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output[1], 1);
  posix_spawn_file_actions_adddup2(&actions, report[1], kReportFd);
  for (int fd : {output[0], output[1], report[0], report[1]}) {
    if (fd != kReportFd && fd != 1)
      posix_spawn_file_actions_addclose(&actions, fd);
  }
  std::vector<std::string> args = {"/proc/self/exe", "--launch", aInput.string()};
  args.insert(args.end(), aArgs.begin(), aArgs.end());
  std::vector<char*> argv;
  for (std::string& arg : args)
    argv.push_back(arg.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(output[1]);
  close(report[1]);
  ProgramPass pass;
  if (spawned == 0) {
    char buffer[65536];
    for (;;) {
      const ssize_t got = read(output[0], buffer, sizeof buffer);
      if (got <= 0)
        break;
      pass.lines += static_cast<std::uint64_t>(std::count(buffer, buffer + got, '\n'));
    }
  }
  std::string figures;
  if (spawned == 0) {
    char buffer[128];
    for (;;) {
      const ssize_t got = read(report[0], buffer, sizeof buffer);
      if (got <= 0)
        break;
      figures.append(buffer, static_cast<std::size_t>(got));
    }
  }
  close(output[0]);
  close(report[0]);
  if (spawned != 0)
    return std::nullopt;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return std::nullopt;
  long long nanoseconds = 0;
  if (std::sscanf(figures.c_str(), "%ld %lld", &pass.maxRssKb, &nanoseconds) != 2)
    return std::nullopt;
  pass.seconds = static_cast<double>(nanoseconds) / 1e9;
  return pass;
}

std::optional<ProgramPass> Fastest(const std::vector<std::string>& aArgs,
                                   const std::filesystem::path& aInput, int aPasses) {
  std::optional<ProgramPass> best;
  for (int i = 0; i < aPasses; ++i) {
    const std::optional<ProgramPass> pass = RunProgram(aArgs, aInput);
    if (!pass)
      return std::nullopt;
    if (!best || pass->seconds < best->seconds)
      best = pass;
  }
  return best;
}

void PrintProgram(const char* aName, const std::optional<ProgramPass>& aPass, std::uint64_t aWords,
                  double aSpellerSeconds) {
  if (!aPass) {
    std::printf("%-28s did not run (installed by scripts/setup)\n", aName);
    return;
  }
  std::printf("%-28s %9.1f ms %12.0f words/s  listed %8llu  peak RSS %7ld KB  speller x%.2f\n",
              aName, aPass->seconds * 1e3, static_cast<double>(aWords) / aPass->seconds,
              static_cast<unsigned long long>(aPass->lines), aPass->maxRssKb,
              aPass->seconds / aSpellerSeconds);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 3 && std::strcmp(argv[1], "--launch") == 0)
    return Launch(argv + 2);
  std::filesystem::path segmentsPath = "build/corpus/en_GB.segments";
  std::filesystem::path dict = QV_BENCH_PRODUCT_DIR;
  int passes = 3;
  int repeat = 1;
  bool others = true;
  auto options = qv::TQVSpellerOptions{qv::CQvsoExcludeWordsWithNumbers, qv::CQvsoExcludeMixedCase};
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--passes" && i + 1 < argc) {
      passes = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--speller-only") {
      others = false;
    } else if (arg == "--repeat" && i + 1 < argc) {
      repeat = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--options" && i + 1 < argc) {
      options = qv::TQVSpellerOptions::FromByte(static_cast<std::uint8_t>(std::atoi(argv[++i])));
    } else if (arg == "--dict" && i + 1 < argc) {
      dict = argv[++i];
    } else {
      segmentsPath = arg;
    }
  }
  auto segments = qv::tools::ReadSegmentFile(segmentsPath);
  if (segments) {
    const std::size_t once = segments->size();
    segments->reserve(once * static_cast<std::size_t>(repeat));
    for (int r = 1; r < repeat; ++r)
      segments->insert(segments->end(), segments->begin(), segments->begin() + once);
  }
  if (!segments || segments->empty()) {
    std::fprintf(stderr, "speller_bench: no segments in %s (run bench/corpus/build_corpus)\n",
                 segmentsPath.string().c_str());
    return 1;
  }
  qv::platform::SetModuleFolderOverride(dict);

  // The same targets for the other two programs, one per line.
  const std::filesystem::path targets =
      std::filesystem::temp_directory_path() / ("speller_bench." + std::to_string(getpid()));
  std::uint64_t targetBytes = 0;
  {
    std::ofstream out(targets, std::ios::binary);
    for (const auto& segment : *segments) {
      std::string text = qv::Utf16ToUtf8(segment.target);
      std::replace(text.begin(), text.end(), '\n', ' ');
      std::replace(text.begin(), text.end(), '\r', ' ');
      out << text << '\n';
      targetBytes += text.size() + 1;
    }
  }

  SpellerPass best;
  for (int i = 0; i < passes; ++i) {
    const SpellerPass pass = CheckCorpus(*segments, options);
    if (i == 0 || pass.totalSeconds < best.totalSeconds)
      best = pass;
  }
  rusage self{};
  getrusage(RUSAGE_SELF, &self);
  std::optional<ProgramPass> aspell;
  std::optional<ProgramPass> hunspell;
  if (others) {
    aspell = Fastest({"aspell", "--lang=en_GB", "list"}, targets, passes);
    hunspell = Fastest({"hunspell", "-d", "en_GB", "-l"}, targets, passes);
  }
  std::filesystem::remove(targets);

  std::printf(
      "corpus: %s, %zu segments, %llu bytes of target text, %llu examined words (options %u)\n",
      segmentsPath.string().c_str(), segments->size(), static_cast<unsigned long long>(targetBytes),
      static_cast<unsigned long long>(best.words), static_cast<unsigned>(options.Byte()));
  std::printf("%-28s %9.1f ms %12.0f words/s  listed %8llu  peak RSS %7ld KB  (open %.1f ms)\n",
              "TSpellerSpanish (full)", best.totalSeconds * 1e3,
              static_cast<double>(best.words) / best.totalSeconds,
              static_cast<unsigned long long>(best.reported), self.ru_maxrss,
              best.openSeconds * 1e3);
  const double checkSeconds = best.totalSeconds - best.openSeconds;
  std::printf("%-28s %9.1f ms %12.0f words/s\n", "TSpellerSpanish (checks)", checkSeconds * 1e3,
              static_cast<double>(best.words) / checkSeconds);
  if (others) {
    PrintProgram("aspell --lang=en_GB list", aspell, best.words, best.totalSeconds);
    PrintProgram("hunspell -d en_GB -l", hunspell, best.words, best.totalSeconds);
  }
  return 0;
}
