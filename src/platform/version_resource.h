// A file's version resource, read through the system's version API on win32. Natively no
// file carries one: a stand-in block can be set per path, for tools and tests.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "common/version_info.h"

namespace qv::platform {

// Null when the file has no version resource or cannot be read.
std::unique_ptr<IVersionBlock> ReadVersionBlock(const std::filesystem::path& aFile);

// What a stand-in block holds: the translation, the texts by full sub-block path, and
// the fixed version.
struct TVersionBlockData {
  std::optional<TVersionTranslation> Translation;
  std::map<std::u16string, std::u16string> Strings;
  std::optional<TFixedVersion> Fixed;
};

// A block made of the given data; on every build, so portable code can be tested.
std::unique_ptr<IVersionBlock> MakeVersionBlock(TVersionBlockData aData);

// Natively: what ReadVersionBlock answers for aFile from now on; no value removes it.
// Ignored on win32, where the file's own resource is read.
void SetVersionBlockStandIn(const std::filesystem::path& aFile,
                            std::optional<TVersionBlockData> aData);

}  // namespace qv::platform
