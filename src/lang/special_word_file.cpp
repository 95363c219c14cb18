// Reading special-words and addendum files.
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "common/io_error.h"
#include "common/unicode.h"
#include "lang/special_word_list.h"
#include "lang/word.h"
#include "platform/codepage.h"

namespace qv {

namespace {

enum class FileEncoding { kAnsi, kUtf8, kUtf16LE, kUtf16BE };

struct Detected {
  FileEncoding encoding;
  std::size_t markLength;
};

std::u16string PathText(const std::filesystem::path& path) {
  return path.u16string();
}

[[noreturn]] void RaiseInOut(std::u16string_view what, const std::filesystem::path& path) {
  throw EInOutError(std::u16string(what) + u" \"" + PathText(path) + u"\"");
}

Detected DetectEncoding(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open())
    RaiseInOut(u"Cannot open file", path);
  unsigned char mark[3] = {0, 0, 0};
  in.read(reinterpret_cast<char*>(mark), 3);
  if (in.bad())
    RaiseInOut(u"Cannot read file", path);
  const std::streamsize got = in.gcount();
  if (got >= 3 && mark[0] == 0xEF && mark[1] == 0xBB && mark[2] == 0xBF)
    return {FileEncoding::kUtf8, 3};
  if (got >= 2 && mark[0] == 0xFF && mark[1] == 0xFE)
    return {FileEncoding::kUtf16LE, 2};
  if (got >= 2 && mark[0] == 0xFE && mark[1] == 0xFF)
    return {FileEncoding::kUtf16BE, 2};
  return {FileEncoding::kAnsi, 0};
}

// Strict: an ill-formed sequence makes the line undecodable.
std::optional<std::u16string> DecodeUtf8Strict(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto b0 = static_cast<unsigned char>(bytes[i]);
    if (b0 < 0x80) {
      out.push_back(b0);
      ++i;
      continue;
    }
    std::size_t length = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      length = 2;
      cp = b0 & 0x1F;
      min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      length = 3;
      cp = b0 & 0x0F;
      min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      length = 4;
      cp = b0 & 0x07;
      min = 0x10000;
    } else {
      return std::nullopt;
    }
    if (i + length > bytes.size())
      return std::nullopt;
    for (std::size_t k = 1; k < length; ++k) {
      const auto b = static_cast<unsigned char>(bytes[i + k]);
      if ((b & 0xC0) != 0x80)
        return std::nullopt;
      cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
      return std::nullopt;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += length;
  }
  return out;
}

std::u16string_view Trim(std::u16string_view line) {
  std::size_t b = 0;
  std::size_t e = line.size();
  while (b < e && line[b] <= 0x0020)
    ++b;
  while (e > b && line[e - 1] <= 0x0020)
    --e;
  return line.substr(b, e - b);
}

bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size())
    return false;
  auto fold = [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (fold(a[i]) != fold(b[i]))
      return false;
  }
  return true;
}

std::uint16_t TypeFromName(std::u16string_view name) {
  struct Entry {
    std::u16string_view name;
    std::uint16_t type;
  };
  static constexpr Entry kTypes[] = {
      {u"Country", other_kind::Country}, {u"Region", other_kind::Region},
      {u"City", other_kind::City},       {u"Acronym", other_kind::Acronym},
      {u"Name", other_kind::Name},       {u"Organisation", other_kind::Organisation},
      {u"Product", other_kind::Product},
  };
  for (const Entry& entry : kTypes) {
    if (EqualsIgnoringAsciiCase(name, entry.name))
      return entry.type;
  }
  return 0;
}

char16_t OneOf(std::u16string_view field, std::u16string_view allowed) {
  if (field.size() == 1 && allowed.find(field[0]) != std::u16string_view::npos)
    return field[0];
  return 0;
}

