// qvspell run: a whole check run through the driver's handlers, as a host drives it, with a
// scripted user in the review. The steps act in argument order after the first check;
// the review closes with OK unless the last step is --cancel. --discard-upper and the
// like move a class of words at once; --add-to-addendum NAME WORD adds every spelling of
// the word to that addendum (made when missing) and takes its instances out of the
// review. One line per result, "id<TAB>word", in the order the driver hands them out. The stored
// run state is the real one, in the temporary folder (or the folder of --state), and a run
// that stores it says where.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/utf.h"
#include "platform/files.h"
#include "plugin/declare_speller.h"
#include "plugin/stored_state.h"
#include "speller/speller_spanish.h"
#include "tools/common/segment_file.h"
#include "tools/common/text_escape.h"
#include "tools/qvspell/arguments.h"
#include "tools/qvspell/cli_args.h"
#include "tools/qvspell/commands.h"
#include "tools/qvspell/engine_args.h"
#include "tools/qvspell/input_text.h"
#include "tools/qvspell/output.h"
#include "tools/qvspell/progress_line.h"
#include "tools/qvspell/qvspell.h"
#include "ui/headless_review_view.h"
#include "ui/progress_dialog.h"
#include "ui/review_view_factory.h"
#include "ui/speller_confirm_dialog.h"

namespace qv::tools {

namespace {

// The class moves, as the review's ▼ menus run them.
struct ClassStep {
  std::u16string_view name;
  TReviewStep step;
};

const ClassStep kClassSteps[] = {
    {u"--discard-upper", TReviewStep::DiscardClass(mcUpperCase)},
    {u"--discard-upper-in-source", TReviewStep::DiscardClass(mcUpperCaseInSource)},
    {u"--discard-abbreviations", TReviewStep::DiscardClass(mcAbbreviation)},
    {u"--discard-all", TReviewStep::DiscardClass(mcAll)},
    {u"--accept-upper", TReviewStep::AcceptClass(mcUpperCase)},
    {u"--accept-upper-in-source", TReviewStep::AcceptClass(mcUpperCaseInSource)},
    {u"--accept-abbreviations", TReviewStep::AcceptClass(mcAbbreviation)},
    {u"--accept-all", TReviewStep::AcceptClass(mcAll)},
};

int Fail(const std::string& aMessage) {
  WriteError(aMessage);
  return kExitUsage;
}

// A word named in a step that the check did not report: most often a typing error in the
// script, which would otherwise pass unnoticed.
void WarnUnmatched(const TReviewStep& aStep) {
  const char* step = aStep.Action == TReviewStep::raDiscardWord  ? "--discard"
                     : aStep.Action == TReviewStep::raAcceptWord ? "--accept"
                                                                 : "--add-to-addendum";
  WriteError(std::string("warning: ") + step + " " + EscapeText(aStep.Word) +
             ": the word is not among the unknown words of the run");
}

// The review view of this run for as long as it lives.
class ScriptedReview {
 public:
  explicit ScriptedReview(TReviewScript aScript)
      : FPrevious(SetReviewViewFactory([this, script = std::move(aScript)](void*) {
          return std::make_unique<THeadlessReviewView>(script, &FFailedSteps, WarnUnmatched);
        })) {}
  ~ScriptedReview() { SetReviewViewFactory(std::move(FPrevious)); }
  ScriptedReview(const ScriptedReview&) = delete;
  ScriptedReview& operator=(const ScriptedReview&) = delete;
  // Steps that failed, such as an addition whose addendum could not be written.
  std::int32_t FailedSteps() const { return FFailedSteps; }

 private:
  std::int32_t FFailedSteps = 0;
  TReviewViewFactory FPrevious;
};

// The progress window's view with the progress line beside it on a terminal: the window
// itself (on win32) stays as the plug-in shows it. The window refreshes once a second from
// its second second on, and so does the line.
class ProgressLineView : public IProgressView {
 public:
  ProgressLineView(std::unique_ptr<IProgressView> aWindow, ProgressLine& aLine)
      : FWindow(std::move(aWindow)), FLine(aLine) {}
  ~ProgressLineView() override { FLine.Finish(); }
  ProgressLineView(const ProgressLineView&) = delete;
  ProgressLineView& operator=(const ProgressLineView&) = delete;

  void SetCancelHandler(std::function<void()> aHandler) override {
    FWindow->SetCancelHandler(std::move(aHandler));
  }
  bool Visible() const override { return FWindow->Visible(); }
  void Show() override { FWindow->Show(); }
  void Hide() override {
    FWindow->Hide();
    FLine.Finish();
  }
  void BringToFront() override { FWindow->BringToFront(); }
  void Display(const TProgressDisplay& aDisplay) override {
    FWindow->Display(aDisplay);
    FLine.Update([&aDisplay] {
      const TProgressCounts& counts = aDisplay.Counts;
      const auto done = static_cast<std::uint64_t>(std::max(counts.SegmentsDone, 0));
      const auto count = static_cast<std::uint64_t>(std::max(counts.SegmentCount, 0));
      const auto words = static_cast<std::uint64_t>(std::max(counts.WordCount, 0));
      // While the segments are handed over nothing is checked yet: their count alone.
      if (done == 0)
        return ProgressFigures{count, std::nullopt, 0, 0, std::nullopt};
      return ProgressFigures{done, words, 0, done, count};
    });
  }
  void ProcessMessages() override { FWindow->ProcessMessages(); }

