/*
 * Turns a table of items into Win32 menus and runs the action the user picks. Fill rebuilds one
 * menu level and records in FSubmenus which item list belongs to each new submenu handle.
 * HandleInitMenuPopup looks up an opening menu there and fills it at that moment, so the window
 * that owns the menu must pass WM_INITMENUPOPUP on to it. Popups report the choice as a return
 * value, which goes to the action list.
 */
#include "ui/win32/forms/menu.h"

#include <utility>

namespace qv::forms {

namespace {

// Searches depth first and returns the first match. The pointer refers into the table, so adding
// or removing items can invalidate it.
TMenuItem* FindIn(std::vector<TMenuItem>& aItems, std::wstring_view aName) {
  for (TMenuItem& item : aItems) {
    if (!item.Name.empty() && item.Name == aName)
      return &item;
    if (TMenuItem* found = FindIn(item.Items, aName))
      return found;
  }
  return nullptr;
}

bool IsShown(const TMenuItem& aItem) {
  if (!aItem.Visible)
    return false;
  // An action item without an action counts as hidden, and Fill relies on this when it
  // dereferences Action.
  if (aItem.Kind == TMenuItem::TKind::Action)
    return aItem.Action != nullptr && aItem.Action->Visible();
  return true;
}

void ClearMenu(HMENU aMenu) {
  // Deleting an item that opens a submenu destroys the submenu too.
  while (GetMenuItemCount(aMenu) > 0)
    DeleteMenu(aMenu, 0, MF_BYPOSITION);
}

}  // namespace

TMenuItem MenuAction(TAction& aAction, std::wstring aName) {
  TMenuItem item;
  item.Kind = TMenuItem::TKind::Action;
  // Only the address is kept, so the action must outlive the menu.
  item.Action = &aAction;
  item.Name = std::move(aName);
  return item;
}

TMenuItem MenuSeparator() {
  TMenuItem item;
  item.Kind = TMenuItem::TKind::Separator;
  return item;
}

TMenuItem MenuSubmenu(std::wstring aCaption, std::vector<TMenuItem> aItems, std::wstring aName) {
  TMenuItem item;
  item.Kind = TMenuItem::TKind::Submenu;
  item.Caption = std::move(aCaption);
  item.Items = std::move(aItems);
  item.Name = std::move(aName);
  return item;
}

TMenu::TMenu(TActionList& aActions, std::vector<TMenuItem> aItems, bool aBar)
    : FActions(aActions), FItems(std::move(aItems)), FBar(aBar) {
  // A bar is filled at once, while a popup stays empty until HandleInitMenuPopup sees it open.
  FHandle = aBar ? CreateMenu() : CreatePopupMenu();
  if (aBar)
    Fill(FHandle, FItems);
}

TMenu::~TMenu() {
  if (FHandle != nullptr)
    DestroyMenu(FHandle);
}

TMenuItem* TMenu::Find(std::wstring_view aName) {
  return FindIn(FItems, aName);
}

bool TMenu::HandleInitMenuPopup(HMENU aMenu) {
  std::vector<TMenuItem>* items = nullptr;
  if (aMenu == FHandle && !FBar) {
    items = &FItems;
    // Refilling the top level destroys every old submenu, so their handles must leave the map too.
    FSubmenus.clear();
  } else if (const auto found = FSubmenus.find(aMenu); found != FSubmenus.end()) {
    items = found->second;
  }
  if (items == nullptr)
    return false;
  // A popup may open before the idle update has run: the rules are computed now.
  FActions.Update();
  Fill(aMenu, *items);
  return true;
}

void TMenu::RefreshBar(HWND aWindow) {
  if (!FBar)
    return;
  FSubmenus.clear();
  Fill(FHandle, FItems);
  DrawMenuBar(aWindow);
}

void TMenu::Fill(HMENU aMenu, std::vector<TMenuItem>& aItems) {
  ClearMenu(aMenu);
  bool separatorPending = false;
  bool anyShown = false;
  for (TMenuItem& item : aItems) {
    if (item.Kind == TMenuItem::TKind::Separator) {
      // A separator is only noted here and added before the next shown item. Separator, A,
      // separator, separator, hidden B, C, separator therefore gives A, separator, C.
      separatorPending = anyShown;
      continue;
    }
    if (!IsShown(item))
      continue;
    // Separators only between shown items: none first, last or twice in a row.
    if (separatorPending)
      AppendMenuW(aMenu, MF_SEPARATOR, 0, nullptr);
    separatorPending = false;
    anyShown = true;
    if (item.Kind == TMenuItem::TKind::Submenu) {
      const HMENU submenu = CreatePopupMenu();
      // The map points at the item's own list, which must stay in place while this submenu exists.
      FSubmenus[submenu] = &item.Items;
      // A menu bar's submenus are filled when they open; a popup's too.
      UINT flags = MF_POPUP | MF_STRING;
      if (!item.Enabled)
        flags |= MF_GRAYED;
      AppendMenuW(aMenu, flags, reinterpret_cast<UINT_PTR>(submenu), item.Caption.c_str());
      // An empty submenu would not open at all; it is filled from its table on opening.
      AppendMenuW(submenu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    std::wstring text = item.Caption.empty() ? item.Action->Caption() : item.Caption;
    const TShortcut shortcut = item.Action->Shortcut();
    // The tab puts the shortcut in the menu's right-hand column.
    if (!shortcut.Empty())
      text += L"\t" + shortcut.Text();
    UINT flags = MF_STRING;
    if (!item.Action->Enabled())
      flags |= MF_GRAYED;
    AppendMenuW(aMenu, flags, item.Action->CommandId(), text.c_str());
  }
}

void TMenu::PopupAt(HWND aOwner, POINT aScreenPoint) {
  // TPM_RETURNCMD makes the call return the chosen command id instead of posting WM_COMMAND; zero
  // means nothing was chosen.
  const UINT command = static_cast<UINT>(
      TrackPopupMenuEx(FHandle, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN,
                       aScreenPoint.x, aScreenPoint.y, aOwner, nullptr));
  if (command != 0)
    FActions.HandleCommand(command);
}

void TMenu::PopupBelow(HWND aOwner, HWND aControl) {
  RECT bounds{};
  GetWindowRect(aControl, &bounds);
  // The control's rectangle is passed as an area the menu must not cover, and TPM_VERTICAL favours
  // keeping the requested vertical placement over the horizontal one.
  TPMPARAMS params{sizeof params, bounds};
  // Below the control, or above it when the screen ends first.
  const UINT command = static_cast<UINT>(
      TrackPopupMenuEx(FHandle, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_VERTICAL,
                       bounds.left, bounds.bottom, aOwner, &params));
  if (command != 0)
    FActions.HandleCommand(command);
}

}  // namespace qv::forms
