// How a dictionary file's path is handed to the engine, which opens it as 8-bit text.
#pragma once

#include <string>
#include <string_view>

namespace qv {

// The path in the system ANSI code page when that code page holds its name exactly; else
// its 8.3 short form when there is one that the code page holds (unless aAllowShortPath is
// false); else the engine's own long-path form, "\\?\" followed by the absolute path in
// UTF-8. Natively paths are UTF-8 bytes and are handed over as they are.
std::string EngineFileArgument(std::u16string_view aPath, bool aAllowShortPath = true);

}  // namespace qv
