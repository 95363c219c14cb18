/*
 * Runs a Win32 report list of words, instance counts and sample texts whose rows live in the
 * dialog model: the control stores no rows and asks for their text when it needs it. Refresh
 * copies row count, selection and focus from the model into the control, and the user's changes
 * come back through HandleNotify, which the parent must feed from its WM_NOTIFY messages. FSyncing
 * keeps these two directions from echoing each other. A subclass procedure sees the list's own
 * messages for the context menu, hover tips, resizing and header drags. Painting records where the
 * underlined words stand, and mouse moves are checked against those rectangles to decide on a tip.
 */
#include "ui/win32/word_list_view.h"

#include <windowsx.h>

#include <algorithm>
#include <array>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/win32/activation_context.h"
#include "platform/win32/wide_text.h"
#include "ui/error_display.h"
#include "ui/text_widths.h"
#include "ui/win32/forms/common_controls.h"
#include "ui/win32/forms/dpi.h"
#include "ui/win32/forms/font.h"
#include "ui/win32/forms/handles.h"
#include "ui/win32/forms/system_colors.h"
#include "ui/word_list_colors.h"
#include "ui/word_list_sample.h"
#include "ui/word_list_tip.h"
#include "ui/word_list_view_model.h"

namespace qv::forms {

namespace {

// Together with SubclassProc this id names the subclass, so installing and removing it must use
// the same pair.
constexpr UINT_PTR kSubclassId = 1;
// Pixels at 96 DPI the header leaves around a caption, and the focused "Instances" cell
// around its text (6 off the right edge and a little clear of the left).
constexpr int kHeaderTextMargin = 14;
// The 10 pixels are the 6 that DrawInstancesCell takes off the right edge plus 4 clear of the left
// one; change them together.
constexpr int kFocusedCountMargin = 10;
// The tooltip finds its tool by the pair of FList and this id, so each message about the tool has
// to carry both.
constexpr UINT_PTR kTipToolId = 1;

using platform::WideView;

// Nothing is converted or copied: both character types are 16 bits wide on Windows. The view is
// valid only as long as the caller's buffer, and a null pointer gives an empty view.
std::u16string_view Narrow(const wchar_t* aText) {
  return aText == nullptr ? std::u16string_view{}
                          : std::u16string_view(reinterpret_cast<const char16_t*>(aText));
}

// Cuts the text to the buffer and terminates it: with a size of 4, "hello" becomes "hel" and a
// null. A missing buffer or a size of 0 is left untouched, as there is no room even for the
// terminator.
void CopyText(std::u16string_view aText, wchar_t* aBuffer, int aSize) {
  if (aBuffer == nullptr || aSize <= 0)
    return;
  const std::size_t length =
      std::min<std::size_t>(aText.size(), static_cast<std::size_t>(aSize - 1));
  std::copy_n(reinterpret_cast<const wchar_t*>(aText.data()), length, aBuffer);
  aBuffer[length] = L'\0';
}

TFindDirection DirectionOf(UINT aVirtualKey) {
  switch (aVirtualKey) {
    case VK_LEFT:
      return TFindDirection::Left;
    case VK_RIGHT:
      return TFindDirection::Right;
    case VK_UP:
      return TFindDirection::Above;
    case VK_DOWN:
      return TFindDirection::Below;
    default:
      // The control sends 0 for a type-ahead search; any key without a direction means
      // the whole list.
      return TFindDirection::All;
  }
}

// The width depends on the font selected in the device context at the time of the call, so callers
// select the font first.
int TextWidthIn(HDC aDc, std::u16string_view aText) {
  SIZE size{0, 0};
  GetTextExtentPoint32W(aDc, WideView(aText).data(), static_cast<int>(aText.size()), &size);
  return size.cx;
}

// Measures with the very device context that draws, so that a sample is cut for the font it is
// painted in. The context is borrowed and must outlive the measurer.
class TDcMeasurer final : public ITextMeasurer {
 public:
  explicit TDcMeasurer(HDC aDc) : FDc(aDc) {}
  std::int32_t TextWidth(std::u16string_view aText) override { return TextWidthIn(FDc, aText); }

 private:
  HDC FDc;
};

// Serves where no device context is at hand, as when SampleText answers a text request outside
// painting. The font is borrowed.
class TFontMeasurer final : public ITextMeasurer {
 public:
  explicit TFontMeasurer(HFONT aFont) : FFont(aFont) {}
  std::int32_t TextWidth(std::u16string_view aText) override {
    return MeasureText(FFont, WideView(aText)).cx;
  }

 private:
  HFONT FFont;
};

// Restores the device context's font and colours when a cell is done.
class TDcState {
 public:
  explicit TDcState(HDC aDc) : FDc(aDc), FSaved(SaveDC(aDc)) {}
  ~TDcState() { RestoreDC(FDc, FSaved); }
  // A copy would restore the same saved state a second time in its destructor.
  TDcState(const TDcState&) = delete;
  TDcState& operator=(const TDcState&) = delete;

 private:
  HDC FDc;
  int FSaved;
};

// Opaque text output with no characters paints just the rectangle in the background colour, which
// needs no brush to be created and deleted. The device context keeps aColor as its background
// colour afterwards.
void Fill(HDC aDc, const RECT& aRect, TColor aColor) {
  SetBkColor(aDc, aColor);
  ExtTextOutW(aDc, 0, 0, ETO_OPAQUE, &aRect, nullptr, 0, nullptr);
}

}  // namespace

// Holds the two windows, the derived fonts and the state of a layout, an update and a tip. The
// subclass keeps a raw pointer to this object, so it must stay at one address for as long as the
// list window has the subclass.
class TWordListView::TImpl {
 public:
  TImpl(HWND aParent, int aControlId, const RECT& aBounds, TSpellerConfirmDialog& aModel);
  ~TImpl();

  HWND FList = nullptr;
  // Null when the tooltip could not be created; the list then works without tips.
  HWND FTipWindow = nullptr;
  TEvents FEvents;
  // Asked again at each use, so a new instance number needs only a repaint. Without a source the
  // number is 0.
  std::function<std::int32_t()> FInstanceSource;

  void SetFont(HFONT aFont);
  bool HandleNotify(const NMHDR& aHeader, LRESULT& aResult);
  void Refresh();
  void BeginUpdate();
  void EndUpdate();
  void RelayoutWordList();
  void CheckColumnFit();
  void ChooseColumnWidth(std::int32_t aColumn);
  // The widths are device pixels at the current DPI. They count as the user's choice, so later
  // font changes do not replace them.
  void SetColumnWidths(std::int32_t aWord, std::int32_t aInstances) {
    FChosenWidths = {aWord, aInstances};
    RelayoutWordList();
  }
  void SystemColorsChanged();
  POINT ContextMenuClientPoint() const;
  TColumnWidths WantedColumnWidths() const;
  std::u16string TipText() const;
  void SetDpi(int aDpi);

