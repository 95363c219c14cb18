/*
 * Shows a modal box with a module's version texts and the machine's memory figures on tab pages.
 * Execute constructs the box, whose constructor creates the fonts, lets Build make the controls
 * that use them, and then positions the window. The page controls are children of the tab control,
 * so PageHostProc sees their messages first and hands commands on to WindowProc. Pages are
 * switched by visibility alone, which relies on the system page being tab 0 and the comments tab
 * 1.
 */
#include "ui/win32/about_box.h"

#include <commctrl.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/module.h"
#include "platform/system_info.h"
#include "platform/version_resource.h"
#include "platform/win32/activation_context.h"
#include "platform/win32/wide_text.h"
#include "ui/about_box_text.h"
#include "ui/win32/forms/controls.h"
#include "ui/win32/forms/font.h"
#include "ui/win32/forms/form.h"
#include "ui/win32/forms/input_box.h"

namespace qv::forms {

namespace {

// Controls that need no command of their own are created with -1 instead of one of these values.
enum TAboutControlId : int {
  idOk = 1,
  idTabs = 100,
  idSystemInfo,
};

constexpr COLORREF kLogoColour = RGB(0, 0, 255);

using platform::Wide;

int CurrentYear() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_s(&local, &now);
  // tm_year counts from 1900, so 124 stands for 2024.
  return local.tm_year + 1900;
}

// The system information tool: the path registered for it, else MSInfo32.exe or
// WINMSD.EXE of the system folder; empty when there is none.
std::wstring SystemInfoTool() {
  wchar_t value[MAX_PATH] = {};
  DWORD size = sizeof value;
  if (RegGetValueW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Shared Tools\\MSInfo", L"Path",
                   RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ, nullptr, value, &size) == ERROR_SUCCESS &&
      value[0] != L'\0') {
    return value;
  }
  wchar_t system[MAX_PATH] = {};
  // On success the length excludes the terminator; a buffer that is too small yields the required
  // size instead. Zero and anything from MAX_PATH up therefore both mean that the buffer holds no
  // usable path.
  const UINT length = GetSystemDirectoryW(system, MAX_PATH);
  if (length == 0 || length >= MAX_PATH)
    return {};
  // The first name that exists wins, so the second is tried only when the first is absent.
  for (const wchar_t* name : {L"\\MSInfo32.exe", L"\\WINMSD.EXE"}) {
    const std::wstring candidate = std::wstring(system, length) + name;
    if (GetFileAttributesW(candidate.c_str()) != INVALID_FILE_ATTRIBUTES)
      return candidate;
  }
  return {};
}

// Does nothing when no tool is found, and a failed start is silent too, so the button then has no
// visible effect.
void StartSystemInfoTool() {
  const std::wstring tool = SystemInfoTool();
  if (tool.empty())
    return;
  // The program is named on its own, so a path with spaces cannot start another one.
  std::wstring commandLine = L"\"" + tool + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into the command line, which is why it gets the string's own mutable
  // buffer and not a literal.
  if (CreateProcessW(tool.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                     &startup, &process)) {
    // Closing these handles does not end the tool; it runs on independently of the box.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
}

// The tab control holds its pages' controls, so they stand on the ground it paints:
// their labels draw transparently, and their commands go on to the box.
LRESULT CALLBACK PageHostProc(HWND aWindow, UINT aMessage, WPARAM aWParam, LPARAM aLParam, UINT_PTR,
                              DWORD_PTR) {
  switch (aMessage) {
    case WM_CTLCOLORSTATIC:
      SetBkMode(reinterpret_cast<HDC>(aWParam), TRANSPARENT);
      // The null brush paints nothing, so the tab control's own background stays visible behind
      // the text.
      return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    case WM_COMMAND:
      // The parent here is the box. Without this hand-over the button on the page would notify
      // only the tab control and WindowProc would never see the click.
      return SendMessageW(GetParent(aWindow), aMessage, aWParam, aLParam);
    case WM_NCDESTROY:
      // WM_NCDESTROY is the last message a window receives, so the subclass is removed here; the
      // message still goes on to the default handling below.
      RemoveWindowSubclass(aWindow, &PageHostProc, 0);
      break;
    default:
      break;
  }
  return DefSubclassProc(aWindow, aMessage, aWParam, aLParam);
}

// An empty file name selects the running module's own file. When no version block can be read, the
// fixed version is passed on as absent.
TAboutBoxTexts ReadTexts(std::u16string_view aFileName) {
  const std::filesystem::path file =
      aFileName.empty() ? platform::ModuleFilePath() : std::filesystem::path(aFileName);
  const std::unique_ptr<IVersionBlock> block = platform::ReadVersionBlock(file);
  TVersionStrings strings;
  ReadVersionStrings(block.get(), strings);
  return MakeAboutBoxTexts(strings, block ? block->FixedVersion() : std::nullopt,
                           platform::ModuleBaseName(), platform::ReadSystemInfo(), CurrentYear());
}

TFormSpec AboutSpec(HWND aOwner) {
  return FixedDialogSpec(L"QvAboutBox", L"About", {402, 350}, aOwner);
}

}  // namespace

