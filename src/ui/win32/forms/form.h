// A top-level form with the modal loop hosts expect.
//
// ShowModal disables exactly the visible, enabled top-level windows of the thread that are
// found before showing (not IME or tooltip windows), runs its own loop, and before hiding
// re-enables exactly those and returns the activation to the window that had it. A WM_QUIT
// met in the loop ends it with result 2 and is posted again for the host's own loop.
//
// Before a message is dispatched the loop looks up the action shortcuts, then the form's
// keyboard handling: Enter presses the focused push button or else the default button,
// Esc the cancel button, Shift+F10 and the context-menu key open the focused control's
// popup, and the dialog manager (IsDialogMessage) does Tab order, label accelerators and
// the arrow keys, walking into WS_EX_CONTROLPARENT panels. Every time the queue becomes
// empty the idle update runs once (the action list's update handler; never a timer) and
// the form's idle count (the window property kFormIdleProperty) grows by one, which is how
// drivers of the window see that it has handled their input.
//
// An exception from any event or handler goes to the general error display and the loop
// goes on.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/win32/forms/action.h"
#include "ui/win32/forms/controls.h"
#include "ui/win32/forms/dpi.h"
#include "ui/win32/forms/handles.h"
#include "ui/win32/forms/layout.h"
#include "ui/win32/forms/menu.h"
#include "ui/win32/forms/window.h"

namespace qv::forms {

inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;

// A window property of every form: the number of idle updates it has run (a HANDLE-sized
// count, 0 before the first). A key script or a test driver sends input, then waits until the
// count changes, then reads the controls.
inline constexpr const wchar_t* kFormIdleProperty = L"QvFormIdleCount";

// The form's idle count, 0 for a window that is not a form.
unsigned FormIdleCount(HWND aForm);

struct TFormSpec {
  const wchar_t* ClassName = nullptr;
  std::wstring Caption;
  // The design size: the window is created with this client size, centred on the work area,
  // so that controls are placed and anchored at the sizes they were designed for.
  SIZE ClientSize96{400, 300};
  SIZE MinimumSize96{0, 0};  // smallest window size, 0 for none
  // When above 0: before it is first shown (or at ApplyWorkAreaSize) the window becomes this
  // share of the work area of the monitor it opens on (the owner's, else the active
  // window's, else the primary one), each side cut down to whole pixels, centred there.
  int WorkAreaPercent = 0;
  bool Sizeable = true;
  bool MaximizeBox = true;
  bool MinimizeBox = false;
  HICON Icon = nullptr;  // the module's icon resource 1 when none is given
  HWND Owner = nullptr;
};

// The form settings of a small dialog: fixed size, no maximise or minimise box.
TFormSpec FixedDialogSpec(const wchar_t* aClassName, std::wstring aCaption, SIZE aClientSize96,
                          HWND aOwner);

class TForm : public TWindow {
 public:
  ~TForm() override;

  // The modal loop; returns the modal result (mrOk, mrCancel, or what SetModalResult set).
  int ShowModal();
  bool InModalLoop() const { return FInModalLoop; }
  int ModalResult() const { return FModalResult; }
  // Any result other than mrNone ends the modal loop after the current message.
  void SetModalResult(int aResult) { FModalResult = aResult; }

  // Sizes the window to its share of the work area now (once; ShowModal does it otherwise).
  void ApplyWorkAreaSize();

  TActionList& Actions() { return FActions; }
  TLayout& Layout() { return FLayout; }

  // The window's own DPI (GetDpiForWindow where the system has it) and pixels at 96 DPI
  // scaled to it.
  int Dpi() const { return FDpi; }
  int Scale(int aPixels96) const { return MulDiv(aPixels96, FDpi, 96); }
  RECT ScaleRect(int aLeft, int aTop, int aWidth, int aHeight) const;

  // Buttons: Enter presses the default one, Esc and the close box the cancel one; a
  // button with a modal result ends the loop with it when clicked.
  void SetDefaultButton(HWND aButton);
  void SetCancelButton(HWND aButton);
  void SetButtonModalResult(HWND aButton, int aResult);
  HWND DefaultButton() const { return FDefaultButton; }
  HWND CancelButton() const { return FCancelButton; }

  // A glyph button owned by the form; its WM_DRAWITEM is answered here.
  TGlyphButton& AddGlyphButton(std::unique_ptr<TGlyphButton> aButton);

