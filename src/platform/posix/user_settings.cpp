/*
 * Keeps string settings in a UTF-8 text file of [key] sections that hold name=value lines. Reading
 * and writing both take the location from StorePath and the content from Parse; a write then
 * changes or adds one value in memory, formats the whole list again and replaces the file. Keys
 * and names are matched without regard to case, and the first match counts. Lines that Parse does
 * not recognise are dropped, so they are gone after the next write.
 */
#include "platform/user_settings.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "common/io_error.h"
#include "common/utf.h"
#include "platform/files.h"

namespace qv::platform {

namespace {

std::u16string& StoreOverride() {
  static std::u16string location;
  return location;
}

// The override goes first, then an absolute XDG_CONFIG_HOME, then HOME. An empty path means that
// no location is known: a read then finds nothing and a write fails.
std::filesystem::path StorePath() {
  if (!StoreOverride().empty())
    return PathFromText(StoreOverride());
  std::filesystem::path config;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg != nullptr && xdg[0] == '/') {
    config = xdg;
  } else {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0')
      return {};
    config = std::filesystem::path(home) / ".config";
  }
  return config / "Ostrane" / "Quarvel" / "user-settings.ini";
}

// Backslash, CR, LF and "=" are escaped, so any name or value fits on one line.
std::u16string Escape(std::u16string_view aText) {
  std::u16string result;
  for (char16_t c : aText) {
    switch (c) {
      case u'\\':
        result += u"\\\\";
        break;
      case u'\n':
        result += u"\\n";
        break;
      case u'\r':
        result += u"\\r";
        break;
      case u'=':
        result += u"\\=";
        break;
      default:
        result += c;
    }
  }
  return result;
}

// Undoes Escape. A backslash before n or r gives the line break; before another character it is
// dropped and that character kept, so \= gives =. A lone backslash at the end stays as it is.
std::u16string Unescape(std::u16string_view aText) {
  std::u16string result;
  for (std::size_t i = 0; i < aText.size(); ++i) {
    char16_t c = aText[i];
    if (c == u'\\' && i + 1 < aText.size()) {
      c = aText[++i];
      if (c == u'n')
        c = u'\n';
      else if (c == u'r')
        c = u'\r';
    }
    result += c;
  }
  return result;
}

// The first "=" that is not escaped.
std::size_t FindSeparator(std::u16string_view aLine) {
  for (std::size_t i = 0; i < aLine.size(); ++i) {
    // Steps over the escaped character as well: in a\=b=c the separator is the second "=", at
    // index 4.
    if (aLine[i] == u'\\')
      ++i;
    else if (aLine[i] == u'=')
      return i;
  }
  return std::u16string_view::npos;
}

struct Value {
  std::u16string name;
  std::u16string text;
};

struct Section {
  std::u16string key;
  std::vector<Value> values;
};

std::vector<Section> Parse(std::string_view aBytes) {
  std::vector<Section> sections;
  const std::u16string text = Utf8ToUtf16(aBytes);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(u'\n', start);
    if (end == std::u16string::npos)
      end = text.size();
    // The view points into text and copies nothing; Unescape makes the copies that are kept.
    std::u16string_view line(text.data() + start, end - start);
    // Steps past the newline. After a last line without one, start becomes size + 1 and the loop
    // ends.
    start = end + 1;
    // Accepts files saved with CRLF. A CR that belongs to a value is stored as \r, so it is not
    // lost here.
    if (!line.empty() && line.back() == u'\r')
      line.remove_suffix(1);
    if (line.size() >= 2 && line.front() == u'[' && line.back() == u']') {
      sections.push_back({Unescape(line.substr(1, line.size() - 2)), {}});
      continue;
    }
    const std::size_t separator = FindSeparator(line);
    // Lines before the first section, and lines without a separator, belong to no value and are
    // skipped.
    if (sections.empty() || separator == std::u16string_view::npos)
      continue;
    sections.back().values.push_back(
        {Unescape(line.substr(0, separator)), Unescape(line.substr(separator + 1))});
  }
  return sections;
}

std::string Format(const std::vector<Section>& aSections) {
  std::u16string text;
  for (const Section& section : aSections) {
    text.push_back(u'[');
    text.append(Escape(section.key));
    text.append(u"]\n");
    for (const Value& value : section.values) {
      text.append(Escape(value.name));
      text.push_back(u'=');
      text.append(Escape(value.text));
      text.push_back(u'\n');
    }
  }
  return Utf16ToUtf8(text);
}

Section* FindSection(std::vector<Section>& aSections, std::u16string_view aKey) {
  for (Section& section : aSections) {
    if (EqualsIgnoringCase(section.key, aKey))
      return &section;
  }
  return nullptr;
}

// Something of that name that is not a regular file (a FIFO, whose reading would wait for
// a writer, a folder, a device).
bool IsNoRegularFile(const std::filesystem::path& aPath) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(aPath, error);
  // False for a missing path too, so that the first write can create the file.
  return std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

}  // namespace

std::optional<std::u16string> ReadUserSetting(std::u16string_view aKey, std::u16string_view aName) {
  const std::filesystem::path path = StorePath();
  if (path.empty())
    return std::nullopt;
  const std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) {
    std::error_code error;
    if (!std::filesystem::exists(path, error))
      return std::nullopt;  // no setting stored yet
    throw EInOutError(u"Cannot read the settings file \"" + TextFromPath(path) + u"\"" +
                      (IsNoRegularFile(path) ? u": it is not a regular file" : u""));
  }
  std::vector<Section> sections = Parse(*bytes);
  if (Section* section = FindSection(sections, aKey)) {
    for (const Value& value : section->values) {
      if (EqualsIgnoringCase(value.name, aName))
        return value.text;
    }
  }
  return std::nullopt;
}

bool WriteUserSetting(std::u16string_view aKey, std::u16string_view aName,
                      std::u16string_view aValue) {
  const std::filesystem::path path = StorePath();
  // The order matters: folders are created only once a location is known and nothing but a regular
  // file, or no file, is found there.
  if (path.empty() || IsNoRegularFile(path) || !CreateDirectories(path.parent_path()))
    return false;
  std::vector<Section> sections;
  if (FileExists(path)) {
    const std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes)
      return false;  // rewriting an unreadable store would lose its other settings
    sections = Parse(*bytes);
  }
  Section* section = FindSection(sections, aKey);
  if (section == nullptr) {
    sections.push_back({std::u16string(aKey), {}});
    // Adding a section may move the others in memory, so the pointer is taken only afterwards.
    section = &sections.back();
  }
  bool stored = false;
  for (Value& value : section->values) {
    if (EqualsIgnoringCase(value.name, aName)) {
      // The name keeps its stored spelling and its place in the section; only the text changes.
      value.text = std::u16string(aValue);
      stored = true;
      break;
    }
  }
  if (!stored)
    section->values.push_back({std::u16string(aName), std::u16string(aValue)});
  return WriteFileReplacing(path, Format(sections));
}

void SetUserSettingsStoreOverride(const std::u16string& aLocation) {
  StoreOverride() = aLocation;
}

void DeleteUserSettingsStore(const std::u16string& aLocation) {
  if (!aLocation.empty())
    DeleteFileAt(PathFromText(aLocation));
}

}  // namespace qv::platform
