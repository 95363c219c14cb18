#include "ui/win32/about_box.h"

#include <commctrl.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/module.h"
#include "platform/system_info.h"
#include "platform/version_resource.h"
#include "platform/win32/activation_context.h"
#include "ui/about_box_text.h"
#include "ui/win32/forms/controls.h"
#include "ui/win32/forms/font.h"
#include "ui/win32/forms/form.h"

namespace qv::forms {

namespace {

enum TAboutControlId : int {
  idOk = 1,
  idTabs = 100,
  idSystemInfo,
};

constexpr COLORREF kLogoColour = RGB(0, 0, 255);

std::wstring Wide(std::u16string_view aText) {
  return std::wstring(aText.begin(), aText.end());
}

int CurrentYear() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_s(&local, &now);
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
  const UINT length = GetSystemDirectoryW(system, MAX_PATH);
  if (length == 0 || length >= MAX_PATH)
    return {};
  for (const wchar_t* name : {L"\\MSInfo32.exe", L"\\WINMSD.EXE"}) {
    const std::wstring candidate = std::wstring(system, length) + name;
    if (GetFileAttributesW(candidate.c_str()) != INVALID_FILE_ATTRIBUTES)
      return candidate;
  }
  return {};
}

void StartSystemInfoTool() {
  const std::wstring tool = SystemInfoTool();
  if (tool.empty())
    return;
  // The program is named on its own, so a path with spaces cannot start another one.
  std::wstring commandLine = L"\"" + tool + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (CreateProcessW(tool.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                     &startup, &process)) {
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
}

struct TAboutContent {
  TAboutBoxTexts Texts;
};

TAboutContent ReadContent(std::u16string_view aFileName) {
  const std::filesystem::path file =
      aFileName.empty() ? platform::ModuleFilePath() : std::filesystem::path(aFileName);
  const std::unique_ptr<IVersionBlock> block = platform::ReadVersionBlock(file);
  TVersionStrings strings;
  ReadVersionStrings(block.get(), strings);
  TAboutContent content;
  content.Texts =
      MakeAboutBoxTexts(strings, block ? block->FixedVersion() : std::nullopt,
                        platform::ModuleBaseName(), platform::ReadSystemInfo(), CurrentYear());
  return content;
}

class TAboutForm final : public TForm {
 public:
  TAboutForm(HWND aOwner, std::uint32_t aOptions, const TAboutContent& aContent)
      : TForm(Spec(aOwner)) {
    const int dpi = Dpi();
    FFont = CreateFontByName(L"Tahoma", 8, dpi);
    FBoldFont = CreateFontFromSpec({L"Tahoma", 8, 0, true, false}, dpi);
    FTitleFont = CreateFontFromSpec({L"Tahoma", 12, 0, true, false}, dpi);
    FLogoFont = CreateFontFromSpec({L"Times New Roman", 0, 40, false, false}, dpi);
    Build(aContent);
    Place(aOwner, aOptions);
  }

 protected:
  LRESULT WindowProc(UINT aMessage, WPARAM aWParam, LPARAM aLParam) override {
    switch (aMessage) {
      case WM_COMMAND:
        if (LOWORD(aWParam) == idSystemInfo && HIWORD(aWParam) == BN_CLICKED) {
          StartSystemInfoTool();
          return 0;
        }
        break;
      case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(aLParam);
        if (header->hwndFrom == FTabs && header->code == TCN_SELCHANGE) {
          ShowPage(static_cast<int>(SendMessageW(FTabs, TCM_GETCURSEL, 0, 0)));
          return 0;
        }
        break;
      }
      case WM_CTLCOLORSTATIC:
        if (reinterpret_cast<HWND>(aLParam) == FLogo) {
          const auto dc = reinterpret_cast<HDC>(aWParam);
          SetTextColor(dc, kLogoColour);
          SetBkMode(dc, TRANSPARENT);
          return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        }
        break;
      default:
        break;
    }
    return TForm::WindowProc(aMessage, aWParam, aLParam);
  }

 private:
  static TFormSpec Spec(HWND aOwner) {
    TFormSpec spec;
    spec.ClassName = L"QvAboutBox";
    spec.Caption = L"About";
    spec.ClientSize96 = {402, 350};
    spec.Sizeable = false;
    spec.MaximizeBox = false;
    spec.MinimizeBox = false;
    spec.Owner = aOwner;
    return spec;
  }

  HWND Static(std::wstring_view aText, const RECT& aBounds, HFONT aFont, DWORD aStyle = 0) {
    return CreateControl(L"STATIC", aText, SS_NOPREFIX | aStyle, 0, aBounds, -1, aFont);
  }

  void Build(const TAboutContent& aContent) {
    const TAboutBoxTexts& texts = aContent.Texts;
    // The left strip: the plug-in's icon, or nothing when the module has none.
    const int iconSize = Scale(32);
    const auto icon =
        static_cast<HICON>(LoadImageW(platform::CurrentModuleHandle(), MAKEINTRESOURCEW(1),
                                      IMAGE_ICON, iconSize, iconSize, LR_DEFAULTCOLOR | LR_SHARED));
    if (icon != nullptr) {
      FIcon = CreateControl(L"STATIC", L"", SS_ICON | SS_REALSIZECONTROL, 0,
                            ScaleRect(21, 16, 32, 32), -1, nullptr);
      SendMessageW(FIcon, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    }
    Static(L"", ScaleRect(75, 0, 2, 350), nullptr, SS_ETCHEDVERT);

    FLogo = Static(L"Ostrane", ScaleRect(85, 4, 309, 46), FLogoFont.get());
    FTitle =
        Static(Wide(texts.Title), ScaleRect(85, 52, 309, 22), FTitleFont.get(), SS_ENDELLIPSIS);
    FVersion = Static(Wide(texts.Version), ScaleRect(85, 78, 309, 15), FBoldFont.get());
    FNotice =
        Static(Wide(texts.Notice), ScaleRect(85, 95, 309, 15), FBoldFont.get(), SS_ENDELLIPSIS);
    Static(L"", ScaleRect(85, 116, 309, 2), nullptr, SS_ETCHEDHORZ);

    FTabs = CreateControl(WC_TABCONTROLW, L"", WS_TABSTOP | WS_CLIPSIBLINGS, 0,
                          ScaleRect(85, 124, 309, 186), idTabs, FFont.get());
    AddTab(L"System Info");
    // The pages, over the tab control's display area.
    FProcessor = Static(Wide(texts.Processor), ScaleRect(95, 154, 290, 15), FFont.get());
    FWinVer = Static(Wide(texts.WinVer), ScaleRect(95, 172, 290, 15), FFont.get());
    const std::vector<HWND> memory = {
        Static(L"Total", ScaleRect(225, 196, 75, 15), FBoldFont.get(), SS_RIGHT),
        Static(L"Available", ScaleRect(305, 196, 80, 15), FBoldFont.get(), SS_RIGHT),
        Static(L"Physical memory (Kb):", ScaleRect(95, 214, 130, 15), FFont.get()),
        FPhysMem = Static(Wide(texts.PhysMem), ScaleRect(225, 214, 75, 15), FFont.get(), SS_RIGHT),
        FPhysAvail =
            Static(Wide(texts.PhysAvail), ScaleRect(305, 214, 80, 15), FFont.get(), SS_RIGHT),
        Static(L"Paging file (Kb):", ScaleRect(95, 232, 130, 15), FFont.get()),
        FPagingFile =
            Static(Wide(texts.PagingFile), ScaleRect(225, 232, 75, 15), FFont.get(), SS_RIGHT),
        FPagingAvail =
            Static(Wide(texts.PagingAvail), ScaleRect(305, 232, 80, 15), FFont.get(), SS_RIGHT),
    };
    FSystemPage = {FProcessor, FWinVer};
    FSystemPage.insert(FSystemPage.end(), memory.begin(), memory.end());
    FSystemPage.push_back(CreateButton(Handle(), L"&System Info...", ScaleRect(95, 272, 100, 25),
                                       idSystemInfo, FFont.get()));
    if (!texts.Comments.empty()) {
      AddTab(L"Comments");
      FCommentsPage.push_back(
          CreateControl(L"EDIT", Wide(texts.Comments),
                        WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0,
                        ScaleRect(95, 154, 290, 146), -1, FFont.get()));
    }
    ShowPage(0);

    const HWND ok = CreateButton(Handle(), L"OK", ScaleRect(319, 318, 75, 25), idOk, FFont.get());
    SetDefaultButton(ok);
    SetCancelButton(ok);
    SetButtonModalResult(ok, mrOk);
    SetFocus(ok);
  }

  void AddTab(const wchar_t* aCaption) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(aCaption);
    const auto index = SendMessageW(FTabs, TCM_GETITEMCOUNT, 0, 0);
    SendMessageW(FTabs, TCM_INSERTITEMW, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&item));
  }

