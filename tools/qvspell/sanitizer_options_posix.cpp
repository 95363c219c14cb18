// The native build runs with AddressSanitizer. Its leak check at exit walks the thread-local
// storage of dynamically loaded libraries, and with this system's C library it reads a
// stale range once the engine library has used its own thread-local data (suggestions do):
// the check then crashes instead of reporting. Leaks are still found through every other
// root.
#if defined(__SANITIZE_ADDRESS__)
#define QV_WITH_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_WITH_ASAN 1
#endif
#endif

#ifdef QV_WITH_ASAN
extern "C" const char* __lsan_default_options();
extern "C" const char* __lsan_default_options() {
  return "use_tls=0:print_suppressions=0";
}
#endif
