// Loads arbitrary bytes as a special-words file and as an addendum, and checks the list.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/io_error.h"
#include "common/unicode.h"
#include "lang/char_class.h"
#include "lang/special_word_list.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

// The process id in the name keeps fuzzers running side by side from overwriting each other's
// input; within one process each input replaces the last.
const std::filesystem::path& FilePath() {
  static const std::filesystem::path path =
      std::filesystem::temp_directory_path() /
      ("qv_fuzz_special_words_" + std::to_string(getpid()) + ".qvsw");
  return path;
}

bool ValidType(std::uint16_t type) {
  return type == 0 || (type >= 101 && type <= 107);
}

// Entries are checked in index order, so the sort test needs only the previous one; an empty list
// passes.
void Check(const qv::TOsLSpecialWordList& list, bool isAddendum) {
  for (std::size_t i = 0; i < list.Count(); ++i) {
    const qv::TOsLSpecialWordView w = list.Items(i);
    if (w.Text().empty() || w.Text().front() <= 0x20)
      Fail("an entry that trimming should have prevented");
    if (w.Text().find_first_of(u"\t\n") != std::u16string::npos)
      Fail("a field separator inside an entry");
    // The explicit length 4 keeps the leading NUL in each set. Without it the view would end at
    // that NUL, and every entry would fail, even one with gender 0.
    if (!ValidType(w.Type()) ||
        std::u16string_view(u"\0FMN", 4).find(w.Gender()) == std::u16string_view::npos ||
        std::u16string_view(u"\0NPS", 4).find(w.Number()) == std::u16string_view::npos)
      Fail("a type, gender or number that the file format cannot give");
    // Entries that compare equal may stand side by side; only a descending pair fails.
    if (i > 0 && qv::TOsLSpecialWordComparer::Compare(list.Items(i - 1), w) > 0)
      Fail("the list is not sorted");
    // With equal texts at 3 and 4, the search must answer 3 or lower: an answer of 4 fails when i
    // is 3.
    const std::ptrdiff_t pos = list.ExactEntry(w.Text());
    if (pos < 0 || static_cast<std::size_t>(pos) > i ||
        list.Items(static_cast<std::size_t>(pos)).Text() != w.Text())
      Fail("the exact search misses an entry");
    // A text handed to the look-up ends at its first NUL, so an entry holding one is not
    // found.
    std::size_t run = 0;
    // Counts the leading letters and digits only, so "New York" gives 3.
    while (run < w.Text().size() && qv::lang::IsLetterOrDigit(w.Text()[run]))
      ++run;
    if (w.Text().find(u'\0') == std::u16string::npos && list.LookUp(w.Text(), run).Entry != pos)
      Fail("the look-up misses an entry given its own text");
    if (!isAddendum && list.ExactEntry(qv::unicode::ToUpper(w.Text())) < 0)
      Fail("an entry without its upper-case form");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    // The inner scope closes the stream, so the bytes are flushed before the lists read the file.
    std::ofstream out(FilePath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  try {
    qv::TOsLSpecialWordList list(FilePath());
    Check(list, false);
    qv::TOsLSpecialWordList addendum;
    addendum.LoadFromFile(FilePath(), true);
    Check(addendum, true);
  } catch (const qv::EInOutError&) {
    Fail("a readable file raised an input/output error");
  }
  return 0;
}
