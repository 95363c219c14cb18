// The texts of the export commands, the order of their steps, and what an empty list or a
// program that cannot be started leaves on the clipboard.
#include "ui/word_list_export.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "common/text_error.h"
#include "common/utf.h"
#include "platform/clipboard.h"
#include "tests/unit/ui/review_fixture.h"

namespace qv::test {
namespace {

// Records which program was asked for, with the clipboard as it stood at that moment.
class TRecordingAutomation : public IOfficeAutomation {
 public:
  // Both overrides end in Called, which notes the program's name, so a test can tell from calls
  // which one was asked for and how often.
  void OpenInWord(const std::u16string& aErrorTitle) override { Called(u"Word", aErrorTitle); }
  void OpenInExcel(const std::u16string& aErrorTitle) override { Called(u"Excel", aErrorTitle); }

  // Stays empty as long as no program has been asked for, which is what the clipboard target and
  // the empty list are checked by.
  std::vector<std::u16string> calls;
  // A snapshot taken inside the call. The clipboard read after the export could not show whether
  // the text was there before the program was asked.
  std::u16string clipboardAtCall;
  std::u16string title;
  bool failToStart = false;

 private:
  // The request is recorded before the failure is raised, so calls and clipboardAtCall are filled
  // in even when failToStart makes the call throw.
  void Called(const std::u16string& aProgram, const std::u16string& aErrorTitle) {
    calls.push_back(aProgram);
    clipboardAtCall = platform::ClipboardText().value_or(u"<none>");
    title = aErrorTitle;
    if (failToStart)
      throw TextError(u"Invalid class string");
  }
};

// The clipboard belongs to the whole desktop, so the fixture gives it a known text before a test
// and empties it afterwards.
class WordListExport : public ReviewFixture {
 protected:
  // "before" is a marker: a test that still finds it knows that the export did not touch the
  // clipboard.
  WordListExport() { platform::SetClipboardText(u"before"); }
  ~WordListExport() override { platform::ClearClipboard(); }

  // Colour three times, teh once, abba twice; the word list by count, most frequent first.
  TSpellerConfirmDialog& ThreeWords() {
    TSpellerConfirmDialog& dialog =
        Check(wmDiscard, {u"Colour teh", u"Colour abba", u"Colour abba"});
    // Sets the order explicitly, so the expected texts do not depend on the order the check leaves
    // behind.
    dialog.SetSortOrder(TSpellerConfirmDialog::LsCount, true);
    dialog.SortWords();
    return dialog;
  }

  std::u16string Clipboard() const { return platform::ClipboardText().value_or(u"<none>"); }

