// The progress window of a check run: a small fixed-size window without title-bar
// buttons, centred on the desktop, with five counters, a bar and a Cancel button.
#pragma once

#include <windows.h>

#include <array>
#include <functional>

#include "ui/progress_view.h"
#include "ui/win32/forms/handles.h"
#include "ui/win32/forms/window.h"

namespace qv::forms {

class TProgressWindow final : public TWindow, public IProgressView {
 public:
  static constexpr const wchar_t* kClassName = L"QvProgressWindow";
  static constexpr const wchar_t* kCaption = L"Ostrane Quarvel Spell Checker";

  // Created hidden.
  TProgressWindow();
  ~TProgressWindow() override;

  void SetCancelHandler(std::function<void()> aHandler) override;
  bool Visible() const override;
  void Show() override;
  void Hide() override;
  void BringToFront() override;
  void Display(const TProgressDisplay& aDisplay) override;
  void ProcessMessages() override;

  HWND CancelButton() const { return FCancelButton; }

 private:
  enum TControlId { idCancelButton = 100 };

  LRESULT WindowProc(UINT aMessage, WPARAM aWParam, LPARAM aLParam) override;
  void CreateControls();

  std::function<void()> FCancelHandler;
  UniqueFont FFont;
  // The counts from top to bottom: segments, correct, with errors, words, unknown words.
  std::array<HWND, 5> FEdits{};
  HWND FProgressBar = nullptr;
  HWND FCancelButton = nullptr;
  SIZE FWindowSize{};
};

}  // namespace qv::forms