// The base form comes first because Dpi needs its window. The fonts must exist before Build, which
// gives their handles to the controls and measures text with them.
TBaseAboutDialog::TBaseAboutDialog(HWND aOwner, std::uint32_t aOptions,
                                   std::u16string_view aFileName)
    : TForm(AboutSpec(aOwner)) {
  const int dpi = Dpi();
  FFont = CreateFontByName(L"Tahoma", 8, dpi);
  FBoldFont = CreateFontFromSpec({L"Tahoma", 8, 0, true, false}, dpi);
  FTitleFont = CreateFontFromSpec({L"Tahoma", 11, 0, true, false}, dpi);
  FLogoFont = CreateFontFromSpec({L"Times New Roman", 0, 40, false, false}, dpi);
  Build(aFileName);
  Place(aOwner, aOptions);
}

// Members are destroyed after this body but before the base class, so leaving the window to the
// base destructor would let the controls outlive their fonts.
TBaseAboutDialog::~TBaseAboutDialog() {
  // The controls go before the fonts they use.
  DestroyHandle();
}

LRESULT TBaseAboutDialog::WindowProc(UINT aMessage, WPARAM aWParam, LPARAM aLParam) {
  switch (aMessage) {
    case WM_COMMAND:
      // This click arrives by way of PageHostProc, since the button is a child of the tab control.
      if (LOWORD(aWParam) == idSystemInfo && HIWORD(aWParam) == BN_CLICKED) {
        StartSystemInfoTool();
        return 0;
      }
      break;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(aLParam);
      // The sender is compared as well as the code, so notifications from other controls fall
      // through to the base form.
      if (header->hwndFrom == FTabs && header->code == TCN_SELCHANGE) {
        ShowPage(static_cast<int>(SendMessageW(FTabs, TCM_GETCURSEL, 0, 0)));
        return 0;
      }
      break;
    }
    case WM_CTLCOLORSTATIC:
      // Only the logo is coloured here. Labels on the pages ask their parent, the tab control, and
      // are answered in PageHostProc.
      if (reinterpret_cast<HWND>(aLParam) == FLogo) {
        const auto dc = reinterpret_cast<HDC>(aWParam);
        SetTextColor(dc, kLogoColour);
        SetBkMode(dc, TRANSPARENT);
        // A system colour brush belongs to the system and must not be deleted.
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
      }
      break;
    default:
      break;
  }
  return TForm::WindowProc(aMessage, aWParam, aLParam);
}

// SS_NOPREFIX keeps an ampersand in a title or notice as a character instead of underlining the
// next one.
HWND TBaseAboutDialog::Static(std::wstring_view aText, const RECT& aBounds, HFONT aFont,
                              DWORD aStyle) {
  return CreateControl(L"STATIC", aText, SS_NOPREFIX | aStyle, 0, aBounds, -1, aFont);
}

