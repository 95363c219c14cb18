// The shipped engine on a hostile dictionary pair: the input is an affix file, a NUL, a
// dictionary file, a NUL and a few words, one a line. The pair opens through the wrapper
// (or does not), and every word is checked and given suggestions. Nothing may read or
// write out of bounds, overflow the stack, allocate without bound or hang.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "hunspell_wrapper.h"

namespace {

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() /
                ("qv-fuzz-affix-dictionary-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

void Write(const std::filesystem::path& aFile, std::string_view aBytes) {
  std::ofstream(aFile, std::ios::binary | std::ios::trunc)
      .write(aBytes.data(), static_cast<std::streamsize>(aBytes.size()));
}

// Cuts the next piece up to a NUL (or the end) off aRest.
std::string_view NextPiece(std::string_view& aRest) {
  const std::size_t end = aRest.find('\0');
  const std::string_view piece = aRest.substr(0, end);
  aRest.remove_prefix(end == std::string_view::npos ? aRest.size() : end + 1);
  return piece;
}

// Words are short and few: suggestions cost far more than a check, and a long word only
// repeats what a short one finds.
std::vector<std::string> WordsOf(std::string_view aLines) {
  constexpr std::size_t kWords = 4;
  constexpr std::size_t kWordBytes = 40;
  std::vector<std::string> words;
  while (!aLines.empty() && words.size() < kWords) {
    const std::size_t end = aLines.find('\n');
    const std::string_view line = aLines.substr(0, end);
    if (!line.empty())
      words.emplace_back(line.substr(0, kWordBytes));
    aLines.remove_prefix(end == std::string_view::npos ? aLines.size() : end + 1);
  }
  if (words.empty())
    words = {"colr", "Teh"};
  return words;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
  std::string_view rest(reinterpret_cast<const char*>(aData), aSize);
  const std::string_view aff = NextPiece(rest);
  const std::string_view dic = NextPiece(rest);
  const std::vector<std::string> words = WordsOf(rest);
  const std::filesystem::path affFile = Folder() / "fuzz.aff";
  const std::filesystem::path dicFile = Folder() / "fuzz.dic";
  Write(affFile, aff);
  Write(dicFile, dic);
  void* handle = hunspell_initialize(affFile.c_str(), dicFile.c_str());
  if (handle == nullptr)
    return 0;
  (void)hunspell_get_dic_encoding(handle);
  for (const std::string& word : words) {
    (void)hunspell_spell(handle, word.c_str());
    char** list = nullptr;
    const int n = hunspell_suggest(handle, word.c_str(), &list);
    hunspell_suggest_free(handle, list, n);
  }
  hunspell_uninitialize(handle);
  return 0;
}
