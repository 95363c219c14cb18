// The speller on the bundled sample, a real project: remembering the engine's answers must
// not change a single reported occurrence, under any exclusion options.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/module.h"
#include "speller/speller_spanish.h"
#include "tests/support/test_paths.h"
#include "tools/common/segment_file.h"

namespace qv {
namespace {

// What one check of a segment gives back. The defaulted comparison covers both numbers and the
// reported words with their order and repeats, so the same words in another order count as a
// difference.
struct SegmentOutcome {
  std::int32_t total = -1;
  std::int32_t result = -1;
  std::vector<std::u16string> reported;
  bool operator==(const SegmentOutcome&) const = default;
};

// Gives one outcome per segment in file order, so the same index means the same segment in every
// run. The callback collects the words while Check runs, and total is filled through the
// reference.
std::vector<SegmentOutcome> CheckAll(TSpellerSpanish& aSpeller,
                                     const std::vector<tools::SegmentLine>& aSegments,
                                     TQVSpellerOptions aOptions) {
  std::vector<SegmentOutcome> outcomes;
  for (const tools::SegmentLine& segment : aSegments) {
    SegmentOutcome outcome;
    outcome.result =
        aSpeller.Check(segment.source, segment.target, aOptions, outcome.total,
                       [&](const std::u16string& w) { outcome.reported.push_back(w); });
    outcomes.push_back(std::move(outcome));
  }
  return outcomes;
}

// Counts repeated words each time they were reported.
std::size_t ReportedCount(const std::vector<SegmentOutcome>& aOutcomes) {
  std::size_t count = 0;
  for (const SegmentOutcome& outcome : aOutcomes)
    count += outcome.reported.size();
  return count;
}

class SampleSpellerTest : public testing::Test {
 protected:
  // The override has to be in place before a test creates its spellers; TearDown replaces it with
  // an empty path for the tests that follow.
  void SetUp() override { platform::SetModuleFolderOverride(test::ProductDir()); }
  void TearDown() override { platform::SetModuleFolderOverride({}); }

  static std::unique_ptr<TSpellerSpanish> NewSpeller(bool aRemembers) {
    auto speller = std::make_unique<TSpellerSpanish>();
    speller->SetRemembersAnswers(aRemembers);
    speller->ReloadSpecialWords();
    return speller;
  }
};

TEST_F(SampleSpellerTest, RememberingEngineAnswersReportsTheSameOccurrences) {
  const auto segments = tools::ReadSegmentFile(test::SourceDir() / "samples" / "en_GB.segments");
  ASSERT_TRUE(segments.has_value());
  // Guards against a cut or nearly empty sample, on which the comparison would prove little.
  ASSERT_GT(segments->size(), 400u);

  // As bits, 0 sets none, 7 the lowest three and 63 the lowest six.
  for (const std::uint8_t options : {0, 7, 63}) {
    SCOPED_TRACE("options " + std::to_string(options));
    const TQVSpellerOptions exclusions = TQVSpellerOptions::FromByte(options);
    // Fresh spellers, so that neither starts with answers of the other options.
    const auto remembering = NewSpeller(true);
    const auto asking = NewSpeller(false);
    // Twice with the same speller: the second pass answers from memory throughout.
    const std::vector<SegmentOutcome> first = CheckAll(*remembering, *segments, exclusions);
    const std::vector<SegmentOutcome> second = CheckAll(*remembering, *segments, exclusions);
    const std::vector<SegmentOutcome> reference = CheckAll(*asking, *segments, exclusions);
    // Without a loaded dictionary the spellers could agree on every segment without the engine
    // having answered anything.
    ASSERT_EQ(remembering->Dict().Status(), THunSpell::stLoaded);
    EXPECT_GT(ReportedCount(reference), 20u);  // the sample has misspellings to find
    // These stop the test on a mismatch, because the loop below indexes all three lists by the
    // size of reference.
    ASSERT_EQ(first.size(), reference.size());
    ASSERT_EQ(second.size(), reference.size());
    for (std::size_t i = 0; i < reference.size(); ++i) {
      EXPECT_EQ(first[i], reference[i]) << "segment " << (*segments)[i].id;
      EXPECT_EQ(second[i], reference[i]) << "segment " << (*segments)[i].id;
    }
  }
}

}  // namespace
}  // namespace qv
