/*
 * Parses PO files line by line as a small state machine. Next takes lines until the queue FReady
 * holds a unit; TakeLine sorts each line into comment, keyword or string, TakeKeyword moves FField
 * through context, id, plural and str, and TakeString decodes a literal into the field that FField
 * names. An entry has no end mark, so FinishEntry runs when a comment, a new entry or the end of
 * the file follows its msgstr, and queues its units. The first problem is kept and ends the
 * reading for good.
 */
#include "tools/common/po_reader.h"

#include <algorithm>
#include <cstring>

#include "common/utf.h"
#include "tools/common/placed_text.h"

namespace qv::tools {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

std::size_t SkipBlanks(std::string_view aLine, std::size_t aAt) {
  while (aAt < aLine.size() && IsBlank(aLine[aAt]))
    ++aAt;
  return aAt;
}

bool IsOctal(char c) {
  return c >= '0' && c <= '7';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// The header's charset, as written; empty when it names none.
std::string CharsetOf(const std::u16string& aHeader) {
  // The header text is already unescaped here, so the \n after a field is a real newline and ends
  // the name: "text/plain; charset=UTF-8\n" gives "UTF-8".
  const std::string header = Utf16ToUtf8(aHeader);
  const std::size_t at = header.find("charset=");
  if (at == std::string::npos)
    return {};
  std::size_t end = at + 8;
  while (end < header.size() && header[end] != ';' && header[end] != '\n' &&
         !IsBlank(header[end]) && header[end] != ' ')
    ++end;
  return header.substr(at + 8, end - at - 8);
}

bool IsReadableCharset(std::string_view aCharset) {
  // CHARSET is the template's placeholder, which xgettext writes into a POT file.
  for (std::string_view name : {"UTF-8", "UTF8", "ASCII", "US-ASCII", "CHARSET"}) {
    if (EqualsIgnoringAsciiCase(aCharset, name))
      return true;
  }
  return aCharset.empty();
}

}  // namespace

// FLines refers to *FSource, not to the moved-from parameter, and relies on FSource being
// declared, and so initialized, before it.
PoReader::PoReader(std::unique_ptr<ByteSource> aSource, const ReadOptions& aOptions)
    : FSource(std::move(aSource)), FOptions(aOptions), FLines(*FSource) {}

// Returns false so that callers can return its result directly. Emptying the queue matters: Next
// looks at FReady before FProblem, so a unit left there would still come out after Next had
// returned false.
bool PoReader::Fail(std::uint64_t aLine, std::string aMessage) {
  FProblem = ReadProblem{aLine, std::move(aMessage)};
  FReady.clear();
  return false;
}

bool PoReader::Next(TranslationUnit& aUnit) {
  // A line may finish an entry that gives no unit, or several for a plural, so lines are taken
  // until something is queued and later calls drain the queue first.
  while (FReady.empty()) {
    if (FAtEnd || FProblem)
      return false;
    if (!FLines.Next(FLine)) {
      if (FSource->Failed())
        return Fail(0, "cannot read the file");
      FAtEnd = true;
      if (FField == TField::Context || FField == TField::Id || FField == TField::Plural)
        return Fail(FEntry.line, "the entry ends without msgstr");
      // No further keyword will come to close the last entry, so it is closed here. FinishEntry
      // returns nothing, and a bad charset shows only in FProblem.
      if (FField == TField::Str)
        FinishEntry();
      if (FProblem)
        return false;
      continue;
    }
    if (!TakeLine())
      return false;
  }
  aUnit.text.id.swap(FReady.front().text.id);
  aUnit.text.source.swap(FReady.front().text.source);
  aUnit.text.target.swap(FReady.front().text.target);
  // Escapes such as \0 or \x00 can put U+0000 into either text.
  aUnit.text.sourceMayHoldNul = true;
  aUnit.text.targetMayHoldNul = true;
  aUnit.line = FReady.front().line;
  aUnit.places.swap(FReady.front().places);
  FReady.pop_front();
  return true;
}

bool PoReader::TakeLine() {
  const std::string_view line = FLine;
  const std::size_t at = SkipBlanks(line, 0);
  // A blank line does not end an entry; a string after it still continues the current field.
  if (at == line.size())
    return true;
  if (line[at] == '#') {
    // A comment after msgstr already belongs to the next entry, so the current one is closed
    // before a fuzzy flag is noted for the one to come.
    if (FField == TField::Str)
      FinishEntry();
    else if (FField != TField::None)
      return true;  // a comment inside an entry belongs to nothing we read
    if (FProblem)
      return false;
    const std::string_view rest = line.substr(at + 1);
    if (rest.starts_with("~")) {
      // An obsolete entry: what came before it was its own comments.
      FPendingFuzzy = false;
    } else if (rest.starts_with(",")) {
      // Flags are compared as whole words between commas and blanks: ", c-format, fuzzy" sets the
      // flag, ", fuzzyish" does not. It then waits in FPendingFuzzy for the next entry to start.
      std::size_t i = 1;
      while (i < rest.size()) {
        while (i < rest.size() && (rest[i] == ',' || IsBlank(rest[i])))
          ++i;
        std::size_t end = i;
        while (end < rest.size() && rest[end] != ',' && !IsBlank(rest[end]))
          ++end;
        if (rest.substr(i, end - i) == "fuzzy")
          FPendingFuzzy = true;
        i = end;
      }
    }
    return true;
  }
  if (line[at] == '"') {
    if (FField == TField::None)
      return Fail(FLines.LineNumber(), "a string without a keyword before it");
    return TakeString(at);
  }
  std::size_t end = at;
  // Stopping at a quote as well accepts a keyword written directly against its string, as in
  // msgid"text".
  while (end < line.size() && !IsBlank(line[end]) && line[end] != '"')
    ++end;
  return TakeKeyword(line.substr(at, end - at), end);
}

bool PoReader::TakeKeyword(std::string_view aKeyword, std::size_t aAt) {
  // The previous entry must be finished before FEntry is reset, or its units would be lost. The
  // lambda returns nothing, so callers check FProblem afterwards for a header that was refused.
  const auto startEntry = [&] {
    if (FField == TField::Str)
      FinishEntry();
    FEntry = TEntry{};
    FEntry.fuzzy = FPendingFuzzy;
    FEntry.line = FLines.LineNumber();
    FPendingFuzzy = false;
  };
  if (aKeyword == "msgctxt") {
    if (FField == TField::Context || FField == TField::Id || FField == TField::Plural)
      return Fail(FLines.LineNumber(), "msgctxt inside an entry");
    startEntry();
    if (FProblem)
      return false;
    FEntry.hasContext = true;
    FField = TField::Context;
  } else if (aKeyword == "msgid") {
    if (FField == TField::Id || FField == TField::Plural)
      return Fail(FLines.LineNumber(), "msgid twice in one entry");
    // After msgctxt the entry is already open; starting it again would drop its context and its
    // fuzzy flag.
    if (FField != TField::Context) {
      startEntry();
      if (FProblem)
        return false;
    }
    FField = TField::Id;
  } else if (aKeyword == "msgid_plural") {
    if (FField != TField::Id)
      return Fail(FLines.LineNumber(), "msgid_plural without msgid before it");
    FEntry.hasPlural = true;
    FField = TField::Plural;
  } else if (aKeyword == "msgstr") {
    if (FField == TField::Plural)
      return Fail(FLines.LineNumber(), "a plural entry needs msgstr[0], not msgstr");
    if (FField != TField::Id)
      return Fail(FLines.LineNumber(), "msgstr without msgid before it");
    FEntry.strs.emplace_back().line = FLines.LineNumber();
    FField = TField::Str;
  } else if (aKeyword.starts_with("msgstr[")) {
    std::size_t n = 0;
    std::size_t i = 7;
    const std::size_t digits = i;
    // The bound on n keeps a long run of digits from overflowing. The loop stops once n reaches
    // 100000, and a digit left over fails the test for the closing bracket below.
    while (i < aKeyword.size() && aKeyword[i] >= '0' && aKeyword[i] <= '9' && n < 100000)
      n = n * 10 + static_cast<std::size_t>(aKeyword[i++] - '0');
    if (i == digits || i + 1 != aKeyword.size() || aKeyword[i] != ']')
      return Fail(FLines.LineNumber(), "unknown keyword " + std::string(aKeyword));
    if (!FEntry.hasPlural || (FField != TField::Plural && FField != TField::Str))
      return Fail(FLines.LineNumber(), "msgstr[" + std::to_string(n) + "] outside a plural entry");
    // The index must equal the number of strings so far, so the forms run 0, 1, 2 without gaps or
    // repeats and n can serve as the position in strs.
    if (n != FEntry.strs.size())
      return Fail(FLines.LineNumber(), "msgstr[" + std::to_string(n) + "] out of order");
    FEntry.strs.emplace_back().line = FLines.LineNumber();
    FField = TField::Str;
  } else {
    return Fail(FLines.LineNumber(), "unknown keyword " + std::string(aKeyword));
  }
  const std::size_t quote = SkipBlanks(FLine, aAt);
  if (quote == FLine.size() || FLine[quote] != '"')
    return Fail(FLines.LineNumber(), std::string(aKeyword) + " without a string");
  return TakeString(quote);
}

// Unescapes the literal into FBytes, with a parallel column for each byte, and decodes it only
// afterwards. Bytes written as escapes can thus form one character: \xC3\xBC becomes U+00FC. Each
// literal is decoded by itself, so a sequence cannot continue in the next one.
bool PoReader::TakeString(std::size_t aAt) {
  const std::string_view line = FLine;
  // Columns count characters: the continuation bytes of UTF-8 add none.
  std::uint32_t column = 1;
  for (std::size_t k = 0; k < aAt; ++k) {
    if ((static_cast<unsigned char>(line[k]) & 0xC0) != 0x80)
      ++column;
  }
  FBytes.clear();
  FBytesColumns.clear();
  std::size_t i = aAt + 1;
  // Steps over the opening quote: in msgstr "ab" the quote is in column 8 and the a in column 9.
  ++column;
  bool closed = false;
  while (i < line.size()) {
    const char c = line[i];
    if (c == '"') {
      closed = true;
      ++i;
      break;
    }
    const std::uint32_t at = column;
    if (c != '\\') {
      // A continuation byte gets the column after its character, which does no harm in a
      // well-formed sequence, since only the first byte's column is used.
      FBytes.push_back(c);
      FBytesColumns.push_back(at);
      if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
        ++column;
      ++i;
      continue;
    }
    if (i + 1 >= line.size())
      return Fail(FLines.LineNumber(), "the string ends in a backslash");
    const char e = line[i + 1];
    std::size_t used = 2;
    int value = -1;
    switch (e) {
      case 'n':
        value = '\n';
        break;
      case 't':
        value = '\t';
        break;
      case 'r':
        value = '\r';
        break;
      case 'b':
        value = '\b';
        break;
      case 'f':
        value = '\f';
        break;
      case 'v':
        value = '\v';
        break;
      case 'a':
        value = '\a';
        break;
      case '\\':
        value = '\\';
        break;
      case '"':
        value = '"';
        break;
      case '?':
        value = '?';
        break;
      case '\'':
        value = '\'';
        break;
      case 'x': {
        int v = 0;
        std::size_t k = i + 2;
        // Takes as many hexadecimal digits as follow and keeps the low 8 bits: \x141 passes
        // through 0x14 and ends as 0x41.
        while (k < line.size() && HexValue(line[k]) >= 0) {
          v = (v * 16 + HexValue(line[k])) & 0xFF;
          ++k;
        }
        if (k == i + 2)
          return Fail(FLines.LineNumber(), "\\x without hexadecimal digits");
        value = v;
        used = k - i;
        break;
      }
      default:
        if (IsOctal(e)) {
          int v = 0;
          std::size_t k = i + 1;
          // At most three octal digits, cut to one byte: \101 is 65, and in \1012 the 2 is
          // ordinary text.
          while (k < line.size() && k < i + 4 && IsOctal(line[k]))
            v = v * 8 + (line[k++] - '0');
          value = v & 0xFF;
          used = k - i;
        }
        break;
    }
    // A value of 0 is the valid escape \0, so only the initial -1 marks an unknown one.
    if (value < 0)
      return Fail(FLines.LineNumber(), std::string("invalid escape \\") + e);
    FBytes.push_back(static_cast<char>(value));
    FBytesColumns.push_back(at);
    // An escape is pure ASCII, so its length in bytes is also its width in columns; the next
    // character after \n is two columns on.
    column += static_cast<std::uint32_t>(used);
    i += used;
  }
  if (!closed)
    return Fail(FLines.LineNumber(), "the string has no closing quote");
  if (SkipBlanks(line, i) != line.size())
    return Fail(FLines.LineNumber(), "text after the string's closing quote");

  std::u16string* text = nullptr;
  std::vector<TextPlace>* places = nullptr;
  std::u16string ignored;
  switch (FField) {
    case TField::Context:
      // The context is parsed like the other fields, so its errors are reported, but its text is
      // dropped with this local string.
      text = &ignored;
      break;
    case TField::Id:
      text = &FEntry.id;
      break;
    case TField::Plural:
      text = &FEntry.plural;
      break;
    case TField::Str:
      text = &FEntry.strs.back().text;
      if (FOptions.places)
        places = &FEntry.strs.back().places;
      break;
    case TField::None:
      return Fail(FLines.LineNumber(), "a string without a keyword before it");
  }
  AppendPlacedUtf8(FBytes, static_cast<std::uint32_t>(FLines.LineNumber()), FBytesColumns.data(), 0,
                   *text, places);
  return true;
}

void PoReader::FinishEntry() {
  // Leaving the Str state first keeps the same entry from being finished twice.
  FField = TField::None;
  TEntry& entry = FEntry;
  // An empty msgid with a msgctxt is an ordinary entry. The header test comes before the fuzzy
  // test, so the charset of a header marked fuzzy is still checked.
  if (!entry.hasContext && entry.id.empty()) {
    // The header: only its charset matters here.
    if (!entry.strs.empty()) {
      const std::string charset = CharsetOf(entry.strs.front().text);
      if (!IsReadableCharset(charset)) {
        Fail(entry.strs.front().line, "the charset " + charset +
                                          " is not read; msgconv --to-code=UTF-8 converts "
                                          "the file");
      }
    }
    return;
  }
  if (entry.fuzzy && !FOptions.fuzzy)
    return;
  for (std::size_t n = 0; n < entry.strs.size(); ++n) {
    TString& str = entry.strs[n];
    if (str.text.empty())
      continue;  // untranslated
    TranslationUnit& unit = FReady.emplace_back();
    // Each msgstr keyword stands on a line of its own, so its line number is an id unique within
    // the file.
    unit.text.id = std::to_string(str.line);
    unit.text.source = n > 0 && entry.hasPlural ? entry.plural : entry.id;
    // Swapping avoids a copy and empties the entry's string, which is not needed again: the next
    // entry starts with a fresh FEntry.
    unit.text.target.swap(str.text);
    unit.line = str.line;
    unit.places.swap(str.places);
  }
}

}  // namespace qv::tools