void TBaseAboutDialog::Build(std::u16string_view aFileName) {
  const TAboutBoxTexts texts = ReadTexts(aFileName);
  // The left strip: the plug-in's icon, or nothing when the module has none.
  const int iconSize = Scale(32);
  // LR_SHARED leaves the icon with the system, so nothing here destroys it.
  const auto icon =
      static_cast<HICON>(LoadImageW(platform::CurrentModuleHandle(), MAKEINTRESOURCEW(1),
                                    IMAGE_ICON, iconSize, iconSize, LR_DEFAULTCOLOR | LR_SHARED));
  if (icon != nullptr) {
    const HWND iconControl = CreateControl(L"STATIC", L"", SS_ICON | SS_REALSIZECONTROL, 0,
                                           ScaleRect(21, 16, 32, 32), -1, nullptr);
    SendMessageW(iconControl, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
  }
  Static(L"", ScaleRect(75, 0, 2, 350), nullptr, SS_ETCHEDVERT);

  FLogo = Static(L"Ostrane", ScaleRect(85, 4, 309, 46), FLogoFont.get());
  // Two lines for a long title.
  Static(Wide(texts.Title), ScaleRect(85, 52, 309, 38), FTitleFont.get());
  Static(Wide(texts.Version), ScaleRect(85, 92, 309, 15), FBoldFont.get());
  Static(Wide(texts.Notice), ScaleRect(85, 109, 309, 15), FBoldFont.get(), SS_ENDELLIPSIS);
  Static(L"", ScaleRect(85, 128, 309, 2), nullptr, SS_ETCHEDHORZ);

  // WS_EX_CONTROLPARENT lets keyboard navigation enter the tab control's children. The control has
  // to exist before the first AddTab or PageControl call, as both use FTabs.
  FTabs = CreateControl(WC_TABCONTROLW, L"", WS_TABSTOP, WS_EX_CONTROLPARENT,
                        ScaleRect(85, 134, 309, 176), idTabs, FFont.get());
  SetWindowSubclass(FTabs, &PageHostProc, 0, 0);
  AddTab(L"System Info");
  // The pages, at their places in the box.
  // The figure columns end at the page's right edge and are as wide as their widest text
  // needs (a machine's memory may run to many digits); the headings take the rest.
  const auto columnWidth = [&](int aDesign, const wchar_t* aHeading,
                               std::initializer_list<std::u16string> aFigures) {
    int widest = LabelWidth(FBoldFont.get(), aHeading, false);
    for (const std::u16string& figure : aFigures)
      widest = std::max(widest, LabelWidth(FFont.get(), Wide(figure), false));
    // The design width is a minimum. Where Scale changes nothing, a design of 80 stays 80 for a
    // text 70 wide, but becomes 97 for one 95 wide.
    return std::max(Scale(aDesign), widest + Scale(2));
  };
  const int availableWidth = columnWidth(80, L"Available", {texts.PhysAvail, texts.PagingAvail});
  const int totalWidth = columnWidth(75, L"Total", {texts.PhysMem, texts.PagingFile});
  // Columns are laid out from the right edge, 385 = 95 + 290. Unscaled widths of 80 and 75 put
  // Available at 305 and Total at 305 - 5 - 75 = 225, which leaves the headings 130.
  const int availableLeft = Scale(385) - availableWidth;
  const int totalLeft = availableLeft - Scale(5) - totalWidth;
  const auto figure = [&](std::wstring_view aText, int aLeft, int aWidth, int aTop, HFONT aFont) {
    return PageControl(L"STATIC", aText, SS_NOPREFIX | SS_RIGHT,
                       RECT{aLeft, Scale(aTop), aLeft + aWidth, Scale(aTop + 15)}, -1, aFont);
  };
  // Very wide figures could push the Total column past the headings' left edge; the clamp then
  // gives a width of zero, not a negative one.
  const int headingWidth = std::max(0, totalLeft - Scale(95));
  const auto heading = [&](std::wstring_view aText, int aTop) {
    return PageControl(L"STATIC", aText, SS_NOPREFIX,
                       RECT{Scale(95), Scale(aTop), Scale(95) + headingWidth, Scale(aTop + 15)}, -1,
                       FFont.get());
  };
  // The handles are kept so that ShowPage can show or hide the page as a group.
  FSystemPage = {
      PageStatic(Wide(texts.Processor), 95, 164, 290, FFont.get()),
      PageStatic(Wide(texts.WinVer), 95, 182, 290, FFont.get()),
      figure(L"Total", totalLeft, totalWidth, 204, FBoldFont.get()),
      figure(L"Available", availableLeft, availableWidth, 204, FBoldFont.get()),
      heading(L"Physical memory (Kb):", 222),
      figure(Wide(texts.PhysMem), totalLeft, totalWidth, 222, FFont.get()),
      figure(Wide(texts.PhysAvail), availableLeft, availableWidth, 222, FFont.get()),
      heading(L"Paging file (Kb):", 240),
      figure(Wide(texts.PagingFile), totalLeft, totalWidth, 240, FFont.get()),
      figure(Wide(texts.PagingAvail), availableLeft, availableWidth, 240, FFont.get()),
      PageControl(L"BUTTON", L"&System Info...", BS_PUSHBUTTON | WS_TABSTOP,
                  ScaleRect(95, 276, 100, 25), idSystemInfo, FFont.get()),
  };
  // Without comments the second tab is not added and FCommentsPage stays empty, so ShowPage has
  // nothing to do for it.
  if (!texts.Comments.empty()) {
    AddTab(L"Comments");
    FCommentsPage.push_back(
        PageControl(L"EDIT", Wide(texts.Comments),
                    WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                    ScaleRect(95, 164, 290, 138), -1, FFont.get()));
  }
  // Page controls are created without WS_VISIBLE, so none of them appears until this call.
  ShowPage(0);

  const HWND ok = CreateButton(Handle(), L"OK", ScaleRect(319, 318, 75, 25), idOk, FFont.get());
  SetDefaultButton(ok);
  SetCancelButton(ok);
  SetButtonModalResult(ok, mrOk);
  SetFocus(ok);
}

// Bounds must already be scaled; PageStatic does that for its callers, and the figure and heading
// helpers do it themselves.
HWND TBaseAboutDialog::PageControl(const wchar_t* aClassName, std::wstring_view aText, DWORD aStyle,
                                   const RECT& aBounds, int aId, HFONT aFont) {
  // aBounds in the box's client pixels; the control is the tab control's child.
  const RECT tabs = ChildBounds(FTabs);
  // Must stay alive across CreateWindowExW, because the class name is resolved against the
  // activation context in force at that moment.
  platform::ScopedModuleActivationContext activation;
  // A string view need not end in a null character, which the API requires, hence the copy.
  const std::wstring text(aText);
  // Positions are made relative to the tab control: with its corner at (85, 134), a label at (95,
  // 164) is created at (10, 30).
  const HWND control = CreateWindowExW(
      0, aClassName, text.c_str(), WS_CHILD | aStyle, aBounds.left - tabs.left,
      aBounds.top - tabs.top, aBounds.right - aBounds.left, aBounds.bottom - aBounds.top, FTabs,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(aId)), platform::CurrentModuleHandle(), nullptr);
  // Thrown during construction, this abandons the whole box and ends in Execute's catch.
  if (control == nullptr)
    throw std::runtime_error("cannot create a control of the about box");
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(aFont), FALSE);
  return control;
}

