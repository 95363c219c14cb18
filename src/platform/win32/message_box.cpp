#include <windows.h>

#include <string>

#include "platform/message_box_native.h"
#include "platform/win32/activation_context.h"

namespace qv::platform::detail {

void ShowNativeMessage(std::u16string_view aText, std::u16string_view aTitle, MessageIcon aIcon) {
  const std::wstring text(aText.begin(), aText.end());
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
  ScopedModuleActivationContext activation;
  MessageBoxW(nullptr, text.c_str(), title.c_str(), type);
}

}  // namespace qv::platform::detail
