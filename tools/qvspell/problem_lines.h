// The files' problem lines of qvspell check ("a.po:12: invalid escape \q"). They go to
// standard error as they are found, except while segments are read ahead of their check:
// then each waits until the segments read before it have been checked, so that it comes out
// where a check that read no further than it checked gives it, the engine's own messages
// included.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/common/translation_files.h"

namespace qv::tools {

class ProblemLines {
 public:
  // The files whose units the held lines are placed among; set before Hold.
  void Watch(const TranslationFiles& aFiles) { FFiles = &aFiles; }

  void Report(const std::string& aLine);
  // From here on lines are held, placed by the units read so far.
  void Hold();
  // Writes the held lines found before the aUnit-th unit read since Hold (from 0) was read.
  void WriteBefore(std::uint64_t aUnit);
  // Writes every held line; from here on lines are written as they are found.
  void Release();

 private:
  struct Held {
    std::uint64_t unitsBefore = 0;
    std::string line;
  };

  const TranslationFiles* FFiles = nullptr;
  bool FHolding = false;
  std::uint64_t FBase = 0;
  std::vector<Held> FHeld;
  std::size_t FWritten = 0;
};

}  // namespace qv::tools
