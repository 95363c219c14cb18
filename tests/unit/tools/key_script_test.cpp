// qvhost's key script: its parsing, and the runner driving a small form of the test's
// thread under the virtual display.
#include "tools/qvhost/key_script.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/unit/ui/forms_test_form.h"
#include "ui/win32/forms/form.h"

namespace qv::test {
namespace {

using forms::mrCancel;
using forms::mrOk;

TEST(KeyScript, ParsesChordsTextPausesAndTheClosingKeys) {
  using TKind = qvhost::TKeyStep::TKind;
  const auto steps = qvhost::ParseKeyScript(L" Ctrl+Shift+Right \"two words\" wait:250 ok cancel ");
  ASSERT_EQ(steps.size(), 5u);
  EXPECT_EQ(steps[0].Kind, TKind::Chord);
  EXPECT_EQ(steps[0].Value, L"Ctrl+Shift+Right");
  EXPECT_EQ(steps[1].Kind, TKind::Text);
  EXPECT_EQ(steps[1].Value, L"two words");
  EXPECT_EQ(steps[2].Kind, TKind::Wait);
  EXPECT_EQ(steps[2].Value, L"250");
  EXPECT_EQ(steps[3].Value, L"Enter");
  EXPECT_EQ(steps[4].Value, L"Esc");
  for (const wchar_t* bad : {L"Ctrl+Nothing", L"\"open", L"wait:", L"wait:1x", L"Hyper+A"})
    EXPECT_THROW(qvhost::ParseKeyScript(bad), std::invalid_argument);
}

TEST(KeyScript, DrivesTheFormOfTheHostsThread) {
  TFormsTestForm form;
  qvhost::TKeyScriptRunner keys(qvhost::ParseKeyScript(L"Ctrl+B Ctrl+B ok"), GetCurrentThreadId(),
                                20000);
  EXPECT_EQ(form.ShowModal(), mrOk);
  EXPECT_TRUE(keys.Finish()) << keys.Error();
  EXPECT_EQ(form.Counted(), 2);
}

// The script does not close the form: at the timeout the loop is ended with Cancel.
TEST(KeyScript, EndsAFormLeftOpenAtTheTimeout) {
  {
    TFormsTestForm form;
    qvhost::TKeyScriptRunner keys(qvhost::ParseKeyScript(L"Ctrl+B"), GetCurrentThreadId(), 1500);
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_FALSE(keys.Finish());
    EXPECT_NE(keys.Error().find("still open"), std::string::npos) << keys.Error();
    MSG quit;
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  }
}

}  // namespace
}  // namespace qv::test
