/*
 * Arguments are already UTF-16 here, so text is copied unchanged and only paths need converting.
 */
#include "platform/files.h"
#include "tools/qvspell/arguments.h"

namespace qv::tools {

std::filesystem::path PathArgument(std::u16string_view aArgument) {
  return platform::PathFromText(aArgument);
}

std::u16string TextArgument(std::u16string_view aArgument) {
  return std::u16string(aArgument);
}

}  // namespace qv::tools
