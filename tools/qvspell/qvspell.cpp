#include "tools/qvspell/qvspell.h"

#include <exception>
#include <new>
#include <string_view>

#include "tools/qvspell/arguments.h"
#include "tools/qvspell/commands.h"
#include "tools/qvspell/help_text.h"
#include "tools/qvspell/output.h"

namespace qv::tools {

namespace {

struct Command {
  const char* name;
  CommandRunner (*define)(CLI::App&);
};

constexpr Command kCommands[] = {
    {"check", DefineCheck},
    {"run", DefineRun},
    {"tokenize", DefineTokenize},
    {"suggest", DefineSuggest},
};

// The parser's message as one line, like every message of qvspell, with where to read on.
std::string OneLine(std::string aMessage, const std::string& aCommand) {
  for (char& c : aMessage) {
    if (c == '\n' || c == '\r')
      c = ' ';
  }
  while (!aMessage.empty() && aMessage.back() == ' ')
    aMessage.pop_back();
  return aMessage + " (qvspell " + (aCommand.empty() ? "" : aCommand + " ") +
         "--help explains the options)";
}

}  // namespace

int RunQvspell(const std::vector<std::u16string>& aArgs) {
  CLI::App app("", "qvspell");
  app.set_help_flag("-h,--help");
  app.require_subcommand(0, 1);
  // On Windows CLI11 would take /x for an option; the tools take such arguments as paths.
  // Set before the subcommands, which inherit it.
  app.allow_windows_style_options(false);
  CLI::Option* version = app.add_flag("--version");
  std::vector<std::pair<CLI::App*, CommandRunner>> runners;
  for (const Command& command : kCommands) {
    CLI::App* sub = app.add_subcommand(command.name);
    runners.emplace_back(sub, command.define(*sub));
  }

  // CLI11 takes the arguments last first.
  std::vector<std::string> parsed;
  for (auto it = aArgs.rbegin(); it != aArgs.rend(); ++it)
    parsed.push_back(ArgumentToParser(*it));
  const auto selected = [&app]() -> std::string {
    const std::vector<CLI::App*> subs = app.get_subcommands();
    return subs.empty() ? std::string() : subs.front()->get_name();
  };
  try {
    try {
      app.parse(parsed);
    } catch (const CLI::CallForHelp&) {
      WriteOut(HelpText(selected()));
      return kExitOk;
    } catch (const CLI::ParseError& e) {
      WriteError(OneLine(e.what(), selected()));
      return kExitUsage;
    }
    if (version->count() > 0) {
      WriteOut(VersionText());
      return kExitOk;
    }
    for (const auto& [sub, run] : runners) {
      if (sub->parsed())
        return run();
    }
  } catch (const std::bad_alloc&) {
    WriteError("not enough memory for this input");
    return kExitUsage;
  } catch (const std::exception& e) {
    // OutputError among them: a result that cannot be written is no success.
    WriteError(e.what());
    return kExitUsage;
  }
  WriteError(
      "usage: qvspell COMMAND [OPTIONS] [ARGUMENTS], COMMAND one of check, run, tokenize, "
      "suggest (qvspell --help explains them)");
  return kExitUsage;
}

}  // namespace qv::tools
