// Opening a dictionary through the engine wrapper: any bytes as the .dic file (with one of
// the test affix files, chosen by the first byte) either do not open, or open into an
// engine that checks and suggests. A dictionary without a word count or without words
// never opens.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "hunspell_wrapper.h"

namespace {

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() /
                ("qv-fuzz-dictionary-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

// The first line holds a positive count (as the engine reads it) and a word follows.
bool HasCountAndWord(std::string_view aDic) {
  if (aDic.substr(0, 3) == "\xEF\xBB\xBF")
    aDic.remove_prefix(3);
  const std::size_t end = aDic.find('\n');
  if (end == std::string_view::npos)
    return false;
  const std::string_view first = aDic.substr(0, end);
  return first.find_first_of("123456789") != std::string_view::npos &&
         aDic.find_first_not_of(" \t\r\n\v\f", end) != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
  if (aSize < 1)
    return 0;
  static const char* const kAffixes[] = {QV_FUZZ_FIXTURES "/speller/utf8/en_TS.aff",
                                         QV_FUZZ_FIXTURES "/speller/latin1/la_TN.aff"};
  const std::string_view dic(reinterpret_cast<const char*>(aData) + 1, aSize - 1);
  const std::filesystem::path file = Folder() / "fuzz.dic";
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(dic.data(), static_cast<std::streamsize>(dic.size()));
  void* handle = hunspell_initialize(kAffixes[aData[0] & 1], file.c_str());
  if (handle == nullptr)
    return 0;
  if (!HasCountAndWord(dic))
    __builtin_trap();
  (void)hunspell_get_dic_encoding(handle);
  for (const char* word : {"colour", "Teh", "x", ""})
    (void)hunspell_spell(handle, word);
  char** list = nullptr;
  const int n = hunspell_suggest(handle, "colr", &list);
  hunspell_suggest_free(handle, list, n);
  hunspell_uninitialize(handle);
  return 0;
}
