/*
 * Replaces %NAME% references in a text with the values that GetEnvironmentValue finds in the
 * process's environment.
 */
#include "platform/environment.h"

#include "common/utf.h"

extern char** environ;

namespace qv::platform {

std::u16string ExpandEnvironmentText(std::u16string_view text) {
  std::u16string result;
  std::size_t pos = 0;
  while (pos < text.size()) {
    // With HOME set to /x, "a%HOME%b" has its signs at 1 and 6 and gives "a/xb". Positions refer
    // to the input, so an inserted value is not expanded again. A sign without a partner ends the
    // loop and is copied with the rest; "%%" stays as it is.
    const std::size_t open = text.find(u'%', pos);
    if (open == std::u16string_view::npos)
      break;
    const std::size_t close = text.find(u'%', open + 1);
    if (close == std::u16string_view::npos)
      break;
    result.append(text.substr(pos, open - pos));
    const auto name = text.substr(open + 1, close - open - 1);
    if (auto value = name.empty() ? std::nullopt : GetEnvironmentValue(name)) {
      result.append(*value);
      pos = close + 1;
    } else {
      // Not set: the name stays with both percent signs, as Windows leaves it.
      result.append(text.substr(open, close - open + 1));
      pos = close + 1;
    }
  }
  result.append(text.substr(pos));
  return result;
}

// Walks the whole block because getenv would compare case exactly; of names that differ only in
// case, the first entry wins.
std::optional<std::u16string> GetEnvironmentValue(std::u16string_view name) {
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string_view variable(*entry);
    const std::size_t equals = variable.find('=');
    if (equals == std::string_view::npos)
      continue;
    if (EqualsIgnoringCase(Utf8ToUtf16(variable.substr(0, equals)), name)) {
      return Utf8ToUtf16(variable.substr(equals + 1));
    }
  }
  return std::nullopt;
}

}  // namespace qv::platform
