// A one-line input box on the forms layer: a caption, a prompt, an edit with an initial
// text, OK and Cancel. Win32 has none of its own.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "ui/win32/forms/form.h"

namespace qv::forms {

// Places the form centred on its owner, kept on the owner's monitor; nothing without one.
void CentreOnOwner(HWND aForm, HWND aOwner);

class TInputBox final : public TForm {
 public:
  static constexpr const wchar_t* kClassName = L"QvInputBox";

  TInputBox(HWND aOwner, std::wstring_view aCaption, std::wstring_view aPrompt,
            std::wstring_view aInitial);

  // The edit's text as it stands.
  std::wstring Text() const;

  HWND Edit() const { return FEdit; }
  HWND OkButton() const { return FOk; }
  HWND CancelButtonHandle() const { return FCancel; }

 protected:
  void FormActivate() override;

 private:
  UniqueFont FFont;
  HWND FEdit = nullptr;
  HWND FOk = nullptr;
  HWND FCancel = nullptr;
};

// Shows the box modally; the text after OK, nothing after Cancel or the close box.
std::optional<std::wstring> InputQuery(HWND aOwner, std::wstring_view aCaption,
                                       std::wstring_view aPrompt, std::wstring_view aInitial = {});

}  // namespace qv::forms
