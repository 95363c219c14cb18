// The real word list under the virtual display: a host window with the list over a
// review of fixed segments, driven with real keyboard and mouse input.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/fake_clock.h"
#include "tests/support/fake_speller.h"
#include "tools/hostlib/synthetic_input.h"
#include "ui/speller_confirm_dialog.h"
#include "ui/win32/forms/dpi.h"
#include "ui/win32/forms/font.h"
#include "ui/win32/forms/window.h"
#include "ui/win32/word_list_view.h"

namespace qv::forms {
namespace {

// Lets messages through until the condition holds, for at most five real seconds. The
// deadline is checked between single messages: under a virtual desktop the queue may never
// run empty, and a pump that drains it first would never come back.
bool PumpUntil(const std::function<bool()>& aDone) {
  const DWORD start = GetTickCount();
  while (!aDone()) {
    if (GetTickCount() - start > 5000)
      return false;
    MSG message;
    if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    } else {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
  }
  return true;
}

void Pump(DWORD aMilliseconds) {
  const DWORD start = GetTickCount();
  PumpUntil([&] { return GetTickCount() - start >= aMilliseconds; });
}

class TSuggestingSpeller : public test::TFakeSpeller {
 public:
  std::int32_t GetSuggestions(std::u16string_view aWord, TStringArray& aSuggestions) override {
    ++calls;
    aSuggestions = aWord == u"teh" ? TStringArray{u"the", u"t eh", u"tea"} : TStringArray{};
    return static_cast<std::int32_t>(aSuggestions.size());
  }
  int calls = 0;
};

// The review view a dialog would be: it hands the list changes to the word list.
class TListReviewView : public IReviewView {
 public:
  TWordListView* list = nullptr;
  void BeginUpdate() override {
    if (list != nullptr)
      list->BeginUpdate();
  }
  void EndUpdate() override {
    if (list != nullptr)
      list->EndUpdate();
  }
  void ListsChanged() override {
    if (list != nullptr)
      list->Refresh();
  }
  void MakeRowVisible(std::int32_t aRow) override {
    if (list != nullptr)
      list->MakeRowVisible(aRow);
  }
  void ShowCheckProgress(std::int32_t) override {}
  void SetCheckProgress(std::int32_t) override {}
  void HideCheckProgress() override {}
  void ShowCheckStatistics(std::u16string_view) override {}
  void RelayoutWordList() override {
    if (list != nullptr)
      list->RelayoutWordList();
  }
  void WorkingModeChanged(TWorkingMode) override {}
  void ShowExclusionOptions(TQVSpellerOptions) override {}
  void FocusWordList() override {}
  void FocusLastActiveList(TReviewList) override {}
  std::int32_t ShowModal(TSpellerConfirmDialog&) override { return 2; }
};

// A top-level window that forwards the list's notifications, as the dialog does.
class THostWindow : public TWindow {
 public:
  THostWindow() {
    TWindowSpec spec;
    spec.ClassName = L"QvWordListTestHost";
    spec.Caption = L"Word list";
    spec.Style = WS_OVERLAPPEDWINDOW;
    spec.Bounds = RECT{40, 40, 40 + 700, 40 + 300};
    CreateHandle(spec);
  }
  ~THostWindow() override { DestroyHandle(); }

  TWordListView* list = nullptr;

