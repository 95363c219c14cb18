#include <windows.h>

#include "plugin/library_state.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE aInstance, DWORD aReason, LPVOID aReserved);

// Only what kernel32 allows under the loader lock. The declaration object is created by
// the first export call; at process exit (reserved not null) nothing is released, on
// FreeLibrary everything is.
extern "C" BOOL WINAPI DllMain(HINSTANCE aInstance, DWORD aReason, LPVOID aReserved) {
  switch (aReason) {
    case DLL_PROCESS_ATTACH:
      DisableThreadLibraryCalls(aInstance);
      break;
    case DLL_PROCESS_DETACH:
      if (aReserved == nullptr)
        qv::ReleaseLibraryState();
      break;
    default:
      break;
  }
  return TRUE;
}
