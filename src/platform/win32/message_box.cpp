#include <windows.h>

#include <string>

#include "platform/message_box_native.h"
#include "platform/win32/activation_context.h"

namespace qv::platform::detail {

namespace {

constexpr std::size_t kMaxRunInBox = 40;

}  // namespace

void ShowNativeMessage(std::u16string_view aText, std::u16string_view aTitle, MessageIcon aIcon) {
  // A long path or name without blanks would otherwise make the box as wide as the screen.
  const std::u16string broken = BreakLongRuns(aText, kMaxRunInBox);
  const std::wstring text(broken.begin(), broken.end());
  const std::wstring title(aTitle.begin(), aTitle.end());
  // Without an owner the box is task-modal: no window of the thread can be clicked behind it.
  // It takes the foreground, so that the keyboard reaches it and it is not hidden behind.
  UINT type = MB_OK | MB_TASKMODAL | MB_SETFOREGROUND;
  switch (aIcon) {
    case MessageIcon::Error:
      type |= MB_ICONERROR;
      break;
    case MessageIcon::Warning:
      type |= MB_ICONWARNING;
      break;
    case MessageIcon::Information:
      type |= MB_ICONINFORMATION;
      break;
  }
  // A box without owner hands the activation to no one when it closes: the window that had it
  // gets it back, or the keyboard would reach nothing.
  const HWND previous = GetActiveWindow();
  {
    ScopedModuleActivationContext activation;
    MessageBoxW(nullptr, text.c_str(), title.c_str(), type);
  }
  if (previous != nullptr && IsWindow(previous) && IsWindowEnabled(previous))
    SetActiveWindow(previous);
}

}  // namespace qv::platform::detail
