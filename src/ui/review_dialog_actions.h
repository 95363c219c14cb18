// The review dialog's commands as data: one table of every action with its name,
// category, caption and the shortcut the form gives it, and the rules that enable them.
// Windows bind buttons and menu items to these; nothing here needs a window.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace qv {

// In the form's order.
enum TReviewAction : std::uint8_t {
  acDiscardSelection,
  acDiscardMenu,
  acDiscardAll,
  acDiscardUpper,
  acDiscardUpperInSource,
  acDiscardAbbreviations,
  acAcceptSelection,
  acAcceptAll,
  acAcceptMenu,
  acAcceptUpper,
  acAcceptUpperInSource,
  acAcceptAbbreviations,
  acInstancePrevious,
  acInstanceNext,
  acLayoutIncFontSize,
  acLayoutDecFontSize,
  acLayoutSwapWorkingMode,
  acAcceptCopy,
  acDiscardCopy,
  acDiscardOpenMSWord,
  acDiscardOpenMSExcel,
  acAcceptOpenMSWord,
  acAcceptOpenMSExcel,
  acSpellerCheck,
  acHelpAbout,
  acManageAddendums,
  acAddendumsDir,
  acHelpHelp,
  acActionCount,
};

// Keys by their Windows virtual-key numbers, which every keyboard layer here speaks.
enum TShortcutKey : std::uint16_t {
  skNone = 0,
  skLeft = 0x25,
  skUp = 0x26,
  skRight = 0x27,
  skDown = 0x28,
  skF1 = 0x70,
  skF5 = 0x74,
};

enum TShortcutModifier : std::uint8_t { smNone = 0, smCtrl = 1, smShift = 2, smAlt = 4 };

struct TShortcut {
  std::uint16_t Key = skNone;  // a TShortcutKey or an upper-case ASCII letter
  std::uint8_t Modifiers = smNone;

  bool Empty() const { return Key == skNone; }
  friend bool operator==(const TShortcut&, const TShortcut&) = default;
};

constexpr TShortcut Ctrl(std::uint16_t aKey) {
  return {aKey, smCtrl};
}
constexpr TShortcut CtrlShift(std::uint16_t aKey) {
  return {aKey, static_cast<std::uint8_t>(smCtrl | smShift)};
}

// "Ctrl+Shift+Right", "F5", "Ctrl+B"; empty for no shortcut.
std::u16string ShortcutText(TShortcut aShortcut);

struct TReviewActionInfo {
  TReviewAction Id;
  std::u16string_view Name;
  std::u16string_view Category;
  std::u16string_view Caption;
  // The form's own shortcut; the list shortcuts come with the focus.
  TShortcut Shortcut;
  // False for the commands whose dialogs are not in this build yet (addendum
  // management): they are bound to nothing and appear in no menu.
  bool Available;
};

// Every action, indexed by TReviewAction.
std::span<const TReviewActionInfo> ReviewActions();
const TReviewActionInfo& ReviewActionInfo(TReviewAction aAction);

// What the enabling rules look at, read from the review at each idle update.
struct TReviewEnablingState {
  int FontSize = 0;
  std::int32_t RowCount = 0;          // rows of the word list
  bool HasSelectedRow = false;        // in the word list
  std::int32_t UnknownWordCount = 0;  // FUnknownWords
  std::int32_t ExcludedCount = 0;     // entries of the excluded list
  bool HasSelectedEntry = false;      // in the excluded list
};

bool ReviewActionEnabled(TReviewAction aAction, const TReviewEnablingState& aState);

// The submenus that are enabled as a whole.
enum TReviewSubmenu : std::uint8_t {
  smWordListDiscard,
  smWordListExport,
  smExcludedAccept,
  smExcludedExport,
};

bool ReviewSubmenuEnabled(TReviewSubmenu aSubmenu, const TReviewEnablingState& aState);

}  // namespace qv