// A trimmed line that is neither empty nor a comment; no entry when its text is empty.
std::optional<TOsLSpecialWord> ParseSpecialWordLine(std::u16string_view line) {
  std::u16string_view fields[4];
  std::size_t count = 0;
  std::size_t start = 0;
  while (count < 4) {
    const std::size_t tab = line.find(u'\t', start);
    fields[count++] = line.substr(start, tab == std::u16string_view::npos ? tab : tab - start);
    if (tab == std::u16string_view::npos)
      break;
    start = tab + 1;
  }
  if (fields[0].empty())
    return std::nullopt;
  return TOsLSpecialWord(std::u16string(fields[0]), count > 1 ? TypeFromName(fields[1]) : 0,
                         count > 2 ? OneOf(fields[2], u"FMN") : 0,
                         count > 3 ? OneOf(fields[3], u"NPS") : 0);
}

std::optional<std::u16string> DecodeLine(std::string_view bytes, FileEncoding encoding) {
  if (encoding == FileEncoding::kUtf8)
    return DecodeUtf8Strict(bytes);
  std::u16string text = platform::DecodeCodePage(bytes, platform::kAnsiCodePage);
  if (text.empty() && !bytes.empty())
    return std::nullopt;
  return text;
}

}  // namespace

void TOsLSpecialWordList::LoadFromFile(const std::filesystem::path& aFileName, bool aIsAddendum) {
  std::error_code error;
  if (aFileName.empty() || !std::filesystem::exists(aFileName, error))
    return;
  if (!aIsAddendum)
    Clear();
  // Opening a FIFO would wait for a writer, and a folder or a device is no list: such a
  // name is refused before it is opened.
  if (!std::filesystem::is_regular_file(aFileName, error))
    RaiseInOut(u"Cannot open file", aFileName);
  const Detected detected = DetectEncoding(aFileName);

  auto addLine = [&](std::u16string_view line) {
    const std::u16string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] == u'#')
      return;
    std::optional<TOsLSpecialWord> entry = ParseSpecialWordLine(trimmed);
    if (!entry)
      return;
    std::u16string upper = aIsAddendum ? std::u16string() : unicode::ToUpper(entry->Text());
    const bool addUpper = !aIsAddendum && upper != entry->Text();
    const std::uint16_t type = entry->Type();
    const char16_t gender = entry->Gender();
    const char16_t number = entry->Number();
    Add(std::move(*entry));
    if (addUpper)
      Add(TOsLSpecialWord(std::move(upper), type, gender, number));
  };

  // Reading is best effort from here on: whatever fails ends it, keeping what was read.
  std::string bytes;
  {
    std::ifstream in(aFileName, std::ios::binary);
    if (in.is_open())
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const std::string_view body =
      std::string_view(bytes).substr(std::min(detected.markLength, bytes.size()));

  if (detected.encoding == FileEncoding::kUtf16LE || detected.encoding == FileEncoding::kUtf16BE) {
    const bool little = detected.encoding == FileEncoding::kUtf16LE;
    std::u16string text;
    text.reserve(body.size() / 2);
    for (std::size_t i = 0; i + 1 < body.size(); i += 2) {
      const auto lo = static_cast<unsigned char>(body[little ? i : i + 1]);
      const auto hi = static_cast<unsigned char>(body[little ? i + 1 : i]);
      text.push_back(static_cast<char16_t>(lo | (hi << 8)));
    }
    // A dangling odd byte leaves the line it belongs to undecodable.
    const bool incomplete = body.size() % 2 != 0;
    std::size_t start = 0;
    for (;;) {
      const std::size_t lf = text.find(u'\n', start);
      if (lf == std::u16string::npos) {
        if (!incomplete)
          addLine(std::u16string_view(text).substr(start));
        break;
      }
      addLine(std::u16string_view(text).substr(start, lf - start));
      start = lf + 1;
    }
  } else {
    std::size_t start = 0;
    for (;;) {
      const std::size_t lf = body.find('\n', start);
      const std::string_view line =
          body.substr(start, lf == std::string_view::npos ? std::string_view::npos : lf - start);
      const std::optional<std::u16string> decoded = DecodeLine(line, detected.encoding);
      if (!decoded)
        break;
      addLine(*decoded);
      if (lf == std::string_view::npos)
        break;
      start = lf + 1;
    }
  }
  Sort();
}

}  // namespace qv
