// The addendum folder dialog: the folder in an edit, the system's folder browser behind
// "...", OK creating the folder with every missing parent, Cancel changing nothing.
#pragma once

#include <windows.h>

#include <string>

#include "ui/win32/forms/form.h"

namespace qv::forms {

// COM as a single-threaded apartment on this thread for the scope's life, which the newer
// folder browser needs. A thread the host has already put in another apartment keeps it
// (the browser then does without); only what this scope initialised is uninitialised.
class TComApartmentScope {
 public:
  TComApartmentScope();
  ~TComApartmentScope();
  TComApartmentScope(const TComApartmentScope&) = delete;
  TComApartmentScope& operator=(const TComApartmentScope&) = delete;

  bool Initialised() const { return FInitialised; }

 private:
  bool FInitialised = false;
};

class TAddendumsDirDialog final : public TForm {
 public:
  static constexpr const wchar_t* kClassName = L"QvAddendumsDirDialog";

  // aAddendumsDir is shown in the edit (the caller proposes the default when it is empty).
  TAddendumsDirDialog(HWND aOwner, const std::u16string& aAddendumsDir);

  // After OK the folder chosen (as typed), after anything else empty.
  const std::u16string& AddendumsDir() const { return FAddendumsDir; }

  HWND Edit() const { return FEdit; }
  HWND BrowseButton() const { return FBrowse; }
  HWND OkButton() const { return FOk; }
  HWND CancelButtonHandle() const { return FCancel; }

  // Shows the dialog for the folder aCurrent (empty: the default under the user data
  // folder, whose errors leave this before any window opens); the folder after OK, empty
  // otherwise.
  static std::u16string Execute(HWND aOwner, const std::u16string& aCurrent);

 protected:
  LRESULT WindowProc(UINT aMessage, WPARAM aWParam, LPARAM aLParam) override;

 private:
  void BrowseButtonClick();
  void OkButtonClick();
  std::u16string EditText() const;

  std::u16string FAddendumsDir;
  UniqueFont FFont;
  HWND FEdit = nullptr;
  HWND FBrowse = nullptr;
  HWND FOk = nullptr;
  HWND FCancel = nullptr;
};

}  // namespace qv::forms
