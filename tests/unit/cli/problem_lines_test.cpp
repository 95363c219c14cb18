// The files' problem lines while segments are read ahead of their check: each comes out
// where it comes when every segment is checked as soon as it is read.
#include "tools/qvspell/problem_lines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/temp_files.h"
#include "tools/qvspell/output.h"

namespace qv::tools {
namespace {

class ProblemLinesTest : public testing::Test {
 protected:
  void SetUp() override {
    test::WriteBytes(folder_.File(u"a.po"),
                     "msgid \"one\"\nmsgstr \"een\"\n\n"
                     "msgid \"two\"\nmsgstr \"twee\"\n\n"
                     "msgid \"three\"\nmsgstr \"bad \\q\"\n");
    test::WriteBytes(folder_.File(u"b.segments"), "s1\ta\tx\ns2\tb\ty\ns3\tc\tz\n");
    for (const char* name : {"missing.po", "a.po", "b.segments", "also-missing.po"})
      files_.push_back(InputFile{folder_.Path() / name, name});
  }

  // Standard error of a check that reads aAhead units before checking any (each check
  // writes a line of its own), then reads and checks one at a time.
  std::string ErrorsReadingAhead(std::size_t aAhead) {
    ProblemLines problems;
    TranslationFiles segments(files_, ReadOptions{},
                              [&problems](const std::string& aLine) { problems.Report(aLine); });
    problems.Watch(segments);
    testing::internal::CaptureStderr();
    problems.Hold();
    std::vector<TranslationUnit> ahead;
    while (ahead.size() < aAhead) {
      ahead.emplace_back();
      if (!segments.Next(ahead.back())) {
        ahead.pop_back();
        break;
      }
    }
    std::size_t checked = 0;
    for (; checked < ahead.size(); ++checked) {
      problems.WriteBefore(checked);
      WriteError("check " + ahead[checked].text.id);
    }
    problems.Release();
    TranslationUnit unit;
    while (segments.Next(unit))
      WriteError("check " + unit.text.id);
    return testing::internal::GetCapturedStderr();
  }

  test::TTempFolder folder_;
  std::vector<InputFile> files_;
};

TEST_F(ProblemLinesTest, HeldLinesComeWhereAnImmediateCheckGivesThem) {
  const std::string immediate = ErrorsReadingAhead(0);
  // The problems really are among the checks: before the first, after the PO file's two
  // units, and after the last.
  const std::size_t missing = immediate.find("missing.po");
  const std::size_t badEscape = immediate.find("a.po:8");
  ASSERT_NE(missing, std::string::npos) << immediate;
  ASSERT_NE(badEscape, std::string::npos) << immediate;
  EXPECT_LT(missing, immediate.find("check "));
  EXPECT_LT(immediate.find("check 2"), badEscape);
  EXPECT_LT(badEscape, immediate.find("check s1"));
  EXPECT_LT(immediate.find("check s3"), immediate.find("also-missing.po"));
  for (std::size_t ahead : {1, 2, 3, 5, 100}) {
    SCOPED_TRACE(ahead);
    EXPECT_EQ(ErrorsReadingAhead(ahead), immediate);
  }
}

}  // namespace
}  // namespace qv::tools
