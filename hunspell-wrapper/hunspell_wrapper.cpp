// Thin C wrapper over Hunspell. No C++ exception leaves an entry point: allocation
// failures and the like give null or 0.
#include "hunspell_wrapper.h"

#include <hunspell.h>

extern "C" {

void* hunspell_initialize(const char* aff_path, const char* dic_path) {
  if (aff_path == nullptr || dic_path == nullptr)
    return nullptr;
  try {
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
