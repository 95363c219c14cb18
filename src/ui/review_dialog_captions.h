// The captions that follow the working mode: the excluded list's label with its short
// forms, the menu items of the two list popups, and the message of "Change Working Mode".
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "model/review_options.h"

namespace qv {

// "&False Alarms" / "Real &Misspellings", or the short forms "&False Al." /
// "&Misspellings".
std::u16string_view ExcludedLabelCaption(TWorkingMode aMode, bool aShort);

// The full caption, or its short form when the list box is narrower than the label
// would be. aCaptionWidth measures a caption as the label shows it.
std::u16string_view FitExcludedLabelCaption(
    TWorkingMode aMode, int aListWidth,
    const std::function<int(std::u16string_view aCaption)>& aCaptionWidth);

// Captions and visibility of the mode-dependent items of the list popups.
struct TModeCaptions {
  std::u16string WordListDiscardSelection;  // miWordListDiscardSelection
  std::u16string WordListDiscardAll;        // miWordListDiscardAll
  std::u16string WordListDiscard;           // the submenu miWordListDiscard
  bool WordListDiscardVisible = true;
  // ActionDiscardUpper, ActionDiscardUpperInSource, ActionDiscardAbbreviations and every
  // item bound to them.
  bool DiscardClassesVisible = true;
  std::u16string ExcludedAcceptSelection;  // miExcludedAcceptSelection
  std::u16string ExcludedAcceptAll;        // miExcludedAcceptAll
  std::u16string ExcludedAccept;           // the submenu miExcludedAccept
};

// As the form has them, before any change of mode.
TModeCaptions FormModeCaptions();
// After a change to aMode.
TModeCaptions ModeCaptions(TWorkingMode aMode);

// "Change Working Mode": the mode it switches to, and the message shown afterwards.
TWorkingMode SwappedWorkingMode(TWorkingMode aMode);
std::u16string_view WorkingModeMessage(TWorkingMode aNewMode);

}  // namespace qv
