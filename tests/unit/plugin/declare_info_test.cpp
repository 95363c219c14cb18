/*
 * Exercises a plug-in's declaration object: which instance becomes the library-wide one, how its
 * texts are limited, how the default config file name is built and how functions are numbered. The
 * fixture releases the library's state before and after each test, because a declaration still
 * registered would keep the next test's object from being the first.
 */
#include "plugin/declare_info.h"

#include <gtest/gtest.h>

#include <string>

#include "plugin/library_state.h"
#include "tests/support/scoped_environment.h"

namespace qv {
namespace {

class DeclareInfoTest : public testing::Test {
 protected:
  void SetUp() override { ReleaseLibraryState(); }
  void TearDown() override { ReleaseLibraryState(); }
};

TEST_F(DeclareInfoTest, TheFirstObjectConstructedIsTheLibraryWideOne) {
  ASSERT_EQ(DeclareInfo(), nullptr);
  {
    TDeclareInfo first(u"First", u"", u"");
    {
      TDeclareInfo second(u"Second", u"", u"");
      // A later object does not take over while the first one lives, and its destruction leaves
      // the registration alone.
      EXPECT_EQ(DeclareInfo(), &first);
    }
    EXPECT_EQ(DeclareInfo(), &first);
  }
  // Destroying the registered object clears the pointer, so it never dangles.
  EXPECT_EQ(DeclareInfo(), nullptr);
}

TEST_F(DeclareInfoTest, CutsDescriptionAndKeywordsTo255CodeUnits) {
  const std::u16string longText(300, u'd');
  TDeclareInfo info(u"Name", longText, u"Spelling, spell check");
  EXPECT_EQ(info.Description(), longText.substr(0, 255));
  // Of 300 units, those at 0 to 254 are kept; index 255 holds the terminator.
  EXPECT_EQ(info.Info()->Description.Text[255], u'\0');
  EXPECT_EQ(info.Keywords(), u"Spelling, spell check");
  EXPECT_FALSE(info.AllowsUnicode());
  EXPECT_FALSE(info.AllowsAnsi());
  EXPECT_EQ(info.Info()->Version, 0);
}

TEST_F(DeclareInfoTest, DefaultConfigFileNameCarriesTheUserName) {
  const test::ScopedEnvironmentVariable userName("USERNAME", "tester");
  TDeclareInfo info(u"Spellcheck", u"", u"");
  EXPECT_EQ(info.ConfigFile(), u"QuarvelPlugin.Spellcheck.tester.xml");

  // Only the first 199 of the 250 letters reach the file name.
  userName.Set(std::string(250, 'u'));
  EXPECT_EQ(DefaultConfigFileName(u"X"), u"QuarvelPlugin.X." + std::u16string(199, u'u') + u".xml");
}

TEST_F(DeclareInfoTest, NumbersFunctionsFromOneInTheOrderAdded) {
  TDeclareInfo info(u"Name", u"", u"");
  info.AddFunction("one", {}, {}, {}, {}, {});
  info.AddFunction("two", {}, {}, {}, {}, {});
  EXPECT_EQ(info.FunctionCount(), 2);
  EXPECT_EQ(info.Function(1)->FName, "one");
  EXPECT_EQ(info.Function(2)->FName, "two");
  // Numbers outside 1 to FunctionCount give null.
  EXPECT_EQ(info.Function(0), nullptr);
  EXPECT_EQ(info.Function(3), nullptr);
}

}  // namespace
}  // namespace qv
