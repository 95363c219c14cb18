#include "ui/help_launcher.h"

#include "platform/module.h"

namespace qv {

platform::TShellOpenCall HelpCall() {
  const std::filesystem::path folder = platform::ModuleFolder();
  std::u16string parameter = u"ms-its:" + folder.u16string();
  if (!parameter.ends_with(u'\\') && !parameter.ends_with(u'/'))
    parameter += static_cast<char16_t>(std::filesystem::path::preferred_separator);
  parameter += u"QuarvelSpellerOLH.chm";
  // Quoted, so that a folder with spaces (Program Files) reaches the viewer whole.
  return {platform::SystemWindowsFolder() / u"hh.exe", u"\"" + parameter + u"\"", folder};
}

void ShowHelp() {
  platform::ShellOpen(HelpCall());
}

}  // namespace qv
