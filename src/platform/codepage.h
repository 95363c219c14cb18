// Conversions between UTF-16 and the 8-bit code pages of Windows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qv::platform {

// Code page 0 stands for the system ANSI code page, as CP_ACP does.
inline constexpr std::uint32_t kAnsiCodePage = 0;
inline constexpr std::uint32_t kUtf8CodePage = 65001;

// The identifier of the system ANSI code page (Windows-1252 on posix).
std::uint32_t SystemAnsiCodePage();

// Text in an unknown or unsupported code page decodes to an empty string.
std::u16string DecodeCodePage(std::string_view bytes, std::uint32_t codePage);

struct EncodeResult {
  std::string bytes;
  bool lossy = false;  // a character had no exact counterpart in the code page
};

// Characters the code page cannot hold become "?" (or the code page's best fit on
// Windows unless noBestFit is set).
EncodeResult EncodeCodePage(std::u16string_view text, std::uint32_t codePage,
                            bool noBestFit = false);

inline std::u16string AnsiToUtf16(std::string_view ansi) {
  return DecodeCodePage(ansi, kAnsiCodePage);
}
inline std::string Utf16ToAnsi(std::u16string_view text) {
  return EncodeCodePage(text, kAnsiCodePage).bytes;
}

}  // namespace qv::platform