  // Menus owned by the form. The bar is set as the window's menu.
  TMenu& SetMainMenu(std::vector<TMenuItem> aItems);
  TMenu& AddPopupMenu(std::vector<TMenuItem> aItems);
  TMenu* MainMenu() const { return FMainMenu.get(); }
  // The popup a right-click on the control opens at the pointer; the click gives the
  // control (a tab stop) the focus first, so the menu shows that control's shortcuts. Shift+F10 and
  // the context-menu key open it at the point aKeyboardPoint gives (client pixels of the control: a
  // list's focused row), or at the control's top-left corner without one.
  void SetContextMenu(HWND aControl, TMenu& aMenu, std::function<POINT()> aKeyboardPoint = nullptr);
  // The form's own context menu, for the controls that have none.
  void SetFormContextMenu(TMenu& aMenu) { FFormContextMenu = &aMenu; }
  // Opens the control's popup as the keyboard would; false when it has none.
  bool OpenContextMenuFromKeyboard(HWND aControl);

  // The control that had the keyboard focus when the form was last deactivated, or has it.
  HWND FocusedControl() const { return FFocused; }

 protected:
  explicit TForm(const TFormSpec& aSpec);

  // Events for derived forms; the defaults do nothing.
  // The form became active for the first time after showing, or again from another window
  // of this thread that was over it (a message box, a dialog of the plug-in). Activation
  // that comes back from another program does not count.
  virtual void FormActivate() {}
  // The keyboard focus moved between two windows (either may be null or outside the form).
  virtual void FocusChanged(HWND /*aLost*/, HWND /*aGained*/) {}
  // After the form's children were placed for a new client size.
  virtual void FormResize() {}
  // The DPI changed: the form's children were already moved and sized by the ratio; fonts
  // are the derived form's to rebuild.
  virtual void DpiChanged(int /*aOldDpi*/, int /*aNewDpi*/) {}
  // System colours changed (WM_SYSCOLORCHANGE); drawn colours are to be read again.
  virtual void SystemColorsChanged() {}
  // A button with a modal result, Esc or the close box wants to end the loop with aResult:
  // false keeps the form open (a form that asks first). WM_QUIT ends it without asking.
  virtual bool CloseQuery(int /*aResult*/) { return true; }
  // Enter or Esc (aKey) that no control wants is about to press a button of the form (the
  // focused push button, the default or the cancel one): true when the form took it itself.
  virtual bool DialogKey(HWND /*aFocus*/, UINT /*aKey*/) { return false; }

  // Call the base for every message not handled.
  LRESULT WindowProc(UINT aMessage, WPARAM aWParam, LPARAM aLParam) override;

  // The idle update as the loop runs it: the action list's update, then the idle count.
  void RunIdleUpdate();

 private:
  bool PreTranslate(MSG& aMessage);
  bool HandleDialogKeys(MSG& aMessage);
  void TrackFocus();
  void PressButton(HWND aButton);
  // SetModalResult once CloseQuery agrees.
  void RequestModalResult(int aResult);
  void HandleContextMenu(HWND aControl, LPARAM aPoint);
  void ApplyDpiChange(int aNewDpi, const RECT* aSuggested);

  TActionList FActions;
  TLayout FLayout;
  int FDpi = 96;
  SIZE FMinimumSize96{};
  int FWorkAreaPercent = 0;
  bool FWorkAreaApplied = false;
  int FModalResult = mrNone;
  bool FInModalLoop = false;
  unsigned FIdleCount = 0;
  HWND FDefaultButton = nullptr;
  HWND FCancelButton = nullptr;
  HWND FFocused = nullptr;
  HWND FLastFocus = nullptr;
  bool FShowPending = false;
  bool FClosing = false;  // CloseQuery runs
  std::map<HWND, int> FButtonResults;
  std::vector<std::unique_ptr<TGlyphButton>> FGlyphButtons;
  std::unique_ptr<TMenu> FMainMenu;
  std::vector<std::unique_ptr<TMenu>> FPopupMenus;
  struct TContextMenu {
    TMenu* Menu;
    std::function<POINT()> KeyboardPoint;
  };
  std::map<HWND, TContextMenu> FContextMenus;
  TMenu* FFormContextMenu = nullptr;
  bool FKeyboardMenuKeyDown = false;
};

}  // namespace qv::forms
