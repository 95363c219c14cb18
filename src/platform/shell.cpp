/*
 * Sends a call to the recorder when one is set, and to the system's shell otherwise. The recorder
 * is one process-wide slot, swapped in a single step.
 */
#include "platform/shell.h"

#include <utility>

#include "platform/shell_native.h"

namespace qv::platform {

namespace {

TShellOpenRecorder& Recorder() {
  static TShellOpenRecorder recorder;
  return recorder;
}

}  // namespace

void ShellOpen(const TShellOpenCall& aCall) {
  if (Recorder())
    Recorder()(aCall);
  else
    detail::NativeShellOpen(aCall);
}

TShellOpenRecorder SetShellOpenRecorder(TShellOpenRecorder aRecorder) {
  return std::exchange(Recorder(), std::move(aRecorder));
}

}  // namespace qv::platform
