// Version information, the about box's texts, the dialog caption and the help command,
// without a window.
#include <gtest/gtest.h>

#include <vector>

#include "common/utf.h"
#include "platform/module.h"
#include "platform/version_resource.h"
#include "tests/support/pinned_number_locale.h"
#include "ui/about_box_text.h"
#include "ui/help_launcher.h"
#include "ui/plugin_version.h"

namespace qv::test {
namespace {

using platform::TOsPlatform;
using platform::TOsProductType;
using platform::TOsVersion;

TEST(SystemDescription, NamesTheSystemByItsRealVersion) {
  constexpr auto nt = TOsPlatform::WindowsNT;
  constexpr auto workstation = TOsProductType::Workstation;
  constexpr auto server = TOsProductType::Server;
  constexpr auto controller = TOsProductType::DomainController;
  struct Case {
    TOsVersion version;
    const char* text;
  };
  // The text is name, build and service pack, and the two spaces before the service pack stay when
  // it is empty. A domain controller gets the server names. Versions 5.3 and 6.4 have no name of
  // their own and come out as Windows XP and Windows 7. Under 10.0 the build decides for a
  // workstation: 21999 is still Windows 10, 22000 is Windows 11. Later numbers are printed as they
  // are, such as 10.1.
  const Case cases[] = {
      {{TOsPlatform::Windows9x, 4, 10, 2222, workstation, u"A"}, "Windows 95 Build 2222  A"},
      {{nt, 4, 0, 1381, workstation, u"Service Pack 6"},
       "Windows NT 4.0 Build 1381  Service Pack 6"},
      {{nt, 5, 0, 2195, workstation, u""}, "Windows 2000 Build 2195  "},
      {{nt, 5, 1, 2600, workstation, u"Service Pack 3"}, "Windows XP Build 2600  Service Pack 3"},
      {{nt, 5, 2, 3790, server, u""}, "Windows 2003 Build 3790  "},
      {{nt, 5, 3, 1, workstation, u""}, "Windows XP Build 1  "},
      {{nt, 6, 0, 6002, workstation, u""}, "Windows Vista Build 6002  "},
      {{nt, 6, 0, 6002, server, u""}, "Windows 2008 Build 6002  "},
      {{nt, 6, 1, 7601, workstation, u"Service Pack 1"}, "Windows 7 Build 7601  Service Pack 1"},
      {{nt, 6, 1, 7601, controller, u""}, "Windows 2008 R2 Build 7601  "},
      {{nt, 6, 2, 9200, workstation, u""}, "Windows 8 Build 9200  "},
      {{nt, 6, 2, 9200, server, u""}, "Windows Server 2012 Build 9200  "},
      {{nt, 6, 3, 9600, workstation, u""}, "Windows 8.1 Build 9600  "},
      {{nt, 6, 3, 9600, controller, u""}, "Windows Server 2012 R2 Build 9600  "},
      {{nt, 6, 4, 9841, workstation, u""}, "Windows 7 Build 9841  "},  // the table's rest
      {{nt, 10, 0, 19045, workstation, u""}, "Windows 10 Build 19045  "},
      {{nt, 10, 0, 21999, workstation, u""}, "Windows 10 Build 21999  "},
      {{nt, 10, 0, 22000, workstation, u""}, "Windows 11 Build 22000  "},
      {{nt, 10, 0, 26100, workstation, u""}, "Windows 11 Build 26100  "},
      {{nt, 10, 0, 20348, server, u""}, "Windows Server Build 20348  "},
      {{nt, 10, 1, 30000, workstation, u""}, "Windows 10.1 Build 30000  "},
      {{nt, 11, 0, 30000, workstation, u""}, "Windows 11.0 Build 30000  "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utf16ToUtf8(WindowsVersionText(c.version)), c.text);
}

TEST(SystemDescription, NamesTheProcessorByLevelAndRevision) {
  struct Case {
    std::uint16_t level, revision;
    const char* text;
  };
  // The revision's high byte is the model and its low byte the stepping: 0x9E0A gives 158 and 10.
  // For levels 3 and 4 the high byte becomes a letter counted from A, so 0x0102 reads B2 and
  // 0x0300 reads D0. A level outside the table gets the bare family name.
  const Case cases[] = {
      {3, 0x0102, "INTEL 80386 B2"},
      {4, 0x0300, "INTEL 80486 D0"},
      {5, 0x0204, "INTEL Pentium Model 2 Stepping 4"},
      {6, 0x9E0A, "INTEL Pentium Model 158 Stepping 10"},
      {2, 0x0101, "INTEL Pentium"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utf16ToUtf8(ProcessorText({c.level, c.revision})), c.text);
}

TEST(VersionInfo, TheShortVersionIsTheFirstTwoParts) {
  // The text is cut before the second dot, so 10.4.1 gives 10.4. With fewer dots it stays whole,
  // and an empty version stays empty.
  const std::pair<const char16_t*, const char*> versions[] = {
      {u"2.0.0.2", "2.0"}, {u"10.4.1", "10.4"}, {u"2.0", "2.0"}, {u"7", "7"}, {u"", ""}};
  for (const auto& [version, expected] : versions)
    EXPECT_EQ(Utf16ToUtf8(FileShortVersion(version)), expected);
}

TEST(VersionInfo, TheStringPrefixNamesTheTranslationOrTheFixedDefault) {
  // Both numbers are written as four upper-case hex digits, language first and code page second.
  // The second case shows the padding and the capitals: 0x00b5 becomes 00B5.
  EXPECT_EQ(StringFileInfoPrefix(TVersionTranslation{0x0409, 0x04E4}),
            u"\\StringFileInfo\\040904E4\\");
  EXPECT_EQ(StringFileInfoPrefix(TVersionTranslation{0x0c0a, 0x00b5}),
            u"\\StringFileInfo\\0C0A00B5\\");
  EXPECT_EQ(StringFileInfoPrefix(std::nullopt), u"\\StringFileInfo\\0C0A04E4\\");
}

// A block with texts under the US English translation and one text under the fixed
// default prefix.
platform::TVersionBlockData TwoTranslationsBlock() {
  platform::TVersionBlockData data;
  // This translation selects the 040904E4 prefix. CompanyName stands under the other prefix alone,
  // so whether it is read tells which prefix was used.
  data.Translation = TVersionTranslation{0x0409, 0x04E4};
  data.Strings = {{u"\\StringFileInfo\\040904E4\\FileDescription", u"Ostrane Quarvel Tool"},
                  {u"\\StringFileInfo\\040904E4\\FileVersion", u"2.0.0.2"},
                  {u"\\StringFileInfo\\040904E4\\LegalCopyright", u"Notice"},
                  {u"\\StringFileInfo\\040904E4\\Comments", u"Remarks"},
                  {u"\\StringFileInfo\\0C0A04E4\\CompanyName", u"Other"}};
  return data;
}

TEST(VersionInfo, ReadsTheTextsUnderTheFirstTranslation) {
  const platform::TVersionBlockData data = TwoTranslationsBlock();
  TVersionStrings strings;
  // The temporary block lives until the end of the whole expression, so the raw pointer is valid
  // during the call.
  ASSERT_TRUE(ReadVersionStrings(platform::MakeVersionBlock(data).get(), strings));
  EXPECT_EQ(strings.FileDescription, u"Ostrane Quarvel Tool");
  EXPECT_EQ(strings.FileVersion, u"2.0.0.2");
  // The block has no such text; it is worked out from FileVersion, 2.0.0.2.
  EXPECT_EQ(strings.FileShortVersion, u"2.0");
  EXPECT_EQ(strings.LegalCopyright, u"Notice");
  EXPECT_EQ(strings.Comments, u"Remarks");
  EXPECT_EQ(strings.CompanyName, u"") << "another translation's texts are not read";
  // A text that the block lacks comes out empty and does not make the read fail.
  EXPECT_EQ(strings.ProductName, u"");
}

TEST(VersionInfo, WithoutATranslationTableTheFixedPrefixIsRead) {
  platform::TVersionBlockData data = TwoTranslationsBlock();
  // The strings stay as they were and only the translation goes, so the result swaps: CompanyName
  // is now found and FileDescription is not.
  data.Translation.reset();
  TVersionStrings strings;
  ASSERT_TRUE(ReadVersionStrings(platform::MakeVersionBlock(data).get(), strings));
  EXPECT_EQ(strings.CompanyName, u"Other");
  EXPECT_EQ(strings.FileDescription, u"");
}

TEST(VersionInfo, NoBlockFailsAndLeavesNoStaleText) {
  TVersionStrings strings;
  // Filled beforehand to show that a failed read still clears the output.
  strings.Comments = u"stale";
  EXPECT_FALSE(ReadVersionStrings(nullptr, strings));
  EXPECT_EQ(strings.Comments, u"");
}

TEST(AboutBoxText, TheTitleDropsALeadingMakerAndTheVersionAndNoticeComeFromTheFile) {
  struct Case {
    const char16_t* description;
    const char* title;
  };
  // The maker is dropped only at the very start of the description. An empty description gives way
  // to the fallback title passed in.
  const Case titles[] = {
      {u"Ostrane Quarvel Spell Checker (English - United Kingdom)",
       "Quarvel Spell Checker (English - United Kingdom)"},
      {u"Quarvel Tools", "Quarvel Tools"},
      {u"Quarvel by Ostrane Tools", "Quarvel by Ostrane Tools"},  // only a leading maker goes
      {u"", "Fallback Title"},
  };
  const platform::TSystemInfo system{};
  for (const Case& c : titles) {
    TVersionStrings strings;
    strings.FileDescription = c.description;
    // The year is an argument, so the expected notice does not depend on the clock. The fixed
    // version 2, 0, 0, 2 is shown as its first two parts, then the last two in brackets.
    const TAboutBoxTexts texts =
        MakeAboutBoxTexts(strings, TFixedVersion{2, 0, 0, 2}, u"Fallback Title", system, 2031);
    EXPECT_EQ(Utf16ToUtf8(texts.Title), c.title);
    EXPECT_EQ(texts.Version, u"Version 2.0 Build (0.2)");
    EXPECT_EQ(texts.Notice, u"Copyright \u00A9 2031");
  }
}

TEST(AboutBoxText, TheFilesNoticeWinsAndAMissingVersionReadsAsOnePointNought) {
  TVersionStrings strings;
  strings.LegalCopyright = u"Our notice";
  const TAboutBoxTexts texts =
      MakeAboutBoxTexts(strings, std::nullopt, u"x", platform::TSystemInfo{}, 2031);
  EXPECT_EQ(texts.Notice, u"Our notice");
  EXPECT_EQ(texts.Version, u"Version 1.0 Build (0.0)");
}

TEST(AboutBoxText, MemoryIsShownInWholeKilobytesGroupedAsTheLocaleDoes) {
  // Pinned before the texts are made, because the grouping separator follows the locale and the
  // expected values have commas.
  TPinnedNumberLocale locale;
  platform::TSystemInfo system;
  // The amounts are bytes and are divided by 1024, rounding down: 8 GiB gives 8,388,608, the 1023
  // bytes beyond 1,536 KB are lost, and 1023 bytes alone show as 0.
  system.Memory = {8ull << 30, 1536 * 1024 + 1023, 1023, 0};
  const TAboutBoxTexts texts =
      MakeAboutBoxTexts(TVersionStrings{}, std::nullopt, u"x", system, 2031);
  EXPECT_EQ(texts.PhysMem, u"8,388,608");
  EXPECT_EQ(texts.PhysAvail, u"1,536");
  EXPECT_EQ(texts.PagingFile, u"0");
  EXPECT_EQ(texts.PagingAvail, u"0");
}

TEST(PluginVersion, TheReviewCaptionIsTheFileDescription) {
  const auto prefix = std::u16string(u"\\StringFileInfo\\040904E4\\");
  platform::TVersionBlockData data;
  data.Translation = TVersionTranslation{0x0409, 0x04E4};
  data.Strings = {{prefix + u"FileDescription", u"Ostrane Quarvel Spell Checker (English)"}};
  data.Fixed = TFixedVersion{2, 0, 0, 2};
  const std::filesystem::path self = platform::ModuleFilePath();

  platform::SetVersionBlockStandIn(self, data);
  if (!platform::ReadVersionBlock(self))
    GTEST_SKIP() << "this build reads the program's own resource (see about_box_test)";
  ForgetPluginVersion();
  EXPECT_EQ(ReviewDialogCaption(), u"Ostrane Quarvel Spell Checker (English)");
  ASSERT_TRUE(PluginFixedVersion());
  EXPECT_EQ(PluginFixedVersion()->Build, 2);
  // Read once: a later change of the file is not seen.
  platform::SetVersionBlockStandIn(self, std::nullopt);
  EXPECT_EQ(ReviewDialogCaption(), u"Ostrane Quarvel Spell Checker (English)");

  // After forgetting, the file is read again and has no block: the strings are null and the
  // caption falls back to the bare product name.
  ForgetPluginVersion();
  EXPECT_EQ(PluginVersionStrings(), nullptr);
  EXPECT_EQ(ReviewDialogCaption(), u"Ostrane Quarvel Spell Checker");
  // Now there is a block but no description in it. The strings are no longer null, yet the caption
  // falls back in the same way.
  data.Strings.clear();
  platform::SetVersionBlockStandIn(self, data);
  ForgetPluginVersion();
  EXPECT_NE(PluginVersionStrings(), nullptr);
  EXPECT_EQ(ReviewDialogCaption(), u"Ostrane Quarvel Spell Checker");
  platform::SetVersionBlockStandIn(self, std::nullopt);
  ForgetPluginVersion();
}

TEST(HelpLauncher, StartsTheViewerOfTheWindowsFolderOnTheFileBesideThePlugin) {
  // Natively the Windows folder is a stand-in; on win32 the system's own.
  platform::SetSystemWindowsFolderStandIn("/windows");
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "plug in";
  // The help file's path and the working folder of the call are both derived from the module's
  // folder, so the override fixes what to expect.
  platform::SetModuleFolderOverride(folder);
  std::vector<platform::TShellOpenCall> calls;
  // The recorder takes the call in place of a real start of the viewer. It refers to the local
  // list, so the previous recorder is put back before the list goes away.
  const auto previous = platform::SetShellOpenRecorder(
      [&calls](const platform::TShellOpenCall& aCall) { calls.push_back(aCall); });
  ShowHelp();
  platform::SetShellOpenRecorder(previous);
  platform::SetModuleFolderOverride({});
  // Stops the test if nothing was recorded, since the checks below index the first call.
  ASSERT_EQ(calls.size(), 1u);
  // By its full path: a bare name could be found in the working folder first.
  EXPECT_TRUE(calls[0].File.is_absolute());
  EXPECT_EQ(calls[0].File, platform::SystemWindowsFolder() / "hh.exe");
  platform::SetSystemWindowsFolderStandIn({});
  // The separator is the platform's own: a backslash on Windows, a slash elsewhere.
  const std::u16string separator(1, std::filesystem::path::preferred_separator);
  // Quoted: the folder holds a space.
  EXPECT_EQ(calls[0].Parameters,
            u"\"ms-its:" + folder.u16string() + separator + u"QuarvelSpellerOLH.chm\"");
  EXPECT_EQ(calls[0].Folder, folder);
}

}  // namespace
}  // namespace qv::test
