// The operating system's own message box, behind ShowMessage.
#pragma once

#include "platform/message_box.h"

namespace qv::platform::detail {

void ShowNativeMessage(std::u16string_view aText, std::u16string_view aTitle, MessageIcon aIcon);

}  // namespace qv::platform::detail
