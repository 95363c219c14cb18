// Where qvspell reads texts from.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/common/segment_file.h"

namespace qv::tools {

// Standard input, read whole as UTF-8 (U+FFFD for each ill-formed sequence), without one
// final LF and a CR before it.
std::u16string ReadStandardInputText();

// The raw UTF-16LE code units of a file (a dangling odd byte is dropped); nothing when the
// file cannot be read (also when it is a folder).
std::optional<std::u16string> ReadUtf16LEFile(const std::filesystem::path& aPath);

// The segments of a segment file; nothing when it cannot be read (also when it is a
// folder).
std::optional<std::vector<SegmentLine>> ReadSegments(const std::filesystem::path& aPath);

// A text ends at its first NUL. A view, so that a large text is not held twice.
std::u16string_view UpToFirstNul(std::u16string_view aText);

}  // namespace qv::tools
