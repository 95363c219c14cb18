// The help command: the HTML Help viewer on the help file beside the plug-in.
#pragma once

#include "platform/shell.h"

namespace qv {

// hh.exe by its full path in the system's Windows folder (a bare name could be satisfied
// by a program in the working folder), with "ms-its:" + the plug-in's folder +
// "QuarvelSpellerOLH.chm" as its parameter and the plug-in's folder as working folder.
platform::TShellOpenCall HelpCall();

// Starts it; the outcome is not checked: the shell reports a missing file itself.
void ShowHelp();

}  // namespace qv
