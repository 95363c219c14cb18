// Exporting a list of the review: its text for the chosen target goes to the clipboard,
// and Word or Excel is then told to paste it. The texts and the order of the steps live
// here; the automation of the two programs is behind IOfficeAutomation.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ui/review_dialog_actions.h"

namespace qv {

class TSpellerConfirmDialog;

enum TExportList : std::uint8_t { elWordList, elExcludedList };
enum TExportTarget : std::uint8_t { etClipboard, etWord, etExcel };

struct TExportCommand {
  TExportList List;
  TExportTarget Target;
  friend bool operator==(const TExportCommand&, const TExportCommand&) = default;
};

// The list and target of one of the six export actions; nothing for any other action.
std::optional<TExportCommand> ExportCommandOf(TReviewAction aAction);

// One line per word, in the list's current order, each ending with CR LF. For Excel
// every line is the word, a tab and its number of instances.
std::u16string WordListExportText(const TSpellerConfirmDialog& aDialog, TExportList aList,
                                  TExportTarget aTarget);

// Starts a new instance of the program and has it paste the clipboard. A program that
// cannot be started throws; an error while driving it is shown in a message box titled
// aErrorTitle and ends there.
class IOfficeAutomation {
 public:
  virtual ~IOfficeAutomation() = default;
  virtual void OpenInWord(const std::u16string& aErrorTitle) = 0;
  virtual void OpenInExcel(const std::u16string& aErrorTitle) = 0;
};

// ExportWordList: an empty list changes nothing, not even the clipboard. Otherwise the
// text replaces the clipboard's content, then Word or Excel paste it. Returns whether
// anything was exported.
bool ExportWordList(const TSpellerConfirmDialog& aDialog, TExportCommand aCommand,
                    IOfficeAutomation& aAutomation, const std::u16string& aErrorTitle);

}  // namespace qv
