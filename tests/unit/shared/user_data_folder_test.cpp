#include "shared/user_data_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "common/ostrane_error.h"
#include "common/shared_messages.h"
#include "platform/files.h"
#include "platform/module_strings.h"
#include "platform/user_folders.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using platform::TShellFolder;
using platform::TShellFolderAnswer;

// A backslash on Windows and a slash on POSIX systems, so the expected paths hold on both.
const std::u16string kSep(1, static_cast<char16_t>(fs::path::preferred_separator));

// A fresh folder standing in for the user's application data, and a host program.
class UserDataFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    // The clock count gives each test its own folder, so nothing left by an earlier run can
    // satisfy a check.
    FBase = fs::temp_directory_path() /
            ("qv-userdata-" +
             std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(FBase);
    UseHost(u"D:\\Tools\\Host.EXE");
    AnswerWith({TShellFolderAnswer::Found, platform::TextFromPath(FBase)});
  }
  void TearDown() override {
    platform::SetShellFolderStandIn({});
    platform::SetHostProgramPathStandIn({});
    ForgetApplicationName();
    std::error_code error;
    fs::remove_all(FBase, error);
  }

  // Setting the path alone would leave the earlier name in use, so both steps belong together.
  void UseHost(std::u16string aPath) {
    platform::SetHostProgramPathStandIn(std::move(aPath));
    ForgetApplicationName();
  }
  void AnswerWith(TShellFolder aAnswer) {
    platform::SetShellFolderStandIn([this, aAnswer](int aCsidl) {
      FAskedFor = aCsidl;
      return aAnswer;
    });
  }
  // The literal host comes from the D:\Tools\Host.EXE set in SetUp, so this holds only while that
  // host is in use. A base of /tmp/x gives /tmp/x/Ostrane/host/.
  std::u16string Expected() const {
    return platform::IncludeTrailingPathDelimiter(platform::TextFromPath(FBase)) + u"Ostrane" +
           kSep + u"host" + kSep;
  }

  fs::path FBase;
  int FAskedFor = -1;
};

TEST_F(UserDataFolderTest, ApplicationNameIsTheHostsFileNameInLowerCase) {
  struct Case {
    std::u16string hostPath;
    std::u16string name;
  };
  // Both kinds of slash split the path on either platform, only the last extension goes
  // (My.Host.exe gives my.host), a name without one stays whole, and lower-casing reaches beyond
  // ASCII.
  const Case cases[] = {
      {u"D:\\Tools\\Host.EXE", u"host"},
      {u"C:\\Program Files\\Quarvel.QA\\QuarvelQA.exe", u"quarvelqa"},
      {u"C:/Tools/My.Host.exe", u"my.host"},
      {u"/opt/quarvel/Quarvel", u"quarvel"},
      {u"C:\\\u00C9diteur\\\u00C9DITEUR.EXE", u"\u00E9diteur"},
  };
  for (const Case& c : cases) {
    UseHost(c.hostPath);
    EXPECT_EQ(ApplicationName(), c.name) << std::string(c.hostPath.begin(), c.hostPath.end());
  }
}

TEST_F(UserDataFolderTest, ApplicationNameIsKeptOnceWorkedOut) {
  EXPECT_EQ(ApplicationName(), u"host");
  // Set directly, not through UseHost, so the kept name is not forgotten.
  platform::SetHostProgramPathStandIn(u"C:\\Other\\Other.exe");
  EXPECT_EQ(ApplicationName(), u"host");
}

TEST_F(UserDataFolderTest, FolderIsCreatedUnderRoamingDataAndFoundAgain) {
  const std::u16string folder = UserDataFolder();
  EXPECT_EQ(FAskedFor, platform::kCsidlAppData);
  EXPECT_EQ(folder, Expected());
  EXPECT_TRUE(fs::is_directory(platform::PathFromText(folder)));

  // The marker file shows that a second call finds the folder and leaves its contents alone.
  std::ofstream(platform::PathFromText(folder) / "kept.txt") << "x";
  EXPECT_EQ(UserDataFolder(), folder);
  EXPECT_TRUE(fs::exists(platform::PathFromText(folder) / "kept.txt"));
}

TEST_F(UserDataFolderTest, ShellPathWithItsOwnSeparatorGetsNoSecond) {
  AnswerWith({TShellFolderAnswer::Found,
              platform::IncludeTrailingPathDelimiter(platform::TextFromPath(FBase))});
  EXPECT_EQ(UserDataFolder(), Expected());
}

TEST_F(UserDataFolderTest, FailuresRaiseTheirMessages) {
  struct Case {
    TShellFolderAnswer answer;
    std::u16string message;
  };
  const Case cases[] = {
      {TShellFolderAnswer::Missing, u"UserData Directory not found"},
      {TShellFolderAnswer::Failed, u"UserData Directory not found"},
      {TShellFolderAnswer::Rejected, u"Bad UserData CSIDL"},
  };
  for (const Case& c : cases) {
    AnswerWith({c.answer, {}});
    try {
      UserDataFolder();
      ADD_FAILURE() << "no error for answer " << static_cast<int>(c.answer);
    } catch (const EOstrane& error) {
      EXPECT_EQ(error.Message(), c.message);
    }
  }
  // The shell is asked before any folder is made, so a refusal leaves nothing behind.
  EXPECT_FALSE(fs::exists(FBase / "Ostrane"));
}

TEST_F(UserDataFolderTest, FolderBlockedByAFileRaisesCannotCreate) {
  // A plain file takes the name of the middle folder, so host cannot be created below it.
  std::ofstream(FBase / "Ostrane") << "not a folder";
  try {
    UserDataFolder();
    ADD_FAILURE() << "no error";
  } catch (const EOstrane& error) {
    EXPECT_EQ(error.Message(), u"Cannot create UserData directory");
  }
}

// The system's own answer: Wine's roaming folder, natively the test's XDG data folder.
TEST_F(UserDataFolderTest, SystemAnswerGivesAnExistingFolderNamedAfterTheHost) {
  platform::SetShellFolderStandIn({});
  UseHost({});
  const std::u16string folder = UserDataFolder();
  // The last part is the name of the running test program, so renaming that executable breaks this
  // check.
  EXPECT_TRUE(folder.ends_with(kSep + u"Ostrane" + kSep + u"shared_test" + kSep))
      << std::string(folder.begin(), folder.end());
  EXPECT_TRUE(fs::is_directory(platform::PathFromText(folder)));
}

// Whether or not the module carries string resources, SharedMessage must give the built-in text.
// With resources, both copies have to agree.
TEST(SharedMessagesTest, ModuleResourcesCarryTheBuiltInTexts) {
  for (const unsigned id : {smsUserDataNotFound, smsBadUserDataCsidl, smsCannotCreateUserData}) {
    ASSERT_FALSE(SharedMessageText(id).empty()) << id;
    const std::optional<std::u16string> resource = platform::ModuleString(id);
#if QV_TEST_MODULE_HAS_STRINGS
    ASSERT_TRUE(resource.has_value()) << id;
    EXPECT_EQ(*resource, SharedMessageText(id));
#else
    EXPECT_FALSE(resource.has_value()) << id;
#endif
    EXPECT_EQ(SharedMessage(id), SharedMessageText(id));
  }
  // A number without a message gives an empty text, not an error.
  EXPECT_TRUE(SharedMessageText(65171).empty());
}

}  // namespace
}  // namespace qv