  TRecordingAutomation automation_;
};

TEST_F(WordListExport, TheWordListInItsDisplayOrderForEachTarget) {
  TSpellerConfirmDialog& dialog = ThreeWords();
  EXPECT_EQ(WordListExportText(dialog, elWordList, etClipboard), u"Colour\r\nabba\r\nteh\r\n");
  EXPECT_EQ(WordListExportText(dialog, elWordList, etWord), u"Colour\r\nabba\r\nteh\r\n");
  // The Excel text adds a tab and the count to the word; as in the other texts, the last line also
  // ends with CR LF.
  EXPECT_EQ(WordListExportText(dialog, elWordList, etExcel), u"Colour\t3\r\nabba\t2\r\nteh\t1\r\n");

  // Descending by word gives teh, Colour, abba: the capital C is sorted as a letter between a and
  // t, not ahead of the lower-case words.
  dialog.SetSortOrder(TSpellerConfirmDialog::LsWord, true);
  dialog.SortWords();
  EXPECT_EQ(WordListExportText(dialog, elWordList, etClipboard), u"teh\r\nColour\r\nabba\r\n");
}

TEST_F(WordListExport, TheExcludedListInItsOwnOrderWhateverTheWordListSort) {
  TSpellerConfirmDialog& dialog = ThreeWords();
  dialog.DiscardWord(u"teh");
  dialog.DiscardWord(u"Colour");
  dialog.DiscardWord(u"abba");
  ASSERT_EQ(Excluded(), (Texts{"abba", "Colour", "teh"}));
  // By count the three words would come as teh, abba, Colour or the reverse. Neither is the
  // expected order, so a list that followed the word list's sort would fail in both rounds.
  for (const bool descending : {false, true}) {
    dialog.SetSortOrder(TSpellerConfirmDialog::LsCount, descending);
    dialog.SortWords();
    EXPECT_EQ(WordListExportText(dialog, elExcludedList, etClipboard),
              u"abba\r\nColour\r\nteh\r\n");
    EXPECT_EQ(WordListExportText(dialog, elExcludedList, etExcel),
              u"abba\t2\r\nColour\t3\r\nteh\t1\r\n");
  }
  // All three words have been moved away, and an empty list gives an empty text without a line
  // break.
  EXPECT_EQ(WordListExportText(dialog, elWordList, etClipboard), u"");
}

TEST_F(WordListExport, TextGoesToTheClipboardBeforeTheProgramIsAsked) {
  TSpellerConfirmDialog& dialog = ThreeWords();
  const struct {
    TExportTarget target;
    std::vector<std::u16string> calls;
    std::u16string text;
  } cases[] = {
      {etClipboard, {}, u"Colour\r\nabba\r\nteh\r\n"},
      {etWord, {u"Word"}, u"Colour\r\nabba\r\nteh\r\n"},
      {etExcel, {u"Excel"}, u"Colour\t3\r\nabba\t2\r\nteh\t1\r\n"},
  };
  for (const auto& c : cases) {
    automation_ = {};
    // The clipboard and Word cases expect the same text, so without this reset the second could
    // pass on what the first left behind.
    platform::SetClipboardText(u"before");
    EXPECT_TRUE(
        ExportWordList(dialog, TExportCommand{elWordList, c.target}, automation_, u"Review"));
    EXPECT_EQ(automation_.calls, c.calls) << c.target;
    EXPECT_EQ(Clipboard(), c.text) << c.target;
    // For the clipboard target no program is asked, so there is no snapshot or title to compare.
    if (!c.calls.empty()) {
      EXPECT_EQ(automation_.clipboardAtCall, c.text) << c.target;
      EXPECT_EQ(automation_.title, u"Review");
    }
  }
}

TEST_F(WordListExport, AnEmptyListLeavesTheClipboardAndTheProgramsAlone) {
  // Nothing has been discarded yet, so the excluded list is empty while the word list has three
  // rows; the export must look at the list the command names.
  TSpellerConfirmDialog& dialog = ThreeWords();
  for (const TExportTarget target : {etClipboard, etWord, etExcel}) {
    EXPECT_FALSE(
        ExportWordList(dialog, TExportCommand{elExcludedList, target}, automation_, u"Review"));
  }
  EXPECT_TRUE(automation_.calls.empty());
  EXPECT_EQ(Clipboard(), u"before");
}

TEST_F(WordListExport, AProgramThatCannotStartLeavesTheTextOnTheClipboard) {
  TSpellerConfirmDialog& dialog = ThreeWords();
  automation_.failToStart = true;
  const TExportCommand command{elWordList, etWord};
  // The exception passes through ExportWordList to the caller, and the text placed before the call
  // is not taken back.
  EXPECT_THROW(ExportWordList(dialog, command, automation_, u"Review"), TextError);
  EXPECT_EQ(Clipboard(), u"Colour\r\nabba\r\nteh\r\n");
}

TEST(WordListExportCommands, EachExportActionNamesItsListAndTarget) {
  const struct {
    TReviewAction action;
    TExportList list;
    TExportTarget target;
  } cases[] = {
      {acDiscardCopy, elWordList, etClipboard},     {acDiscardOpenMSWord, elWordList, etWord},
      {acDiscardOpenMSExcel, elWordList, etExcel},  {acAcceptCopy, elExcludedList, etClipboard},
      {acAcceptOpenMSWord, elExcludedList, etWord}, {acAcceptOpenMSExcel, elExcludedList, etExcel},
  };
  // Counts the commands over all review actions. The table alone would not notice a further action
  // that also yields a command; the total of 6 does.
  int exports = 0;
  for (const TReviewActionInfo& info : ReviewActions()) {
    const std::optional<TExportCommand> command = ExportCommandOf(info.Id);
    if (command)
      ++exports;
    for (const auto& c : cases) {
      if (c.action == info.Id) {
        ASSERT_TRUE(command.has_value()) << Utf16ToUtf8(info.Name);
        EXPECT_EQ(*command, (TExportCommand{c.list, c.target})) << Utf16ToUtf8(info.Name);
      }
    }
  }
  EXPECT_EQ(exports, 6);
}

}  // namespace
}  // namespace qv::test
