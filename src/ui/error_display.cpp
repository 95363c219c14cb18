#include "ui/error_display.h"

#include "common/text_error.h"
#include "common/utf.h"
#include "platform/message_box.h"

namespace qv {

std::u16string ErrorText(std::exception_ptr aError) {
  try {
    if (aError)
      std::rethrow_exception(aError);
  } catch (const TextError& error) {
    return error.Message();
  } catch (const std::exception& error) {
    return Utf8ToUtf16(error.what());
  } catch (...) {
  }
  return u"Unexpected error.";
}

void ShowUnhandledError(std::exception_ptr aError) noexcept {
  try {
    platform::ShowMessage(ErrorText(aError), kApplicationTitle, platform::MessageIcon::Error);
  } catch (...) {
    // Nothing is left to tell the user with; the message loop goes on.
  }
}

}  // namespace qv
