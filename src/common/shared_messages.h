// Identifiers of the shared utility code's messages and their built-in English texts.
// The plug-in carries the same texts as string resources, so a translated resource
// replaces them without a new build of the code.
#pragma once

#include <string_view>

namespace qv {

enum TSharedMessage : unsigned {
  smsUserDataNotFound = 65168,
  smsBadUserDataCsidl = 65169,
  smsCannotCreateUserData = 65170,
};

// The built-in text of a message; empty for an unknown identifier.
std::u16string_view SharedMessageText(unsigned aId);

}  // namespace qv
