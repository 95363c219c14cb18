/*
 * Registers the common control classes, loads the rich edit library and tells which comctl32 is in
 * use. Function-local statics make each set-up run once, on first use, and keep its outcome for
 * the rest of the process. The module's activation context is entered before the classes are
 * registered or a library is looked up, since it decides which side-by-side copy is found.
 */
#include "ui/win32/forms/common_controls.h"

#include <commctrl.h>

#include <algorithm>
#include <cwctype>
#include <stdexcept>

#include "platform/win32/activation_context.h"

namespace qv::forms {

void EnsureCommonControls() {
  static const bool initialised = [] {
    // The version 6 classes register with the context that is active when this runs.
    platform::ScopedModuleActivationContext activation;
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS |
                                                       ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES |
                                                       ICC_UPDOWN_CLASS | ICC_TAB_CLASSES};
    return InitCommonControlsEx(&controls) != FALSE;
  }();
  (void)initialised;
}

std::wstring LoadedCommonControlsPath() {
  platform::ScopedModuleActivationContext activation;
  EnsureCommonControls();
  // Within the context the name resolves to the side-by-side copy the manifest asks for.
  const HMODULE module = GetModuleHandleW(L"comctl32.dll");
  if (module == nullptr)
    return {};
  wchar_t path[MAX_PATH] = {};
  // A failure returns 0, which makes the result an empty path.
  const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
  return std::wstring(path, length);
}

bool CommonControlsVersion6() {
  std::wstring path = LoadedCommonControlsPath();
  // Windows paths ignore case but find does not, so the path is brought to the case of the
  // patterns.
  std::transform(path.begin(), path.end(), path.begin(),
                 [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
  return path.find(L"\\winsxs\\") != std::wstring::npos &&
         path.find(L"microsoft.windows.common-controls_6595b64144ccf1df_6.") != std::wstring::npos;
}

void EnsureRichEdit() {
  static const HMODULE library = [] {
    platform::ScopedModuleActivationContext activation;
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    // 0 means failure; MAX_PATH or more means the buffer was too small and holds no usable path.
    if (length == 0 || length >= MAX_PATH)
      return static_cast<HMODULE>(nullptr);
    const std::wstring path = std::wstring(folder, length) + L"\\Msftedit.dll";
    return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  }();
  // A failed load is remembered too, so later calls throw again without another try.
  if (library == nullptr)
    throw std::runtime_error("cannot load the rich edit control (Msftedit.dll)");
}

}  // namespace qv::forms
