/*
 * Points the user settings at a separate location, and on destruction resets the override before
 * deleting that store.
 */
#include "tests/support/scoped_settings_store.h"

#include "platform/files.h"
#include "platform/user_settings.h"

namespace qv::test {

TScopedSettingsStore::TScopedSettingsStore() {
#ifdef _WIN32
  const std::string suffix = UniqueSuffix();
  FLocation =
      u"Software\\QuarvelSpellerTests\\Store" + std::u16string(suffix.begin(), suffix.end());
#else
  FLocation = platform::TextFromPath(FFolder.File(u"user-settings.ini"));
#endif
  platform::SetUserSettingsStoreOverride(FLocation);
}

// FFolder is destroyed after this body, so the posix file's folder outlives the deletion.
TScopedSettingsStore::~TScopedSettingsStore() {
  platform::SetUserSettingsStoreOverride(u"");
  platform::DeleteUserSettingsStore(FLocation);
}

}  // namespace qv::test
