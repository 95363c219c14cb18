// The host program's per-user data folder, where the plug-in proposes to keep what the
// user builds up (the default addendum folder lies inside it).
#pragma once

#include <string>

namespace qv {

// The host program's executable name without folder and extension, in lower case
// ("host" for D:\Tools\Host.EXE). Worked out on first use and kept for the life of the
// library.
std::u16string ApplicationName();

// Forgets the kept name, for tests that change the host program's path.
void ForgetApplicationName();

// Roaming application data + "Ostrane" + ApplicationName(), created with every missing
// parent, with a trailing separator. Worked out anew on every call. Throws EOstrane with
// the matching message when the shell cannot name the folder or it cannot be created.
std::u16string UserDataFolder();

// A shared message: the module's string resource, or the built-in text when the module
// carries none by that identifier.
std::u16string SharedMessage(unsigned aId);

}  // namespace qv