  void ShowPage(int aPage) {
    for (HWND control : FSystemPage)
      ShowWindow(control, aPage == 0 ? SW_SHOW : SW_HIDE);
    for (HWND control : FCommentsPage)
      ShowWindow(control, aPage == 1 ? SW_SHOW : SW_HIDE);
  }

  // Centred on the owner's monitor (as made) or over the owner form.
  void Place(HWND aOwner, std::uint32_t aOptions) {
    if ((aOptions & TBaseAboutDialog::aoCentreOnDesktop) != 0 || aOwner == nullptr)
      return;
    RECT owner{};
    RECT box{};
    GetWindowRect(aOwner, &owner);
    GetWindowRect(Handle(), &box);
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    int left = owner.left + (owner.right - owner.left - width) / 2;
    int top = owner.top + (owner.bottom - owner.top - height) / 2;
    // Kept on the owner's monitor, title bar included.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoW(MonitorFromWindow(aOwner, MONITOR_DEFAULTTONEAREST), &monitor)) {
      const RECT& work = monitor.rcWork;
      left = std::max<int>(work.left, std::min<int>(left, work.right - width));
      top = std::max<int>(work.top, std::min<int>(top, work.bottom - height));
    }
    SetWindowPos(Handle(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  UniqueFont FFont;
  UniqueFont FBoldFont;
  UniqueFont FTitleFont;
  UniqueFont FLogoFont;
  HWND FIcon = nullptr;
  HWND FLogo = nullptr;
  HWND FTitle = nullptr;
  HWND FVersion = nullptr;
  HWND FNotice = nullptr;
  HWND FTabs = nullptr;
  HWND FProcessor = nullptr;
  HWND FWinVer = nullptr;
  HWND FPhysMem = nullptr;
  HWND FPhysAvail = nullptr;
  HWND FPagingFile = nullptr;
  HWND FPagingAvail = nullptr;
  std::vector<HWND> FSystemPage;
  std::vector<HWND> FCommentsPage;
};

}  // namespace

std::int32_t TBaseAboutDialog::Execute(HWND aOwner, std::uint32_t aOptions,
                                       std::u16string_view aFileName) {
  try {
    const TAboutContent content = ReadContent(aFileName);
    TAboutForm form(aOwner, aOptions, content);
    return form.ShowModal();
  } catch (...) {
    // The box is released; a failure of this peripheral window is not reported.
    return 0;
  }
}

}  // namespace qv::forms
