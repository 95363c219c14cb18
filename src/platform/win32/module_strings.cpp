#include "platform/module_strings.h"

#include <windows.h>

#include "platform/win32/activation_context.h"

namespace qv::platform {

std::optional<std::u16string> ModuleString(unsigned aId) {
  // With a zero buffer size LoadStringW hands out a pointer into the resource itself.
  const wchar_t* text = nullptr;
  const int length = LoadStringW(CurrentModuleHandle(), aId, reinterpret_cast<LPWSTR>(&text), 0);
  if (length <= 0 || text == nullptr)
    return std::nullopt;
  return std::u16string(reinterpret_cast<const char16_t*>(text), static_cast<std::size_t>(length));
}

}  // namespace qv::platform
