// Thin C wrapper over Hunspell. No C++ exception leaves an entry point: allocation
// failures and the like give null or 0.
#include "hunspell_wrapper.h"

#include <hunspell.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

namespace {

// Opens a path as Hunspell does: the "\\?\" form holds UTF-8 (long or non-ANSI names on
// Windows), any other path is opened as it stands.
std::ifstream OpenAsTheEngineDoes(const char* aPath) {
  if (std::strncmp(aPath, "\\\\?\\", 4) == 0) {
    const std::u8string utf8(reinterpret_cast<const char8_t*>(aPath));
    return std::ifstream(std::filesystem::path(utf8), std::ios::binary);
  }
  return std::ifstream(aPath, std::ios::binary);
}

// Hunspell opens a dictionary without a word count or without a word as an empty one that
// rejects every word, which would pass for a working dictionary. A usable one starts with
// a positive count (read as the engine reads it) followed by at least one word line.
bool LooksLikeADictionary(const char* aDicPath) {
  std::ifstream in = OpenAsTheEngineDoes(aDicPath);
  std::string line;
  if (!in || !std::getline(in, line))
    return false;
  if (line.compare(0, 3, "\xEF\xBB\xBF") == 0)
    line.erase(0, 3);
  std::size_t at = 0;
  while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at])))
    ++at;
  if (at < line.size() && line[at] == '+')
    ++at;
  bool positive = false;
  const std::size_t digits = at;
  for (; at < line.size() && std::isdigit(static_cast<unsigned char>(line[at])); ++at)
    positive = positive || line[at] != '0';
  if (at == digits || !positive)
    return false;
  while (std::getline(in, line)) {
    if (!line.empty() && !std::isspace(static_cast<unsigned char>(line[0])))
      return true;
  }
  return false;
}

// Spell checks may run on several threads at once over one handle (the engine keeps its
// look-up state per thread); suggestions take turns, which costs nothing for their rare
// calls and leaves the suggestion manager's paths unshared.
std::mutex gSuggestTurn;

}  // namespace

extern "C" {

void* hunspell_initialize(const char* aff_path, const char* dic_path) {
  if (aff_path == nullptr || dic_path == nullptr)
    return nullptr;
  try {
    if (!LooksLikeADictionary(dic_path))
      return nullptr;
    return Hunspell_create(aff_path, dic_path);
  } catch (...) {
    return nullptr;
  }
}

void hunspell_uninitialize(void* handle) {
  if (handle == nullptr)
    return;
  try {
    Hunspell_destroy(static_cast<Hunhandle*>(handle));
  } catch (...) {
  }
}

int hunspell_spell(void* handle, const char* word) {
  if (handle == nullptr || word == nullptr)
    return 0;
  try {
    return Hunspell_spell(static_cast<Hunhandle*>(handle), word);
  } catch (...) {
    return 0;
  }
}

int hunspell_suggest(void* handle, const char* word, char*** list) {
  if (list == nullptr)
    return 0;
  *list = nullptr;
  if (handle == nullptr || word == nullptr)
    return 0;
  try {
    const std::lock_guard turn(gSuggestTurn);
    return Hunspell_suggest(static_cast<Hunhandle*>(handle), list, word);
  } catch (...) {
    *list = nullptr;
    return 0;
  }
}

void hunspell_suggest_free(void* handle, char** list, int n) {
  if (handle == nullptr || list == nullptr)
    return;
  try {
    Hunspell_free_list(static_cast<Hunhandle*>(handle), &list, n);
  } catch (...) {
  }
}

const char* hunspell_get_dic_encoding(void* handle) {
  if (handle == nullptr)
    return nullptr;
  try {
    return Hunspell_get_dic_encoding(static_cast<Hunhandle*>(handle));
  } catch (...) {
    return nullptr;
  }
}

void hunspell_add(void* handle, const char* word) {
  if (handle == nullptr || word == nullptr)
    return;
  try {
    Hunspell_add(static_cast<Hunhandle*>(handle), word);
  } catch (...) {
  }
}

}  // extern "C"
