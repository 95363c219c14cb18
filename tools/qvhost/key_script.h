// qvhost run --keys SCRIPT: drives the plug-in's review window with real keyboard input, so
// that runs for tests, demos and benchmarks need nobody at the keyboard.
//
// The script is a list of steps separated by spaces: key chords ("Ctrl+M", "Down",
// "Shift+F10"), quoted text typed as characters ('"abc"'), "wait:MS" (a pause), and "ok" or
// "cancel" (Enter or Esc), which normally end it. A question the window asks is answered by
// the steps that follow, as a person answers it: "cancel y" cancels a review with changes
// (Yes to discarding them), "cancel n" stays in it. A second thread waits until the form of
// the host's thread is idle (its idle count, the window property the forms publish, is
// above 0), then sends each step as SendInput input and waits for the form to become idle
// again (or, when another window of the plug-in such as a message box is active, for a
// short settling time) before the next step.
//
// Nothing waits on a modal window forever: when no form appears, or the window is still open
// at the end of the timeout, the run is ended with an error (a WM_QUIT to the host's thread,
// which the form's loop answers with Cancel; if even that is not handled, the process ends).
#pragma once

#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace qv::qvhost {

struct TKeyStep {
  enum class TKind { Chord, Text, Wait };
  TKind Kind = TKind::Chord;
  std::wstring Value;  // the chord's name, the text, or the pause in milliseconds
};

// The steps of a script; throws std::invalid_argument naming the first bad step.
std::vector<TKeyStep> ParseKeyScript(std::wstring_view aScript);

// Runs the script against the forms of aHostThread on a thread of its own from construction;
// the destructor tells it that the host call has returned and waits for it.
class TKeyScriptRunner {
 public:
  TKeyScriptRunner(std::vector<TKeyStep> aSteps, DWORD aHostThread, DWORD aTimeoutMs);
  ~TKeyScriptRunner();
  TKeyScriptRunner(const TKeyScriptRunner&) = delete;
  TKeyScriptRunner& operator=(const TKeyScriptRunner&) = delete;

  // Ends the script's thread (the host call has returned) and tells whether it succeeded;
  // the reason of a failure is in Error().
  bool Finish();
  const std::string& Error() const { return FError; }

 private:
  void Run();
  void Fail(std::string aError);
  bool TimeLeft() const;

  std::vector<TKeyStep> FSteps;
  DWORD FHostThread;
  DWORD FTimeoutMs;
  DWORD FStart;
  std::atomic<bool> FHostDone{false};
  std::atomic<bool> FFailed{false};
  std::string FError;
  std::mutex FErrorLock;
  std::thread FThread;
};

}  // namespace qv::qvhost
