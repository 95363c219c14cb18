#include "ui/win32/instance_view.h"

#include <commctrl.h>
#include <richedit.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/win32/activation_context.h"
#include "ui/instance_view_rtf.h"
#include "ui/win32/forms/common_controls.h"
#include "ui/win32/forms/dpi.h"
#include "ui/win32/forms/font.h"
#include "ui/win32/forms/handles.h"
#include "ui/win32/forms/system_colors.h"

namespace qv::forms {

namespace {

// Pure red, or in high-contrast mode the system's colour for emphasis, which its theme
// keeps readable.
COLORREF HighlightColour() {
  return DesignedOrSystemColor(RGB(255, 0, 0), COLOR_HOTLIGHT);
}

// The ids tell the children of the panel apart; HandleCommand goes by window handle instead.
enum TControlId : int {
  IdLabel = 5301,
  IdEdit,
  IdUpDown,
  IdCountLabel,
  IdSource,
  IdTarget,
};

std::wstring Decimal(std::int32_t aValue) {
  return std::to_wstring(aValue);
}

HWND CreateChild(HWND aParent, const wchar_t* aClassName, const wchar_t* aText, DWORD aStyle,
                 DWORD aExStyle, int aId) {
  // The control starts with no size, as the layout methods place it later. For a child window the
  // menu parameter carries the control id.
  const HWND control = CreateWindowExW(
      aExStyle, aClassName, aText, WS_CHILD | WS_VISIBLE | aStyle, 0, 0, 0, 0, aParent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(aId)), platform::CurrentModuleHandle(), nullptr);
  if (control == nullptr) {
    throw std::runtime_error("cannot create a control of the instance view (error " +
                             std::to_string(GetLastError()) + ")");
  }
  return control;
}

// A panel too small for its contents gives negative sizes, which are raised to 0 here so that
// callers need not check.
void Place(HWND aControl, int aLeft, int aTop, int aWidth, int aHeight) {
  SetWindowPos(aControl, nullptr, aLeft, aTop, std::max(aWidth, 0), std::max(aHeight, 0),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT BoundsInParent(HWND aControl) {
  RECT bounds{};
  GetWindowRect(aControl, &bounds);
  // The rectangle is mapped from the screen to the parent as its two corner points.
  MapWindowPoints(nullptr, GetParent(aControl), reinterpret_cast<POINT*>(&bounds), 2);
  return bounds;
}

// The result is 0 when there is no screen DC; LayoutInstanceRow then falls back on its scaled
// minimum for the edit's height.
int LineHeight(HFONT aFont) {
  TEXTMETRICW metrics{};
  const UniqueScreenDc dc = ScreenDc();
  if (!dc)
    return 0;
  const HGDIOBJ old = SelectObject(dc.get(), aFont);
  GetTextMetricsW(dc.get(), &metrics);
  // The old font goes back before the DC is released, so that aFont is not left selected in it.
  SelectObject(dc.get(), old);
  return metrics.tmHeight;
}

// The view's default attributes: the dialog's face and size, regular, automatic colour.
CHARFORMAT2W DefaultFormat(HFONT aFont, int aDpi) {
  // The size is taken from lfHeight, which is negative when it means the character height, hence
  // the absolute value. A height of -12 at 96 DPI gives 12 * 1440 / 96 = 180 twips, or 9 points.
  LOGFONTW font{};
  GetObjectW(aFont, sizeof font, &font);
  CHARFORMAT2W format{};
  format.cbSize = sizeof format;
  // Bold, italic, underline and strikeout stand in the mask but not in dwEffects, which switches
  // them off rather than leaving them as they were.
  format.dwMask = CFM_FACE | CFM_SIZE | CFM_CHARSET | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE |
                  CFM_STRIKEOUT | CFM_COLOR;
  format.dwEffects = CFE_AUTOCOLOR;
  // Twips: 1440 to the inch.
  format.yHeight = MulDiv(std::abs(font.lfHeight), 1440, aDpi);
  format.bCharSet = font.lfCharSet;
  format.bPitchAndFamily = font.lfPitchAndFamily;
  std::memcpy(format.szFaceName, font.lfFaceName, sizeof format.szFaceName);
  return format;
}

// Progress of one stream-in, which ReadStream reaches through the cookie. Size and Read count
// bytes, not characters, and Read never passes Size.
struct TStreamSource {
  const char* Data;
  std::size_t Size;
  std::size_t Read = 0;
};

// Hands out the next piece of the text. Once all is read it gives 0 bytes, which ends the stream:
// 10 bytes asked for 4 at a time come as 4, 4, 2 and 0.
DWORD CALLBACK ReadStream(DWORD_PTR aCookie, LPBYTE aBuffer, LONG aWanted, LONG* aGiven) {
  auto& source = *reinterpret_cast<TStreamSource*>(aCookie);
  // A negative request is raised to 0 before the cast, which would otherwise turn it into a huge
  // unsigned size.
  const std::size_t count =
      std::min(source.Size - source.Read, static_cast<std::size_t>(std::max<LONG>(aWanted, 0)));
  std::memcpy(aBuffer, source.Data + source.Read, count);
  source.Read += count;
  *aGiven = static_cast<LONG>(count);
  return 0;
}

// Replaces the whole content with aText, the occurrences already formatted: in one stream,
// since formatting each occurrence on its own lays the text out again for every one.
void StreamIn(HWND aView, const std::u16string& aText, const std::vector<TTextRange>& aHighlights) {
  const COLORREF colour = HighlightColour();
  const std::string rtf =
      InstanceRtf(aText, aHighlights, GetRValue(colour), GetGValue(colour), GetBValue(colour));
  TStreamSource source{rtf.data(), rtf.size()};
  EDITSTREAM stream{};
  stream.dwCookie = reinterpret_cast<DWORD_PTR>(&source);
  stream.pfnCallback = &ReadStream;
  SendMessageW(aView, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
}

// The end is exclusive, and equal ends just place the caret.
void Select(HWND aView, std::int32_t aStart, std::int32_t aEnd) {
  CHARRANGE range{aStart, aEnd};
  SendMessageW(aView, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

// aCurrent is the highlight to scroll to, or -1 for none.
void LoadText(HWND aView, const std::u16string& aText, const std::vector<TTextRange>& aHighlights,
              std::int32_t aCurrent, CHARFORMAT2W aDefault) {
  SendMessageW(aView, WM_SETREDRAW, FALSE, 0);
  StreamIn(aView, aText, aHighlights);
  // The dialog's face and size everywhere; the stream set bold and colour.
  aDefault.dwMask &= ~static_cast<DWORD>(CFM_BOLD | CFM_COLOR);
  SendMessageW(aView, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&aDefault));
  // The view opens at its start, scrolled to the instance's own occurrence when there is
  // one.
  Select(aView, 0, 0);
  SendMessageW(aView, EM_SCROLLCARET, 0, 0);
  if (aCurrent >= 0 && static_cast<std::size_t>(aCurrent) < aHighlights.size()) {
    const TTextRange& current = aHighlights[static_cast<std::size_t>(aCurrent)];
    Select(aView, current.Start, current.Start);
    SendMessageW(aView, EM_SCROLLCARET, 0, 0);
  }
  SendMessageW(aView, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(aView, nullptr, TRUE);
}

// A multi-line rich edit asks for Tab, Enter and Esc, which would trap the keyboard in a
// view that has nothing to type: the form's dialog manager keeps them for moving on, OK
// and Cancel.
constexpr UINT_PTR kReadOnlyViewSubclass = 1;

LRESULT CALLBACK ReadOnlyViewProc(HWND aWindow, UINT aMessage, WPARAM aWParam, LPARAM aLParam,
                                  UINT_PTR, DWORD_PTR) {
  if (aMessage == WM_GETDLGCODE) {
    // The control's own answer is kept except for the three bits taken out, so its other keyboard
    // wishes still reach the dialog manager.
    return DefSubclassProc(aWindow, aMessage, aWParam, aLParam) &
           ~static_cast<LRESULT>(DLGC_WANTTAB | DLGC_WANTMESSAGE | DLGC_WANTALLKEYS);
  }
  // The subclass has to come off before the window is gone; the message still goes on to the
  // control's own procedure below.
  if (aMessage == WM_NCDESTROY)
    RemoveWindowSubclass(aWindow, &ReadOnlyViewProc, kReadOnlyViewSubclass);
  return DefSubclassProc(aWindow, aMessage, aWParam, aLParam);
}

// Negative values count as 0, so the result is at least 1 and never includes a minus sign: 0 gives
// 1 and 250 gives 3.
int Digits(std::int32_t aValue) {
  return static_cast<int>(Decimal(std::max(aValue, 0)).size());
}

}  // namespace

TInstanceView::TInstanceView(HWND aPanel, HFONT aFont, int aDpi)
    : FPanel(aPanel), FFont(aFont), FDpi(aDpi) {
  EnsureCommonControls();
  EnsureRichEdit();
  platform::ScopedModuleActivationContext activation;
  try {
    // Created in tab order: the label's accelerator focuses the control after it.
    FLabel = CreateChild(aPanel, L"STATIC", L"&Instance", SS_LEFT, 0, IdLabel);
    FEdit = CreateChild(aPanel, L"EDIT", L"0", WS_TABSTOP | ES_RIGHT | ES_NUMBER | ES_AUTOHSCROLL,
                        WS_EX_CLIENTEDGE, IdEdit);
    FUpDown = CreateChild(aPanel, UPDOWN_CLASSW, L"",
                          UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS, 0, IdUpDown);
    SendMessageW(FUpDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(FEdit), 0);
    SendMessageW(FUpDown, UDM_SETRANGE32, 0, 0);
    SendMessageW(FUpDown, UDM_SETPOS32, 0, 0);
    FCountLabel =
        TLabel(CreateChild(aPanel, L"STATIC", L"of 0", SS_LEFT | SS_NOPREFIX, 0, IdCountLabel));
    constexpr DWORD kTextViewStyle =
        WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_DISABLENOSCROLL;
    FSource = CreateChild(aPanel, MSFTEDIT_CLASS, L"", kTextViewStyle, WS_EX_CLIENTEDGE, IdSource);
    FTarget = CreateChild(aPanel, MSFTEDIT_CLASS, L"", kTextViewStyle, WS_EX_CLIENTEDGE, IdTarget);
    for (const HWND view : {FSource, FTarget}) {
      // Segments may be longer than the default limit of 32,767 characters.
      SendMessageW(view, EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
      SendMessageW(view, EM_SETEVENTMASK, 0, 0);
      SetWindowSubclass(view, &ReadOnlyViewProc, kReadOnlyViewSubclass, 0);
    }
    ApplyFont();
  } catch (...) {
    for (const HWND control : {FTarget, FSource, FCountLabel.Handle(), FUpDown, FEdit, FLabel}) {
      if (control != nullptr)
        DestroyWindow(control);
    }
    throw;
  }
}

TInstanceView::~TInstanceView() {
  // The panel may have taken its children with it already.
  for (const HWND control : {FTarget, FSource, FCountLabel.Handle(), FUpDown, FEdit, FLabel}) {
    if (IsWindow(control) && GetParent(control) == FPanel)
      DestroyWindow(control);
  }
}

// The fields are set first, as ApplyFont and Show both read them. Showing FShown again gives the
// loaded texts and their highlights the new format.
void TInstanceView::SetFont(HFONT aFont, int aDpi) {
  FFont = aFont;
  FDpi = aDpi;
  ApplyFont();
  Show(FShown);
}

void TInstanceView::ApplyFont() {
  for (const HWND control : {FLabel, FEdit, FCountLabel.Handle(), FSource, FTarget})
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(FFont), TRUE);
  CHARFORMAT2W format = DefaultFormat(FFont, FDpi);
  for (const HWND view : {FSource, FTarget})
    SendMessageW(view, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
  LayoutInstanceRow();
  SegmentPanelResize();
}

void TInstanceView::LayoutInstanceRow() {
  const TDpiScale scale(FDpi);
  const int lineHeight = LineHeight(FFont);
  const int editTop = scale(5);
  // The edit's height follows the font (21 at the design font) and its width grows with
  // the digits of the instance count.
  const int editHeight = std::max(scale(21), lineHeight + scale(8));
  std::int32_t maximum = 0;
  SendMessageW(FUpDown, UDM_GETRANGE32, 0, reinterpret_cast<LPARAM>(&maximum));
  // The widest number of the count's digits inside the edit's margins, borders and caret.
  const DWORD margins = static_cast<DWORD>(SendMessageW(FEdit, EM_GETMARGINS, 0, 0));
  const int digitsWidth = MeasureText(FFont, WidestNumber(FFont, Digits(maximum))).cx;
  const int editWidth = std::max(scale(33), digitsWidth + LOWORD(margins) + HIWORD(margins) +
                                                2 * GetSystemMetrics(SM_CXEDGE) + scale(4));
  const int upDownWidth = scale(16);
  const int labelTop = editTop + (editHeight - lineHeight) / 2;

  const int labelLeft = scale(8);
  const int labelWidth = MeasureText(FFont, L"Instance").cx;
  Place(FLabel, labelLeft, labelTop, labelWidth, lineHeight);
  const int editLeft = labelLeft + labelWidth + scale(8);
  Place(FEdit, editLeft, editTop, editWidth, editHeight);
  // Attached again, as the edit moved; the up-down stands against its right edge.
  SendMessageW(FUpDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(FEdit), 0);
  Place(FUpDown, editLeft + editWidth, editTop, upDownWidth, editHeight);
  FCountLeft = editLeft + editWidth + upDownWidth + scale(8);
  FCountTop = labelTop;
  FCountLabel.SetBounds(CountLabelBounds(FCountLabel.Text()));
  FLaidOutDigits = Digits(maximum);
}

RECT TInstanceView::CountLabelBounds(const std::wstring& aText) const {
  return RECT{FCountLeft, FCountTop, FCountLeft + LabelWidth(FFont, aText, false),
              FCountTop + LineHeight(FFont)};
}

void TInstanceView::SegmentPanelResize() {
  const TDpiScale scale(FDpi);
  RECT panel{};
  GetClientRect(FPanel, &panel);
  const RECT edit = BoundsInParent(FEdit);
  const int sourceTop = static_cast<int>(edit.bottom) + scale(6);
  // Each view gets half of the rest less 10, which leaves a gap below both. At 96 DPI, with a
  // panel 300 high and the edit ending at 26, the source starts at 32 and is (300 - 32) / 2 - 10 =
  // 124 high; the target runs from 166 to 290.
  const int height = std::max((static_cast<int>(panel.bottom) - sourceTop) / 2 - scale(10), 0);
  // The design places the views 8 from the left and 5 from the right edge.
  const int left = scale(8);
  const int width = panel.right - left - scale(5);
  Place(FSource, left, sourceTop, width, height);
  Place(FTarget, left, sourceTop + height + scale(10), width, height);
}

TInstanceSelector TInstanceView::ReadSelector() const {
  TInstanceSelector selector;
  SendMessageW(FUpDown, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&selector.Min),
               reinterpret_cast<LPARAM>(&selector.Max));
  // A number typed into the edit counts as the position; the range is applied by the
  // caller. Without one, the up-down's last position stands.
  wchar_t text[16] = {};
  const int length = GetWindowTextW(FEdit, text, 16);
  const auto typed = ParseInstanceNumber(std::u16string_view(
      reinterpret_cast<const char16_t*>(text), static_cast<std::size_t>(std::max(length, 0))));
  if (typed.has_value()) {
    selector.Position = *typed;
  } else {
    BOOL failed = FALSE;
    selector.Position = static_cast<std::int32_t>(
        SendMessageW(FUpDown, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&failed)));
  }
  return selector;
}

// Writes only what differs, because Refresh runs at idle time and setting the position rewrites
// the edit while the user may be typing in it. The range goes first, since the up-down holds a
// position to its current range: 7 would become 3 under an old maximum of 3.
void TInstanceView::WriteSelector(const TInstanceSelector& aOld, const TInstanceSelector& aNew) {
  if (aNew.Min != aOld.Min || aNew.Max != aOld.Max) {
    SendMessageW(FUpDown, UDM_SETRANGE32, static_cast<WPARAM>(aNew.Min),
                 static_cast<LPARAM>(aNew.Max));
  }
  if (aNew.Position != aOld.Position)
    SendMessageW(FUpDown, UDM_SETPOS32, 0, static_cast<LPARAM>(aNew.Position));
  // Going from 99 to 100 lays the row out again, going from 100 to 250 does not.
  if (Digits(aNew.Max) != FLaidOutDigits)
    LayoutInstanceRow();
}

bool TInstanceView::Refresh(const TSpellerConfirmDialog& aDialog, TActiveList aActiveList) {
  const TInstanceSelector before = ReadSelector();
  TInstanceSelector after = before;
  const TCurrentInstance current = GetCurrentInstance(aDialog, aActiveList, after);
  WriteSelector(before, after);
  const TInstanceRefresh::TOutcome outcome = FRefresh.Update(current);
  // Returning here leaves the texts, their selection and their scroll position alone, as well as
  // FNumber.
  if (!outcome.Show)
    return false;
  FNumber = current.Number;
  Show(InstanceContent(current));
  return outcome.NumberChanged;
}

void TInstanceView::Invalidate() {
  FRefresh.Forget();
}

// Reads the number, brings it into the range, applies aStep and writes the result.
void TInstanceView::Step(void (*aStep)(TInstanceSelector&)) {
  TInstanceSelector before = ReadSelector();
  // A typed 12 in a range of 1 to 5 becomes 5 before the step. The inner max keeps the upper bound
  // from falling below the lower one, which std::clamp requires.
  before.Position = std::clamp(before.Position, before.Min, std::max(before.Min, before.Max));
  TInstanceSelector after = before;
  aStep(after);
  // The position is written even when unchanged, so that a half-typed number gives way.
  SendMessageW(FUpDown, UDM_SETPOS32, 0, static_cast<LPARAM>(after.Position));
  // The edit is written directly as well, so its text does not depend on the up-down seeing a
  // change.
  SetWindowTextW(FEdit, Decimal(after.Position).c_str());
}

void TInstanceView::ActionInstancePreviousExecute() {
  Step(&InstancePrevious);
}

void TInstanceView::ActionInstanceNextExecute() {
  Step(&InstanceNext);
}

std::int32_t TInstanceView::InstanceNumber() const {
  return FNumber;
}

bool TInstanceView::HandleCommand(WPARAM aWParam, LPARAM aLParam) {
  const auto control = reinterpret_cast<HWND>(aLParam);
  if (control == nullptr)
    return false;
  if (control == FEdit && HIWORD(aWParam) == EN_KILLFOCUS) {
    // Whatever was left typed in the edit gives way to the number shown.
    BOOL failed = FALSE;
    const auto position = static_cast<std::int32_t>(
        SendMessageW(FUpDown, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&failed)));
    const std::wstring text = Decimal(failed ? FNumber : position);
    wchar_t shown[16] = {};
    GetWindowTextW(FEdit, shown, 16);
    if (text != shown)
      SetWindowTextW(FEdit, text.c_str());
  }
  return control == FLabel || control == FEdit || control == FUpDown ||
         control == FCountLabel.Handle() || control == FSource || control == FTarget;
}

void TInstanceView::Show(const TInstanceContent& aContent) {
  if (&aContent != &FShown)
    FShown = aContent;
  const std::wstring count = L"of " + Decimal(FShown.Count);
  FCountLabel.Set(count, CountLabelBounds(count));
  const CHARFORMAT2W format = DefaultFormat(FFont, FDpi);
  LoadText(FSource, FShown.Source, {}, -1, format);
  LoadText(FTarget, FShown.Target, FShown.Highlights, FShown.Current, format);
}

}  // namespace qv::forms
