/*
 * Has no string to offer: each identifier gets nullopt.
 */
#include "platform/module_strings.h"

namespace qv::platform {

std::optional<std::u16string> ModuleString(unsigned) {
  return std::nullopt;
}

}  // namespace qv::platform