 private:
  static LRESULT CALLBACK SubclassProc(HWND aWindow, UINT aMessage, WPARAM aWParam, LPARAM aLParam,
                                       UINT_PTR aId, DWORD_PTR aData);
  LRESULT ListProc(UINT aMessage, WPARAM aWParam, LPARAM aLParam);

  void CreateColumns();
  void CreateTip();
  std::int32_t InstanceNumber() const { return FInstanceSource ? FInstanceSource() : 0; }
  std::int32_t ClientWidth() const;
  TRowDrawState RowState(std::int32_t aRow) const;
  // The row under the point of the message being handled, or -1.
  std::int32_t RowAtMessagePoint() const;

  void GetDispInfo(NMLVDISPINFOW& aInfo);
  LRESULT FindItem(const NMLVFINDITEMW& aFind);
  void InvalidateRows(std::int32_t aFirst, std::int32_t aLast);
  void OdStateChanged(const NMLVODSTATECHANGE& aChange);
  void ItemChanged(const NMLISTVIEW& aChange);
  void ColumnClick(std::int32_t aColumn);
  LRESULT CustomDraw(NMLVCUSTOMDRAW& aDraw);
  void DrawInstancesCell(HDC aDc, std::int32_t aRow, const TDrawColors& aColors);
  void DrawSampleCell(HDC aDc, std::int32_t aRow, const TDrawColors& aColors);
  RECT SubItemRect(std::int32_t aRow, std::int32_t aColumn) const;
  RECT CellRect(std::int32_t aRow, std::int32_t aColumn) const;
  std::u16string SampleText(std::int32_t aRow);

  void MouseMoved(POINT aPoint);
  void RequestTip();
  void ShowTip(const std::u16string& aText);
  void HideTip();
  void TrackHover();

