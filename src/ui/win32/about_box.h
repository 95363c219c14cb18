// The about box: the plug-in's title, version and notice from a file's version resource,
// and a page of system information (processor, system version, memory, a button that
// starts the system's information tool).
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "ui/win32/forms/form.h"
#include "ui/win32/forms/handles.h"

namespace qv::forms {

class TBaseAboutDialog : public TForm {
 public:
  // Bit 0 of the options: centre the box on the desktop instead of over the owner.
  static constexpr std::uint32_t aoCentreOnDesktop = 1;

  // Shows the box modally over aOwner (which is disabled meanwhile and may be null) for
  // the version resource of aFileName, the plug-in's own file when empty. OK is both the
  // default and the cancel button, so Enter, Esc and the close box all return 1; 0 when
  // the box could not be made: an error while making or showing it releases the box and
  // is not reported. No exception leaves it. The review dialog calls
  // Execute(its window, 0, {}).
  static std::int32_t Execute(HWND aOwner, std::uint32_t aOptions, std::u16string_view aFileName);

  // The box, filled and placed, still hidden; ShowModal shows it. Throws when a window
  // cannot be made.
  TBaseAboutDialog(HWND aOwner, std::uint32_t aOptions, std::u16string_view aFileName);
  ~TBaseAboutDialog() override;

 protected:
  LRESULT WindowProc(UINT aMessage, WPARAM aWParam, LPARAM aLParam) override;

 private:
  HWND Static(std::wstring_view aText, const RECT& aBounds, HFONT aFont, DWORD aStyle = 0);
  void Build(std::u16string_view aFileName);
  HWND PageControl(const wchar_t* aClassName, std::wstring_view aText, DWORD aStyle,
                   const RECT& aBounds, int aId, HFONT aFont);
  HWND PageStatic(std::wstring_view aText, int aLeft, int aTop, int aWidth, HFONT aFont,
                  DWORD aStyle = 0);
  void AddTab(const wchar_t* aCaption);
  void ShowPage(int aPage);
  void Place(HWND aOwner, std::uint32_t aOptions);

  UniqueFont FFont;
  UniqueFont FBoldFont;
  UniqueFont FTitleFont;
  UniqueFont FLogoFont;
  HWND FLogo = nullptr;
  HWND FTabs = nullptr;
  std::vector<HWND> FSystemPage;
  std::vector<HWND> FCommentsPage;
};

}  // namespace qv::forms
