// How an error reaches the host. A C++ exception cannot cross the host's frames (the
// i686 compiler unwinds with DWARF tables, which stop at foreign code and end the
// process), so each export catches everything and raises a Windows structured exception
// once no C++ object of the handler is alive any more.
#pragma once

#include <cstdint>

namespace qv {

// Non-continuable; its one argument points to the NUL-terminated UTF-16 message, owned by
// the library and valid until the next export call.
inline constexpr std::uint32_t kHostErrorExceptionCode = 0xE0515645;

// Keeps the text of the exception being handled and returns it. Call only inside a catch.
const char16_t* StoreCurrentExceptionMessage() noexcept;

[[noreturn]] void RaiseHostError(const char16_t* aMessage) noexcept;

// Runs aBody; returns null, or the stored message of what it threw.
template <typename Body>
const char16_t* RunCatchingEverything(Body& aBody) noexcept {
  try {
    aBody();
    return nullptr;
  } catch (...) {
    return StoreCurrentExceptionMessage();
  }
}

}  // namespace qv
