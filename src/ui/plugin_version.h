// The plug-in's own version information, read once from its own file and kept for the
// library's lifetime, and the texts other windows take from it.
#pragma once

#include <optional>
#include <string>

#include "common/version_info.h"

namespace qv {

// The plug-in's version texts; null when its file has no version resource.
const TVersionStrings* PluginVersionStrings();
std::optional<TFixedVersion> PluginFixedVersion();

// The review dialog's caption: the plug-in's file description, or "Ostrane Quarvel Spell
// Checker" when the version information cannot be read or has none.
std::u16string ReviewDialogCaption();

// Reads the plug-in's file again on next use (tests that change the stand-in).
void ForgetPluginVersion();

}  // namespace qv