 private:
  std::unique_ptr<IProgressView> FWindow;
  ProgressLine& FLine;
};

// Every progress window of this run shows the line too, for as long as this lives.
class ProgressLineForRun {
 public:
  explicit ProgressLineForRun(ProgressLine& aLine) {
    SetProgressViewWrapper([&aLine](std::unique_ptr<IProgressView> aWindow) {
      return std::make_unique<ProgressLineView>(std::move(aWindow), aLine);
    });
  }
  ~ProgressLineForRun() { SetProgressViewWrapper({}); }
  ProgressLineForRun(const ProgressLineForRun&) = delete;
  ProgressLineForRun& operator=(const ProgressLineForRun&) = delete;
};

// Where the run state is stored, for the messages that it was or was not.
std::string StoredStateFolder() {
  const std::optional<TStoredStatePaths> paths = StoredStatePaths();
  if (!paths)
    return "the temporary folder, which the system does not name";
  return Utf16ToUtf8(platform::TextFromPath(paths->settingsFile.parent_path()));
}

// The whole run; the exit code.
int RunSegments(const EngineArgs& aEngine, TReviewScript aScript,
                const std::vector<SegmentLine>& aSegments,
                const std::optional<std::filesystem::path>& aStateFolder) {
  PrepareEngine(aEngine);
  if (aStateFolder)
    SetStoredStateFolderOverride(*aStateFolder);
  const ScriptedReview review(std::move(aScript));
  // The window's own delay decides when the line appears.
  ProgressLine progress(StandardErrorIsTerminal(), std::chrono::milliseconds(0));
  const ProgressLineForRun progressForRun(progress);
  // With --addendums the folder serves this run only; the one remembered for the user stays.
  const auto driver = aEngine.addendums ? std::make_unique<TDeclareSpeller>(*aEngine.addendums)
                                        : std::make_unique<TDeclareSpeller>();

  driver->ProcessBegin(nullptr);
  // After the stored settings were read, so that the options given here win.
  if (aEngine.options)
    driver->Options().Speller = TQVSpellerOptions::FromByte(*aEngine.options);
  for (std::size_t i = 0; i < aSegments.size(); ++i) {
    const SegmentLine& line = aSegments[i];
    // As a host hands them over: UTF-16 texts, which end at their first NUL. The segment's
    // id is its 1-based line number, which leads back to the id as read.
    const TQASegmentInfo info{nullptr, nullptr, line.source.c_str(), line.target.c_str(),
                              static_cast<TSegmentId>(i + 1)};
    driver->ProcessSegment(info);
  }

  std::string out;
  for (const TQAPluginResult* result = driver->GetFirstResult(); result != nullptr;
       result = driver->GetNextResult()) {
    out += aSegments[static_cast<std::size_t>(result->SegId - 1)].id;
    out += '\t';
    out += EscapeText(result->Text);
    out += '\n';
  }
  driver->ProcessEnd();
  WriteOut(out);
  int exitCode = kExitOk;
  // A failed addendum addition has been told on standard error; the words stayed in the review.
  if (review.FailedSteps() > 0)
    exitCode = kExitUsage;
  if (driver->ModalResult() == TSpellerConfirmDialog::mrOk) {
    if (driver->StateStored()) {
      WriteError("the run's mode, options and decisions are stored in " + StoredStateFolder());
    } else {
      WriteError("the run's mode, options and decisions could not be stored in " +
                 StoredStateFolder());
      exitCode = kExitUsage;
    }
  }
  // As for check: an engine that could not open made every word unknown.
  auto* speller = dynamic_cast<TSpellerSpanish*>(driver->Speller().get());
  if (speller != nullptr && speller->Dict().Status() == THunSpell::stError)
    exitCode = kExitEngineError;
  return exitCode;
}

// The arguments as given; the steps are read in their order from the parser.
struct RunArgValues {
  EngineArgValues engine;
  ValueArg state;
  CLI::Option* mode = nullptr;
  CLI::Option* discard = nullptr;
  CLI::Option* accept = nullptr;
  CLI::Option* addToAddendum = nullptr;
  CLI::Option* recheck = nullptr;
  CLI::Option* cancel = nullptr;
  std::vector<std::pair<CLI::Option*, TReviewStep>> classSteps;
  ValueArg file;
};

// The working mode a --mode value names: the window's names, and the older ones.
std::optional<TWorkingMode> ModeNamed(std::u16string_view aName) {
  if (aName == u"real-misspellings" || aName == u"accept")
    return wmAccept;
  if (aName == u"false-alarms" || aName == u"discard")
    return wmDiscard;
  return std::nullopt;
}

int RunRun(CLI::App& aCommand, const RunArgValues& aValues) {
  EngineArgs engine;
  std::string error;
  if (!ResolveEngineArgs(aValues.engine, engine, error))
    return Fail(error);
  TReviewScript script;
  bool cancelled = false;
  // Each option that takes values appears once per value, in the order given.
  std::map<const CLI::Option*, std::size_t> used;
  const auto nextValue = [&used](const CLI::Option* aOption) {
    return ArgumentFromParser(aOption->results().at(used[aOption]++));
  };
  std::optional<std::u16string> addendumName;
  for (const CLI::Option* option : aCommand.parse_order()) {
    const auto classStep =
        std::find_if(aValues.classSteps.begin(), aValues.classSteps.end(),
                     [option](const auto& aEntry) { return aEntry.first == option; });
    const bool isStep = option == aValues.mode || option == aValues.discard ||
                        option == aValues.accept || option == aValues.addToAddendum ||
                        option == aValues.recheck || option == aValues.cancel ||
                        classStep != aValues.classSteps.end();
    if (isStep && cancelled)
      return Fail("--cancel must be the last step");
    if (classStep != aValues.classSteps.end()) {
      script.push_back(classStep->second);
    } else if (option == aValues.mode) {
      const std::optional<TWorkingMode> mode = ModeNamed(nextValue(option));
      if (!mode)
        return Fail("--mode needs real-misspellings (or accept) or false-alarms (or discard)");
      script.push_back(TReviewStep::SetWorkingMode(*mode));
    } else if (option == aValues.discard || option == aValues.accept) {
      const std::u16string word = TextArgument(nextValue(option));
      script.push_back(option == aValues.discard ? TReviewStep::Discard(word)
                                                 : TReviewStep::Accept(word));
    } else if (option == aValues.addToAddendum) {
      // Two values: the name, then the word.
      if (!addendumName) {
        addendumName = nextValue(option);
        if (addendumName->empty())
          return Fail("--add-to-addendum needs an addendum name and a word");
        continue;
      }
      script.push_back(
          TReviewStep::AddToAddendum(TextArgument(nextValue(option)), TextArgument(*addendumName)));
      addendumName.reset();
    } else if (option == aValues.recheck) {
      script.push_back(TReviewStep::Recheck());
    } else if (option == aValues.cancel) {
      cancelled = true;
    }
  }
  std::optional<std::u16string> file;
  if (aValues.file.Given())
    file = aValues.file.Argument();
  std::optional<std::filesystem::path> stateFolder;
  if (aValues.state.Given()) {
    const std::u16string state = aValues.state.Argument();
    if (state.empty())
      return Fail("--state needs a folder");
    std::error_code ignored;
    stateFolder = std::filesystem::absolute(PathArgument(state), ignored).lexically_normal();
  }
  if (!file)
    return Fail("no segment file");
  const std::optional<std::vector<SegmentLine>> segments = ReadSegments(PathArgument(*file));
  if (!segments)
    return Fail("cannot read " + Utf16ToUtf8(*file));
  script.push_back(cancelled ? TReviewStep::Cancel() : TReviewStep::Ok());

  try {
    return RunSegments(engine, std::move(script), *segments, stateFolder);
  } catch (const std::exception& e) {
    // A file that exists but cannot be read, or a window the system cannot create.
    return Fail(e.what());
  }
}

}  // namespace

CommandRunner DefineRun(CLI::App& aCommand) {
  auto values = std::make_shared<RunArgValues>();
  AddEngineArgs(aCommand, values->engine, true, true);
  values->state.Add(aCommand, "--state", "DIR");
  const auto steps = [&aCommand](const std::string& aName, const std::string& aValueName,
                                 int aValues) {
    return aCommand.add_option(aName)
        ->type_name(aValueName)
        ->type_size(aValues)
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  };
  values->mode = steps("--mode", "MODE", 1);
  values->discard = steps("--discard", "WORD", 1);
  values->accept = steps("--accept", "WORD", 1);
  values->addToAddendum = steps("--add-to-addendum", "NAME WORD", 2);
  values->recheck = aCommand.add_flag("--recheck");
  values->cancel = aCommand.add_flag("--cancel");
  for (const ClassStep& step : kClassSteps)
    values->classSteps.emplace_back(aCommand.add_flag(std::string(Utf16ToUtf8(step.name))),
                                    step.step);
  values->file.Add(aCommand, "FILE", "FILE");
  return [values, &aCommand] { return RunRun(aCommand, *values); };
}

}  // namespace qv::tools
