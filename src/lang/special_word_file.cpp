// Reading special-words and addendum files.
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/io_error.h"
#include "common/unicode.h"
#include "common/utf.h"
#include "lang/special_word_list.h"
#include "lang/word.h"
#include "platform/codepage.h"

namespace qv {

namespace {

std::u16string PathText(const std::filesystem::path& path) {
  return path.u16string();
}

[[noreturn]] void RaiseInOut(std::u16string_view what, const std::filesystem::path& path) {
  throw EInOutError(std::u16string(what) + u" \"" + PathText(path) + u"\"");
}

// Only the first up to three bytes are read. A file shorter than that ends the read early, which
// sets eof and fail but not bad, so it raises nothing and just the gcount() bytes that arrived are
// examined.
ByteOrderMark DetectEncoding(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open())
    RaiseInOut(u"Cannot open file", path);
  char mark[3] = {0, 0, 0};
  in.read(mark, 3);
  if (in.bad())
    RaiseInOut(u"Cannot read file", path);
  return DetectByteOrderMark(std::string_view(mark, static_cast<std::size_t>(in.gcount())));
}

// Everything up to U+0020 goes, so the CR of a CR LF line end and trailing tabs vanish here too;
// the callers split at LF alone.
std::u16string_view Trim(std::u16string_view line) {
  std::size_t b = 0;
  std::size_t e = line.size();
  while (b < e && line[b] <= 0x0020)
    ++b;
  while (e > b && line[e - 1] <= 0x0020)
    --e;
  return line.substr(b, e - b);
}

// An unknown name gives 0, so a misspelt type still leaves the entry in the list, only without a
// kind.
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

// The match is exact and case-sensitive: "F" is kept, while "f", "FM" and an empty field all give
// 0.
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
    // When no tab is left, npos as the length takes the rest of the line. For "Paris", tab, "City"
    // the first tab is at 5, giving "Paris"; start becomes 6 and the rest is "City". A fourth
    // field ends at the next tab, and what follows it is ignored.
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

// UTF-8 is read strictly: an ill-formed sequence makes the line undecodable.
std::optional<std::u16string> DecodeLine(std::string_view bytes, MarkedEncoding encoding) {
  if (encoding == MarkedEncoding::Utf8)
    return StrictUtf8ToUtf16(bytes);
  std::u16string text = platform::DecodeCodePage(bytes, platform::kAnsiCodePage);
  // An empty result from bytes that were not empty counts as a failure and ends the reading,
  // whereas an empty line decodes to empty text and is merely skipped by addLine.
  if (text.empty() && !bytes.empty())
    return std::nullopt;
  return text;
}

// The file's bytes up to the first failure to read them, read straight into one block.
struct TFileBytes {
  std::unique_ptr<char[]> Data;
  std::size_t Size = 0;
  std::string_view View() const { return {Data.get(), Size}; }
};

TFileBytes ReadAvailable(const std::filesystem::path& path) {
  TFileBytes bytes;
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open())
    return bytes;
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // One byte more than the file's size shows where it ends; a file that grew meanwhile is
  // read on in larger blocks.
  std::size_t capacity = !error && size < (std::size_t{1} << 30)
                             ? static_cast<std::size_t>(size) + 1
                             : std::size_t{1} << 16;
  for (;;) {
    auto block = std::make_unique_for_overwrite<char[]>(capacity);
    if (bytes.Size > 0)
      std::memcpy(block.get(), bytes.Data.get(), bytes.Size);
    bytes.Data = std::move(block);
    in.read(bytes.Data.get() + bytes.Size, static_cast<std::streamsize>(capacity - bytes.Size));
    bytes.Size += static_cast<std::size_t>(in.gcount());
    if (bytes.Size < capacity || !in)
      return bytes;
    capacity *= 2;
  }
}

}  // namespace

// The compiled form beside a special-words file, when it was made from exactly these bytes.
bool TOsLSpecialWordList::LoadCompiledBeside(const std::filesystem::path& aFileName,
                                             std::string_view aBytes) {
  TCompiledBytes compiled = ReadCompiledFile(CompiledFileName(aFileName));
  return compiled.Words != nullptr && TakeCompiledForm(std::move(compiled), SourceOf(aBytes), true);
}

void TOsLSpecialWordList::LoadFromFile(const std::filesystem::path& aFileName, bool aIsAddendum,
                                       TCompiledForm aCompiled) {
  std::error_code error;
  if (aFileName.empty() || !std::filesystem::exists(aFileName, error))
    return;
  if (!aIsAddendum)
    Clear();
  // Opening a FIFO would wait for a writer, and a folder or a device is no list: such a
  // name is refused before it is opened.
  if (!std::filesystem::is_regular_file(aFileName, error))
    RaiseInOut(u"Cannot open file", aFileName);
  const ByteOrderMark detected = DetectEncoding(aFileName);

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
  const TFileBytes file = ReadAvailable(aFileName);
  const std::string_view bytes = file.View();
  if (!aIsAddendum && aCompiled == TCompiledForm::UseWhenCurrent &&
      LoadCompiledBeside(aFileName, bytes))
    return;
  const std::string_view body = bytes.substr(std::min(detected.length, bytes.size()));

  if (detected.encoding == MarkedEncoding::Utf16LE ||
      detected.encoding == MarkedEncoding::Utf16BE) {
    const std::u16string text =
        DecodeUtf16(body, detected.encoding == MarkedEncoding::Utf16LE ? ByteOrder::LittleEndian
                                                                       : ByteOrder::BigEndian);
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
