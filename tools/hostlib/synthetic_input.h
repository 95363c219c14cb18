// Real keyboard and mouse input (SendInput) for the programs that drive the plug-in's
// windows: qvhost's key script and the UI tests. Input goes to the foreground window.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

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

// The idle count a form publishes (its "QvFormIdleCount" window property); 0 for others.
unsigned WindowIdleCount(HWND aWindow);

// The thread's visible, enabled top-level window that publishes an idle count; null if none.
HWND FindThreadForm(DWORD aThreadId);

}  // namespace qv::host
