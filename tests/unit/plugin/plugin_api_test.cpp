/*
 * Calls the library's exported functions as a host does, by function number. The calls go to the
 * library-wide declaration, which is the plug-in's own unless a test has constructed a
 * TDeclareInfo first, as the forwarding test does to count calls. The fixture releases the
 * library's state around each test, so a changed config file name or enumeration position does not
 * carry over.
 */
#include "plugin/plugin_api.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "plugin/declare_info.h"
#include "plugin/library_state.h"

namespace qv {
namespace {

class PluginApiTest : public testing::Test {
 protected:
  void SetUp() override { ReleaseLibraryState(); }
  void TearDown() override { ReleaseLibraryState(); }
};

TEST_F(PluginApiTest, ThePluginDeclaresItselfAndItsOneCheckFunction) {
  EXPECT_EQ(std::u16string(api::GetDeclareName()), u"Spellcheck");
  const TQAPluginDeclareInfo* info = api::GetDeclareInfo();
  EXPECT_EQ(std::u16string(info->Description.Text), u"Spell checker");
  EXPECT_EQ(std::u16string(info->Keywords.Text), u"Spelling, spell check");
  EXPECT_EQ(info->AllowsUnicode, kHostFalse);
  EXPECT_EQ(info->AllowsAnsi, kHostTrue);
  EXPECT_STREQ(api::GetFunctionName(1), "English (United Kingdom)");
}

TEST_F(PluginApiTest, EnumerationStopsAtTheLastFunctionAndStaysThere) {
  EXPECT_EQ(api::GetFirstFunction(), 1);
  // Numbers start at 1, which leaves 0 free to mark the end.
  EXPECT_EQ(api::GetNextFunction(), 0);
  EXPECT_EQ(api::GetNextFunction(), 0);
  EXPECT_EQ(api::GetFirstFunction(), 1);
}

TEST_F(PluginApiTest, InvalidFunctionNumbersGiveEmptyNamesAndNullResults) {
  // One below the only valid number, one above it and a negative one.
  for (std::int32_t n : {0, 2, -1}) {
    const char* name = api::GetFunctionName(n);
    // The host gets a readable string even for a bad number, never null.
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(api::GetFirstResult(n), nullptr);
    EXPECT_EQ(api::GetNextResult(n), nullptr);
  }
}

TEST_F(PluginApiTest, SetConfigFileReplacesTheNameAndTreatsNullAsEmpty) {
  api::SetConfigFile("QuarvelPlugin.custom.xml");
  EXPECT_EQ(EnsureLibraryDeclaration()->ConfigFile(), u"QuarvelPlugin.custom.xml");
  api::SetConfigFile("");
  EXPECT_EQ(EnsureLibraryDeclaration()->ConfigFile(), u"");
  // A name is set again first, so the check after the null call can tell a cleared name from an
  // untouched one.
  api::SetConfigFile("x");
  api::SetConfigFile(nullptr);
  EXPECT_EQ(EnsureLibraryDeclaration()->ConfigFile(), u"");
}

TEST_F(PluginApiTest, ForwardsOnlyValidNumbersToTheHandlers) {
  int calls = 0;
  TQAPluginResult result{};
  void* params = nullptr;
  TSegmentId seenId = 0;
  // Constructed after SetUp released the state, so this object becomes the library-wide one and
  // the exports reach its handlers.
  TDeclareInfo info(u"Counting", u"", u"");
  // The handlers follow in the order begin, end, segment, then the two for results.
  info.AddFunction(
      "f", [&](void* p) { ++calls, params = p; }, [&] { ++calls; },
      [&](const TQASegmentInfo& s) -> void* {
        ++calls, seenId = s.SegId;
        return &result;
      },
      [&] {
        ++calls;
        return &result;
      },
      [&] {
        ++calls;
        return &result;
      });

  const TQASegmentInfo segment{nullptr, nullptr, nullptr, nullptr, 99};
  api::ProcessBegin(0, &calls);
  EXPECT_EQ(api::ProcessSegment(2, segment), nullptr);
  api::ProcessEnd(2);
  EXPECT_EQ(calls, 0);

  api::ProcessBegin(1, &calls);
  // The host's pointer arrives as it was passed.
  EXPECT_EQ(params, &calls);
  EXPECT_EQ(api::ProcessSegment(1, segment), &result);
  EXPECT_EQ(seenId, 99u);
  EXPECT_EQ(api::GetFirstResult(1), &result);
  EXPECT_EQ(api::GetNextResult(1), &result);
  api::ProcessEnd(1);
  // Five exports called with a valid number, one handler call each.
  EXPECT_EQ(calls, 5);
}

}  // namespace
}  // namespace qv
