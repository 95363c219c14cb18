/*
 * Builds batches of keyboard and mouse events for SendInput and watches the window that receives
 * them. Parsing turns text into a key chord; the sending functions turn chords, texts and points
 * into press, release and move events and pass each batch on in one call. Waiting polls a counter
 * that the form publishes as a window property, so a caller reads WindowIdleCount before it sends
 * and hands that value to WaitUntilIdle afterwards. The searches for menus and forms go through
 * the top-level windows of a single thread.
 */
#include "tools/hostlib/synthetic_input.h"

#include <algorithm>
#include <cwctype>
#include <vector>

namespace qv::host {

namespace {

struct TKeyName {
  const wchar_t* Name;
  UINT Key;
};

constexpr TKeyName kKeyNames[] = {
    {L"enter", VK_RETURN}, {L"return", VK_RETURN}, {L"esc", VK_ESCAPE},     {L"escape", VK_ESCAPE},
    {L"tab", VK_TAB},      {L"space", VK_SPACE},   {L"backspace", VK_BACK}, {L"delete", VK_DELETE},
    {L"del", VK_DELETE},   {L"insert", VK_INSERT}, {L"home", VK_HOME},      {L"end", VK_END},
    {L"pgup", VK_PRIOR},   {L"pageup", VK_PRIOR},  {L"pgdn", VK_NEXT},      {L"pagedown", VK_NEXT},
    {L"up", VK_UP},        {L"down", VK_DOWN},     {L"left", VK_LEFT},      {L"right", VK_RIGHT},
    {L"apps", VK_APPS},
};

std::wstring Lower(std::wstring_view aText) {
  std::wstring lower(aText);
  for (wchar_t& c : lower)
    c = static_cast<wchar_t>(std::towlower(c));
  return lower;
}

// Tries a single letter or digit, then a function key, then the name table. The virtual-key code
// of a letter or digit is its upper-case character, so "a" gives 0x41.
std::optional<UINT> KeyOfName(std::wstring_view aName) {
  const std::wstring name = Lower(aName);
  if (name.size() == 1) {
    const wchar_t c = name[0];
    if ((c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9'))
      return static_cast<UINT>(std::towupper(c));
    return std::nullopt;
  }
  // A lone "f" was already taken as a letter above. For "f12" the loop makes 1, then 1 * 10 + 2 =
  // 12, which gives VK_F1 + 11; "f0" and "f25" give nothing.
  if (name.size() >= 2 && name.size() <= 3 && name[0] == L'f') {
    int number = 0;
    for (std::size_t i = 1; i < name.size(); ++i) {
      if (name[i] < L'0' || name[i] > L'9')
        return std::nullopt;
      number = number * 10 + (name[i] - L'0');
    }
    if (number >= 1 && number <= 24)
      return static_cast<UINT>(VK_F1 + number - 1);
    return std::nullopt;
  }
  for (const TKeyName& known : kKeyNames) {
    if (name == known.Name)
      return known.Key;
  }
  return std::nullopt;
}

// The arrow and editing keys share their scan codes with the numeric keypad; the extended flag is
// what marks the separate keys.
bool IsExtendedKey(UINT aKey) {
  switch (aKey) {
    case VK_INSERT:
    case VK_DELETE:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_APPS:
      return true;
    default:
      return false;
  }
}

INPUT KeyInput(UINT aKey, bool aUp) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = static_cast<WORD>(aKey);
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(aKey, MAPVK_VK_TO_VSC));
  input.ki.dwFlags =
      (aUp ? KEYEVENTF_KEYUP : 0) | (IsExtendedKey(aKey) ? KEYEVENTF_EXTENDEDKEY : 0);
  return input;
}

void Send(std::vector<INPUT>& aInputs) {
  if (!aInputs.empty())
    SendInput(static_cast<UINT>(aInputs.size()), aInputs.data(), sizeof(INPUT));
}

// On a screen 1920 pixels wide the divisor is 1919, so x = 0 becomes 0 and x = 1919 becomes 65535.
// The lower limit of 1 keeps the divisor from being zero.
INPUT MouseInput(POINT aScreenPoint, DWORD aFlags) {
  // Absolute coordinates are 0..65535 over the primary screen.
  const int width = std::max(1, GetSystemMetrics(SM_CXSCREEN) - 1);
  const int height = std::max(1, GetSystemMetrics(SM_CYSCREEN) - 1);
  INPUT input{};
  input.type = INPUT_MOUSE;
  // A point beyond the screen stops at its edge, as the pointer does.
  input.mi.dx = MulDiv(std::clamp<LONG>(aScreenPoint.x, 0, width), 65535, width);
  input.mi.dy = MulDiv(std::clamp<LONG>(aScreenPoint.y, 0, height), 65535, height);
  input.mi.dwFlags = aFlags | MOUSEEVENTF_ABSOLUTE;
  return input;
}

// "#32768" is the window class the system gives to popup menus. Returning FALSE ends the
// enumeration, so the first match is the one that is kept.
BOOL CALLBACK FindMenuCallback(HWND aWindow, LPARAM aFound) {
  wchar_t name[16] = {};
  GetClassNameW(aWindow, name, 16);
  if (IsWindowVisible(aWindow) && std::wstring_view(name) == L"#32768") {
    *reinterpret_cast<HWND*>(aFound) = aWindow;
    return FALSE;
  }
  return TRUE;
}

HWND OpenMenuWindow(DWORD aThread) {
  HWND found = nullptr;
  EnumThreadWindows(aThread, &FindMenuCallback, reinterpret_cast<LPARAM>(&found));
  return found;
}

// Something other than the form takes the thread's input: a menu or another active window.
bool FormIsCovered(HWND aForm, DWORD aThread) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (GetGUIThreadInfo(aThread, &info)) {
    if ((info.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE)) != 0)
      return true;
    // A thread without an active window does not count as covered by this test; the search for a
    // menu window below still decides.
    if (info.hwndActive != nullptr && info.hwndActive != aForm)
      return true;
  }
  return OpenMenuWindow(aThread) != nullptr;
}

