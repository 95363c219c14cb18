// The Common Controls classes the forms use, registered inside the module's own version 6
// activation context, and the rich edit control's library.
#pragma once

#include <windows.h>

#include <string>

namespace qv::forms {

// List view, header, status bar, progress bar, up-down, tooltips and the standard classes.
// Registered once per process, within the module's activation context.
void EnsureCommonControls();

// The file of the comctl32 that the module's context loads. Version 6 is known by its path
// (the side-by-side folder of version 6), because Wine's DllGetVersion reports 5.81 even
// for version 6.
std::wstring LoadedCommonControlsPath();
bool CommonControlsVersion6();

// Loads Msftedit.dll from the system folder (never by a bare name); its class is
// MSFTEDIT_CLASS. Throws when it cannot be loaded.
void EnsureRichEdit();

}  // namespace qv::forms
