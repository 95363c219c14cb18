#include "tools/common/segment_file.h"

#include <fstream>
#include <iterator>

#include "common/utf.h"

namespace qv::tools {

std::string UnescapeField(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 1 < field.size()) {
      const char next = field[i + 1];
      const char replacement = next == 't'    ? '\t'
                               : next == 'n'  ? '\n'
                               : next == 'r'  ? '\r'
                               : next == '\\' ? '\\'
                                              : '\0';
      if (replacement != '\0') {
        out.push_back(replacement);
        ++i;
        continue;
      }
    }
    out.push_back(field[i]);
  }
  return out;
}

std::vector<SegmentLine> ParseSegmentFile(std::string_view contents) {
  if (contents.substr(0, 3) == "\xEF\xBB\xBF")
    contents.remove_prefix(3);
  std::vector<SegmentLine> segments;
  while (!contents.empty()) {
    const std::size_t lf = contents.find('\n');
    std::string_view line = contents.substr(0, lf);
    contents.remove_prefix(lf == std::string_view::npos ? contents.size() : lf + 1);
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);

    std::string_view fields[3];
    for (int f = 0; f < 3 && !line.empty(); ++f) {
      const std::size_t tab = line.find('\t');
      fields[f] = line.substr(0, tab);
      line.remove_prefix(tab == std::string_view::npos ? line.size() : tab + 1);
      if (tab == std::string_view::npos)
        break;
    }
    segments.push_back(SegmentLine{std::string(fields[0]), Utf8ToUtf16(UnescapeField(fields[1])),
                                   Utf8ToUtf16(UnescapeField(fields[2]))});
  }
  return segments;
}

std::optional<std::vector<SegmentLine>> ReadSegmentFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return std::nullopt;
  const std::string contents((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  if (in.bad())
    return std::nullopt;
  return ParseSegmentFile(contents);
}

}  // namespace qv::tools
