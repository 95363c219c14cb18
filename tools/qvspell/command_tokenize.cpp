// qvspell tokenize: the word array of one text, one line per word, fields separated by tabs:
//   FPos  FLen  class  flags  extra  text
// This format is how tokenizer bugs are reported; keep it stable.
#include <cstdio>
#include <filesystem>
#include <memory>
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

// The switch has no default; a value outside the enumerators reaches the last return and prints as
// wcUnknown, so the class column is never empty.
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
  return "wcUnknown";
}

// Writes the message and yields the usage exit code, so that a caller can report and leave in one
// return statement.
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
  // The error_code form does not throw for a path that cannot be examined; that case, a missing
  // file and a folder all give the same message.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error))
    return "no such file: " + Utf8(aFile);
  // Only EInOutError becomes a message here; another exception type passes on to the caller.
  try {
    aList.LoadFromFile(path, aIsAddendum);
  } catch (const EInOutError& e) {
    return Utf8(e.Message());
  }
  // An empty result means success, so callers test for a message, not for a value.
  return std::nullopt;
}

// The arguments as given.
struct TokenizeArgValues {
  ValueArg options;
  ValueArg special;
  ListArg addenda;
  ValueArg utf16le;
  ValueArg text;
};

int RunTokenize(const TokenizeArgValues& aValues) {
  std::uint32_t options = kDefaultOptions;
  // The range is one byte because the number is narrowed to eight bits further down. Without the
  // option the value stays 6, binary 110.
  if (aValues.options.Given()) {
    const std::optional<std::uint32_t> number = ParseDecimal(aValues.options.Argument(), 0, 255);
    if (!number)
      return Fail("--options needs a decimal number from 0 to 255");
    options = *number;
  }
  std::optional<std::u16string> special;
  if (aValues.special.Given())
    special = aValues.special.Argument();
  const std::vector<std::u16string> addenda = aValues.addenda.Arguments();
  // Kept optional so that an empty text, such as an empty file gives, is tokenized, while no text
  // at all is refused below.
  std::optional<std::u16string> text;
  if (aValues.utf16le.Given()) {
    if (aValues.text.Given())
      return Fail("--utf16le FILE stands instead of a text, not with one");
    const std::u16string file = aValues.utf16le.Argument();
    const std::optional<std::u16string> units = ReadUtf16LEFile(PathArgument(file));
    if (!units)
      return Fail("cannot read " + Utf8(file));
    text = *units;
  } else if (aValues.text.Given()) {
    const std::u16string argument = aValues.text.Argument();
    // A lone hyphen selects standard input; any other argument goes through TextArgument first.
    text = argument == u"-" ? ReadStandardInputText() : TextArgument(argument);
  }
  if (!text)
    return Fail("no text: give it as the last argument, - for standard input, or --utf16le FILE");

  // Declared before the word list, which receives a pointer to it, so it is destroyed after that
  // list.
  TOsLSpecialWordList specialWords;
  bool haveSpecials = false;
  if (special) {
    if (const auto message = Load(specialWords, *special, false))
      return Fail(*message);
    haveSpecials = true;
  }
  // Addenda are loaded after the --special file and into the same list, in the order Arguments()
  // returns them; the first that fails ends the command before any output.
  for (const std::u16string& addendum : addenda) {
    if (const auto message = Load(specialWords, addendum, true))
      return Fail(*message);
    haveSpecials = true;
  }

  // This is a view into text, and the word positions below index it, so text must stay unchanged
  // until the loop is over.
  const std::u16string_view segment = UpToFirstNul(*text);
  const auto wordOptions = TOsLWordList::TOptions::FromByte(static_cast<std::uint8_t>(options));
  // The tokenizer gets a null pointer, not an empty list, when no special or addendum file was
  // loaded.
  const TOsLWordList list(segment, wordOptions, haveSpecials ? &specialWords : nullptr);
  std::string out;
  for (const TOsLWord& w : list.Words()) {
    // With 32-bit integers the longest line start is two numbers of 11 characters, a class name of
    // 13, two hex fields of 10 and five tabs: 60 characters and the terminating NUL, which fit in
    // 96.
    char fields[96];
    std::snprintf(fields, sizeof fields, "%d\t%d\t%s\t0x%04X\t0x%04X\t", static_cast<int>(w.FPos),
                  static_cast<int>(w.FLen), ClassName(w.FClass), static_cast<unsigned>(w.FFlags),
                  static_cast<unsigned>(w.FExtraFlags));
    out += fields;
    out += EscapeText(
        segment.substr(static_cast<std::size_t>(w.FPos), static_cast<std::size_t>(w.FLen)));
    out += '\n';
    // Tested after a whole line has been added, so a chunk may run past kOutputChunk by part of a
    // line but never splits one.
    if (out.size() >= kOutputChunk) {
      WriteOut(out);
      out.clear();
    }
  }
  WriteOut(out);
  return kExitOk;
}

}  // namespace

CommandRunner DefineTokenize(CLI::App& aCommand) {
  auto values = std::make_shared<TokenizeArgValues>();
  values->options.Add(aCommand, "--options", "N");
  values->special.Add(aCommand, "--special", "FILE");
  values->addenda.Add(aCommand, "--addendum", "FILE");
  values->utf16le.Add(aCommand, "--utf16le", "FILE");
  values->text.Add(aCommand, "TEXT", "TEXT");
  return [values] { return RunTokenize(*values); };
}

}  // namespace qv::tools
