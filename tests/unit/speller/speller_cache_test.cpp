// The speller's cache against the scripted wrapper: answers remembered until the one
// generation moves, and every event that moves it.
#include "speller/speller_cache.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/files.h"
#include "speller/hunspell.h"
#include "speller/hunspell_library.h"
#include "tests/unit/speller/speller_test_support.h"

namespace qv {
namespace {

class SpellerCacheTest : public testing::Test {
 protected:
  void SetUp() override {
    UnloadHunspellLibrary();
    wrapper_.Reset();
    test::WriteBytes(dict_.File(u"xx.aff"), "");
    test::WriteBytes(dict_.File(u"xx.dic"), "");
    wrapper_.Accept("colour");
    wrapper_.Accept("paris");
  }
  void TearDown() override { UnloadHunspellLibrary(); }

  test::TMessageRecorder messages_;
  test::TScriptedWrapper wrapper_;  // keeps the script alive across loads
  test::TTempFolder dict_;
  THunSpell engine_{u"xx", dict_.Text(), platform::TextFromPath(test::ScriptedWrapperPath())};
  TSpellerCache cache_{engine_};
};

TEST_F(SpellerCacheTest, RemembersEachAnswerUntilTheDictionaryChanges) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(cache_.Accepted(u"colour"));
    EXPECT_FALSE(cache_.Accepted(u"color"));
  }
  EXPECT_EQ(wrapper_.Calls("hunspell_spell"), 2);

  // Every setter and every unload forgets, even a setter that changes nothing.
  engine_.SetLang(u"xx");
  EXPECT_TRUE(cache_.Accepted(u"colour"));
  EXPECT_EQ(wrapper_.Calls("hunspell_spell"), 3);
  engine_.Unload(false);
  EXPECT_TRUE(cache_.Accepted(u"colour"));
  EXPECT_EQ(wrapper_.Calls("hunspell_spell"), 4);
  EXPECT_EQ(wrapper_.Calls("hunspell_initialize"), 2);
}

// Each event moves the generation and empties every store: the known form, the plain answer
// and the remembered segment are all asked or checked afresh after it.
TEST_F(SpellerCacheTest, EveryChangeAnAnswerRestsOnMovesTheOneGeneration) {
  const std::u16string target = u"Paris";
  const auto fill = [&] {
    cache_.KnownForm(u"Paris", TKnownFormMemo::KeyOf(u"Paris"));
    cache_.Accepted(u"colour");
    TSegmentResultMemo::TResult result;
    result.TotalWords = 1;
    if (cache_.TakesSegment(target))
      cache_.RememberSegment(cache_.Generation(), 7, target, 0, std::nullopt, result);
  };
  const struct {
    const char* name;
    std::function<void()> event;
  } events[] = {
      {"the special words reloaded", [&] { cache_.Invalidate(); }},
      {"remembering answers switched", [&] { cache_.SetRemembersAnswers(true); }},
      {"remembering segments switched", [&] { cache_.SetRemembersSegments(true); }},
      {"the engine unloaded", [&] { engine_.Unload(false); }},
      {"the language set", [&] { engine_.SetLang(u"xx"); }},
      {"the dictionary folder set", [&] { engine_.SetDictPath(dict_.Text()); }},
      {"the library path set", [&] { engine_.SetLibPath(engine_.LibPath()); }},
      {"the library released by someone else", [&] { UnloadHunspellLibrary(); }},
  };
  cache_.SetRemembersSegments(true);
  for (const auto& e : events) {
    fill();
    const std::uint64_t before = cache_.Generation();
    const int asked = wrapper_.Calls("hunspell_spell");
    // Remembered: nothing is asked again.
    fill();
    ASSERT_EQ(wrapper_.Calls("hunspell_spell"), asked) << e.name;
    TSegmentResultMemo::TResult found;
    ASSERT_TRUE(cache_.FindSegment(7, target, 0, u"", found)) << e.name;

    e.event();
    EXPECT_NE(cache_.Generation(), before) << e.name;
    EXPECT_FALSE(cache_.FindSegment(7, target, 0, u"", found)) << e.name;
    EXPECT_TRUE(cache_.KnownForm(u"Paris", TKnownFormMemo::KeyOf(u"Paris"))) << e.name;
    EXPECT_TRUE(cache_.Accepted(u"colour")) << e.name;
    // Paris and paris for the known form, colour for the plain answer.
    EXPECT_EQ(wrapper_.Calls("hunspell_spell"), asked + 3) << e.name;
  }
  EXPECT_TRUE(messages_.Messages.empty());
}

// A segment worked out while the generation moved rests on answers that no longer stand.
TEST_F(SpellerCacheTest, KeepsNoSegmentFromAnEarlierGeneration) {
  cache_.SetRemembersSegments(true);
  EXPECT_TRUE(cache_.Accepted(u"colour"));  // opens the engine
  const std::u16string target = u"colour";
  ASSERT_TRUE(cache_.TakesSegment(target));
  const std::uint64_t started = cache_.Generation();
  cache_.Invalidate();
  cache_.RememberSegment(started, 7, target, 0, std::nullopt, {});
  TSegmentResultMemo::TResult found;
  EXPECT_FALSE(cache_.FindSegment(7, target, 0, u"", found));
  cache_.RememberSegment(cache_.Generation(), 7, target, 0, std::nullopt, {});
  EXPECT_TRUE(cache_.FindSegment(7, target, 0, u"", found));
}

TEST_F(SpellerCacheTest, RemembersNothingWhileSwitchedOffOrTheEngineIsNotOpen) {
  // Nothing is taken before the engine opens: its answers so far come from no dictionary.
  cache_.SetRemembersSegments(true);
  EXPECT_FALSE(cache_.TakesSegment(u"colour"));
  cache_.SetRemembersAnswers(false);
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(cache_.Accepted(u"colour"));
    EXPECT_TRUE(cache_.KnownForm(u"Paris", TKnownFormMemo::KeyOf(u"Paris")));
  }
  EXPECT_EQ(wrapper_.Calls("hunspell_spell"), 6);
  EXPECT_FALSE(cache_.TakesSegment(u"colour"));
}

}  // namespace
}  // namespace qv
