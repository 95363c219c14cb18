// The engine's own spell rate through the wrapper, without the speller's memos: every word
// of a list (one per line, UTF-8) spelled a number of rounds on one dictionary handle, by
// one thread or by several at once (with "own", each thread on a handle of its own). Prints
// words per second; nothing here is a test.
//   spell_rate WRAPPER DICT_FOLDER WORDS [ROUNDS [THREADS [own]]]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/library.h"

namespace {

using Initialize = void* (*)(const char*, const char*);
using Spell = int (*)(void*, const char*);

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: spell_rate WRAPPER DICT_FOLDER WORDS [ROUNDS [THREADS [own]]]\n");
    return 2;
  }
  const int rounds = argc > 4 ? std::atoi(argv[4]) : 3;
  const unsigned threads = argc > 5 ? static_cast<unsigned>(std::atoi(argv[5])) : 1;
  const bool ownHandles = argc > 6 && std::string(argv[6]) == "own";
  std::u16string error;
  qv::platform::LibraryHandle library = qv::platform::LoadLibraryFromPath(argv[1], error);
  if (library == nullptr) {
    std::fprintf(stderr, "spell_rate: cannot load %s\n", argv[1]);
    return 2;
  }
  const auto initialize =
      reinterpret_cast<Initialize>(qv::platform::FindLibrarySymbol(library, "hunspell_initialize"));
  const auto spell =
      reinterpret_cast<Spell>(qv::platform::FindLibrarySymbol(library, "hunspell_spell"));
  const std::filesystem::path folder = argv[2];
  std::vector<void*> handles;
  for (unsigned t = 0; t < (ownHandles ? threads : 1); ++t) {
    handles.push_back(initialize((folder / "en_GB.aff").string().c_str(),
                                 (folder / "en_GB.dic").string().c_str()));
    if (handles.back() == nullptr) {
      std::fprintf(stderr, "spell_rate: cannot open the dictionary in %s\n", argv[2]);
      return 2;
    }
  }
  std::ifstream in(argv[3], std::ios::binary);
  std::vector<std::string> words;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (!line.empty())
      words.push_back(line);
  }
  std::vector<long> accepted(threads, 0);
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      void* handle = handles[ownHandles ? t : 0];
      for (int r = 0; r < rounds; ++r) {
        for (const std::string& word : words)
          accepted[t] += spell(handle, word.c_str());
      }
    });
  }
  for (std::thread& worker : workers)
    worker.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double calls = static_cast<double>(words.size()) * rounds * threads;
  std::printf("%zu words x %d rounds x %u threads%s: %.3f s, %.0f calls/s, %ld accepted\n",
              words.size(), rounds, threads, ownHandles ? " (a handle each)" : "", seconds,
              calls / seconds, accepted[0] / rounds);
  return 0;
}
