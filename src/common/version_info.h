// Version information of a file: the texts of its version resource and its fixed
// version, read through a version block the platform provides, and the texts the about
// box and the review dialog make of them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// The ten texts of a version resource, in their resource order; empty when absent.
struct TVersionStrings {
  std::u16string CompanyName;
  std::u16string FileDescription;
  std::u16string FileVersion;
  std::u16string FileShortVersion;  // FileVersion up to its second "."
  std::u16string InternalName;
  std::u16string LegalCopyright;
  std::u16string OriginalFilename;
  std::u16string ProductName;
  std::u16string ProductVersion;
  std::u16string Comments;
};

struct TFixedVersion {
  std::uint16_t Major = 0;
  std::uint16_t Minor = 0;
  std::uint16_t Release = 0;
  std::uint16_t Build = 0;
};

struct TVersionTranslation {
  std::uint16_t Language = 0;
  std::uint16_t CodePage = 0;
};

// A file's version block as the platform reads it.
class IVersionBlock {
 public:
  virtual ~IVersionBlock() = default;
  // The first entry of "\VarFileInfo\Translation", if the block has one.
  virtual std::optional<TVersionTranslation> FirstTranslation() const = 0;
  // The text at a full sub-block path ("\StringFileInfo\040904E4\FileVersion").
  virtual std::optional<std::u16string> StringValue(std::u16string_view aSubBlock) const = 0;
  virtual std::optional<TFixedVersion> FixedVersion() const = 0;
};

// "2.0.0.2" gives "2.0"; a text with fewer than two dots stays whole.
std::u16string FileShortVersion(std::u16string_view aFileVersion);

// "\StringFileInfo\" + language and code page as four upper-case hexadecimal digits each
// + "\"; without a translation "\StringFileInfo\0C0A04E4\".
std::u16string StringFileInfoPrefix(std::optional<TVersionTranslation> aTranslation);

// Fills aStrings from the block; false (and every text empty) without a block.
bool ReadVersionStrings(const IVersionBlock* aBlock, TVersionStrings& aStrings);

// The about box's title: the file description, else the application's title, without
// the maker's prefix "Ostrane ".
std::u16string AboutTitle(std::u16string_view aFileDescription,
                          std::u16string_view aApplicationTitle);

// "Version 2.0 Build (0.2)"; a file without a fixed version reads as 1.0.0.0.
std::u16string VersionCaption(std::optional<TFixedVersion> aVersion);

}  // namespace qv
