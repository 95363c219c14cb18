/*
 * Builds the text of one of the two review lists and hands it over through the clipboard.
 * ExportCommandOf maps a menu action to a list and a target, WordListExportText writes the lines,
 * and ExportWordList carries out the steps in order. The target matters twice: it decides whether
 * counts are written and which program is opened afterwards.
 */
#include "ui/word_list_export.h"

#include "platform/clipboard.h"
#include "ui/speller_confirm_dialog.h"

namespace qv {

namespace {

// The count is written for Excel only, so other targets may pass any number. A word "teh" with 3
// instances gives "teh", a tab and "3" for Excel, and just "teh" otherwise.
void AppendLine(std::u16string& aText, const std::u16string& aWord, TExportTarget aTarget,
                std::size_t aInstances) {
  aText += aWord;
  if (aTarget == etExcel) {
    aText += u'\t';
    const std::string count = std::to_string(aInstances);
    // Decimal digits are plain ASCII, so widening each char to a UTF-16 unit is enough.
    aText.append(count.begin(), count.end());
  }
  aText += u"\r\n";
}

}  // namespace

std::optional<TExportCommand> ExportCommandOf(TReviewAction aAction) {
  switch (aAction) {
    case acDiscardCopy:
      return TExportCommand{elWordList, etClipboard};
    case acDiscardOpenMSWord:
      return TExportCommand{elWordList, etWord};
    case acDiscardOpenMSExcel:
      return TExportCommand{elWordList, etExcel};
    case acAcceptCopy:
      return TExportCommand{elExcludedList, etClipboard};
    case acAcceptOpenMSWord:
      return TExportCommand{elExcludedList, etWord};
    case acAcceptOpenMSExcel:
      return TExportCommand{elExcludedList, etExcel};
    default:
      return std::nullopt;
  }
}

std::u16string WordListExportText(const TSpellerConfirmDialog& aDialog, TExportList aList,
                                  TExportTarget aTarget) {
  std::u16string text;
  if (aList == elWordList) {
    for (const TUnknownWord* word : aDialog.UnknownWords().Items())
      AppendLine(text, word->Text(), aTarget, word->Data().size());
    return text;
  }
  const TExcludedList& excluded = aDialog.Excluded();
  for (std::int32_t i = 0; i < excluded.Count(); ++i) {
    // An entry may have no word behind it; for Excel it then falls to the other branch and gets
    // its own text with a count of 0.
    const TExcludedEntry& entry = excluded[i];
    // The list shows the entries' texts; Excel's counts belong to the entries' words.
    if (aTarget == etExcel && entry.Word != nullptr)
      AppendLine(text, entry.Word->Text(), aTarget, entry.Word->Data().size());
    else
      AppendLine(text, entry.Text, aTarget, 0);
  }
  return text;
}

bool ExportWordList(const TSpellerConfirmDialog& aDialog, TExportCommand aCommand,
                    IOfficeAutomation& aAutomation, const std::u16string& aErrorTitle) {
  const std::u16string text = WordListExportText(aDialog, aCommand.List, aCommand.Target);
  // Every entry adds at least a line end, so the text is empty only when the list has no entries.
  if (text.empty())
    return false;
  // The clipboard must be filled before a program is opened, since the program pastes whatever is
  // there.
  platform::SetClipboardText(text);
  switch (aCommand.Target) {
    case etClipboard:
      break;
    case etWord:
      aAutomation.OpenInWord(aErrorTitle);
      break;
    case etExcel:
      aAutomation.OpenInExcel(aErrorTitle);
      break;
  }
  return true;
}

}  // namespace qv
