/*
 * Writes problem lines at once or, between Hold and Release, queues them with the count of units
 * read before each.
 */
#include "tools/qvspell/problem_lines.h"

#include "tools/qvspell/output.h"

namespace qv::tools {

void ProblemLines::Report(const std::string& aLine) {
  if (!FHolding) {
    WriteError(aLine);
    return;
  }
  FHeld.push_back({FFiles != nullptr ? FFiles->UnitsRead() - FBase : 0, aLine});
}

void ProblemLines::Hold() {
  FHolding = true;
  FBase = FFiles != nullptr ? FFiles->UnitsRead() : 0;
}

// A line held after 3 units have been read waits for aUnit 3, the fourth unit.
void ProblemLines::WriteBefore(std::uint64_t aUnit) {
  for (; FWritten < FHeld.size() && FHeld[FWritten].unitsBefore <= aUnit; ++FWritten)
    WriteError(FHeld[FWritten].line);
}

void ProblemLines::Release() {
  if (!FHolding)
    return;
  for (; FWritten < FHeld.size(); ++FWritten)
    WriteError(FHeld[FWritten].line);
  FHeld.clear();
  FWritten = 0;
  FHolding = false;
}

}  // namespace qv::tools