  // Only a reference is kept: the dialog model must outlive the list.
  TSpellerConfirmDialog& FModel;
  TWordListViewModel FRows;
  TDpiScale FScale;
  // Borrowed from the caller and never deleted here, so it must live until another font is set or
  // the list is gone. Null means that DEFAULT_GUI_FONT is used for measuring.
  HFONT FFont = nullptr;
  UniqueFont FSmallFont;      // 2 points smaller, for a focused count that does not fit
  UniqueFont FUnderlineFont;  // the sample's underlined word
  TWordListColors FColors;
  // Judges from the client width whether the columns are due for a new fit; it is also told when
  // the user has moved a header divider.
  TColumnFitTrigger FFit;
  // Where the underlined words were last painted, in client coordinates. DrawSampleCell writes it
  // and MouseMoved reads it.
  THotRects FHotRects;
  TSuggestionsTip FTip;
  // The text of the tip now on show, empty while it is hidden. RequestTip compares against it so
  // that an unchanged tip is left where it is.
  std::u16string FTipShown;
  // The widths the user gave "Word" and "Instances" by their dividers (or that were given
  // for them); until then they follow the font.
  std::array<std::optional<std::int32_t>, 2> FChosenWidths;
  // The largest instance count of the list, whose focused text "Instances" must hold.
  std::int32_t FLargestCount = 0;
  // Counts nested BeginUpdate calls; drawing is off while it is above 0.
  int FUpdateDepth = 0;
  // Set while the model's state is copied into the control, whose echoes are ignored.
  bool FSyncing = false;
};

// The order matters: the columns must exist before SetFont, which lays them out, and the tooltip
// before it too, as it is given the same font. Refresh comes after these because a changed digit
// count makes it lay out the columns again.
TWordListView::TImpl::TImpl(HWND aParent, int aControlId, const RECT& aBounds,
                            TSpellerConfirmDialog& aModel)
    : FModel(aModel), FRows(aModel), FScale(WindowDpi(aParent)) {
  // The control classes are looked up through the active activation context, so it must be in
  // force while both windows are created.
  platform::ScopedModuleActivationContext activation;
  EnsureCommonControls();
  // LVS_OWNERDATA makes the list virtual: it knows only a row count and asks for text by
  // LVN_GETDISPINFO. LVS_SHOWSELALWAYS keeps the selection in view when the focus is elsewhere.
  FList = CreateWindowExW(
      WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS,
      aBounds.left, aBounds.top, aBounds.right - aBounds.left, aBounds.bottom - aBounds.top,
      aParent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(aControlId)),
      platform::CurrentModuleHandle(), nullptr);
  if (FList == nullptr) {
    throw std::runtime_error("cannot create the word list (error " +
                             std::to_string(GetLastError()) + ")");
  }
  // A mask of 0 makes the control take the whole given set of extended styles rather than change
  // selected bits.
  SendMessageW(FList, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
  SetWindowSubclass(FList, &TImpl::SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  CreateColumns();
  CreateTip();
  SystemColorsChanged();
  // The parent may have no font set and answer 0, which SetFont takes as the default font.
  SetFont(reinterpret_cast<HFONT>(SendMessageW(aParent, WM_GETFONT, 0, 0)));
  Refresh();
  RelayoutWordList();
}

// The subclass goes before the list window is destroyed, so that the messages of the destruction
// no longer reach this object while it is being torn down.
TWordListView::TImpl::~TImpl() {
  if (FTipWindow != nullptr)
    DestroyWindow(FTipWindow);
  if (FList != nullptr) {
    RemoveWindowSubclass(FList, &TImpl::SubclassProc, kSubclassId);
    DestroyWindow(FList);
  }
}

// The index serves both as position and as sub-item number, so the order of kWordListColumns has
// to agree with kWordColumn, kInstancesColumn and kSampleColumn.
void TWordListView::TImpl::CreateColumns() {
  for (std::size_t i = 0; i < kWordListColumns.size(); ++i) {
    const TWordListColumn& column = kWordListColumns[i];
    // The control wants a writable, terminated string; it copies the text during the insert, so a
    // local copy is enough.
    std::wstring caption(WideView(column.Caption));
    LVCOLUMNW item{};
    item.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    item.fmt = column.Alignment == TColumnAlignment::Right ? LVCFMT_RIGHT : LVCFMT_LEFT;
    item.cx = FScale(column.Width);
    item.pszText = caption.data();
    item.iSubItem = static_cast<int>(i);
    SendMessageW(FList, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&item));
  }
}

// Makes a tracking tooltip, which appears and moves only when told to, unlike one that watches the
// mouse itself. Failure is no error: FTipWindow stays null and the list goes without tips.
void TWordListView::TImpl::CreateTip() {
  FTipWindow = CreateWindowExW(
      WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, GetAncestor(FList, GA_ROOT),
      nullptr, platform::CurrentModuleHandle(), nullptr);
  if (FTipWindow == nullptr)
    return;
  TTTOOLINFOW tool{};
  // The V2 size leaves out the structure's last reserved member, which older versions of the
  // common controls would reject.
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
  tool.hwnd = FList;
  tool.uId = kTipToolId;
  wchar_t empty[] = L"";
  tool.lpszText = empty;
  SendMessageW(FTipWindow, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  // A maximum width makes the tooltip break its text at the line breaks.
  SendMessageW(FTipWindow, TTM_SETMAXTIPWIDTH, 0, FScale(480));
}

// Derives the underlined and the small font from the description of aFont, so that they match it
// in face and weight. The 2 points are worked out from FScale, so on a DPI change SetDpi has to
// come before the new font.
void TWordListView::TImpl::SetFont(HFONT aFont) {
  FFont = aFont;
  SendMessageW(FList, WM_SETFONT, reinterpret_cast<WPARAM>(aFont), TRUE);
  LOGFONTW font{};
  if (aFont == nullptr || GetObjectW(aFont, sizeof font, &font) == 0)
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
  LOGFONTW underlined = font;
  underlined.lfUnderline = TRUE;
  FUnderlineFont.reset(CreateFontIndirectW(&underlined));
  LOGFONTW small = font;
  // A point is 1/72 inch and MulDiv rounds to the nearest: at 96 DPI 2 * 96 / 72 = 2.67 gives 3
  // pixels, at 144 DPI exactly 4.
  const int twoPoints = MulDiv(2, FScale.Dpi(), 72);
  // A negative height counts the characters and a positive one the cell, so both are moved towards
  // 0: at 96 DPI -12 becomes -9. The limits of -1 and 1 keep a tiny font from reaching 0 or
  // changing sign, since 0 asks for a default height. A height that is already 0 is left alone.
  if (small.lfHeight < 0)
    small.lfHeight = std::min(-1, static_cast<int>(small.lfHeight) + twoPoints);
  else if (small.lfHeight > 0)
    small.lfHeight = std::max(1, static_cast<int>(small.lfHeight) - twoPoints);
  FSmallFont.reset(CreateFontIndirectW(&small));
  if (FTipWindow != nullptr)
    SendMessageW(FTipWindow, WM_SETFONT, reinterpret_cast<WPARAM>(aFont), FALSE);
  // The columns' widths follow the font.
  RelayoutWordList();
}

// Reads the system colours anew and rebuilds the table that CustomDraw paints from. It must run
// once before the first paint, which is why the constructor calls it.
void TWordListView::TImpl::SystemColorsChanged() {
  TSystemColors system;
  system.Window = GetSysColor(COLOR_WINDOW);
  system.WindowText = GetSysColor(COLOR_WINDOWTEXT);
  system.InfoBk = GetSysColor(COLOR_INFOBK);
  system.InfoText = GetSysColor(COLOR_INFOTEXT);
  system.Highlight = GetSysColor(COLOR_HIGHLIGHT);
  system.HighlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
  system.BtnFace = GetSysColor(COLOR_BTNFACE);
  system.GradientInactiveCaption = GetSysColor(COLOR_GRADIENTINACTIVECAPTION);
  system.InactiveCaption = GetSysColor(COLOR_INACTIVECAPTION);
  system.InactiveCaptionText = GetSysColor(COLOR_INACTIVECAPTIONTEXT);
  // Kept as the colour depth when no screen device context is to be had.
  int bitsPerPixel = 32;
  if (const UniqueScreenDc dc = ScreenDc())
    bitsPerPixel = GetDeviceCaps(dc.get(), BITSPIXEL) * GetDeviceCaps(dc.get(), PLANES);
  FColors = MakeWordListColors(system, bitsPerPixel, HighContrastActive());
  // The area below the last row is not painted by CustomDraw and takes its colour from the
  // control.
  SendMessageW(FList, LVM_SETBKCOLOR, 0, static_cast<LPARAM>(FColors.Window));
  InvalidateRect(FList, nullptr, TRUE);
}

std::int32_t TWordListView::TImpl::ClientWidth() const {
  RECT client{};
  GetClientRect(FList, &client);
  return client.right - client.left;
}

// Gives the widths before they are fitted to the client area. Each of the first two columns is
// measured from the font unless a chosen width stands in for it; one may be chosen while the other
// still follows the font.
TColumnWidths TWordListView::TImpl::WantedColumnWidths() const {
  const HFONT font =
      FFont != nullptr ? FFont : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  const HWND header = reinterpret_cast<HWND>(SendMessageW(FList, LVM_GETHEADER, 0, 0));
  auto headerFont = reinterpret_cast<HFONT>(SendMessageW(header, WM_GETFONT, 0, 0));
  if (headerFont == nullptr)
    headerFont = font;
  // The sample is made with the widest digit, so that other numbers with as many digits fit as
  // well. That is why Refresh lays out the columns again only when the digit count changes.
  const std::wstring widest = WidestNumber(font, 1);
  const std::u16string focused =
      FocusedCountSample(FLargestCount, static_cast<char16_t>(widest.front()));
  TColumnMeasures measures;
  measures.SampleWidth = FontSampleWidth(font);
  measures.DesignSampleWidth = DesignFontSampleWidth();
  // The header leaves a margin on both sides of its caption; the focused cell's text stands
  // 6 pixels off the right edge and needs a few clear of the left one.
  measures.HeaderCaption =
      MeasureText(headerFont, WideView(kWordListColumns[kInstancesColumn].Caption)).cx +
      FScale(kHeaderTextMargin);
  measures.FocusedCount = MeasureText(font, WideView(focused)).cx + FScale(kFocusedCountMargin);
  measures.Dpi = FScale.Dpi();
  measures.ClientWidth = ClientWidth();
  TColumnWidths widths = FontColumnWidths(measures);
  if (FChosenWidths[kWordColumn])
    widths.Word = *FChosenWidths[kWordColumn];
  if (FChosenWidths[kInstancesColumn])
    widths.Instances = *FChosenWidths[kInstancesColumn];
  return widths;
}

// The wanted widths are taken once and fitted to the client width of each pass. If a vertical bar
// appears and the client shrinks from 400 to 383 pixels, the next pass fits to 383. The loop ends
// as soon as the width holds still, and after three passes in any case, so a scroll bar that comes
// and goes cannot keep it running.
void TWordListView::TImpl::RelayoutWordList() {
  const TColumnWidths wanted = WantedColumnWidths();
  // Setting the widths may show or hide the scroll bars, which changes the client width:
  // fitted again then, so that no horizontal bar is left for a few pixels.
  for (int pass = 0; pass < 3; ++pass) {
    const std::int32_t client = ClientWidth();
    const auto word = static_cast<std::int32_t>(SendMessageW(FList, LVM_GETCOLUMNWIDTH, 0, 0));
    const auto instances = static_cast<std::int32_t>(SendMessageW(FList, LVM_GETCOLUMNWIDTH, 1, 0));
    const auto sample = static_cast<std::int32_t>(SendMessageW(FList, LVM_GETCOLUMNWIDTH, 2, 0));
    const TColumnWidths fit = FitColumns(client, wanted.Word, wanted.Instances,
                                         FScale(kWordListColumns[kWordColumn].MinWidth),
                                         FScale(kWordListColumns[kInstancesColumn].MinWidth));
    if (fit.Word != word)
      SendMessageW(FList, LVM_SETCOLUMNWIDTH, kWordColumn, fit.Word);
    if (fit.Instances != instances)
      SendMessageW(FList, LVM_SETCOLUMNWIDTH, kInstancesColumn, fit.Instances);
    if (fit.Sample != sample || pass == 0)
      SendMessageW(FList, LVM_SETCOLUMNWIDTH, kSampleColumn, fit.Sample);
    if (ClientWidth() == client)
      break;
  }
}

// Takes the column's present width as the user's choice. The sample column is ignored, because its
// width always comes out of FitColumns.
void TWordListView::TImpl::ChooseColumnWidth(std::int32_t aColumn) {
  if (aColumn == kWordColumn || aColumn == kInstancesColumn) {
    FChosenWidths[static_cast<std::size_t>(aColumn)] =
        static_cast<std::int32_t>(SendMessageW(FList, LVM_GETCOLUMNWIDTH, aColumn, 0));
  }
}

// Cheap to call often: the columns are laid out only when FFit finds the present client width due
// for it.
void TWordListView::TImpl::CheckColumnFit() {
  if (FFit.Due(ClientWidth()))
    RelayoutWordList();
}

// Carries the model's state into the control: first the row count, then a clean slate, then
// selection and focus. Call it whenever rows, selection or focus of the model change other than by
// the list's own notices.
void TWordListView::TImpl::Refresh() {
  // Each state message below makes the control send its notices back at once. Without the flag,
  // the clearing of the rows would reach ItemChanged and wipe the selection from the model before
  // it is read.
  FSyncing = true;
  const std::int32_t rows = FModel.RowCount();
  // LVSICF_NOSCROLL keeps the list at its scroll position when the count changes.
  SendMessageW(FList, LVM_SETITEMCOUNT, static_cast<WPARAM>(rows), LVSICF_NOSCROLL);
  LVITEMW state{};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  // Item -1 addresses the whole list, and a state of 0 under both mask bits clears selection and
  // focus everywhere.
  SendMessageW(FList, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
  // The mask is narrowed so that selecting a row does not touch its focus bit.
  state.stateMask = LVIS_SELECTED;
  state.state = LVIS_SELECTED;
  std::int32_t largest = 0;
  for (std::int32_t row = 0; row < rows; ++row) {
    if (FModel.RowSelected(row))
      SendMessageW(FList, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                   reinterpret_cast<LPARAM>(&state));
    if (const TUnknownWord* word = FRows.RowWord(row))
      largest = std::max(largest, static_cast<std::int32_t>(word->Data().size()));
  }
  const std::int32_t focused = FModel.FocusedRow();
  if (focused >= 0) {
    state.stateMask = LVIS_FOCUSED;
    state.state = LVIS_FOCUSED;
    SendMessageW(FList, LVM_SETITEMSTATE, static_cast<WPARAM>(focused),
                 reinterpret_cast<LPARAM>(&state));
  }
  // A Shift range starts from the focus mark, as after a click on that row.
  SendMessageW(FList, LVM_SETSELECTIONMARK, 0, focused);
  FSyncing = false;
  // "Instances" holds the focused text of the largest count.
  const bool digitsChanged = DecimalDigits(largest) != DecimalDigits(FLargestCount);
  // Stored before the layout, because WantedColumnWidths reads it. Going from 9 to 10 instances
  // adds a digit and lays out the columns; going from 10 to 99 does not.
  FLargestCount = largest;
  if (digitsChanged)
    RelayoutWordList();
  InvalidateRect(FList, nullptr, FALSE);
}

// Calls may nest: only the outermost one turns drawing off, and each needs its EndUpdate.
void TWordListView::TImpl::BeginUpdate() {
  if (FUpdateDepth++ == 0)
    SendMessageW(FList, WM_SETREDRAW, FALSE, 0);
}

// Only the call that ends the outermost update turns drawing on again, and it repaints the whole
// list because changes made meanwhile were not drawn. A call without a matching BeginUpdate is
// ignored, so the depth never falls below 0.
void TWordListView::TImpl::EndUpdate() {
  if (FUpdateDepth == 0)
    return;
  if (--FUpdateDepth == 0) {
    SendMessageW(FList, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(FList, nullptr, TRUE);
  }
}

// Selection and focus mark come from the model rather than the control's item state; only the
// keyboard focus is asked of the system.
TRowDrawState TWordListView::TImpl::RowState(std::int32_t aRow) const {
  return TRowDrawState{aRow == FModel.FocusedRow(), FModel.RowSelected(aRow), GetFocus() == FList};
}

// Returns true when the notice was dealt with; aResult is then the answer the parent has to return
// to the control. A notice from another window leaves aResult untouched, and one of the list's
// that is not handled returns false with aResult 0.
bool TWordListView::TImpl::HandleNotify(const NMHDR& aHeader, LRESULT& aResult) {
  if (aHeader.hwndFrom != FList)
    return false;
  aResult = 0;
  // The notification structures start with the header they were sent with.
  auto* raw = const_cast<NMHDR*>(&aHeader);
  switch (aHeader.code) {
    case LVN_GETDISPINFOW:
      GetDispInfo(*reinterpret_cast<NMLVDISPINFOW*>(raw));
      return true;
    case LVN_ODFINDITEMW:
      aResult = FindItem(*reinterpret_cast<NMLVFINDITEMW*>(raw));
      return true;
    case LVN_ODSTATECHANGED:
      OdStateChanged(*reinterpret_cast<NMLVODSTATECHANGE*>(raw));
      return true;
    case LVN_ITEMCHANGED:
      ItemChanged(*reinterpret_cast<NMLISTVIEW*>(raw));
      return true;
    case LVN_COLUMNCLICK:
      ColumnClick(reinterpret_cast<NMLISTVIEW*>(raw)->iSubItem);
      return true;
    case NM_CUSTOMDRAW:
      aResult = CustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(raw));
      return true;
    case NM_DBLCLK:
      // Only a word that was hit: the empty space below the rows holds none.
      if (FEvents.OnDoubleClick && RowAtMessagePoint() >= 0)
        FEvents.OnDoubleClick();
      return true;
    case NM_RETURN:
      if (FEvents.OnEnter)
        FEvents.OnEnter();
      return true;
    case NM_SETFOCUS:
    case NM_KILLFOCUS:
      // The selection colours depend on whether the list has the focus.
      InvalidateRect(FList, nullptr, FALSE);
      if (FEvents.OnFocusChanged)
        FEvents.OnFocusChanged(aHeader.code == NM_SETFOCUS);
      return true;
    default:
      return false;
  }
}

// Uses the position stored with the message, not the present one of the pointer, which may have
// moved on since the click.
std::int32_t TWordListView::TImpl::RowAtMessagePoint() const {
  const DWORD position = GetMessagePos();
  LVHITTESTINFO hit{};
  // The halves are signed: on a monitor left of the primary one an x of 0xFFF6 means -10, not
  // 65526.
  hit.pt = POINT{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
  ScreenToClient(FList, &hit.pt);
  const auto row = static_cast<std::int32_t>(
      SendMessageW(FList, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  return row >= 0 && row < FModel.RowCount() && (hit.flags & LVHT_ONITEM) != 0 ? row : -1;
}

// Builds the sample as DrawSampleCell does, for the same width less the 2 pixel left margin, so
// the text handed out agrees with the one painted. A row without a word or an instance gives an
// empty text.
std::u16string TWordListView::TImpl::SampleText(std::int32_t aRow) {
  const TUnknownWord* word = FRows.RowWord(aRow);
  const TSegmentData* instance = FRows.SampleInstance(aRow, InstanceNumber());
  if (word == nullptr || instance == nullptr)
    return {};
  const auto width =
      static_cast<std::int32_t>(SendMessageW(FList, LVM_GETCOLUMNWIDTH, kSampleColumn, 0)) -
      FScale(2);
  TFontMeasurer measurer(FFont != nullptr ? FFont
                                          : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
  return OneLine(BuildSample(instance->Target(), word->Text(), width, measurer).Text);
}

// Answers the virtual list's request for a cell. The text is copied into the control's own buffer
// and not pointed to, because the local string is gone on return.
void TWordListView::TImpl::GetDispInfo(NMLVDISPINFOW& aInfo) {
  LVITEMW& item = aInfo.item;
  if ((item.mask & LVIF_TEXT) == 0)
    return;
  std::u16string text;
  switch (item.iSubItem) {
    case kWordColumn:
      text = FRows.RowCaption(item.iItem);
      break;
    case kInstancesColumn:
      text = FRows.RowCountText(item.iItem);
      break;
    default:
      // Drawn by the owner; given here too so that screen readers can read it.
      text = SampleText(item.iItem);
      break;
  }
  CopyText(text, item.pszText, item.cchTextMax);
}

// Handles the type-ahead search, which a virtual list cannot do itself as it holds no text. The
// row found is the answer to the control, and -1 tells it that there is none.
LRESULT TWordListView::TImpl::FindItem(const NMLVFINDITEMW& aFind) {
  if ((aFind.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) == 0)
    return -1;
  return FRows.FindRow(Narrow(aFind.lvfi.psz), DirectionOf(aFind.lvfi.vkDirection));
}

// Repaints the rows from aFirst to aLast, the last one included, over the full client width. When
// aFirst is negative or a row's rectangle cannot be had, the whole list is repainted.
void TWordListView::TImpl::InvalidateRows(std::int32_t aFirst, std::int32_t aLast) {
  // The control repaints a row whose state it changed from its label's left edge on, which
  // leaves the first pixels of the row in their old colour: the selection's stripe.
  RECT client{};
  GetClientRect(FList, &client);
  // The message reads the wanted part of the item from the left member and then overwrites the
  // rectangle.
  RECT first{LVIR_BOUNDS, 0, 0, 0};
  RECT last{LVIR_BOUNDS, 0, 0, 0};
  if (aFirst < 0 ||
      SendMessageW(FList, LVM_GETITEMRECT, static_cast<WPARAM>(aFirst),
                   reinterpret_cast<LPARAM>(&first)) == FALSE ||
      SendMessageW(FList, LVM_GETITEMRECT, static_cast<WPARAM>(aLast),
                   reinterpret_cast<LPARAM>(&last)) == FALSE) {
    InvalidateRect(FList, nullptr, FALSE);
    return;
  }
  // Rows scrolled out of view give an empty height: a row from -40 to -20 becomes top 0 and bottom
  // -20, and nothing is repainted.
  const RECT rows{client.left, std::max(first.top, client.top), client.right,
                  std::min(last.bottom, client.bottom)};
  if (rows.bottom > rows.top)
    InvalidateRect(FList, &rows, FALSE);
}

// A virtual list reports a range of rows, such as one selected with Shift, in a single notice from
// iFrom to iTo, both included; ItemChanged gets the changes of one row or of the whole list.
void TWordListView::TImpl::OdStateChanged(const NMLVODSTATECHANGE& aChange) {
  if (FSyncing)
    return;
  InvalidateRows(aChange.iFrom, std::max(aChange.iFrom, aChange.iTo));
  // Keeps only the bits that differ: a change from selected to selected and focused leaves just
  // the focus bit, so the selection of the model is not written again.
  const UINT changed = aChange.uNewState ^ aChange.uOldState;
  if ((changed & LVIS_SELECTED) != 0) {
    const bool selected = (aChange.uNewState & LVIS_SELECTED) != 0;
    // The range is held to the model's rows, since the control's count may lag behind until the
    // next Refresh.
    const std::int32_t last = std::min(aChange.iTo, FModel.RowCount() - 1);
    for (std::int32_t row = std::max(0, aChange.iFrom); row <= last; ++row)
      FModel.SetRowSelected(row, selected);
  }
  if ((changed & LVIS_FOCUSED) != 0 && (aChange.uNewState & LVIS_FOCUSED) != 0)
    FModel.SetFocusedRow(aChange.iFrom);
}

void TWordListView::TImpl::ItemChanged(const NMLISTVIEW& aChange) {
  if (FSyncing || (aChange.uChanged & LVIF_STATE) == 0)
    return;
  InvalidateRows(aChange.iItem, aChange.iItem);
  if (aChange.iItem < 0) {
    // A change of every row: the selection cleared or set as a whole.
    if (((aChange.uNewState ^ aChange.uOldState) & LVIS_SELECTED) == 0)
      return;
    if ((aChange.uNewState & LVIS_SELECTED) == 0) {
      FModel.ClearRowSelection();
    } else {
      for (std::int32_t row = 0; row < FModel.RowCount(); ++row)
        FModel.SetRowSelected(row, true);
    }
    return;
  }
  // The new state is taken as it stands: the old state of a notice need not match the
  // state the notice before it left (the control reports the focus of a row it has just
  // taken away as still there).
  FModel.SetRowSelected(aChange.iItem, (aChange.uNewState & LVIS_SELECTED) != 0);
  // Losing the focus clears the model's focused row only if it is still this one. When the focus
  // goes from row 3 to row 5 and the notice for 5 comes first, the later one for 3 leaves 5 in
  // place.
  if ((aChange.uNewState & LVIS_FOCUSED) != 0)
    FModel.SetFocusedRow(aChange.iItem);
  else if (aChange.iItem == FModel.FocusedRow())
    FModel.SetFocusedRow(-1);
}

// The control keeps selection and focus by row number, so once FRows has handled the click they
// are copied over anew. The update bracket shows the clearing and setting of rows as one repaint,
// with the focused row already scrolled into view.
void TWordListView::TImpl::ColumnClick(std::int32_t aColumn) {
  BeginUpdate();
  const std::int32_t focused = FRows.ColumnClick(aColumn);
  Refresh();
  if (focused >= 0)
    SendMessageW(FList, LVM_ENSUREVISIBLE, static_cast<WPARAM>(focused), FALSE);
  EndUpdate();
}

// The message takes its question in the rectangle itself: top carries the sub-item and left the
// wanted part. The answer then replaces both.
RECT TWordListView::TImpl::SubItemRect(std::int32_t aRow, std::int32_t aColumn) const {
  RECT rect{};
  rect.top = aColumn;
  rect.left = LVIR_BOUNDS;
  SendMessageW(FList, LVM_GETSUBITEMRECT, static_cast<WPARAM>(aRow),
               reinterpret_cast<LPARAM>(&rect));
  return rect;
}

RECT TWordListView::TImpl::CellRect(std::int32_t aRow, std::int32_t aColumn) const {
  RECT rect = SubItemRect(aRow, aColumn);
  // The bounds of sub-item 0 are those of the whole row.
  if (aColumn == kWordColumn)
    rect.right = rect.left + static_cast<int>(SendMessageW(FList, LVM_GETCOLUMNWIDTH, 0, 0));
  return rect;
}

// The control asks in stages, and each answer decides whether the next stage comes: first the
// list, then the row, then each cell. Sample cells and the focused row's count are drawn here in
// full; for the others only colours and background are set and the control writes the text.
LRESULT TWordListView::TImpl::CustomDraw(NMLVCUSTOMDRAW& aDraw) {
  NMCUSTOMDRAW& draw = aDraw.nmcd;
  if (draw.dwDrawStage == CDDS_PREPAINT)
    return CDRF_NOTIFYITEMDRAW;
  // The cell stage is the row stage with CDDS_SUBITEM added, so this comparison lets both through
  // and turns away the stages after painting.
  if ((draw.dwDrawStage & CDDS_ITEMPREPAINT) != CDDS_ITEMPREPAINT)
    return CDRF_DODEFAULT;
  const auto row = static_cast<std::int32_t>(draw.dwItemSpec);
  // The control's own selection, focus and hot-row painting would cover the colour table.
  draw.uItemState &= ~static_cast<UINT>(CDIS_SELECTED | CDIS_FOCUS | CDIS_HOT);
  const TRowDrawState state = RowState(row);
  const bool subItem = (draw.dwDrawStage & CDDS_SUBITEM) != 0;
  // At the row stage there is no sub-item to read yet, so the row starts with the colours of the
  // word column.
  const std::int32_t column = subItem ? aDraw.iSubItem : kWordColumn;
  const TDrawColors colors = GetDrawColors(FColors, state);
  if (column == kSampleColumn) {
    DrawSampleCell(draw.hdc, row, colors);
    return CDRF_SKIPDEFAULT;
  }
  // The focused row shows a text of its own in this column, which may need the small font, so the
  // control cannot draw it.
  if (column == kInstancesColumn && state.FocusMark) {
    DrawInstancesCell(draw.hdc, row, colors);
    return CDRF_SKIPDEFAULT;
  }
  const TCellColors cell = CellColors(FColors, state, column, FModel.SortColumn());
  aDraw.clrText = cell.Text;
  aDraw.clrTextBk = cell.Back;
  // Without this answer the control would draw the row as a whole and the cell stages would not
  // come.
  if (!subItem)
    return CDRF_NEWFONT | CDRF_NOTIFYSUBITEMDRAW;
  // The control fills only behind the text; the whole cell takes the colour.
  Fill(draw.hdc, CellRect(row, column), cell.Back);
  return CDRF_NEWFONT;
}

// Tries the normal font first and takes the small one when the text is wider than the cell, as it
// can be after the user has narrowed the column. What still does not fit ends in an ellipsis.
void TWordListView::TImpl::DrawInstancesCell(HDC aDc, std::int32_t aRow,
                                             const TDrawColors& aColors) {
  // Puts the control's own font back at the end, so that neither FFont nor FSmallFont stays
  // selected in its device context.
  const TDcState saved(aDc);
  RECT cell = SubItemRect(aRow, kInstancesColumn);
  Fill(aDc, cell, aColors.Back);
  SetBkMode(aDc, TRANSPARENT);
  SetTextColor(aDc, aColors.Fore);
  if (FFont != nullptr)
    SelectObject(aDc, FFont);
  cell.right -= FScale(6);
  const std::u16string text = FRows.FocusedInstancesText(aRow, InstanceNumber());
  if (TextWidthIn(aDc, text) > cell.right - cell.left) {
    SelectObject(aDc, FSmallFont.get());
    OffsetRect(&cell, 0, FScale(2));
  }
  DrawTextW(aDc, WideView(text).data(), static_cast<int>(text.size()), &cell,
            DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// Paints the sample in three pieces, with the word itself underlined in its own colours, and
// records the rectangle of that word for the tips. Whenever no word is marked, the row's old
// rectangle is forgotten, so that no tip answers for text that is no longer there.
void TWordListView::TImpl::DrawSampleCell(HDC aDc, std::int32_t aRow, const TDrawColors& aColors) {
  const TDcState saved(aDc);
  RECT cell = SubItemRect(aRow, kSampleColumn);
  Fill(aDc, cell, aColors.Back);
  SetBkMode(aDc, TRANSPARENT);
  SetTextColor(aDc, aColors.Fore);
  if (FFont != nullptr)
    SelectObject(aDc, FFont);
  cell.left += FScale(2);

  const auto top = static_cast<std::int32_t>(SendMessageW(FList, LVM_GETTOPINDEX, 0, 0));
  const auto visible = static_cast<std::int32_t>(SendMessageW(FList, LVM_GETCOUNTPERPAGE, 0, 0));
  const TUnknownWord* word = FRows.RowWord(aRow);
  const TSegmentData* instance = FRows.SampleInstance(aRow, InstanceNumber());
  if (word == nullptr || instance == nullptr) {
    FHotRects.Forget(aRow, top, visible);
    return;
  }
  // The measurer reads the font from the device context, so FFont has to be selected before this
  // point.
  TDcMeasurer measurer(aDc);
  const TSample sample =
      BuildSample(instance->Target(), word->Text(), cell.right - cell.left, measurer);
  const UINT format = DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
  // Drawn on one line: a line break would show as a box.
  const std::u16string line = OneLine(sample.Text);
  const std::u16string_view text = line;
  if (sample.HiLen == 0) {
    FHotRects.Forget(aRow, top, visible);
    DrawTextW(aDc, WideView(text).data(), static_cast<int>(text.size()), &cell,
              format | DT_END_ELLIPSIS);
    return;
  }
  // HiPos counts from 1. With HiPos 5 and HiLen 3 in a text of 12 characters, 4 come before, the 3
  // at indexes 4 to 6 are underlined and 5 follow. The limits keep the pieces inside the text.
  const std::size_t hiStart = std::min(text.size(), static_cast<std::size_t>(sample.HiPos - 1));
  const std::size_t hiLength =
      std::min(text.size() - hiStart, static_cast<std::size_t>(sample.HiLen));
  const std::u16string_view before = text.substr(0, hiStart);
  const std::u16string_view underlined = text.substr(hiStart, hiLength);
  const std::u16string_view after = text.substr(hiStart + hiLength);

  // The pieces are drawn without an ellipsis, so clipping keeps them inside the cell. The clip
  // region belongs to the saved state and goes away with it.
  IntersectClipRect(aDc, cell.left, cell.top, cell.right, cell.bottom);
  RECT piece = cell;
  DrawTextW(aDc, WideView(before).data(), static_cast<int>(before.size()), &piece, format);
  piece.left += TextWidthIn(aDc, before);

  // Selected before the width is taken, so that the next piece starts where the underlined one
  // really ends.
  const HGDIOBJ plainFont = SelectObject(aDc, FUnderlineFont.get());
  const int width = TextWidthIn(aDc, underlined);
  SetTextColor(aDc, aColors.HiFore);
  SetBkColor(aDc, aColors.HiBack);
  // Opaque mode lets the text output fill HiBack behind the word; the pieces around it are drawn
  // transparently over the row's colour.
  SetBkMode(aDc, OPAQUE);
  DrawTextW(aDc, WideView(underlined).data(), static_cast<int>(underlined.size()), &piece, format);
  FHotRects.Record(aRow, top, visible,
                   TListRect{piece.left, cell.top, piece.left + width + 1, cell.bottom});
  piece.left += width;
  // The text after the word continues in the normal font.
  SelectObject(aDc, plainFont);

  SetBkMode(aDc, TRANSPARENT);
  SetTextColor(aDc, aColors.Fore);
  DrawTextW(aDc, WideView(after).data(), static_cast<int>(after.size()), &piece, format);
}

// A request is used up once its hover or leave message has come, so it has to be made again after
// every move and every hover.
void TWordListView::TImpl::TrackHover() {
  TRACKMOUSEEVENT track{};
  track.cbSize = sizeof track;
  track.dwFlags = TME_HOVER | TME_LEAVE;
  track.hwndTrack = FList;
  track.dwHoverTime = HOVER_DEFAULT;
  TrackMouseEvent(&track);
}

// Hands the pointer's place and the recorded rectangles to FTip, which RequestTip asks for the
// text once the pointer rests.
void TWordListView::TImpl::MouseMoved(POINT aPoint) {
  const auto visible = static_cast<std::int32_t>(SendMessageW(FList, LVM_GETCOUNTPERPAGE, 0, 0));
  FTip.MouseMove(TListPoint{aPoint.x, aPoint.y}, FHotRects, visible);
  // A tip follows the resting pointer: any move takes it down until the next hover.
  if (!FTipShown.empty())
    HideTip();
  TrackHover();
}

// Runs on each hover. The pointer's present position decides the row, and an empty answer from
// FTip means no tip, which also takes down one on show. If the text is the same as before, the tip
// is left as it is and does not jump to the pointer.
void TWordListView::TImpl::RequestTip() {
  POINT point{};
  GetCursorPos(&point);
  ScreenToClient(FList, &point);
  LVHITTESTINFO hit{};
  hit.pt = point;
  const auto row = static_cast<std::int32_t>(
      SendMessageW(FList, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  if (row < 0 || row >= FModel.RowCount()) {
    HideTip();
    return;
  }
  const IQVSpellerRef& speller = FModel.Speller();
  const std::u16string text = FTip.TipFor(FRows.RowCaption(row), speller.get());
  if (text.empty())
    HideTip();
  else if (text != FTipShown)
    ShowTip(text);
}

void TWordListView::TImpl::ShowTip(const std::u16string& aText) {
  if (FTipWindow == nullptr)
    return;
  // Remembered only when there is a window to show the text, so that it is empty whenever no tip
  // is up.
  FTipShown = aText;
  std::wstring text(WideView(aText));
  TTTOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = FList;
  tool.uId = kTipToolId;
  tool.lpszText = text.data();
  SendMessageW(FTipWindow, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  POINT cursor{};
  GetCursorPos(&cursor);
  // Text and place are set before the tip is activated, so it does not flash up with the old ones.
  // The offset keeps the tip clear of the pointer.
  SendMessageW(FTipWindow, TTM_TRACKPOSITION, 0,
               MAKELPARAM(cursor.x + FScale(12), cursor.y + FScale(20)));
  SendMessageW(FTipWindow, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
}

// Hiding a tip that is already hidden changes nothing, so callers need not check first.
void TWordListView::TImpl::HideTip() {
  if (FTipWindow == nullptr)
    return;
  FTipShown.clear();
  TTTOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = FList;
  tool.uId = kTipToolId;
  SendMessageW(FTipWindow, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}

// Reads the text back from the tooltip window rather than from FTipShown, so it tells what is
// really on the screen. It is empty while the tip is not visible.
std::u16string TWordListView::TImpl::TipText() const {
  if (FTipWindow == nullptr || !IsWindowVisible(FTipWindow))
    return {};
  wchar_t buffer[2048] = {};
  TTTOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = FList;
  tool.uId = kTipToolId;
  tool.lpszText = buffer;
  SendMessageW(FTipWindow, TTM_GETTEXTW, std::size(buffer), reinterpret_cast<LPARAM>(&tool));
  return std::u16string(Narrow(buffer));
}

// Moves the chosen widths to the new DPI and lays out the columns. The font is not changed here:
// until the caller sets one for the new DPI, the text is measured with the old one.
void TWordListView::TImpl::SetDpi(int aDpi) {
  if (aDpi <= 0 || aDpi == FScale.Dpi())
    return;
  // Has to come before FScale is replaced, since the old DPI is the divisor: 120 pixels at 96 DPI
  // become 180 at 144.
  for (std::optional<std::int32_t>& width : FChosenWidths) {
    if (width)
      width = MulDiv(*width, aDpi, FScale.Dpi());
  }
  FScale = TDpiScale(aDpi);
  SendMessageW(FTipWindow, TTM_SETMAXTIPWIDTH, 0, FScale(480));
  RelayoutWordList();
}

// Gives a place for a menu opened from the keyboard: just below the focused row and a little in
// from its left. With no focused row, or one scrolled out of view, it is the list's top left
// corner.
POINT TWordListView::TImpl::ContextMenuClientPoint() const {
  POINT point{0, 0};
  RECT client{};
  GetClientRect(FList, &client);
  const std::int32_t focused = FModel.FocusedRow();
  if (focused >= 0) {
    RECT row{};
    row.left = LVIR_BOUNDS;
    if (SendMessageW(FList, LVM_GETITEMRECT, static_cast<WPARAM>(focused),
                     reinterpret_cast<LPARAM>(&row)) != FALSE &&
        row.bottom > client.top && row.top < client.bottom) {
      point = POINT{row.left + FScale(8), row.bottom};
    }
  }
  return point;
}

// An exception must not pass through the system's message dispatch, so it is shown here and the
// message then goes on to the control's default handling.
LRESULT CALLBACK TWordListView::TImpl::SubclassProc(HWND aWindow, UINT aMessage, WPARAM aWParam,
                                                    LPARAM aLParam, UINT_PTR, DWORD_PTR aData) {
  auto* self = reinterpret_cast<TImpl*>(aData);
  try {
    return self->ListProc(aMessage, aWParam, aLParam);
  } catch (...) {
    ShowUnhandledError(std::current_exception());
  }
  return DefSubclassProc(aWindow, aMessage, aWParam, aLParam);
}

// What must act before the control is in the switch; what needs its result comes after
// DefSubclassProc. Cases that return early keep their message from the control.
LRESULT TWordListView::TImpl::ListProc(UINT aMessage, WPARAM aWParam, LPARAM aLParam) {
  switch (aMessage) {
    case WM_CONTEXTMENU:
      if (FEvents.OnContextMenu) {
        POINT point{GET_X_LPARAM(aLParam), GET_Y_LPARAM(aLParam)};
        // A position of -1 means the menu was asked for by keyboard, with Shift+F10 or the menu
        // key, so no mouse position comes with it.
        if (aLParam == -1) {
          point = ContextMenuClientPoint();
          ClientToScreen(FList, &point);
        }
        FEvents.OnContextMenu(point);
        return 0;
      }
      break;
    case WM_MOUSEMOVE:
      MouseMoved(POINT{GET_X_LPARAM(aLParam), GET_Y_LPARAM(aLParam)});
      break;
    case WM_MOUSEHOVER:
      RequestTip();
      // Asked again while the pointer rests, so that the tip is withdrawn in time.
      TrackHover();
      return 0;
    case WM_MOUSELEAVE:
      HideTip();
      break;
    case WM_SYSCOLORCHANGE:
      SystemColorsChanged();
      break;
    // After these the rows may stand elsewhere, and a tip on show would no longer belong to what
    // is under the pointer.
    case WM_SIZE:
    case WM_VSCROLL:
    case WM_MOUSEWHEEL:
      HideTip();
      break;
    default:
      break;
  }
  const LRESULT result = DefSubclassProc(FList, aMessage, aWParam, aLParam);
  if (aMessage == WM_NOTIFY) {
    // The header's notifications reach the list, not the dialog.
    const auto* header = reinterpret_cast<const NMHDR*>(aLParam);
    const HWND columns = reinterpret_cast<HWND>(SendMessageW(FList, LVM_GETHEADER, 0, 0));
    // The header may send either the wide or the ANSI form of its notices. Only the column index,
    // the mask and the width are read, and these are laid out alike in both.
    if (header != nullptr && header->hwndFrom == columns &&
        (header->code == HDN_ENDTRACKW || header->code == HDN_ENDTRACKA ||
         header->code == HDN_DIVIDERDBLCLICKW || header->code == HDN_DIVIDERDBLCLICKA)) {
      // The user's width stays through font changes and re-fits. The end of a drag carries
      // the new width (the control sets it afterwards); a double click has set it already.
      const auto* change = reinterpret_cast<const NMHEADERW*>(aLParam);
      const bool endTrack = header->code == HDN_ENDTRACKW || header->code == HDN_ENDTRACKA;
      // Other cases read the width from the control: a double click, or a drag whose notice
      // carries no width. A drag of the sample column also lands there and is ignored.
      if (endTrack && change->pitem != nullptr && (change->pitem->mask & HDI_WIDTH) != 0 &&
          (change->iItem == kWordColumn || change->iItem == kInstancesColumn)) {
        FChosenWidths[static_cast<std::size_t>(change->iItem)] = change->pitem->cxy;
      } else {
        ChooseColumnWidth(change->iItem);
      }
      // The columns are not laid out here, because at the end of a drag the control has yet to set
      // the new width; a later CheckColumnFit does it if FFit finds it due.
      FFit.HeaderChanged();
    }
  } else if (aMessage == WM_SIZE) {
    // Asked only after the control has handled the new size, so that the client width already
    // allows for its scroll bars.
    CheckColumnFit();
  }
  return result;
}

TWordListView::TWordListView(HWND aParent, int aControlId, const RECT& aBounds,
                             TSpellerConfirmDialog& aModel)
    : FImpl(std::make_unique<TImpl>(aParent, aControlId, aBounds, aModel)) {}

// Defined here because TImpl must be a complete type where the smart pointer deletes it.
TWordListView::~TWordListView() = default;

HWND TWordListView::Handle() const {
  return FImpl->FList;
}

void TWordListView::SetEvents(TEvents aEvents) {
  FImpl->FEvents = std::move(aEvents);
}

// Setting a source repaints nothing; call Repaint when the number it gives has changed.
void TWordListView::SetInstanceNumberSource(std::function<std::int32_t()> aSource) {
  FImpl->FInstanceSource = std::move(aSource);
}

void TWordListView::SetFont(HFONT aFont) {
  FImpl->SetFont(aFont);
}

// A changed size sends WM_SIZE to the list, and ListProc then checks the column fit, so no layout
// call is needed here. The bounds are in the parent's client coordinates.
void TWordListView::SetBounds(const RECT& aBounds) {
  MoveWindow(FImpl->FList, aBounds.left, aBounds.top, aBounds.right - aBounds.left,
             aBounds.bottom - aBounds.top, TRUE);
}

bool TWordListView::HandleNotify(const NMHDR& aHeader, LRESULT& aResult) {
  return FImpl->HandleNotify(aHeader, aResult);
}

void TWordListView::Refresh() {
  FImpl->Refresh();
}

void TWordListView::BeginUpdate() {
  FImpl->BeginUpdate();
}

void TWordListView::EndUpdate() {
  FImpl->EndUpdate();
}

// A negative row is ignored, so the -1 of a model without a focused row can be passed on as it is.
void TWordListView::MakeRowVisible(std::int32_t aRow) {
  if (aRow >= 0)
    SendMessageW(FImpl->FList, LVM_ENSUREVISIBLE, static_cast<WPARAM>(aRow), FALSE);
}

// Redraws from the model as it is now but does not update the control's row count or states; that
// takes Refresh.
void TWordListView::Repaint() {
  InvalidateRect(FImpl->FList, nullptr, FALSE);
}

void TWordListView::RelayoutWordList() {
  FImpl->RelayoutWordList();
}

void TWordListView::SetColumnWidths(std::int32_t aWord, std::int32_t aInstances) {
  FImpl->SetColumnWidths(aWord, aInstances);
}

void TWordListView::CheckColumnFit() {
  FImpl->CheckColumnFit();
}

// Windows sends WM_SYSCOLORCHANGE to top-level windows only, so the owner has to pass the change
// on by this call or by sending the message to the list.
void TWordListView::SystemColorsChanged() {
  FImpl->SystemColorsChanged();
}

bool TWordListView::HasFocus() const {
  return GetFocus() == FImpl->FList;
}

void TWordListView::Focus() {
  SetFocus(FImpl->FList);
}

// The same point as ContextMenuClientPoint, in screen coordinates as a popup menu takes them.
POINT TWordListView::ContextMenuPoint() const {
  POINT point = FImpl->ContextMenuClientPoint();
  ClientToScreen(FImpl->FList, &point);
  return point;
}

POINT TWordListView::ContextMenuClientPoint() const {
  return FImpl->ContextMenuClientPoint();
}

void TWordListView::SetDpi(int aDpi) {
  FImpl->SetDpi(aDpi);
}

// May be null when the tooltip could not be created. The list keeps ownership and destroys the
// window.
HWND TWordListView::TipWindow() const {
  return FImpl->FTipWindow;
}

std::u16string TWordListView::TipText() const {
  return FImpl->TipText();
}

}  // namespace qv::forms
