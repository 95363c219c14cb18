// 8-bit text as the engine's 8-bit overloads take it: the bytes together with the code
// page they are in. The caller keeps the bytes alive for the call.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/codepage.h"

namespace qv {

// Text in the code page it is tagged with; normally the system ANSI code page.
struct TAnsiText {
  std::string_view Bytes;
  std::uint32_t CodePage = platform::kAnsiCodePage;
};

// UTF-8 text.
struct TUtf8Text {
  std::string_view Bytes;
  static constexpr std::uint32_t CodePage = platform::kUtf8CodePage;
};

}  // namespace qv
