// String resources of the module that holds this code (the plug-in DLL inside a host).
#pragma once

#include <optional>
#include <string>

namespace qv::platform {

// The string resource with this identifier, loaded with the module's own handle (the
// host's executable has other resources, or none); nullopt when the module has none by
// that identifier, and always natively, where modules carry no resources.
std::optional<std::u16string> ModuleString(unsigned aId);

}  // namespace qv::platform
