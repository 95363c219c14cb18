// The about box: the plug-in's title, version and notice from a file's version resource,
// and a page of system information (processor, system version, memory, a button that
// starts the system's information tool).
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

namespace qv::forms {

class TBaseAboutDialog {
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
};

}  // namespace qv::forms
