// The choice of the spellings of a word that go into an addendum: one ticked row per
// spelling, OK and Cancel.
#pragma once

#include <windows.h>

#include "ui/addendum_additions.h"
#include "ui/win32/forms/form.h"

namespace qv::forms {

class TAddendumWordsSelectDialog final : public TForm {
 public:
  static constexpr const wchar_t* kClassName = L"QvAddendumWordsSelectDialog";

  // One row per spelling, in the list's order, every box ticked.
  TAddendumWordsSelectDialog(HWND aOwner, const TAddendumSpellings& aWordList);

  // The rows as they stand: each spelling marked as its box is ticked.
  TAddendumSpellings Marks() const;

  HWND ListView() const { return FListView; }
  HWND OkButton() const { return FOk; }
  HWND CancelButtonHandle() const { return FCancel; }

  // Shows the dialog over aOwner and rewrites the marks of aWordList from its rows; false
  // after Cancel (the caller then ignores the marks).
  static bool Execute(HWND aOwner, TAddendumSpellings& aWordList);

 protected:
  void FormActivate() override;

 private:
  TAddendumSpellings FWordList;
  UniqueFont FFont;
  HWND FListView = nullptr;
  HWND FOk = nullptr;
  HWND FCancel = nullptr;
};

}  // namespace qv::forms
