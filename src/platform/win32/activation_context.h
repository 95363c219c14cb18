// The module's own Common Controls 6 activation context (its manifest is resource 2).
// A plug-in does not own the host's manifest, so every call that creates a window, a
// dialog or a message box runs inside this scope, or the controls fall back to
// version 5.
#pragma once

#include <windows.h>

namespace qv::platform {

class ScopedModuleActivationContext {
 public:
  ScopedModuleActivationContext();
  ~ScopedModuleActivationContext();
  ScopedModuleActivationContext(const ScopedModuleActivationContext&) = delete;
  ScopedModuleActivationContext& operator=(const ScopedModuleActivationContext&) = delete;

  // True when the context is active (false for a module without manifest resource 2).
  bool active() const { return active_; }

 private:
  ULONG_PTR cookie_ = 0;
  bool active_ = false;
};

// The module (DLL or executable) that holds this code.
HMODULE CurrentModuleHandle();

}  // namespace qv::platform