HWND TBaseAboutDialog::PageStatic(std::wstring_view aText, int aLeft, int aTop, int aWidth,
                                  HFONT aFont, DWORD aStyle) {
  return PageControl(L"STATIC", aText, SS_NOPREFIX | aStyle, ScaleRect(aLeft, aTop, aWidth, 15), -1,
                     aFont);
}

void TBaseAboutDialog::AddTab(const wchar_t* aCaption) {
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<wchar_t*>(aCaption);
  // The current count is the index after the last tab, so tabs are numbered in the order of the
  // AddTab calls.
  const auto index = SendMessageW(FTabs, TCM_GETITEMCOUNT, 0, 0);
  SendMessageW(FTabs, TCM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

// The page number is the tab index. Both groups are set on each call, so a switch needs no record
// of the page shown before.
void TBaseAboutDialog::ShowPage(int aPage) {
  for (HWND control : FSystemPage)
    ShowWindow(control, aPage == 0 ? SW_SHOW : SW_HIDE);
  for (HWND control : FCommentsPage)
    ShowWindow(control, aPage == 1 ? SW_SHOW : SW_HIDE);
}

// Centred on the owner's monitor (as made) or over the owner form.
void TBaseAboutDialog::Place(HWND aOwner, std::uint32_t aOptions) {
  if ((aOptions & aoCentreOnDesktop) == 0)
    CentreOnOwner(Handle(), aOwner);
}

std::int32_t TBaseAboutDialog::Execute(HWND aOwner, std::uint32_t aOptions,
                                       std::u16string_view aFileName) {
  // Construction lies inside the try as well, so a failure while building the box gives 0 just as
  // one while showing it does; otherwise the result is that of ShowModal.
  try {
    TBaseAboutDialog box(aOwner, aOptions, aFileName);
    return box.ShowModal();
  } catch (...) {
    // The box is released; a failure of this peripheral window is not reported.
    return 0;
  }
}

}  // namespace qv::forms
