/*
 * Puts Unicode text on the Windows clipboard, reads it back and clears it. Each operation holds
 * the clipboard open through a local TOpenClipboard, so it is closed again on return and on a
 * throw. Opening and writing failures become a TextError with the system's message, while reading
 * answers nullopt when there is no text.
 */
#include <windows.h>

#include <cstring>

#include "common/text_error.h"
#include "platform/clipboard.h"
#include "platform/win32/system_error_text.h"

namespace qv::platform {

namespace {

[[noreturn]] void Fail(std::u16string_view aWhat, DWORD aError) {
  throw TextError(std::u16string(aWhat) + u": " + SystemErrorText(aError));
}

// The clipboard is open for the object's lifetime. Its owner is a message-only window of
// its own: a clipboard emptied without an owner window refuses new data.
class TOpenClipboard {
 public:
  TOpenClipboard() {
    FOwner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    // Another program (a clipboard viewer, a remote desktop) may hold it for a moment.
    for (int attempt = 0; attempt < 20; ++attempt) {
      if (OpenClipboard(FOwner))
        return;
      // Twenty tries with 10 ms after each give up after roughly 200 ms, during which the calling
      // thread is blocked.
      Sleep(10);
    }
    const DWORD error = GetLastError();
    // The destructor does not run for a constructor that throws, so the window is destroyed here;
    // the error was read first because this call may overwrite it.
    if (FOwner != nullptr)
      DestroyWindow(FOwner);
    Fail(u"The clipboard cannot be opened", error);
  }
  ~TOpenClipboard() {
    CloseClipboard();
    if (FOwner != nullptr)
      DestroyWindow(FOwner);
  }
  TOpenClipboard(const TOpenClipboard&) = delete;
  TOpenClipboard& operator=(const TOpenClipboard&) = delete;

 private:
  HWND FOwner = nullptr;
};

}  // namespace

void SetClipboardText(std::u16string_view aText) {
  // One more unit for the terminating zero: "abc" takes (3 + 1) * 2 = 8 bytes.
  const SIZE_T bytes = (aText.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory == nullptr)
    Fail(u"The clipboard cannot be written", GetLastError());
  void* target = GlobalLock(memory);
  if (target == nullptr) {
    const DWORD error = GetLastError();
    GlobalFree(memory);
    Fail(u"The clipboard cannot be written", error);
  }
  std::memcpy(target, aText.data(), aText.size() * sizeof(wchar_t));
  static_cast<wchar_t*>(target)[aText.size()] = L'\0';
  GlobalUnlock(memory);
  try {
    TOpenClipboard open;
    if (!EmptyClipboard())
      Fail(u"The clipboard cannot be written", GetLastError());
    if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr)
      Fail(u"The clipboard cannot be written", GetLastError());
  } catch (...) {
    // Ownership passes only when SetClipboardData succeeds, so on each path into this handler the
    // block is still ours. Unwinding has already closed the clipboard.
    GlobalFree(memory);
    throw;
  }
  // The clipboard owns the memory now.
}

std::optional<std::u16string> ClipboardText() {
  TOpenClipboard open;
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  if (data == nullptr)
    return std::nullopt;
  const auto* text = static_cast<const char16_t*>(GlobalLock(data));
  if (text == nullptr)
    return std::nullopt;
  // The block may be larger than the text or lack a terminator, so the loop stops at the first
  // zero or at the block's end.
  const SIZE_T capacity = GlobalSize(data) / sizeof(char16_t);
  std::u16string result;
  for (SIZE_T i = 0; i < capacity && text[i] != u'\0'; ++i)
    result += text[i];
  GlobalUnlock(data);
  return result;
}

void ClearClipboard() {
  TOpenClipboard open;
  EmptyClipboard();
}

}  // namespace qv::platform
