// Per-user settings, always in a store of the test's own.
#include "platform/user_settings.h"

#include <gtest/gtest.h>

#include "common/io_error.h"
#include "tests/support/scoped_settings_store.h"
#include "tests/support/temp_files.h"
#ifndef _WIN32
#include "tests/unit/platform/unblocking_fifo.h"
#endif

namespace qv::platform {
namespace {

// Writes per-user settings and reads them back, each value addressed by a key and a name. A scoped
// store, or an override set by hand, redirects these calls for the length of a test, so it must be
// in place before the first of them. A value that was never written reads as nullopt, an empty one
// as an empty string.
constexpr std::u16string_view kKey = u"Software\\Ostrane\\Quarvel\\Speller";

TEST(UserSettings, ValuesAreWrittenAndReadBackPerKeyAndName) {
  test::TScopedSettingsStore store;
  EXPECT_EQ(ReadUserSetting(kKey, u"AddendumsDir"), std::nullopt);
  ASSERT_TRUE(WriteUserSetting(kKey, u"AddendumsDir", u"C:\\Users\\\u00C4rger\\Addendums"));
  // The text holds an equals sign, a real line break and a backslash followed by n, so a store
  // kept as lines of text must tell the last two apart.
  ASSERT_TRUE(WriteUserSetting(kKey, u"Other", u"a=b\r\nc\\n"));
  ASSERT_TRUE(WriteUserSetting(u"Software\\Elsewhere", u"AddendumsDir", u"x"));
  EXPECT_EQ(ReadUserSetting(kKey, u"AddendumsDir"), u"C:\\Users\\\u00C4rger\\Addendums");
  EXPECT_EQ(ReadUserSetting(kKey, u"Other"), u"a=b\r\nc\\n");
  EXPECT_EQ(ReadUserSetting(u"Software\\Elsewhere", u"AddendumsDir"), u"x");
  // Names are compared without regard to case, as the registry compares them.
  EXPECT_EQ(ReadUserSetting(u"SOFTWARE\\ostrane\\Quarvel\\Speller", u"addendumsdir"),
            u"C:\\Users\\\u00C4rger\\Addendums");

  ASSERT_TRUE(WriteUserSetting(kKey, u"ADDENDUMSDIR", u""));
  EXPECT_EQ(ReadUserSetting(kKey, u"AddendumsDir"), u"");
  EXPECT_EQ(ReadUserSetting(kKey, u"Other"), u"a=b\r\nc\\n") << "other values stay";
}

TEST(UserSettings, AStoreOfItsOwnIsGoneAfterwards) {
  {
    test::TScopedSettingsStore store;
    ASSERT_TRUE(WriteUserSetting(kKey, u"Probe", u"1"));
  }
  test::TScopedSettingsStore fresh;
  EXPECT_EQ(ReadUserSetting(kKey, u"Probe"), std::nullopt);
}

#ifndef _WIN32
TEST(UserSettings, AStoreThatIsNoRegularFileIsRefusedAndLeftAlone) {
  const test::TTempFolder folder;
  const test::TUnblockingFifo fifo(folder.File(u"user-settings.ini"));
  ASSERT_TRUE(fifo.Made());
  for (const std::filesystem::path& store : {fifo.Path(), folder.Path()}) {
    SetUserSettingsStoreOverride(store.u16string());
    // Reading reports a bad store by throwing, writing by returning false.
    EXPECT_THROW(ReadUserSetting(kKey, u"AddendumsDir"), EInOutError) << store;
    EXPECT_FALSE(WriteUserSetting(kKey, u"AddendumsDir", u"x")) << store;
  }
  // The override would outlast the test, so it is lifted by hand.
  SetUserSettingsStoreOverride({});
  EXPECT_TRUE(std::filesystem::is_fifo(fifo.Path()));
}
#endif

}  // namespace
}  // namespace qv::platform