// A count of 0 reads as null, just as a missing property does, so a form is found only once its
// count is above 0. A form that a modal dialog has disabled is passed over.
BOOL CALLBACK FindFormCallback(HWND aWindow, LPARAM aFound) {
  if (IsWindowVisible(aWindow) && IsWindowEnabled(aWindow) &&
      GetPropW(aWindow, L"QvFormIdleCount") != nullptr) {
    *reinterpret_cast<HWND*>(aFound) = aWindow;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

// Takes modifiers off the left until no "+" is left to split at. "Ctrl+Shift+Right" sets Ctrl,
// then Shift, and leaves "Right" for KeyOfName. A "+" at the very end stays in the key name, so
// "Ctrl+" gives nothing, and neither does an empty text.
std::optional<TKeyChord> ParseKeyChord(std::wstring_view aText) {
  TKeyChord chord;
  std::wstring_view rest = aText;
  while (true) {
    const std::size_t plus = rest.find(L'+');
    if (plus == std::wstring_view::npos || plus + 1 == rest.size())
      break;
    const std::wstring modifier = Lower(rest.substr(0, plus));
    if (modifier == L"ctrl" || modifier == L"control")
      chord.Ctrl = true;
    else if (modifier == L"shift")
      chord.Shift = true;
    else if (modifier == L"alt")
      chord.Alt = true;
    else
      return std::nullopt;
    rest.remove_prefix(plus + 1);
  }
  const std::optional<UINT> key = KeyOfName(rest);
  if (!key)
    return std::nullopt;
  chord.Key = *key;
  return chord;
}

// For Ctrl+Shift+Right the batch is Ctrl down, Shift down, Right down, Right up, Shift up, Ctrl
// up. Because it goes out in one SendInput call, other input cannot slip in between and meet a
// held modifier.
void SendKeyChord(const TKeyChord& aChord) {
  std::vector<UINT> modifiers;
  if (aChord.Ctrl)
    modifiers.push_back(VK_CONTROL);
  if (aChord.Shift)
    modifiers.push_back(VK_SHIFT);
  if (aChord.Alt)
    modifiers.push_back(VK_MENU);
  std::vector<INPUT> inputs;
  for (UINT modifier : modifiers)
    inputs.push_back(KeyInput(modifier, false));
  inputs.push_back(KeyInput(aChord.Key, false));
  inputs.push_back(KeyInput(aChord.Key, true));
  for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
    inputs.push_back(KeyInput(*it, true));
  Send(inputs);
}

// With KEYEVENTF_UNICODE the UTF-16 unit travels in wScan and wVk stays 0, so no keyboard layout
// is involved. A character beyond U+FFFF is sent as two press and release pairs, one for each
// surrogate.
void SendText(std::wstring_view aText) {
  std::vector<INPUT> inputs;
  for (wchar_t c : aText) {
    for (bool up : {false, true}) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wScan = c;
      input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
      inputs.push_back(input);
    }
  }
  Send(inputs);
}

void SendMouseMove(POINT aScreenPoint) {
  std::vector<INPUT> inputs{MouseInput(aScreenPoint, MOUSEEVENTF_MOVE)};
  Send(inputs);
}

void SendMouseClick(POINT aScreenPoint, TMouseButton aButton, bool aDouble) {
  const DWORD down = aButton == TMouseButton::Left ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN;
  const DWORD up = aButton == TMouseButton::Left ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP;
  // Every event carries the point: a pointer event from the display server that arrives
  // between them (Wine relays the X pointer) cannot move the press or the release elsewhere.
  std::vector<INPUT> inputs{MouseInput(aScreenPoint, MOUSEEVENTF_MOVE)};
  for (int i = 0; i < (aDouble ? 2 : 1); ++i) {
    inputs.push_back(MouseInput(aScreenPoint, MOUSEEVENTF_MOVE | down));
    inputs.push_back(MouseInput(aScreenPoint, MOUSEEVENTF_MOVE | up));
  }
  Send(inputs);
}

// From x = 10 to x = 50 in 4 steps the moves go to 20, 30, 40 and 50, so the last one lands
// exactly on aTo. Multiplying before dividing keeps short distances from being rounded away. With
// aSteps at 0 the loop does not run and the release itself carries the pointer to aTo.
void SendMouseDrag(POINT aFrom, POINT aTo, int aSteps) {
  std::vector<INPUT> inputs{MouseInput(aFrom, MOUSEEVENTF_MOVE),
                            MouseInput(aFrom, MOUSEEVENTF_MOVE | MOUSEEVENTF_LEFTDOWN)};
  for (int step = 1; step <= aSteps; ++step) {
    const POINT at{aFrom.x + (aTo.x - aFrom.x) * step / aSteps,
                   aFrom.y + (aTo.y - aFrom.y) * step / aSteps};
    inputs.push_back(MouseInput(at, MOUSEEVENTF_MOVE));
  }
  inputs.push_back(MouseInput(aTo, MOUSEEVENTF_MOVE | MOUSEEVENTF_LEFTUP));
  Send(inputs);
}

unsigned WindowIdleCount(HWND aWindow) {
  return static_cast<unsigned>(reinterpret_cast<UINT_PTR>(GetPropW(aWindow, L"QvFormIdleCount")));
}

bool WaitUntilIdle(HWND aForm, DWORD aThread, unsigned aCountBefore, DWORD aTimeoutMs) {
  // The input is queued for the form's thread when SendInput returns. An idle update that was
  // already running then may raise the count once without having seen it; the next one comes
  // only after the queue, input included, ran empty. So it takes two updates: after one and a
  // quiet spell, a posted no-op wakes the loop for the second. Quiet alone proves nothing on
  // a loaded machine, where the form's thread may simply not have run yet.
  constexpr DWORD kQuiet = 40;
  // A menu or a message box runs its own loop (no idle updates): it is given this long.
  constexpr DWORD kSettle = 150;
  const DWORD start = GetTickCount();
  unsigned last = WindowIdleCount(aForm);
  DWORD lastChange = start;
  DWORD lastPoke = start;
  // The unsigned difference stays right when the tick counter wraps. A timeout of 0 returns false
  // without a look at the form.
  while (GetTickCount() - start < aTimeoutMs) {
    Sleep(5);
    if (!IsWindow(aForm) || !IsWindowVisible(aForm))
      return true;  // the form closed: nothing is left to wait for
    const DWORD now = GetTickCount();
    const unsigned count = WindowIdleCount(aForm);
    if (count != last) {
      last = count;
      lastChange = now;
    }
    // With 7 as the count before, a count of 8 is one update and 9 is the second, which lets the
    // wait end.
    const unsigned updates = count - aCountBefore;
    const bool covered = FormIsCovered(aForm, aThread);
    if (!covered && updates >= 2)
      return true;
    // Waiting for quiet first gives an update that is under way the chance to arrive by itself;
    // lastPoke limits the no-ops to one per quiet period.
    if (!covered && updates == 1 && now - lastChange >= kQuiet && now - lastPoke >= kQuiet) {
      PostMessageW(aForm, WM_NULL, 0, 0);
      lastPoke = now;
    }
    // lastChange starts at the time of the call, so when the count stands still under a menu the
    // wait ends about 150 ms after it began.
    if (covered && now - lastChange >= kSettle)
      return true;
  }
  return false;
}

std::vector<TMenuEntry> OpenMenuEntries(DWORD aThread) {
  std::vector<TMenuEntry> entries;
  const HWND window = OpenMenuWindow(aThread);
  if (window == nullptr)
    return entries;
  constexpr UINT kGetMenuHandle = 0x01E1;  // MN_GETHMENU
  const auto menu = reinterpret_cast<HMENU>(SendMessageW(window, kGetMenuHandle, 0, 0));
  if (menu == nullptr)
    return entries;
  const int count = GetMenuItemCount(menu);
  // Each position adds an entry, so an index into the result is also the item's position in the
  // menu. Texts longer than 255 characters are cut.
  for (int i = 0; i < count; ++i) {
    wchar_t text[256] = {};
    GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
    const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    TMenuEntry entry;
    entry.Text = (state & MF_SEPARATOR) != 0 ? L"-" : text;
    entry.Enabled = (state & (MF_GRAYED | MF_DISABLED)) == 0;
    entries.push_back(std::move(entry));
  }
  return entries;
}

HWND FindThreadForm(DWORD aThreadId) {
  HWND found = nullptr;
  EnumThreadWindows(aThreadId, &FindFormCallback, reinterpret_cast<LPARAM>(&found));
  return found;
}

}  // namespace qv::host
