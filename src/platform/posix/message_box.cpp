#include "platform/message_box_native.h"

namespace qv::platform::detail {

// No window system here: the text goes to standard error.
void ShowNativeMessage(std::u16string_view aText, std::u16string_view aTitle, MessageIcon aIcon) {
  StandardErrorMessageSink()(aText, aTitle, aIcon);
}

}  // namespace qv::platform::detail
