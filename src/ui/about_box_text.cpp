/*
 * Turns version, processor and memory figures that the caller has already gathered into the
 * strings of the about box. MakeAboutBoxTexts fills the whole record through the other functions,
 * which keep no state and can be called on their own. WindowsVersionText compares the name it gets
 * from WindowsName with two literals, so a change to those names has to be made in both.
 */
#include "ui/about_box_text.h"

#include <cstdio>
#include <string>

#include "platform/number_format.h"

namespace qv {

namespace {

using platform::TOsPlatform;
using platform::TOsProductType;

// Widens each byte to one code unit, which is right for ASCII only; Decimal passes it nothing but
// digits.
std::u16string Ascii(std::string_view aText) {
  return std::u16string(aText.begin(), aText.end());
}

std::u16string Decimal(std::uint64_t aValue) {
  return Ascii(std::to_string(aValue));
}

// Windows 11 kept the version number 10.0; only its build tells it apart.
constexpr std::uint32_t kFirstWindows11Build = 22000;

}  // namespace

std::u16string WindowsName(const platform::TOsVersion& aVersion) {
  if (aVersion.Platform == TOsPlatform::Windows9x)
    return u"Windows 95";
  if (aVersion.Platform != TOsPlatform::WindowsNT)
    return u"Windows";
  const bool workstation = aVersion.ProductType == TOsProductType::Workstation;
  // Major version 5 is named by its minor number alone; from 6 on, the product type separates
  // desktop from server names.
  switch (aVersion.Major) {
    case 5:
      return aVersion.Minor == 0   ? u"Windows 2000"
             : aVersion.Minor == 2 ? u"Windows 2003"
                                   : u"Windows XP";
    case 6:
      switch (aVersion.Minor) {
        case 0:
          return workstation ? u"Windows Vista" : u"Windows 2008";
        case 2:
          return workstation ? u"Windows 8" : u"Windows Server 2012";
        case 3:
          return workstation ? u"Windows 8.1" : u"Windows Server 2012 R2";
        // Takes 6.1 and also any minor number above 3.
        default:
          return workstation ? u"Windows 7" : u"Windows 2008 R2";
      }
    case 10:
      if (aVersion.Minor != 0)
        return u"Windows";
      if (!workstation)
        return u"Windows Server";
      // Build 19045 is below the limit and gives "Windows 10"; 22000 itself already gives "Windows
      // 11".
      return aVersion.Build < kFirstWindows11Build ? u"Windows 10" : u"Windows 11";
    default:
      // Version 4.0 becomes "Windows NT", while 7 to 9 and anything above 10 become plain
      // "Windows".
      return aVersion.Major < 5 ? u"Windows NT" : u"Windows";
  }
}

std::u16string WindowsVersionText(const platform::TOsVersion& aVersion) {
  const std::u16string name = WindowsName(aVersion);
  std::u16string text = name;
  // These two names each cover several versions, so the numbers are needed to tell them apart. The
  // test is for the whole name: "Windows Server" gets no number.
  if (name == u"Windows NT" || name == u"Windows")
    text += u" " + Decimal(aVersion.Major) + u"." + Decimal(aVersion.Minor);
  return text + u" Build " + Decimal(aVersion.Build) + u"  " + aVersion.ServicePack;
}

std::u16string ProcessorText(const platform::TProcessorInfo& aProcessor) {
  // The high part is a model number or a letter offset, depending on the level. Revision 0x060A
  // splits into 6 and 10: "Model 6 Stepping 10" above level 4. At level 4, 0x0300 splits into 3
  // and 0, and 'A' + 3 gives "D0".
  const unsigned high = aProcessor.Revision >> 8;
  const unsigned low = aProcessor.Revision & 0xFF;
  std::u16string text = u"INTEL ";
  switch (aProcessor.Level) {
    case 3:
      text += u"80386";
      break;
    case 4:
      text += u"80486";
      break;
    default:
      text += u"Pentium";
      break;
  }
  // A level below 3 falls through both branches and leaves just "INTEL Pentium".
  if (aProcessor.Level > 4) {
    text += u" Model " + Decimal(high) + u" Stepping " + Decimal(low);
  } else if (aProcessor.Level >= 3) {
    // The stepping letter of the older processors; 'A' + a high byte past 'Z' is what
    // the revision says, however odd.
    text += u" ";
    text += static_cast<char16_t>(u'A' + high);
    text += Decimal(low);
  }
  return text;
}

std::u16string KilobytesText(std::uint64_t aBytes) {
  // The division rounds down, so 2047 bytes show as 1. Dividing before the cast also brings every
  // 64-bit count into the signed range.
  return platform::FormatWholeNumber(static_cast<std::int64_t>(aBytes / 1024));
}

TAboutBoxTexts MakeAboutBoxTexts(const TVersionStrings& aStrings,
                                 std::optional<TFixedVersion> aFixed,
                                 std::u16string_view aApplicationTitle,
                                 const platform::TSystemInfo& aSystem, int aYear) {
  TAboutBoxTexts texts;
  texts.Title = AboutTitle(aStrings.FileDescription, aApplicationTitle);
  texts.Version = VersionCaption(aFixed);
  // The year must not be negative: the cast to unsigned would turn it into a huge number.
  texts.Notice = !aStrings.LegalCopyright.empty()
                     ? aStrings.LegalCopyright
                     : u"Copyright \u00A9 " + Decimal(static_cast<std::uint64_t>(aYear));
  texts.Processor = ProcessorText(aSystem.Processor);
  texts.WinVer = WindowsVersionText(aSystem.Os);
  texts.PhysMem = KilobytesText(aSystem.Memory.TotalPhysical);
  texts.PhysAvail = KilobytesText(aSystem.Memory.AvailablePhysical);
  texts.PagingFile = KilobytesText(aSystem.Memory.TotalPageFile);
  texts.PagingAvail = KilobytesText(aSystem.Memory.AvailablePageFile);
  texts.Comments = aStrings.Comments;
  return texts;
}

}  // namespace qv
