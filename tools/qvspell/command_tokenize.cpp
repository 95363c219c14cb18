// qvspell tokenize: the word array of one text, one line per word, fields separated by tabs:
//   FPos  FLen  class  flags  extra  text
// This format is how tokenizer bugs are reported; keep it stable.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/io_error.h"
#include "common/utf.h"
#include "lang/special_word_list.h"
#include "lang/word_list.h"
#include "tools/common/text_escape.h"
#include "tools/qvspell/arguments.h"
#include "tools/qvspell/cli_args.h"
#include "tools/qvspell/commands.h"
#include "tools/qvspell/input_text.h"
#include "tools/qvspell/output.h"
#include "tools/qvspell/qvspell.h"

namespace qv::tools {

namespace {

// The options of the speller: clean all RTF escapes, keep apostrophes inside words.
constexpr std::uint32_t kDefaultOptions = 6;

// These names are the third field of the output format, so a renamed enumerator must keep its old
// string here.
const char* ClassName(TOsLWord::TWordClass aClass) {
  switch (aClass) {
    case TOsLWord::wcUnknown:
      return "wcUnknown";
    case TOsLWord::wcWhiteSpace:
      return "wcWhiteSpace";
    case TOsLWord::wcWord:
      return "wcWord";
    case TOsLWord::wcTag:
      return "wcTag";
    case TOsLWord::wcNumber:
      return "wcNumber";
    case TOsLWord::wcSymbol:
      return "wcSymbol";
    case TOsLWord::wcPunctuation:
      return "wcPunctuation";
    case TOsLWord::wcOther:
      return "wcOther";
  }
  // Reached only by a value outside the enumerators above; it prints as wcUnknown too.
  return "wcUnknown";
}

// Returns the exit code, so that a caller can report and leave in one statement.
int Fail(const std::string& aMessage) {
  WriteError(aMessage);
  return kExitUsage;
}

std::string Utf8(const std::u16string& aText) {
  return Utf16ToUtf8(aText);
}

// Loads one file into the list; a message when it does not exist or cannot be read.
std::optional<std::string> Load(TOsLSpecialWordList& aList, const std::u16string& aFile,
                                bool aIsAddendum) {
  const std::filesystem::path path = PathArgument(aFile);
  std::error_code error;
  // With the error_code overload a failed query does not throw; it counts as no such file, as a
  // folder does.
  if (!std::filesystem::is_regular_file(path, error))
    return "no such file: " + Utf8(aFile);
  // Only EInOutError becomes a message here. Other standard exceptions travel up to RunQvspell,
  // which prints them and returns the same exit code.
  try {
    aList.LoadFromFile(path, aIsAddendum);
  } catch (const EInOutError& e) {
    return Utf8(e.Message());
  }
  return std::nullopt;
}

}  // namespace

// A repeated --options or --special replaces the earlier one, while each --addendum is added to a
// list. The word lists are loaded only after the whole command line has been accepted.
int RunTokenize(const std::vector<std::u16string>& aArgs) {
  std::uint32_t options = kDefaultOptions;
  std::optional<std::u16string> special;
  std::vector<std::u16string> addenda;
  std::optional<std::u16string> text;
  ArgReader args(aArgs);
  while (!args.AtEnd()) {
    const bool last = args.IsLast();
    const std::u16string arg = args.Next();
    if (arg == u"--options") {
      const std::optional<std::u16string> value = args.Value();
      // A missing value and a malformed or too large number both end as nullopt, so one message
      // serves them. The limit of 255 is what lets the number be narrowed to a byte further down.
      const std::optional<std::uint32_t> number =
          value ? ParseDecimal(*value, 0, 255) : std::nullopt;
      if (!number)
        return Fail("--options needs a decimal number from 0 to 255");
      options = *number;
    } else if (arg == u"--special" || arg == u"--addendum" || arg == u"--utf16le") {
      const std::optional<std::u16string> value = args.Value();
      if (!value)
        return Fail(Utf8(arg) + " needs a file name");
      if (arg == u"--special") {
        special = *value;
      } else if (arg == u"--addendum") {
        addenda.push_back(*value);
      } else {
        // The file name has already been consumed here, so AtEnd() means that nothing follows it.
        if (text || !args.AtEnd())
          return Fail("--utf16le FILE must stand last, instead of a text");
        const std::optional<std::u16string> units = ReadUtf16LEFile(PathArgument(*value));
        if (!units)
          return Fail("cannot read " + Utf8(*value));
        text = *units;
      }
    } else if (arg == u"--" && args.IsLast()) {
      text = TextArgument(args.Next());
    } else if (arg == u"-" && last) {
      text = ReadStandardInputText();
    } else if (arg.starts_with(u"--") || !last) {
      // Only two leading dashes mark an option: "-5" as the last argument is taken as a text, but
      // anywhere earlier it is an error.
      return Fail("unexpected argument " + Utf8(arg));
    } else {
      text = TextArgument(arg);
    }
  }
  if (!text)
    return Fail("no text: give it as the last argument, - for standard input, or --utf16le FILE");

  TOsLSpecialWordList specialWords;
  // Stays false when no list was named; the tokenizer then gets a null pointer instead of an empty
  // list.
  bool haveSpecials = false;
  if (special) {
    if (const auto message = Load(specialWords, *special, false))
      return Fail(*message);
    haveSpecials = true;
  }
  // Addenda go into the same list after the special words, in command-line order. The first one
  // that fails ends the command before any output.
  for (const std::u16string& addendum : addenda) {
    if (const auto message = Load(specialWords, addendum, true))
      return Fail(*message);
    haveSpecials = true;
  }

  // A view into text, which must therefore stay alive and unchanged until the loop below is done.
  const std::u16string_view segment = UpToFirstNul(*text);
  const auto wordOptions = TOsLWordList::TOptions::FromByte(static_cast<std::uint8_t>(options));
  const TOsLWordList list(segment, wordOptions, haveSpecials ? &specialWords : nullptr);
  std::string out;
  for (const TOsLWord& w : list.Words()) {
    // The longest line head fits: two ints of 11 characters, a class name of 13, two hex fields of
    // 10 and five tabs make 60, plus the NUL.
    char fields[96];
    std::snprintf(fields, sizeof fields, "%d\t%d\t%s\t0x%04X\t0x%04X\t", static_cast<int>(w.FPos),
                  static_cast<int>(w.FLen), ClassName(w.FClass), static_cast<unsigned>(w.FFlags),
                  static_cast<unsigned>(w.FExtraFlags));
    out += fields;
    // The word's text is cut from the same view that was tokenized, since positions count its
    // UTF-16 units from 0: FPos 6 and FLen 5 in "Hello world" give "world".
    out += EscapeText(
        segment.substr(static_cast<std::size_t>(w.FPos), static_cast<std::size_t>(w.FLen)));
    out += '\n';
    // Tested after a complete line, so a piece can exceed the chunk size by part of a line but
    // never splits one.
    if (out.size() >= kOutputChunk) {
      WriteOut(out);
      out.clear();
    }
  }
  // Writes what is left since the last full chunk.
  WriteOut(out);
  return kExitOk;
}

}  // namespace qv::tools
