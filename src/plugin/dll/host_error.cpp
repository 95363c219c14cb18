/*
 * Turns the exception in flight into UTF-16 text and raises it to the host as a Windows structured
 * exception. The text lives in one static string because the raise leaves the calling frames
 * behind, and a local buffer would be gone with them; the next stored message replaces it.
 */
#include "plugin/dll/host_error.h"

#include <windows.h>

#include <exception>
#include <string>

#include "common/text_error.h"
#include "common/utf.h"

namespace qv {

namespace {

std::u16string& LastMessage() {
  static std::u16string message;
  return message;
}

}  // namespace

const char16_t* StoreCurrentExceptionMessage() noexcept {
  try {
    try {
      // Rethrown so that its type picks the branch below; with no exception being handled this
      // would end in std::terminate.
      throw;
    } catch (const TextError& error) {
      LastMessage() = error.Message();
    } catch (const std::exception& error) {
      LastMessage() = Utf8ToUtf16(error.what());
    } catch (...) {
      LastMessage() = u"Unknown error";
    }
    return LastMessage().c_str();
  } catch (...) {
    // Out of memory while keeping the text.
    return u"Out of memory";
  }
}

void RaiseHostError(const char16_t* aMessage) noexcept {
  const ULONG_PTR arguments[1] = {reinterpret_cast<ULONG_PTR>(aMessage)};
  RaiseException(kHostErrorExceptionCode, EXCEPTION_NONCONTINUABLE, 1, arguments);
  // A non-continuable exception never returns here.
  TerminateProcess(GetCurrentProcess(), kHostErrorExceptionCode);
  for (;;) {
  }
}

}  // namespace qv
