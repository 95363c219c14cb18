// The system clipboard, as plain Unicode text. Natively there is no system clipboard: an
// in-process one stands in, so the export rules can be tested.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv::platform {

// Replaces the clipboard's whole content by aText. Throws a TextError when the clipboard
// cannot be opened or written.
void SetClipboardText(std::u16string_view aText);

// The clipboard's Unicode text, or nothing when it holds none.
std::optional<std::u16string> ClipboardText();

// Empties the clipboard.
void ClearClipboard();

}  // namespace qv::platform
