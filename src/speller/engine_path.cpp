/*
 * Tries the forms of a path from the plainest to the most special and returns the first that 8-bit
 * text can carry without loss.
 */
#include "speller/engine_path.h"

#include <filesystem>
#include <system_error>

#include "common/utf.h"
#include "platform/files.h"

namespace qv {

std::string EngineFileArgument(std::u16string_view aPath, bool aAllowShortPath) {
  const std::filesystem::path path = platform::PathFromText(aPath);
  if (std::optional<std::string> ansi = platform::AnsiFilePath(path))
    return std::move(*ansi);
  if (aAllowShortPath) {
    const std::filesystem::path shortPath = platform::ShortFilePath(path);
    if (!shortPath.empty()) {
      if (std::optional<std::string> ansi = platform::AnsiFilePath(shortPath))
        return std::move(*ansi);
    }
  }
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error)
    absolute = path;
  // The "\\?\" form is not normalized by Windows, so the path must be absolute and use
  // backslashes: "C:/dict/en.dic" becomes "\\?\C:\dict\en.dic".
  absolute.make_preferred();
  std::string text = Utf16ToUtf8(platform::TextFromPath(absolute));
  // A network path \\server\share\... takes the form \\?\UNC\server\share\...
  if (text.starts_with("\\\\") && !text.starts_with("\\\\?\\"))
    return "\\\\?\\UNC\\" + text.substr(2);
  return "\\\\?\\" + text;
}

}  // namespace qv
