// qvspell suggest: the engine's suggestions for one word, one per line, in its order.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/utf.h"
#include "speller/hunspell.h"
#include "speller/hunspell_library.h"
#include "speller/speller_spanish.h"
#include "tools/common/text_escape.h"
#include "tools/qvspell/arguments.h"
#include "tools/qvspell/cli_args.h"
#include "tools/qvspell/commands.h"
#include "tools/qvspell/engine_args.h"
#include "tools/qvspell/output.h"
#include "tools/qvspell/qvspell.h"

namespace qv::tools {

namespace {

// The arguments as given.
struct SuggestArgValues {
  EngineArgValues engine;
  ValueArg word;
};

int RunSuggest(const SuggestArgValues& aValues) {
  EngineArgs engine;
  std::string error;
  if (!ResolveEngineArgs(aValues.engine, engine, error)) {
    WriteError(error);
    return kExitUsage;
  }
  if (!aValues.word.Given()) {
    WriteError("no word");
    return kExitUsage;
  }
  const std::u16string word = TextArgument(aValues.word.Argument());

  PrepareEngine(engine);
  TStringArray suggestions;
  bool failed = false;
  {
    // The speller's own route, as the review's suggestion tip takes it.
    TSpellerSpanish speller;
    speller.GetSuggestions(word, suggestions);
    // The status is read inside the block because the speller that holds it is destroyed at the
    // closing brace.
    failed = speller.Dict().Status() == THunSpell::stError;
  }
  // The speller is gone by now, so the library is unloaded only after its user; suggestions was
  // declared outside the block and is still usable.
  UnloadHunspellLibrary();
  std::string out;
  for (const std::u16string& suggestion : suggestions) {
    out += EscapeText(suggestion);
    out += '\n';
  }
  WriteOut(out);
  // Suggestions collected before an engine error are still printed; the exit code, 3 instead of
  // kExitOk, is what reports the error.
  return failed ? kExitEngineError : kExitOk;
}

}  // namespace

CommandRunner DefineSuggest(CLI::App& aCommand) {
  // Parsing fills these values after this function has returned, so the returned closure shares
  // ownership and keeps them alive until the command runs.
  auto values = std::make_shared<SuggestArgValues>();
  // With both switches false, --dict is the one engine option declared here.
  AddEngineArgs(aCommand, values->engine, false, false);
  values->word.Add(aCommand, "WORD", "WORD");
  return [values] { return RunSuggest(*values); };
}

}  // namespace qv::tools
