/*
 * Implements commands that several controls can share and finds the one meant by a command id or a
 * key press. Each TAction holds its state and pushes changes straight to its bound buttons and
 * caption sinks. The list owns the actions and numbers them; a command reaches its action by id, a
 * key-down message by shortcut, and both routes end in TAction::Execute, which checks the state
 * itself. The caption and state setters return early on an unchanged value, so an update handler
 * can run often without needless repainting.
 */
#include "ui/win32/forms/action.h"

#include <utility>

namespace qv::forms {

namespace {

std::wstring KeyName(UINT aKey) {
  // The function keys have consecutive codes: VK_F5 is 0x74 and VK_F1 is 0x70, so 0x74 - 0x70 + 1
  // gives "F5".
  if (aKey >= VK_F1 && aKey <= VK_F24)
    return L"F" + std::to_wstring(aKey - VK_F1 + 1);
  // The virtual-key codes of letters and digits equal their upper-case character codes.
  if ((aKey >= L'A' && aKey <= L'Z') || (aKey >= L'0' && aKey <= L'9'))
    return std::wstring(1, static_cast<wchar_t>(aKey));
  switch (aKey) {
    case VK_LEFT:
      return L"Left";
    case VK_RIGHT:
      return L"Right";
    case VK_UP:
      return L"Up";
    case VK_DOWN:
      return L"Down";
    case VK_RETURN:
      return L"Enter";
    case VK_ESCAPE:
      return L"Esc";
    case VK_DELETE:
      return L"Del";
    case VK_INSERT:
      return L"Ins";
    case VK_PRIOR:
      return L"PgUp";
    case VK_NEXT:
      return L"PgDn";
    case VK_HOME:
      return L"Home";
    case VK_END:
      return L"End";
    case VK_TAB:
      return L"Tab";
    case VK_SPACE:
      return L"Space";
    default:
      return L"#" + std::to_wstring(aKey);
  }
}

bool KeyIsDown(int aKey) {
  // The high bit says the key is down, the low bit only that it is toggled. GetKeyState answers as
  // of the last message this thread took from its queue, which suits the key message being
  // handled.
  return (GetKeyState(aKey) & 0x8000) != 0;
}

}  // namespace

std::wstring TShortcut::Text() const {
  if (Empty())
    return {};
  std::wstring text;
  if (Ctrl)
    text += L"Ctrl+";
  if (Shift)
    text += L"Shift+";
  if (Alt)
    text += L"Alt+";
  return text + KeyName(Key);
}

TShortcut TShortcut::FromKeyDown(WPARAM aVirtualKey) {
  return {static_cast<UINT>(aVirtualKey), KeyIsDown(VK_CONTROL), KeyIsDown(VK_SHIFT),
          KeyIsDown(VK_MENU)};
}

TAction::TAction(TActionSpec aSpec, UINT aCommandId)
    : FName(std::move(aSpec.Name)),
      FCategory(std::move(aSpec.Category)),
      FCaption(std::move(aSpec.Caption)),
      FShortcut(aSpec.Shortcut),
      FCommandId(aCommandId) {}

void TAction::SetCaption(std::wstring aCaption) {
  if (aCaption == FCaption)
    return;
  FCaption = std::move(aCaption);
  for (const TButtonBinding& binding : FButtons) {
    if (binding.FollowCaption)
      SetWindowTextW(binding.Button, FCaption.c_str());
  }
  for (const auto& sink : FCaptionSinks)
    sink(FCaption);
}

void TAction::SetEnabled(bool aEnabled) {
  if (aEnabled == FEnabled)
    return;
  FEnabled = aEnabled;
  ApplyToBindings();
}

void TAction::SetVisible(bool aVisible) {
  if (aVisible == FVisible)
    return;
  FVisible = aVisible;
  ApplyToBindings();
}

bool TAction::Execute() {
  if (!FEnabled || !FVisible || !FOnExecute)
    return false;
  FOnExecute();
  return true;
}

void TAction::BindButton(HWND aButton, bool aFollowCaption) {
  // A child window's id comes back in the low word of WM_COMMAND's wParam, which is how
  // HandleCommand finds this action.
  SetWindowLongPtrW(aButton, GWLP_ID, static_cast<LONG_PTR>(FCommandId));
  FButtons.push_back({aButton, aFollowCaption});
  if (aFollowCaption)
    SetWindowTextW(aButton, FCaption.c_str());
  EnableWindow(aButton, FEnabled ? TRUE : FALSE);
  ShowWindow(aButton, FVisible ? SW_SHOWNA : SW_HIDE);
}

void TAction::BindCaptionSink(std::function<void(const std::wstring&)> aSink) {
  // The sink gets the current caption at once, because SetCaption reports only later changes.
  aSink(FCaption);
  FCaptionSinks.push_back(std::move(aSink));
}

void TAction::ApplyToBindings() {
  for (const TButtonBinding& binding : FButtons) {
    // A button that loses the focus by being disabled would leave the form without one.
    if (!FEnabled && GetFocus() == binding.Button) {
      const HWND parent = GetParent(binding.Button);
      // Sent while the button is still enabled and focused; wParam 0 with lParam FALSE asks for
      // the next tab stop.
      SendMessageW(parent, WM_NEXTDLGCTL, 0, FALSE);
    }
    EnableWindow(binding.Button, FEnabled ? TRUE : FALSE);
    ShowWindow(binding.Button, FVisible ? SW_SHOWNA : SW_HIDE);
  }
}

TActionList::TActionList(UINT aFirstCommandId) : FNextCommandId(aFirstCommandId) {}

TAction& TActionList::Add(TActionSpec aSpec) {
  // Held by pointer, so an action stays where it is when the vector grows. From the default start
  // the ids run 0x4000, 0x4001 and so on.
  FActions.push_back(std::make_unique<TAction>(std::move(aSpec), FNextCommandId++));
  return *FActions.back();
}

TAction* TActionList::Find(std::wstring_view aName) const {
  for (const auto& action : FActions) {
    if (action->Name() == aName)
      return action.get();
  }
  return nullptr;
}

TAction* TActionList::FindByCommand(UINT aCommandId) const {
  for (const auto& action : FActions) {
    if (action->CommandId() == aCommandId)
      return action.get();
  }
  return nullptr;
}

TAction* TActionList::FindByShortcut(const TShortcut& aShortcut) const {
  // Actions without a shortcut hold an empty one, which would otherwise compare equal here.
  if (aShortcut.Empty())
    return nullptr;
  for (const auto& action : FActions) {
    // Hidden actions are passed over but disabled ones are not, so two actions can share a key
    // while only one of them is visible.
    if (action->Visible() && action->Shortcut() == aShortcut)
      return action.get();
  }
  return nullptr;
}

void TActionList::Update() {
  if (FOnUpdate)
    FOnUpdate();
}

bool TActionList::HandleCommand(UINT aCommandId) {
  TAction* action = FindByCommand(aCommandId);
  if (action == nullptr)
    return false;
  action->Execute();
  return true;
}

bool TActionList::HandleShortcut(const MSG& aMessage) {
  // Keys pressed with Alt held arrive as WM_SYSKEYDOWN, so both messages count.
  if (aMessage.message != WM_KEYDOWN && aMessage.message != WM_SYSKEYDOWN)
    return false;
  const UINT key = static_cast<UINT>(aMessage.wParam);
  // A modifier on its own only starts a combination.
  if (key == VK_CONTROL || key == VK_SHIFT || key == VK_MENU)
    return false;
  TAction* action = FindByShortcut(TShortcut::FromKeyDown(aMessage.wParam));
  if (action == nullptr)
    return false;
  // The enabling rules may be stale when keys come faster than the queue empties.
  Update();
  // A disabled action swallows its shortcut, as a greyed menu command does.
  action->Execute();
  return true;
}

}  // namespace qv::forms
