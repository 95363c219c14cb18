/*
 * Makes the module's manifest context active for the lifetime of a scope object. The context
 * handle is made at first use and shared by later scopes; each scope keeps its own cookie.
 */
#include "platform/win32/activation_context.h"

namespace qv::platform {

namespace {

// Created once per loaded module and kept for its lifetime.
HANDLE ModuleActivationContext() {
  // A failure is kept too: INVALID_HANDLE_VALUE stays cached and later scopes remain inactive.
  static const HANDLE context = [] {
    ACTCTXW request{};
    request.cbSize = sizeof request;
    request.dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.hModule = CurrentModuleHandle();
    request.lpResourceName = MAKEINTRESOURCEW(2);
    return CreateActCtxW(&request);
  }();
  return context;
}

}  // namespace

HMODULE CurrentModuleHandle() {
  HMODULE module = nullptr;
  // The function's own address picks the module; the reference count is left alone, so callers
  // must not free the handle.
  GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&CurrentModuleHandle), &module);
  return module;
}

ScopedModuleActivationContext::ScopedModuleActivationContext() {
  const HANDLE context = ModuleActivationContext();
  if (context != INVALID_HANDLE_VALUE)
    active_ = ActivateActCtx(context, &cookie_) != FALSE;
}

ScopedModuleActivationContext::~ScopedModuleActivationContext() {
  // Activations stack per thread, so scopes must end on their own thread, innermost first.
  if (active_)
    DeactivateActCtx(0, cookie_);
}

}  // namespace qv::platform
