// The segment files the command-line tools read: UTF-8 (a byte-order mark at the start is
// skipped), one segment per line, "id<TAB>source<TAB>target". In the texts the escapes
// backslash-t, -n, -r and a doubled backslash stand for tab, LF, CR and backslash; any other
// backslash stands for itself.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::tools {

struct SegmentLine {
  std::string id;  // exactly as read
  std::u16string source;
  std::u16string target;
};

// A CR before the LF is not part of the target; fields after the third are ignored; a line
// with fewer fields has empty texts. A final LF does not start another segment. Invalid
// UTF-8 gives U+FFFD.
std::vector<SegmentLine> ParseSegmentFile(std::string_view contents);

// Empty when the file cannot be read.
std::optional<std::vector<SegmentLine>> ReadSegmentFile(const std::filesystem::path& path);

// Undoes the escapes of a text field.
std::string UnescapeField(std::string_view field);

}  // namespace qv::tools
