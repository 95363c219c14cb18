#include "tools/qvspell/qvspell.h"

#include <exception>
#include <new>
#include <string_view>

#include "tools/qvspell/commands.h"
#include "tools/qvspell/output.h"

namespace qv::tools {

namespace {

struct Command {
  std::u16string_view name;
  int (*run)(const std::vector<std::u16string>&);
  const char* usage;
};

constexpr Command kCommands[] = {
    {u"tokenize", RunTokenize,
     "qvspell tokenize [--options N] [--special FILE] [--addendum FILE]... "
     "(TEXT | - | --utf16le FILE)"},
    {u"check", RunCheck,
     "qvspell check [--options N] [--dict DIR] [--addendums DIR] "
     "[--jobs N (threads; 0: one per core)] [--format tsv|gnu|json] [--suggest] [--no-fuzzy] "
     "[--target-lang TAG] [--raw] FILE... (segment, PO, XLIFF, TMX; - for standard input)"},
    {u"suggest", RunSuggest, "qvspell suggest [--dict DIR] WORD"},
    {u"run", RunRun,
     "qvspell run [--options N] [--dict DIR] [--addendums DIR] [--mode accept|discard] "
     "[--discard WORD] [--accept WORD] [--(discard|accept)-(upper|upper-in-source|"
     "abbreviations|all)] [--add-to-addendum NAME WORD] [--recheck]... [--cancel] FILE"},
};

// One line, like every error of qvspell.
void Usage() {
  std::string text = "usage:";
  for (const Command& command : kCommands)
    text += std::string(" ") + command.usage + ";";
  text.pop_back();
  WriteError(text);
}

}  // namespace

int RunQvspell(const std::vector<std::u16string>& aArgs) {
  if (!aArgs.empty()) {
    for (const Command& command : kCommands) {
      if (aArgs[0] != command.name)
        continue;
      try {
        return command.run(std::vector<std::u16string>(aArgs.begin() + 1, aArgs.end()));
      } catch (const std::bad_alloc&) {
        WriteError("not enough memory for this input");
      } catch (const std::exception& e) {
        // OutputError among them: a result that cannot be written is no success.
        WriteError(e.what());
      }
      return kExitUsage;
    }
  }
  Usage();
  return kExitUsage;
}

}  // namespace qv::tools
