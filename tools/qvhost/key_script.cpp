/*
 * Parses a script of keys, quoted texts and pauses, and plays it from a second thread into the
 * form that the host's thread shows. Parsing checks every token, so the runner decodes the steps
 * without testing them again. The runner thread starts in the constructor, looks for the form,
 * sends the steps one after another and then watches for the form to close, all under one time
 * limit. Finish and the destructor set FHostDone, which ends its polling loops, and join it. After
 * a failure the thread asks the host's message loop to quit and, as a last resort, ends the
 * process.
 */
#include "tools/qvhost/key_script.h"

#include <cstdio>
#include <stdexcept>
#include <utility>

#include "common/utf.h"
#include "tools/hostlib/synthetic_input.h"

namespace qv::qvhost {

namespace {

std::string Narrow(std::wstring_view aText) {
  return Utf16ToUtf8(std::u16string(aText.begin(), aText.end()));
}

bool IsSpace(wchar_t c) {
  return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

// The form is still up: visible (it is hidden before its loop returns).
bool FormOpen(HWND aForm) {
  return IsWindow(aForm) && IsWindowVisible(aForm);
}

}  // namespace

std::vector<TKeyStep> ParseKeyScript(std::wstring_view aScript) {
  std::vector<TKeyStep> steps;
  std::size_t i = 0;
  while (i < aScript.size()) {
    if (IsSpace(aScript[i])) {
      ++i;
      continue;
    }
    if (aScript[i] == L'"') {
      // Quoted text has no escapes: it runs to the next quote and so cannot contain one. Two
      // quotes in a row give an empty text.
      const std::size_t end = aScript.find(L'"', i + 1);
      if (end == std::wstring_view::npos)
        throw std::invalid_argument("unterminated text in the key script");
      steps.push_back({TKeyStep::TKind::Text, std::wstring(aScript.substr(i + 1, end - i - 1))});
      i = end + 1;
      continue;
    }
    // Only white space ends a token, so a quote in the middle of one belongs to it.
    std::size_t end = i;
    while (end < aScript.size() && !IsSpace(aScript[end]))
      ++end;
    std::wstring token(aScript.substr(i, end - i));
    i = end;
    if (token == L"ok" || token == L"OK") {
      steps.push_back({TKeyStep::TKind::Chord, L"Enter"});
    } else if (token == L"cancel" || token == L"Cancel") {
      steps.push_back({TKeyStep::TKind::Chord, L"Esc"});
    } else if (token.rfind(L"wait:", 0) == 0) {
      const std::wstring digits = token.substr(5);
      // Six digits limit a pause to 999999 ms and keep std::stoul in Run within range.
      if (digits.empty() || digits.size() > 6 ||
          digits.find_first_not_of(L"0123456789") != std::wstring::npos) {
        throw std::invalid_argument("bad pause in the key script: " + Narrow(token));
      }
      steps.push_back({TKeyStep::TKind::Wait, digits});
    } else if (host::ParseKeyChord(token)) {
      steps.push_back({TKeyStep::TKind::Chord, token});
    } else {
      throw std::invalid_argument("unknown key in the key script: " + Narrow(token));
    }
  }
  return steps;
}

// Run may begin before the constructor returns. Members are initialised in the order of their
// declaration, so FThread has to be declared after the ones Run uses.
TKeyScriptRunner::TKeyScriptRunner(std::vector<TKeyStep> aSteps, DWORD aHostThread,
                                   DWORD aTimeoutMs)
    : FSteps(std::move(aSteps)),
      FHostThread(aHostThread),
      FTimeoutMs(aTimeoutMs),
      FStart(GetTickCount()),
      FThread([this] { Run(); }) {}

TKeyScriptRunner::~TKeyScriptRunner() {
  // The flag is set before the join; otherwise the join could last until the time limit. After
  // Finish the thread is no longer joinable and nothing is left to do here.
  FHostDone = true;
  if (FThread.joinable())
    FThread.join();
}

bool TKeyScriptRunner::Finish() {
  FHostDone = true;
  if (FThread.joinable())
    FThread.join();
  return !FFailed;
}

bool TKeyScriptRunner::TimeLeft() const {
  return GetTickCount() - FStart < FTimeoutMs;
}

void TKeyScriptRunner::Fail(std::string aError) {
  {
    const std::lock_guard<std::mutex> lock(FErrorLock);
    FError = std::move(aError);
  }
  // Set after the message is stored, so that whoever sees the flag also finds the text.
  FFailed = true;
}

void TKeyScriptRunner::Run() {
  // The review window: the first form of the host's thread that is shown and idle.
  HWND form = nullptr;
  while (form == nullptr && !FHostDone && TimeLeft()) {
    Sleep(20);
    form = host::FindThreadForm(FHostThread);
  }
  if (form == nullptr) {
    // A run that ends without a window has nothing to drive.
    if (!FHostDone)
      Fail("no window to send the keys to appeared in " + std::to_string(FTimeoutMs) + " ms");
  } else {
    for (const TKeyStep& step : FSteps) {
      // A step that closes the form, such as Enter, ends the script quietly: the steps after it
      // are dropped without a failure.
      if (!FormOpen(form) || !TimeLeft())
        break;
      // Read before the input goes out, so that an update the input causes is counted.
      const unsigned before = host::WindowIdleCount(form);
      switch (step.Kind) {
        case TKeyStep::TKind::Chord:
          host::SendKeyChord(*host::ParseKeyChord(step.Value));
          break;
        case TKeyStep::TKind::Text:
          host::SendText(step.Value);
          break;
        case TKeyStep::TKind::Wait:
          Sleep(static_cast<DWORD>(std::stoul(step.Value)));
          // Goes on to the next step without the idle wait, since a pause sends no input to be
          // handled.
          continue;
      }
      // With a limit of 5000 ms and 1200 ms gone, 3800 remain. Past the limit 0 is passed, as the
      // unsigned subtraction would wrap to a huge timeout.
      const DWORD elapsed = GetTickCount() - FStart;
      host::WaitUntilIdle(form, FHostThread, before,
                          elapsed < FTimeoutMs ? FTimeoutMs - elapsed : 0);
    }
    while (FormOpen(form) && !FHostDone && TimeLeft())
      Sleep(20);
    if (FormOpen(form) && !FHostDone) {
      Fail("the window was still open " + std::to_string(FTimeoutMs) + " ms after the run started");
    }
  }
  if (!FFailed || FHostDone)
    return;
  // Nothing waits on a modal window forever: the form's loop answers WM_QUIT with Cancel.
  PostThreadMessageW(FHostThread, WM_QUIT, 0, 0);
  // Gives the host about 5 seconds (250 times 20 ms) to finish after WM_QUIT.
  for (int i = 0; i < 250 && !FHostDone; ++i)
    Sleep(20);
  if (!FHostDone) {
    std::fprintf(stderr, "qvhost: %s; the window does not answer\n", FError.c_str());
    // TerminateProcess does not flush the C streams, so this has to come first.
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 5);
  }
}

}  // namespace qv::qvhost
