// Real keyboard and mouse input (SendInput) for the programs that drive the plug-in's
// windows: qvhost's key script and the UI tests. Input goes to the foreground window.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::host {

struct TKeyChord {
  UINT Key = 0;  // a virtual-key code
  bool Ctrl = false;
  bool Shift = false;
  bool Alt = false;
};

// "Ctrl+Shift+Right", "Alt+U", "F5", "Enter", "Esc", "Tab", "Space", "Down", "PgDn", "Apps",
// "a", "7": modifiers joined by "+", names without regard to case. Nothing for an unknown name.
std::optional<TKeyChord> ParseKeyChord(std::wstring_view aText);

// Presses the modifiers, the key, and releases them in reverse order.
void SendKeyChord(const TKeyChord& aChord);
// Types the text as Unicode characters.
void SendText(std::wstring_view aText);

enum class TMouseButton { Left, Right };
// Moves the pointer to the point (screen pixels) and clicks; twice for a double click.
void SendMouseClick(POINT aScreenPoint, TMouseButton aButton = TMouseButton::Left,
                    bool aDouble = false);
void SendMouseMove(POINT aScreenPoint);
// Presses the left button at aFrom, moves to aTo in aSteps steps and releases it, in one
// batch of input.
void SendMouseDrag(POINT aFrom, POINT aTo, int aSteps);

// The idle count a form publishes (its "QvFormIdleCount" window property); 0 for others.
unsigned WindowIdleCount(HWND aWindow);

// The thread's visible, enabled top-level window that publishes an idle count; null if none.
HWND FindThreadForm(DWORD aThreadId);

// Waits until the form on aThread has handled the input sent after its idle count was
// aCountBefore: the count grew and then stayed for a moment (the queue ran empty and nothing
// followed). While a menu or another window of the thread (a message box) is up, the form
// runs no idle update; then a short settling time counts instead. False on timeout.
bool WaitUntilIdle(HWND aForm, DWORD aThread, unsigned aCountBefore, DWORD aTimeoutMs);

// The items of the menu that is open on the thread now (popup or menu bar), empty when none.
struct TMenuEntry {
  std::wstring Text;  // as the menu shows it, shortcut text after a tab
  bool Enabled = true;
};
std::vector<TMenuEntry> OpenMenuEntries(DWORD aThread);

}  // namespace qv::host
