// Catching the structured exception through which the plug-in reports an error
// (code 0xE0515645, one argument: the UTF-16 message). mingw has no __try/__except, so
// the guard registers its own frame handler on the i386 exception chain.
#pragma once

#include <windows.h>

#include <string>

namespace qv::host {

inline constexpr DWORD kPluginErrorCode = 0xE0515645;

struct PluginError {
  DWORD code = 0;
  DWORD flags = 0;
  std::u16string message;
};

// Runs body(context). Returns false when the plug-in raised its error exception, with
// the code and a copy of the message.
bool CallCatchingPluginError(void (*body)(void*), void* context, PluginError& error);

template <typename F>
bool CallCatchingPluginError(F&& f, PluginError& error) {
  return CallCatchingPluginError([](void* c) { (*static_cast<F*>(c))(); }, &f, error);
}

}  // namespace qv::host
