// What the about box shows, worked out without a window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/version_info.h"
#include "platform/system_info.h"

namespace qv {

// The system's name: the version table of the older systems, and the real names of
// Windows 8, 8.1, 10, 11 and their servers, which that table would call "Windows 7" or
// "Windows".
std::u16string WindowsName(const platform::TOsVersion& aVersion);
// "Windows 10 Build 19045  Service Pack 1"; the names "Windows NT" and "Windows" carry
// their version numbers: "Windows 11.0 Build 30000  ".
std::u16string WindowsVersionText(const platform::TOsVersion& aVersion);
// "INTEL Pentium Model 6 Stepping 10", "INTEL 80486 D0".
std::u16string ProcessorText(const platform::TProcessorInfo& aProcessor);
// Bytes as whole kilobytes with the locale's thousands separator.
std::u16string KilobytesText(std::uint64_t aBytes);

struct TAboutBoxTexts {
  std::u16string Title;
  std::u16string Version;
  std::u16string Notice;
  std::u16string Processor;
  std::u16string WinVer;
  std::u16string PhysMem;
  std::u16string PhysAvail;
  std::u16string PagingFile;
  std::u16string PagingAvail;
  std::u16string Comments;  // the Comments page shows only when this is not empty
};

// aApplicationTitle stands in for an empty file description; aYear fills the notice
// when the file has none.
TAboutBoxTexts MakeAboutBoxTexts(const TVersionStrings& aStrings,
                                 std::optional<TFixedVersion> aFixed,
                                 std::u16string_view aApplicationTitle,
                                 const platform::TSystemInfo& aSystem, int aYear);

}  // namespace qv
