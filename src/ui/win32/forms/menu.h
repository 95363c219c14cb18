// Main menus and popup menus built from tables of actions, separators and submenus. A menu's
// items are rebuilt from its table each time it opens (WM_INITMENUPOPUP), after the action
// list's update, so captions, visibility and enabling are always current even when a
// right-click opens a popup before the idle update has run.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ui/win32/forms/action.h"

namespace qv::forms {

struct TMenuItem {
  enum class TKind { Action, Separator, Submenu };
  TKind Kind = TKind::Action;
  TAction* Action = nullptr;
  std::wstring Name;     // miWordListDiscardSelection; empty for unnamed items
  std::wstring Caption;  // replaces the action's caption when not empty; a submenu's caption
  bool Visible = true;   // an action item is shown when both it and its action are visible
  bool Enabled = true;   // a submenu's own enabling; action items follow their action
  std::vector<TMenuItem> Items;  // a submenu's items
};

TMenuItem MenuAction(TAction& aAction, std::wstring aName = {});
TMenuItem MenuSeparator();
TMenuItem MenuSubmenu(std::wstring aCaption, std::vector<TMenuItem> aItems,
                      std::wstring aName = {});

class TMenu {
 public:
  // A popup menu (aBar false) or a menu bar (aBar true) over the table; the actions belong
  // to aActions, whose update runs before any of the menu's popups opens.
  TMenu(TActionList& aActions, std::vector<TMenuItem> aItems, bool aBar = false);
  ~TMenu();
  TMenu(const TMenu&) = delete;
  TMenu& operator=(const TMenu&) = delete;

  HMENU Handle() const { return FHandle; }
  // The item of that name anywhere in the table (captions and visibility can be changed at
  // run time; they show the next time the menu opens). Null when none.
  TMenuItem* Find(std::wstring_view aName);
  std::vector<TMenuItem>& Items() { return FItems; }

  // True when aMenu is this menu or one of its submenus; then it was filled from the table.
  bool HandleInitMenuPopup(HMENU aMenu);
  // Refills a menu bar after captions changed (a bar does not receive WM_INITMENUPOPUP).
  void RefreshBar(HWND aWindow);

  // Opens the popup at a point in screen pixels and runs the chosen action before returning.
  void PopupAt(HWND aOwner, POINT aScreenPoint);
  // Opens it just below a control, left-aligned with it.
  void PopupBelow(HWND aOwner, HWND aControl);

 private:
  void Fill(HMENU aMenu, std::vector<TMenuItem>& aItems);

  TActionList& FActions;
  std::vector<TMenuItem> FItems;
  bool FBar;
  HMENU FHandle = nullptr;
  std::map<HMENU, std::vector<TMenuItem>*> FSubmenus;
};

}  // namespace qv::forms
