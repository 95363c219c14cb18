/*
 * Builds a modal one-line prompt whose height follows its wrapped text, and returns what was
 * typed. The constructor creates the form, measures the prompt, resizes the window around it, then
 * creates the controls and centres the finished box. InputQuery runs that box modally and reads
 * the edit only after mrOk.
 */
#include "ui/win32/forms/input_box.h"

#include <algorithm>

#include "ui/win32/forms/controls.h"
#include "ui/win32/forms/font.h"

namespace qv::forms {

namespace {

// The constructor passes these through Scale before using them as client pixels.
constexpr int kWidth = 340;
constexpr int kMargin = 8;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;

// The height of 100 is provisional: the constructor replaces it once the prompt has been measured.
TFormSpec InputBoxSpec(HWND aOwner, std::wstring_view aCaption) {
  return FixedDialogSpec(TInputBox::kClassName, std::wstring(aCaption), {kWidth, 100}, aOwner);
}

}  // namespace

void CentreOnOwner(HWND aForm, HWND aOwner) {
  if (aOwner == nullptr)
    return;
  RECT owner{};
  RECT form{};
  GetWindowRect(aOwner, &owner);
  GetWindowRect(aForm, &form);
  const int width = form.right - form.left;
  const int height = form.bottom - form.top;
  // An owner spanning 100 to 900 and a form 340 wide give 100 + (800 - 340) / 2 = 330.
  int left = owner.left + (owner.right - owner.left - width) / 2;
  int top = owner.top + (owner.bottom - owner.top - height) / 2;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (GetMonitorInfoW(MonitorFromWindow(aOwner, MONITOR_DEFAULTTONEAREST), &monitor)) {
    const RECT& work = monitor.rcWork;
    // The far edge is clamped first and the near edge last, so a form larger than the work area
    // keeps its left and top edges visible.
    left = std::max<int>(work.left, std::min<int>(left, work.right - width));
    top = std::max<int>(work.top, std::min<int>(top, work.bottom - height));
  }
  SetWindowPos(aForm, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

TInputBox::TInputBox(HWND aOwner, std::wstring_view aCaption, std::wstring_view aPrompt,
                     std::wstring_view aInitial)
    : TForm(InputBoxSpec(aOwner, aCaption)) {
  // One font both measures the prompt and draws the controls; with another font the measured
  // height would not fit the text.
  FFont = CreateFontFromSpec({L"Tahoma", 0, 11, false, false}, Dpi());
  const HFONT font = FFont.get();
  // The prompt may be long: the box grows to the height it needs at its fixed width.
  const int textWidth = Scale(kWidth - 2 * kMargin);
  RECT promptBounds{0, 0, textWidth, 0};
  {
    const UniqueScreenDc dc = ScreenDc();
    const HGDIOBJ old = SelectObject(dc.get(), font);
    const std::wstring prompt(aPrompt);
    // DT_CALCRECT draws nothing: it wraps the text at the given width and extends the rectangle's
    // bottom.
    DrawTextW(dc.get(), prompt.c_str(), static_cast<int>(prompt.size()), &promptBounds,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc.get(), old);
  }
  const int margin = Scale(kMargin);
  // An empty or very short prompt still reserves 13 scaled units.
  const int promptHeight = std::max<int>(promptBounds.bottom, Scale(13));
  const int editTop = margin + promptHeight + Scale(4);
  const int editHeight = Scale(21);
  const int buttonTop = editTop + editHeight + Scale(12);
  // With Scale changing nothing and a 13-pixel prompt, the edit starts at 8 + 13 + 4 = 25, the
  // buttons at 25 + 21 + 12 = 58, and the client height is 58 + 25 + 8 = 91.
  const int clientHeight = buttonTop + Scale(kButtonHeight) + margin;

  // SetWindowPos takes the outer size, so the client size is widened by the borders and caption
  // that the form's styles imply.
  RECT frame{0, 0, Scale(kWidth), clientHeight};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_EXSTYLE)));
  SetWindowPos(Handle(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

  const HWND prompt =
      CreateControl(L"STATIC", aPrompt, SS_LEFT | SS_NOPREFIX, 0,
                    RECT{margin, margin, margin + textWidth, margin + promptHeight}, -1, font);
  (void)prompt;
  FEdit = CreateControl(L"EDIT", aInitial, ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE,
                        RECT{margin, editTop, margin + textWidth, editTop + editHeight}, 100, font);
  const int cancelLeft = Scale(kWidth) - margin - Scale(kButtonWidth);
  const int okLeft = cancelLeft - Scale(6) - Scale(kButtonWidth);
  FOk = CreateButton(
      Handle(), L"OK",
      RECT{okLeft, buttonTop, okLeft + Scale(kButtonWidth), buttonTop + Scale(kButtonHeight)}, IDOK,
      font);
  FCancel = CreateButton(Handle(), L"Cancel",
                         RECT{cancelLeft, buttonTop, cancelLeft + Scale(kButtonWidth),
                              buttonTop + Scale(kButtonHeight)},
                         IDCANCEL, font);
  SetDefaultButton(FOk);
  SetCancelButton(FCancel);
  SetButtonModalResult(FOk, mrOk);
  SetButtonModalResult(FCancel, mrCancel);
  CentreOnOwner(Handle(), aOwner);
}

std::wstring TInputBox::Text() const {
  const int length = GetWindowTextLengthW(FEdit);
  // The extra character holds the terminator that GetWindowTextW writes; the resize to the copied
  // count drops it.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(FEdit, text.data(), length + 1)));
  return text;
}

void TInputBox::FormActivate() {
  SetFocus(FEdit);
  SendMessageW(FEdit, EM_SETSEL, 0, -1);
}

std::optional<std::wstring> InputQuery(HWND aOwner, std::wstring_view aCaption,
                                       std::wstring_view aPrompt, std::wstring_view aInitial) {
  TInputBox box(aOwner, aCaption, aPrompt, aInitial);
  // Accepting an empty edit returns an empty string, which callers can tell apart from nullopt.
  if (box.ShowModal() != mrOk)
    return std::nullopt;
  return box.Text();
}

}  // namespace qv::forms
