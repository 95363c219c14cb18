/*
 * Reads the texts of a version resource through IVersionBlock and forms the title and version
 * caption shown to the user. ReadVersionStrings builds one path prefix from the block's first
 * translation and looks up each text under it; the caption and the title work from values the
 * caller passes in.
 */
#include "common/version_info.h"

#include <cstdio>
#include <string>

namespace qv {

namespace {

// Widens byte by byte; the step through unsigned char keeps a negative char from being
// sign-extended.
std::u16string Ascii(const char* aText) {
  std::u16string text;
  for (; *aText != '\0'; ++aText)
    text.push_back(static_cast<char16_t>(static_cast<unsigned char>(*aText)));
  return text;
}

constexpr std::u16string_view kMakerPrefix = u"Ostrane ";

}  // namespace

std::u16string FileShortVersion(std::u16string_view aFileVersion) {
  const std::size_t first = aFileVersion.find(u'.');
  if (first == std::u16string_view::npos)
    return std::u16string(aFileVersion);
  const std::size_t second = aFileVersion.find(u'.', first + 1);
  // Without a second dot, second is npos and substr takes the whole text.
  return std::u16string(aFileVersion.substr(0, second));
}

std::u16string StringFileInfoPrefix(std::optional<TVersionTranslation> aTranslation) {
  if (!aTranslation)
    return u"\\StringFileInfo\\0C0A04E4\\";
  // Eight digits and the terminating zero: language 0x0409 with code page 1252 gives "040904E4".
  char digits[9] = {};
  std::snprintf(digits, sizeof digits, "%04X%04X", aTranslation->Language, aTranslation->CodePage);
  return u"\\StringFileInfo\\" + Ascii(digits) + u"\\";
}

bool ReadVersionStrings(const IVersionBlock* aBlock, TVersionStrings& aStrings) {
  // Cleared before the null test, so texts from an earlier call don't survive a failure.
  aStrings = {};
  if (aBlock == nullptr)
    return false;
  const std::u16string prefix = StringFileInfoPrefix(aBlock->FirstTranslation());
  const auto read = [&](std::u16string_view aKey, std::u16string& aValue) {
    // A missing text becomes empty and does not make the read fail.
    aValue = aBlock->StringValue(prefix + std::u16string(aKey)).value_or(u"");
  };
  read(u"CompanyName", aStrings.CompanyName);
  read(u"FileDescription", aStrings.FileDescription);
  read(u"FileVersion", aStrings.FileVersion);
  read(u"InternalName", aStrings.InternalName);
  read(u"LegalCopyright", aStrings.LegalCopyright);
  read(u"OriginalFilename", aStrings.OriginalFilename);
  read(u"ProductName", aStrings.ProductName);
  read(u"ProductVersion", aStrings.ProductVersion);
  read(u"Comments", aStrings.Comments);
  // Derived from FileVersion rather than read from the block, so it must follow that read.
  aStrings.FileShortVersion = FileShortVersion(aStrings.FileVersion);
  return true;
}

std::u16string AboutTitle(std::u16string_view aFileDescription,
                          std::u16string_view aApplicationTitle) {
  std::u16string_view title = aFileDescription.empty() ? aApplicationTitle : aFileDescription;
  // Only a leading maker's name goes: a title naming the maker further on keeps its start.
  if (title.starts_with(kMakerPrefix))
    title.remove_prefix(kMakerPrefix.size());
  return std::u16string(title);
}

std::u16string VersionCaption(std::optional<TFixedVersion> aVersion) {
  const TFixedVersion version = aVersion.value_or(TFixedVersion{1, 0, 0, 0});
  // Four five-digit numbers make 39 characters, so the text can't be cut off.
  char text[64] = {};
  std::snprintf(text, sizeof text, "Version %u.%u Build (%u.%u)", unsigned{version.Major},
                unsigned{version.Minor}, unsigned{version.Release}, unsigned{version.Build});
  return Ascii(text);
}

}  // namespace qv
