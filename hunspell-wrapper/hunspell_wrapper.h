/* The seven C entry points of the engine wrapper (cdecl). Text is NUL-terminated 8-bit
 * text: paths in the system ANSI code page, words in the dictionary's encoding. */
#ifndef QV_HUNSPELL_WRAPPER_H
#define QV_HUNSPELL_WRAPPER_H

#ifdef __cplusplus
extern "C" {
#endif

/* Null on failure, also for a dictionary file without a positive word count on its first
 * line or without a word after it. */
void* hunspell_initialize(const char* aff_path, const char* dic_path);
void hunspell_uninitialize(void* handle);
/* Non-zero when the word is correct. */
int hunspell_spell(void* handle, const char* word);
/* Fills *list with n suggestions and returns n; release with hunspell_suggest_free. */
int hunspell_suggest(void* handle, const char* word, char*** list);
void hunspell_suggest_free(void* handle, char** list, int n);
/* Name of the dictionary's encoding ("UTF-8", "ISO8859-1", ...). */
const char* hunspell_get_dic_encoding(void* handle);
void hunspell_add(void* handle, const char* word);

#ifdef __cplusplus
}
#endif

#endif