 private:
  LRESULT WindowProc(UINT aMessage, WPARAM aWParam, LPARAM aLParam) override {
    if (aMessage == WM_NOTIFY && list != nullptr) {
      LRESULT result = 0;
      if (list->HandleNotify(*reinterpret_cast<const NMHDR*>(aLParam), result))
        return result;
    }
    return DefaultProc(aMessage, aWParam, aLParam);
  }
};

// Words with fixed instance counts; "teh" stands first in its targets.
const std::vector<std::pair<std::u16string, int>> kWords = {
    {u"alpha", 2},    {u"bravo", 5},   {u"charlie", 1}, {u"delta", 3},     {u"echo", 4},
    {u"foxtrot", 6},  {u"golf", 7},    {u"hotel", 8},   {u"india", 9},     {u"juliet", 10},
    {u"kilo", 11},    {u"lima", 12},   {u"mike", 13},   {u"november", 14}, {u"oscar", 15},
    {u"papa", 16},    {u"quebec", 17}, {u"romeo", 18},  {u"sierra", 19},   {u"tango", 20},
    {u"uniform", 21}, {u"victor", 22}, {u"teh", 23},    {u"xray", 24},     {u"yankee", 25},
};

class WordListWindow : public testing::Test {
 protected:
  WordListWindow() {
    speller_->FKnown = {u"is", u"spelt", u"so", u"here"};
    std::vector<std::u16string> targets;
    for (const auto& [word, count] : kWords) {
      for (int i = 0; i < count; ++i)
        targets.push_back(word + u" is spelt so here");
    }
    segments_ = test::MakeSegments(targets);
    dialog_ = std::make_unique<TSpellerConfirmDialog>(view_);
    font_ = CreateFontByName(L"Tahoma", 8, TDpiScale().Dpi());
    SendMessageW(host_.Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    RECT client{};
    GetClientRect(host_.Handle(), &client);
    InflateRect(&client, -8, -8);
    list_ = std::make_unique<TWordListView>(host_.Handle(), 100, client, *dialog_);
    view_.list = list_.get();
    host_.list = list_.get();
    TReviewOptions options;
    options.WorkingMode = wmDiscard;
    dialog_->Prepare(options, segments_, &confirmed_, &discarded_, speller_);
    EXPECT_TRUE(dialog_->RunCheck(false));
    list_->SetInstanceNumberSource([this] { return instance_; });
    ShowWindow(host_.Handle(), SW_SHOW);
    SetForegroundWindow(host_.Handle());
    list_->Focus();
    // Real input goes to the foreground window's focus: the tests start once the list has it.
    EXPECT_TRUE(PumpUntil([&] {
      return GetForegroundWindow() == host_.Handle() && GetFocus() == List();
    })) << "the host window never came to the foreground";
    Pump(50);
  }
  ~WordListWindow() override {
    view_.list = nullptr;
    host_.list = nullptr;
    list_.reset();
    dialog_.reset();
  }

  HWND List() const { return list_->Handle(); }

  std::wstring Cell(int aRow, int aColumn) const {
    wchar_t text[512] = {};
    LVITEMW item{};
    item.iSubItem = aColumn;
    item.pszText = text;
    item.cchTextMax = 512;
    SendMessageW(List(), LVM_GETITEMTEXTW, static_cast<WPARAM>(aRow),
                 reinterpret_cast<LPARAM>(&item));
    return text;
  }

  std::vector<std::wstring> Column(int aColumn) const {
    std::vector<std::wstring> rows;
    const auto count = static_cast<int>(SendMessageW(List(), LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row)
      rows.push_back(Cell(row, aColumn));
    return rows;
  }

  // The words the control shows selected, and those the model holds selected.
  std::vector<std::wstring> ControlSelection() const {
    std::vector<std::wstring> words;
    for (int row = -1; (row = static_cast<int>(
                            SendMessageW(List(), LVM_GETNEXTITEM, row, LVNI_SELECTED))) >= 0;) {
      words.push_back(Cell(row, 0));
    }
    return words;
  }
  std::vector<std::wstring> ModelSelection() const {
    std::vector<std::wstring> words;
    for (std::int32_t row = 0; row < dialog_->RowCount(); ++row) {
      if (dialog_->RowSelected(row))
        words.push_back(Cell(row, 0));
    }
    return words;
  }
  int ControlFocus() const {
    return static_cast<int>(
        SendMessageW(List(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
  }
  std::wstring FocusedWord() const {
    return dialog_->FocusedRow() < 0 ? L"" : Cell(dialog_->FocusedRow(), 0);
  }

  POINT ScreenPoint(HWND aWindow, POINT aClient) const {
    ClientToScreen(aWindow, &aClient);
    return aClient;
  }
  RECT CellRect(int aRow, int aColumn) const {
    RECT rect{};
    rect.top = aColumn;
    rect.left = LVIR_BOUNDS;
    SendMessageW(List(), LVM_GETSUBITEMRECT, static_cast<WPARAM>(aRow),
                 reinterpret_cast<LPARAM>(&rect));
    return rect;
  }
  // The pointer arrives first and its move is handled, as a hand's is, so that the click is
  // not the window's first sight of it (the header tracks its hot item from the moves).
  void MovePointer(POINT aScreen) {
    host::SendMouseMove(aScreen);
    EXPECT_TRUE(PumpUntil([&] {
      POINT at{};
      GetCursorPos(&at);
      return at.x == aScreen.x && at.y == aScreen.y;
    })) << "the pointer never arrived";
    Pump(30);
  }
  void Click(POINT aScreen, host::TMouseButton aButton = host::TMouseButton::Left,
             bool aDouble = false) {
    MovePointer(aScreen);
    host::SendMouseClick(aScreen, aButton, aDouble);
  }
  void ClickHeader(int aColumn) {
    const HWND header = reinterpret_cast<HWND>(SendMessageW(List(), LVM_GETHEADER, 0, 0));
    RECT rect{};
    SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(aColumn),
                 reinterpret_cast<LPARAM>(&rect));
    Click(ScreenPoint(header, POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}));
  }
  // Sends a chord and lets messages through until the wanted effect shows.
  bool KeysUntil(const wchar_t* aChord, const std::function<bool()>& aDone) {
    const auto chord = host::ParseKeyChord(aChord);
    EXPECT_TRUE(chord.has_value()) << aChord;
    if (!chord)
      return false;
    host::SendKeyChord(*chord);
    return PumpUntil(aDone);
  }
  bool RowVisible(int aRow) const {
    const auto top = static_cast<int>(SendMessageW(List(), LVM_GETTOPINDEX, 0, 0));
    const auto page = static_cast<int>(SendMessageW(List(), LVM_GETCOUNTPERPAGE, 0, 0));
    return aRow >= top && aRow < top + page;
  }

  std::shared_ptr<TSuggestingSpeller> speller_ = std::make_shared<TSuggestingSpeller>();
  TSegmentList segments_;
  TUnknownWordList confirmed_;
  TUnknownWordList discarded_;
  TListReviewView view_;
  THostWindow host_;
  UniqueFont font_;
  std::unique_ptr<TSpellerConfirmDialog> dialog_;
  std::unique_ptr<TWordListView> list_;
  std::int32_t instance_ = 0;
};

TEST_F(WordListWindow, ShowsRowsInModelOrderWithFittedColumns) {
  const LONG style = GetWindowLongW(List(), GWL_STYLE);
  EXPECT_NE(style & LVS_OWNERDATA, 0);
  EXPECT_EQ(style & LVS_SINGLESEL, 0);
  EXPECT_NE(style & LVS_SHOWSELALWAYS, 0);
  const auto extended = SendMessageW(List(), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
  EXPECT_NE(extended & LVS_EX_FULLROWSELECT, 0);
  EXPECT_NE(extended & LVS_EX_DOUBLEBUFFER, 0);

  // Discard mode: most frequent first.
  const std::vector<std::wstring> words = Column(0);
  ASSERT_EQ(words.size(), kWords.size());
  EXPECT_EQ(words.front(), L"yankee");
  EXPECT_EQ(words.back(), L"charlie");
  EXPECT_EQ(Cell(0, 1), L"25");
  EXPECT_EQ(Cell(2, 1), L"23");
  EXPECT_EQ(Cell(2, 0), L"teh");
  EXPECT_EQ(Cell(2, 2), L"teh is spelt so here");  // the sample through the list's data

  const TDpiScale scale(WindowDpi(List()));
  if (const char* expected = std::getenv("QV_EXPECT_DPI")) {  // the run in the 144-DPI prefix
    EXPECT_EQ(scale.Dpi(), std::atoi(expected));
  }
  RECT client{};
  GetClientRect(List(), &client);
  const auto width = [&](int aColumn) {
    return static_cast<int>(SendMessageW(List(), LVM_GETCOLUMNWIDTH, aColumn, 0));
  };
  // The list's font is the design font: the designed widths, within what the font's
  // letters gain by rounding at another DPI.
  EXPECT_GE(width(0), scale(100));
  EXPECT_LE(width(0), scale(100) * 103 / 100);
  EXPECT_GE(width(1), scale(68));
  EXPECT_LE(width(1), scale(68) * 103 / 100);
  EXPECT_EQ(width(0) + width(1) + width(2), client.right);

  // A narrower list re-fits "Sample" to what is left.
  RECT bounds{8, 8, 8 + scale(400), 300};
  list_->SetBounds(bounds);
  Pump(50);
  GetClientRect(List(), &client);
  EXPECT_EQ(width(0) + width(1) + width(2), client.right);

  // The model's changes reach the control: a word moved away is a row less.
  dialog_->MoveToExcluded(0);
  EXPECT_EQ(Column(0).size(), kWords.size() - 1);
  EXPECT_EQ(Cell(0, 0), L"xray");
}

TEST_F(WordListWindow, DraggedDividersAreReFittedWithinMinimumWidths) {
  const TDpiScale scale(WindowDpi(List()));
  const HWND header = reinterpret_cast<HWND>(SendMessageW(List(), LVM_GETHEADER, 0, 0));
  const auto width = [&](int aColumn) {
    return static_cast<int>(SendMessageW(List(), LVM_GETCOLUMNWIDTH, aColumn, 0));
  };
  RECT client{};
  GetClientRect(List(), &client);
  const auto drag = [&](int aColumn, int aBy) {
    RECT item{};
    SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(aColumn),
                 reinterpret_cast<LPARAM>(&item));
    const POINT from = ScreenPoint(header, POINT{item.right - 1, (item.top + item.bottom) / 2});
    INPUT inputs[3] = {};
    host::SendMouseMove(from);
    Pump(50);
    for (INPUT& input : inputs)
      input.type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    SendInput(1, &inputs[0], sizeof(INPUT));
    Pump(50);
    host::SendMouseMove(POINT{from.x + aBy, from.y});
    Pump(50);
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(1, &inputs[1], sizeof(INPUT));
    Pump(150);
  };

  const int designed = width(0);
  drag(0, 40);
  EXPECT_NEAR(width(0), designed + 40, 2);
  list_->CheckColumnFit();  // the dialog's idle update, at an unchanged width
  EXPECT_EQ(width(0) + width(1) + width(2), client.right);

  drag(1, -(width(1) - 10));  // far below the minimum width
  list_->CheckColumnFit();
  EXPECT_EQ(width(1), scale(40));
  EXPECT_EQ(width(0) + width(1) + width(2), client.right);
}

TEST_F(WordListWindow, ColumnsFollowTheFontUntilTheirWidthsAreChosen) {
  const auto width = [&](int aColumn) {
    return static_cast<int>(SendMessageW(List(), LVM_GETCOLUMNWIDTH, aColumn, 0));
  };
  RECT client{};
  GetClientRect(List(), &client);
  const int word = width(0);
  const UniqueFont large = CreateFontByName(L"Tahoma", 14, TDpiScale().Dpi());
  list_->SetFont(large.get());
  // Letters of the larger font run over 1.6 times as wide.
  EXPECT_GE(width(0), word * 16 / 10);
  // "25 of 25" of the focused row, with its margins.
  EXPECT_GE(width(1), MeasureText(large.get(), L"25 of 25").cx + 6);
  EXPECT_EQ(width(0) + width(1) + width(2), client.right);
  // Widths a user chose stay when the font changes back.
  list_->SetColumnWidths(word + 30, width(1));
  const int instances = width(1);
  list_->SetFont(font_.get());
  EXPECT_EQ(width(0), word + 30);
  EXPECT_EQ(width(1), instances);
  EXPECT_EQ(width(0) + width(1) + width(2), client.right);
}

TEST_F(WordListWindow, DoubleClickEnterAndMenuKeysReachTheDialog) {
  int doubleClicks = 0;
  int enters = 0;
  std::vector<POINT> menus;
  TWordListView::TEvents events;
  events.OnDoubleClick = [&] { ++doubleClicks; };
  events.OnEnter = [&] { ++enters; };
  events.OnContextMenu = [&](POINT aPoint) { menus.push_back(aPoint); };
  list_->SetEvents(events);

  const RECT row = CellRect(3, 0);
  Click(ScreenPoint(List(), POINT{row.left + 10, (row.top + row.bottom) / 2}),
        host::TMouseButton::Left, true);
  ASSERT_TRUE(PumpUntil([&] { return doubleClicks == 1; }));
  EXPECT_EQ(dialog_->FocusedRow(), 3);
  ASSERT_TRUE(KeysUntil(L"Enter", [&] { return enters == 1; }));
  ASSERT_TRUE(KeysUntil(L"Shift+F10", [&] { return !menus.empty(); }));
  Pump(50);
  EXPECT_EQ(enters, 1);
  ASSERT_EQ(menus.size(), 1u);
  // At the row with the focus mark.
  POINT atRow = menus[0];
  ScreenToClient(List(), &atRow);
  EXPECT_GE(atRow.y, row.top);
  EXPECT_LE(atRow.y, row.bottom);
  Click(ScreenPoint(List(), POINT{row.left + 30, (row.top + row.bottom) / 2}),
        host::TMouseButton::Right);
  ASSERT_TRUE(PumpUntil([&] { return menus.size() == 2; }));
  EXPECT_EQ(menus[1].x, ScreenPoint(List(), POINT{row.left + 30, 0}).x);
}

TEST_F(WordListWindow, RangeSelectionAndFocusReachTheModel) {
  // A click on row 1 selects it alone; Shift+PgDn extends the range from there.
  const RECT row = CellRect(1, 0);
  Click(ScreenPoint(List(), POINT{row.left + 10, (row.top + row.bottom) / 2}));
  ASSERT_TRUE(PumpUntil([&] { return dialog_->FocusedRow() == 1; }));
  EXPECT_EQ(ModelSelection(), std::vector<std::wstring>{L"xray"});
  ASSERT_TRUE(KeysUntil(L"Shift+PgDn", [&] { return ControlFocus() > 3; }));
  Pump(50);
  const int focused = ControlFocus();
  EXPECT_GT(focused, 3);
  EXPECT_EQ(dialog_->FocusedRow(), focused);
  EXPECT_EQ(static_cast<int>(ModelSelection().size()), focused);  // rows 1 to focused
  EXPECT_EQ(ModelSelection(), ControlSelection());
  EXPECT_FALSE(dialog_->RowSelected(0));

  // A click on another row clears the range (a notice for item -1) and selects that row.
  const RECT first = CellRect(0, 0);
  Click(ScreenPoint(List(), POINT{first.left + 10, (first.top + first.bottom) / 2}));
  ASSERT_TRUE(PumpUntil([&] { return dialog_->FocusedRow() == 0; }));
  EXPECT_EQ(ModelSelection(), std::vector<std::wstring>{L"yankee"});
  EXPECT_EQ(ControlSelection(), ModelSelection());
}

TEST_F(WordListWindow, HeaderClicksSortAndKeepSelectionFocusAndView) {
  dialog_->ClearRowSelection();
  dialog_->SetRowSelected(dialog_->UnknownWords().IndexOfText(u"golf"), true);
  dialog_->SetRowSelected(dialog_->UnknownWords().IndexOfText(u"alpha"), true);
  dialog_->SetFocusedRow(dialog_->UnknownWords().IndexOfText(u"golf"));
  list_->Refresh();

  ClickHeader(0);
  ASSERT_TRUE(PumpUntil([&] { return Cell(0, 0) == L"alpha"; }));
  EXPECT_EQ(Column(0)[1], L"bravo");
  Pump(600);  // not a double click
  ClickHeader(0);
  ASSERT_TRUE(PumpUntil([&] { return Cell(0, 0) == L"yankee"; }));
  for (const auto& selection : {ModelSelection(), ControlSelection()})
    EXPECT_EQ(selection, (std::vector<std::wstring>{L"golf", L"alpha"}));
  EXPECT_EQ(FocusedWord(), L"golf");
  EXPECT_EQ(ControlFocus(), dialog_->FocusedRow());
  EXPECT_TRUE(RowVisible(dialog_->FocusedRow()));

  Pump(600);
  ClickHeader(1);
  ASSERT_TRUE(PumpUntil([&] { return Cell(0, 0) == L"charlie"; }));
  EXPECT_EQ(Cell(24, 0), L"yankee");
  EXPECT_EQ(ModelSelection(), (std::vector<std::wstring>{L"alpha", L"golf"}));
  EXPECT_EQ(FocusedWord(), L"golf");
}

TEST_F(WordListWindow, TypingFindsTheRowByTheSortedColumn) {
  ClickHeader(0);  // by word, ascending
  ASSERT_TRUE(PumpUntil([&] { return Cell(0, 0) == L"alpha"; }));
  host::SendText(L"ro");
  ASSERT_TRUE(PumpUntil([&] { return FocusedWord() == L"romeo"; })) << FocusedWord();
  EXPECT_EQ(ControlSelection(), std::vector<std::wstring>{L"romeo"});
  EXPECT_EQ(ModelSelection(), std::vector<std::wstring>{L"romeo"});
  Pump(1200);  // the control forgets the typed text after a pause

  ClickHeader(1);  // by count: the typed number in full
  ASSERT_TRUE(PumpUntil([&] { return Cell(0, 0) == L"charlie"; }));
  host::SendText(L"12");
  ASSERT_TRUE(PumpUntil([&] { return FocusedWord() == L"lima"; })) << FocusedWord();
}

// Replaces system colours while it lives; the list reads them again, as on
// WM_SYSCOLORCHANGE.
class TSystemColorOverride {
 public:
  TSystemColorOverride(std::vector<int> aIndexes, std::vector<COLORREF> aColors)
      : FIndexes(std::move(aIndexes)) {
    for (int index : FIndexes)
      FSaved.push_back(GetSysColor(index));
    SetSysColors(static_cast<int>(FIndexes.size()), FIndexes.data(), aColors.data());
  }
  ~TSystemColorOverride() {
    SetSysColors(static_cast<int>(FIndexes.size()), FIndexes.data(), FSaved.data());
  }
  TSystemColorOverride(const TSystemColorOverride&) = delete;
  TSystemColorOverride& operator=(const TSystemColorOverride&) = delete;

 private:
  std::vector<int> FIndexes;
  std::vector<COLORREF> FSaved;
};

TEST_F(WordListWindow, CellsAreDrawnInTheColourTable) {
  constexpr COLORREF kInfo = RGB(255, 255, 200);
  constexpr COLORREF kHighlight = RGB(0, 90, 180);
  constexpr COLORREF kFace = RGB(220, 220, 220);
  const TSystemColorOverride colors({COLOR_INFOBK, COLOR_HIGHLIGHT, COLOR_BTNFACE},
                                    {kInfo, kHighlight, kFace});
  list_->SystemColorsChanged();
  ClickHeader(0);  // sorted by word: the "Word" column is tinted
  ASSERT_TRUE(PumpUntil([&] { return Cell(0, 0) == L"alpha"; }));
  host::SendMouseMove(POINT{1000, 900});  // no hot header item over the first row
  dialog_->ClearRowSelection();
  dialog_->SetRowSelected(3, true);
  dialog_->SetFocusedRow(1);
  instance_ = 2;
  list_->Refresh();
  list_->MakeRowVisible(0);  // the sort scrolled to the focused word
  list_->Focus();
  Pump(200);
  UpdateWindow(List());

  // A pixel near the right edge of a cell, clear of its text.
  const auto pixel = [&](int aRow, int aColumn) {
    RECT cell = CellRect(aRow, aColumn);
    if (aColumn == 0)  // sub-item 0's bounds are the whole row's
      cell.right = cell.left + static_cast<int>(SendMessageW(List(), LVM_GETCOLUMNWIDTH, 0, 0));
    const HDC dc = GetDC(List());
    const COLORREF color = GetPixel(dc, cell.right - 3, (cell.top + cell.bottom) / 2);
    ReleaseDC(List(), dc);
    return color;
  };
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  struct Case {
    int row, column;
    COLORREF color;
  };
  const std::vector<Case> cases = {
      {0, 0, kInfo},      {0, 1, window},     {0, 2, window},      // plain row
      {1, 0, kHighlight}, {1, 1, kHighlight}, {1, 2, kHighlight},  // focus mark, list focused
      {3, 0, kHighlight}, {3, 1, kHighlight}, {3, 2, kHighlight},  // selected, list focused
  };
  for (const Case& c : cases)
    EXPECT_EQ(pixel(c.row, c.column), c.color) << c.row << "," << c.column;

  // Without the focus the selection turns to the button face.
  SetFocus(nullptr);
  Pump(200);
  UpdateWindow(List());
  EXPECT_EQ(pixel(3, 0), kFace);
  EXPECT_EQ(pixel(3, 2), kFace);
  EXPECT_EQ(pixel(1, 0), window);  // the focus mark alone shows nothing then
  EXPECT_EQ(pixel(1, 1), window);
}

TEST_F(WordListWindow, TipOverTheUnderlinedWordShowsSuggestionsAndIsWithdrawn) {
  test::TFakeClock clock(5000);
  list_->Repaint();
  UpdateWindow(List());
  const RECT sample = CellRect(2, 2);  // "teh" at the start of its sample
  ASSERT_EQ(Cell(2, 0), L"teh");
  const POINT over = ScreenPoint(List(), POINT{sample.left + 6, (sample.top + sample.bottom) / 2});
  host::SendMouseMove(over);
  const std::u16string expected = u"Suggestions for \"teh\":\r\nthe\r\ntea";
  ASSERT_TRUE(PumpUntil([&] { return list_->TipText() == expected; }))
      << std::wstring(reinterpret_cast<const wchar_t*>(list_->TipText().c_str()));
  EXPECT_TRUE(IsWindowVisible(list_->TipWindow()));
  EXPECT_EQ(speller_->calls, 1);

  clock.Advance(3000);
  ASSERT_TRUE(PumpUntil([&] { return list_->TipText().empty(); }));
  // A move within the word builds it again.
  host::SendMouseMove(POINT{over.x + 2, over.y});
  ASSERT_TRUE(PumpUntil([&] { return list_->TipText() == expected; }));
  EXPECT_EQ(speller_->calls, 2);

  // Off the word, over plain text of the sample: no tip.
  host::SendMouseMove(
      ScreenPoint(List(), POINT{sample.left + 80, (sample.top + sample.bottom) / 2}));
  Pump(800);
  EXPECT_TRUE(list_->TipText().empty());
  EXPECT_EQ(speller_->calls, 2);
}

}  // namespace
}  // namespace qv::forms
