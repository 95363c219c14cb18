// A small form over the whole forms layer, for its tests and its screenshots: a word panel
// with two lists and their labels, a glyph button, a splitter over a bottom panel, a right
// panel with OK, Cancel and a button whose action fails, a status bar, menus and shortcuts.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "ui/win32/forms/controls.h"
#include "ui/win32/forms/form.h"

namespace qv::test {

class TFormsTestForm final : public forms::TForm {
 public:
  explicit TFormsTestForm(int aWorkAreaPercent = 80);
  ~TFormsTestForm() override;

  // Controls.
  HWND WordList() const { return FWordList; }
  HWND ExcludedList() const { return FExcludedList; }
  HWND Edit() const { return FEdit; }
  HWND OkButton() const { return FOk; }
  HWND CancelButton() const { return FCancel; }
  HWND ThrowButton() const { return FThrow; }
  HWND MoveButton() const { return FMoveButton->Handle(); }
  forms::TGlyphButton& MenuButton() { return *FMenuButton; }
  forms::TPanel& WordPanel() { return *FWordPanel; }
  forms::TPanel& SegmentPanel() { return *FSegmentPanel; }
  forms::TSplitter& Splitter() { return *FSplitter; }
  forms::TStatusBar& StatusBar() { return *FStatusBar; }
  forms::TMenu& WordListPopup() { return *FWordListPopup; }
  HFONT Font() const { return FFont.get(); }

  // Actions.
  forms::TAction& Count() { return *FCount; }          // Ctrl+B: counts, shows the count
  forms::TAction& Move() { return *FMove; }            // Ctrl+Right while the word list has focus
  forms::TAction& NeedsRows() { return *FNeedsRows; }  // enabled while the word list has rows
  forms::TAction& MoveMenu() { return *FMoveMenu; }    // "▼": opens the popup below its button
  int Counted() const { return FCounted; }
  int Moved() const { return FMoved; }
  int Activations() const { return FActivations; }
  int Updates() const { return FUpdates; }  // runs of the action list's update handler
  // Runs on the form's thread from the action of the Ctrl+M shortcut.
  std::function<void()> OnCtrlM;

 private:
  void FormActivate() override { ++FActivations; }
  void FocusChanged(HWND aLost, HWND aGained) override;

  forms::UniqueFont FFont;
  std::unique_ptr<forms::TPanel> FMainPanel;
  std::unique_ptr<forms::TPanel> FWordPanel;
  std::unique_ptr<forms::TPanel> FSegmentPanel;
  std::unique_ptr<forms::TSplitter> FSplitter;
  std::unique_ptr<forms::TPanel> FRightPanel;
  std::unique_ptr<forms::TStatusBar> FStatusBar;
  forms::TGlyphButton* FMoveButton = nullptr;
  forms::TGlyphButton* FMenuButton = nullptr;
  forms::TMenu* FWordListPopup = nullptr;
  HWND FWordList = nullptr;
  HWND FExcludedList = nullptr;
  HWND FEdit = nullptr;
  HWND FOk = nullptr;
  HWND FCancel = nullptr;
  HWND FThrow = nullptr;
  forms::TAction* FCount = nullptr;
  forms::TAction* FMove = nullptr;
  forms::TAction* FNeedsRows = nullptr;
  forms::TAction* FMoveMenu = nullptr;
  int FCounted = 0;
  int FMoved = 0;
  int FActivations = 0;
  std::atomic<int> FUpdates{0};
};

}  // namespace qv::test
