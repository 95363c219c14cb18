/*
 * Sends engine errors to a message box, or to the list of the innermost hold on the same thread.
 */
#include "speller/engine_messages.h"

#include "platform/message_box.h"

namespace qv {

namespace {

thread_local std::vector<std::u16string>* tHeldMessages = nullptr;

}  // namespace

void ShowEngineError(std::u16string_view aText) {
  if (tHeldMessages != nullptr) {
    tHeldMessages->emplace_back(aText);
    return;
  }
  platform::ShowMessage(aText, kSpellerMessageTitle, platform::MessageIcon::Error);
}

TEngineMessageHold::TEngineMessageHold(std::vector<std::u16string>& aList) : FOuter(tHeldMessages) {
  tHeldMessages = &aList;
}

TEngineMessageHold::~TEngineMessageHold() {
  // Restoring the outer list lets holds nest; they must end in reverse order.
  tHeldMessages = FOuter;
}

}  // namespace qv
