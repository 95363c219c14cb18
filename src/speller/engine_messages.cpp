/*
 * Gives every engine failure message the same title and icon.
 */
#include "speller/engine_messages.h"

#include "platform/message_box.h"

namespace qv {

void ShowEngineError(std::u16string_view aText) {
  platform::ShowMessage(aText, kSpellerMessageTitle, platform::MessageIcon::Error);
}

}  // namespace qv
