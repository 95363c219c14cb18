// Per-user string settings under a key path such as "Software\Ostrane\Quarvel\Speller".
// Windows: the current user's registry (HKCU). Posix: an ini-style file,
// $XDG_CONFIG_HOME/Ostrane/Quarvel/user-settings.ini (or under ~/.config), one section per
// key; key and value names are compared without regard to case, as the registry does.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv::platform {

// nullopt when the key cannot be opened or the value is absent or not text. On Windows
// the key is created when missing, as opening it for writing does. On posix a settings
// file that exists but cannot be read, or is no regular file (a FIFO would block the
// reader), raises EInOutError instead of passing for an empty store.
std::optional<std::u16string> ReadUserSetting(std::u16string_view aKey, std::u16string_view aName);

// False when the key cannot be opened or created, or the value cannot be written (on
// posix also when the settings file is no regular file: it is not replaced).
bool WriteUserSetting(std::u16string_view aKey, std::u16string_view aName,
                      std::u16string_view aValue);

// Test hook: redirects the store. Windows: a key path below HKCU that stands in for HKCU
// itself; posix: the path of the settings file. Empty restores the user's own store.
void SetUserSettingsStoreOverride(const std::u16string& aLocation);

// Removes a redirected store with everything in it (for tests cleaning up after
// themselves); does nothing for an empty location.
void DeleteUserSettingsStore(const std::u16string& aLocation);

}  // namespace qv::platform
