#include "ui/win32/office_export.h"

#include <exception>
#include <functional>
#include <optional>

#include "platform/message_box.h"
#include "ui/error_display.h"
#include "ui/win32/office_export_dispatch.h"

namespace qv::forms {

namespace {

// Runs the sequence; an error in it is returned as its text.
std::optional<std::u16string> Guarded(const std::function<void()>& aSequence) {
  try {
    aSequence();
    return std::nullopt;
  } catch (...) {
    return ErrorText(std::current_exception());
  }
}

// Tidying up after an error: a second error would tell the user nothing new.
void Quietly(const std::function<void()>& aCleanup) noexcept {
  try {
    aCleanup();
  } catch (...) {
  }
}

void ShowAutomationError(const std::u16string& aText, const std::u16string& aTitle) {
  platform::ShowMessage(aText, aTitle, platform::MessageIcon::Error);
}

}  // namespace

void TOfficeAutomation::OpenInWord(const std::u16string& aErrorTitle) {
  TComApartment apartment;
  const TDispatch word = StartAutomationServer(L"Word.Application", u"Microsoft Word");
  if (!word)
    return;
  const std::optional<std::u16string> error = Guarded([&] {
    const TDispatch document = word.Get(L"Documents").CallForObject(L"Add");
    document.Call(L"Activate");
    document.Get(L"Content").Call(L"Paste");
    // The pasted list is the user's to keep or drop: Word need not ask to save it.
    document.Put(L"Saved", true);
    word.Put(L"Visible", true);
  });
  if (error) {
    ShowAutomationError(*error, aErrorTitle);
    Quietly([&] { word.Call(L"Quit", {false}); });
  }
}

void TOfficeAutomation::OpenInExcel(const std::u16string& aErrorTitle) {
  TComApartment apartment;
  const TDispatch excel = StartAutomationServer(L"Excel.Application", u"Microsoft Excel");
  if (!excel)
    return;
  TDispatch workbook;
  const std::optional<std::u16string> error = Guarded([&] {
    workbook = excel.Get(L"WorkBooks").CallForObject(L"Add");
    workbook.Call(L"Activate");
    const TDispatch sheet = workbook.Item(L"WorkSheets", {1});
    sheet.Call(L"Activate");
    const auto heading = [&](int aColumn, const wchar_t* aCaption) {
      const TDispatch cell = sheet.Item(L"Cells", {1, aColumn});
      cell.Get(L"Font").Put(L"Bold", true);
      cell.Put(L"Value", aCaption);
    };
    heading(1, L"Word");
    heading(2, L"Count");
    // The tabs of the text spread it over the word and count columns from row 2 down.
    sheet.Item(L"Cells", {2, 1}).Call(L"Select");
    sheet.Call(L"Paste");
    sheet.Get(L"Cells").Call(L"AutoFilter");
    sheet.Item(L"Columns", {1}).Call(L"AutoFit");
    sheet.Item(L"Columns", {2}).Call(L"AutoFit");
    sheet.Item(L"Cells", {2, 1}).Call(L"Select");
    workbook.Put(L"Saved", true);
    excel.Put(L"Visible", true);
    const long window = excel.GetInteger(L"HWnd");
    SetForegroundWindow(reinterpret_cast<HWND>(static_cast<INT_PTR>(window)));
  });
  if (error) {
    ShowAutomationError(*error, aErrorTitle);
    // A workbook that was never made has nothing to close.
    if (workbook)
      Quietly([&] { workbook.Call(L"Close", {false}); });
    Quietly([&] { excel.Call(L"Quit"); });
  }
}

}  // namespace qv::forms
