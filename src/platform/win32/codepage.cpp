/*
 * Converts between code page bytes and UTF-16 with the Windows conversion calls. Both directions
 * map the code page first, then call twice: once to measure, once to fill a buffer of exactly that
 * length. Lengths are passed explicitly, so the input needs no terminating zero and the result
 * holds none.
 */
#include "platform/codepage.h"

#include <windows.h>

namespace qv::platform {

namespace {

UINT ToWindows(std::uint32_t codePage) {
  return codePage == kAnsiCodePage ? CP_ACP : codePage;
}

// UTF-7 and UTF-8 reject the flags and the default-character arguments.
bool IsUtf(UINT codePage) {
  return codePage == CP_UTF7 || codePage == CP_UTF8;
}

}  // namespace

std::uint32_t SystemAnsiCodePage() {
  return GetACP();
}

std::u16string DecodeCodePage(std::string_view bytes, std::uint32_t codePage) {
  // The system call treats a zero length as an error, so empty input is answered before it.
  if (bytes.empty())
    return {};
  const UINT cp = ToWindows(codePage);
  const int length =
      MultiByteToWideChar(cp, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  if (length <= 0)
    return {};
  std::u16string text(static_cast<std::size_t>(length), u'\0');
  MultiByteToWideChar(cp, 0, bytes.data(), static_cast<int>(bytes.size()),
                      reinterpret_cast<LPWSTR>(text.data()), length);
  return text;
}

EncodeResult EncodeCodePage(std::u16string_view text, std::uint32_t codePage, bool noBestFit) {
  EncodeResult result;
  if (text.empty())
    return result;
  const UINT cp = ToWindows(codePage);
  const auto* wide = reinterpret_cast<LPCWSTR>(text.data());
  const int count = static_cast<int>(text.size());
  // Without best fit, a character the page lacks becomes the default character and sets
  // usedDefault, instead of turning silently into a lookalike.
  const DWORD flags = IsUtf(cp) || !noBestFit ? 0 : WC_NO_BEST_FIT_CHARS;
  BOOL usedDefault = FALSE;
  BOOL* usedDefaultArg = IsUtf(cp) ? nullptr : &usedDefault;
  const int length =
      WideCharToMultiByte(cp, flags, wide, count, nullptr, 0, nullptr, usedDefaultArg);
  if (length <= 0) {
    // A failed conversion counts as lossy, which tells its empty bytes apart from those of an
    // empty text.
    result.lossy = true;
    return result;
  }
  result.bytes.resize(static_cast<std::size_t>(length));
  WideCharToMultiByte(cp, flags, wide, count, result.bytes.data(), length, nullptr, usedDefaultArg);
  result.lossy = usedDefault != FALSE;
  return result;
}

}  // namespace qv::platform
