// Commands as actions: a caption, a shortcut, enabled and visible states and an execute
// handler, shared by the buttons and menu items bound to them. The list's update handler
// computes the enabling rules; the form runs it when its message queue becomes empty and
// before a menu opens.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv::forms {

// A key with its modifiers; an empty shortcut (Key 0) matches nothing.
struct TShortcut {
  UINT Key = 0;  // a virtual-key code
  bool Ctrl = false;
  bool Shift = false;
  bool Alt = false;

  static TShortcut CtrlKey(UINT aKey) { return {aKey, true, false, false}; }
  static TShortcut CtrlShiftKey(UINT aKey) { return {aKey, true, true, false}; }
  static TShortcut PlainKey(UINT aKey) { return {aKey, false, false, false}; }

  bool Empty() const { return Key == 0; }
  // "Ctrl+Shift+Right", "F5", "Ctrl+B": the text menus show after a tab.
  std::wstring Text() const;
  // The shortcut of a key-down message with the modifier state of the keyboard now.
  static TShortcut FromKeyDown(WPARAM aVirtualKey);
  friend bool operator==(const TShortcut&, const TShortcut&) = default;
};

class TActionList;

struct TActionSpec {
  std::wstring Name;      // ActionDiscardSelection
  std::wstring Category;  // Discard
  std::wstring Caption;   // Selected Words
  TShortcut Shortcut;
};

class TAction {
 public:
  // Made by TActionList::Add, which hands out the command ids.
  TAction(TActionSpec aSpec, UINT aCommandId);
  TAction(const TAction&) = delete;
  TAction& operator=(const TAction&) = delete;

  const std::wstring& Name() const { return FName; }
  const std::wstring& Category() const { return FCategory; }
  // The command id its menu items and buttons send in WM_COMMAND.
  UINT CommandId() const { return FCommandId; }

  const std::wstring& Caption() const { return FCaption; }
  // Bound buttons that follow the caption change with it; menus read it when they open.
  void SetCaption(std::wstring aCaption);

  TShortcut Shortcut() const { return FShortcut; }
  // Assignable and removable (an empty shortcut) at any time; the loop looks it up.
  void SetShortcut(TShortcut aShortcut) { FShortcut = aShortcut; }

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool aEnabled);
  bool Visible() const { return FVisible; }
  void SetVisible(bool aVisible);

  void SetOnExecute(std::function<void()> aHandler) { FOnExecute = std::move(aHandler); }
  // Runs the handler when the action is enabled and visible; true when it ran. An error
  // leaves this call (the form's loop shows it through the general error display).
  bool Execute();

  // The button sends this action's command; it is enabled and shown with the action, and
  // its text follows the caption when aFollowCaption (plain push buttons).
  void BindButton(HWND aButton, bool aFollowCaption = true);
  // For buttons that show the caption in their own way (a glyph button).
  void BindCaptionSink(std::function<void(const std::wstring&)> aSink);

 private:
  void ApplyToBindings();

  std::wstring FName;
  std::wstring FCategory;
  std::wstring FCaption;
  TShortcut FShortcut;
  UINT FCommandId;
  bool FEnabled = true;
  bool FVisible = true;
  std::function<void()> FOnExecute;
  struct TButtonBinding {
    HWND Button;
    bool FollowCaption;
  };
  std::vector<TButtonBinding> FButtons;
  std::vector<std::function<void(const std::wstring&)>> FCaptionSinks;
};

class TActionList {
 public:
  // Command ids are handed out from aFirstCommandId up, one per action.
  explicit TActionList(UINT aFirstCommandId = 0x4000);
  TActionList(const TActionList&) = delete;
  TActionList& operator=(const TActionList&) = delete;

  // The action lives as long as the list; the reference stays valid.
  TAction& Add(TActionSpec aSpec);
  TAction* Find(std::wstring_view aName) const;
  TAction* FindByCommand(UINT aCommandId) const;
  // The visible action that has this shortcut now (the first one in the list's order).
  TAction* FindByShortcut(const TShortcut& aShortcut) const;
  const std::vector<std::unique_ptr<TAction>>& Actions() const { return FActions; }

  // The update handler: sets enabled and visible states from the dialog's rules.
  void SetOnUpdate(std::function<void()> aHandler) { FOnUpdate = std::move(aHandler); }
  void Update();

  // WM_COMMAND from a bound button or a menu item: executes it; true when the id is one of
  // this list's actions (whether or not it was enabled).
  bool HandleCommand(UINT aCommandId);
  // A key-down message (WM_KEYDOWN / WM_SYSKEYDOWN): executes the action with that shortcut;
  // true when one matched and ran, so the message is not dispatched.
  bool HandleShortcut(const MSG& aMessage);

 private:
  UINT FNextCommandId;
  std::vector<std::unique_ptr<TAction>> FActions;
  std::function<void()> FOnUpdate;
};

}  // namespace qv::forms
