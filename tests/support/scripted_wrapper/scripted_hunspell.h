/* The control entry points of the scripted engine wrapper; tests reach them by name
 * through the library loader, in the module the binding loaded. */
#ifndef QV_SCRIPTED_HUNSPELL_H
#define QV_SCRIPTED_HUNSPELL_H

#ifdef __cplusplus
extern "C" {
#endif

/* Forgets the script and the counters (open handles are kept). */
void scripted_reset(void);
void scripted_set_initialize_fails(int fails);
/* Null makes the encoding entry point answer null. */
void scripted_set_encoding(const char* encoding);
void scripted_accept(const char* word);
void scripted_add_suggestion(const char* suggestion);
/* Calls of an entry point by name; "bad_handle" counts calls with a foreign handle. */
int scripted_calls(const char* entry);
const char* scripted_last_word(void);
const char* scripted_last_aff_path(void);
const char* scripted_last_dic_path(void);
/* The count of the last release call, -1 when none; 1 when it released the last list. */
int scripted_last_free_count(void);
int scripted_last_free_list_matched(void);
int scripted_open_handles(void);

#ifdef __cplusplus
}
#endif

#endif
