// Writes the compiled form of a special-words file, from the list its text load gives:
// write_special_word_index QVSW OUT. Both builds read the one file it writes. Exits 0 when
// written, 3 when the file's text cannot be compiled (it has no byte-order mark and bytes
// outside ASCII, whose reading depends on the system's code page), 2 on a usage or file
// error.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "lang/special_word_list.h"
#include "platform/files.h"

namespace {

bool HasByteOrderMark(const std::string& aBytes) {
  return aBytes.starts_with("\xEF\xBB\xBF") || aBytes.starts_with("\xFF\xFE") ||
         aBytes.starts_with("\xFE\xFF");
}

bool IsAscii(const std::string& aBytes) {
  for (const char c : aBytes) {
    if (static_cast<unsigned char>(c) >= 0x80)
      return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: write_special_word_index QVSW OUT\n");
    return 2;
  }
  const std::filesystem::path source = argv[1];
  const std::filesystem::path target = argv[2];
  try {
    const std::optional<std::string> bytes = qv::platform::ReadWholeFile(source);
    if (!bytes) {
      std::fprintf(stderr, "write_special_word_index: cannot read %s\n", argv[1]);
      return 2;
    }
    if (!HasByteOrderMark(*bytes) && !IsAscii(*bytes)) {
      std::fprintf(stderr,
                   "write_special_word_index: %s has no byte-order mark; its text depends on "
                   "the code page\n",
                   argv[1]);
      return 3;
    }
    qv::TOsLSpecialWordList list;
    list.LoadFromFile(source, false, qv::TOsLSpecialWordList::TCompiledForm::Ignore);
    const std::string compiled = list.CompiledForm(qv::TOsLSpecialWordList::SourceOf(*bytes));
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(compiled.data(), static_cast<std::streamsize>(compiled.size()));
    out.close();
    if (!out) {
      std::fprintf(stderr, "write_special_word_index: cannot write %s\n", argv[2]);
      std::error_code ignored;
      std::filesystem::remove(target, ignored);
      return 2;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "write_special_word_index: %s\n", error.what());
    return 2;
  }
  return 0;
}
