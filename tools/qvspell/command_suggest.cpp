// qvspell suggest: the engine's suggestions for one word, one per line, in its order.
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

// The arguments are parsed completely before the engine is touched, so a usage error costs no
// dictionary load.
int RunSuggest(const std::vector<std::u16string>& aArgs) {
  EngineArgs engine;
  std::optional<std::u16string> word;
  ArgReader args(aArgs);
  while (!args.AtEnd()) {
    // Asked before Next() moves the reader on, so it speaks of the argument about to be read.
    const bool last = args.IsLast();
    const std::u16string arg = args.Next();
    std::string error;
    const ArgOutcome outcome = TakeEngineArg(arg, args, {u"--dict"}, engine, error);
    if (outcome == ArgOutcome::Taken)
      continue;
    if (outcome == ArgOutcome::Failed) {
      WriteError(error);
      return kExitUsage;
    }
    // After -- the one remaining argument is the word, whatever it looks like: in "suggest --
    // --dict" the word is "--dict".
    if (arg == u"--" && args.IsLast()) {
      word = TextArgument(args.Next());
    } else if (last && !arg.starts_with(u"--")) {
      word = TextArgument(arg);
    } else {
      WriteError("unexpected argument " + Utf16ToUtf8(arg));
      return kExitUsage;
    }
  }
  if (!word) {
    WriteError("no word");
    return kExitUsage;
  }

  PrepareEngine(engine);
  TStringArray suggestions;
  bool failed = false;
  {
    // The speller's own route, as the review's suggestion tip takes it.
    TSpellerSpanish speller;
    speller.GetSuggestions(*word, suggestions);
    // Read while the speller still lives; the brace below destroys it, and only then is the
    // library unloaded.
    failed = speller.Dict().Status() == THunSpell::stError;
  }
  UnloadHunspellLibrary();
  std::string out;
  for (const std::u16string& suggestion : suggestions) {
    out += EscapeText(suggestion);
    out += '\n';
  }
  // Lines are written even after an engine failure, so output can come with exit code 3. An empty
  // list without a failure prints nothing and returns kExitOk.
  WriteOut(out);
  return failed ? kExitEngineError : kExitOk;
}

}  // namespace qv::tools
