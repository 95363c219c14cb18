// qvspell run: a whole check run through the driver's handlers, as a host drives it, with a
// scripted user in the review. The steps act in argument order after the first check;
// the review closes with OK unless the last step is --cancel. --discard-upper and the
// like move a class of words at once; --add-to-addendum NAME WORD adds every spelling of
// the word to that addendum (made when missing) and takes its instances out of the
// review. One line per result, "id<TAB>word", in the order the driver hands them out. The stored
// run state is the real one, in the temporary folder.
#include <exception>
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
#include "tools/qvspell/qvspell.h"
#include "ui/headless_review_view.h"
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

const ClassStep* FindClassStep(std::u16string_view aArg) {
  for (const ClassStep& step : kClassSteps) {
    if (step.name == aArg)
      return &step;
  }
  return nullptr;
}

int Fail(const std::string& aMessage) {
  WriteError(aMessage);
  return kExitUsage;
}

// The review view of this run for as long as it lives.
class ScriptedReview {
 public:
  explicit ScriptedReview(TReviewScript aScript)
      : FPrevious(SetReviewViewFactory([this, script = std::move(aScript)](void*) {
          return std::make_unique<THeadlessReviewView>(script, &FFailedSteps);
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

// Where the run state is stored, for the message that it was not.
std::string StoredStateFolder() {
  const std::optional<TStoredStatePaths> paths = StoredStatePaths();
  if (!paths)
    return "the temporary folder, which the system does not name";
  return Utf16ToUtf8(platform::TextFromPath(paths->settingsFile.parent_path()));
}

// The whole run; the exit code.
int RunSegments(const EngineArgs& aEngine, TReviewScript aScript,
                const std::vector<SegmentLine>& aSegments) {
  PrepareEngine(aEngine);
  const ScriptedReview review(std::move(aScript));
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
  if (driver->ModalResult() == TSpellerConfirmDialog::mrOk && !driver->StateStored()) {
    WriteError("the run's mode, options and decisions could not be stored in " +
               StoredStateFolder());
    exitCode = kExitUsage;
  }
  // As for check: an engine that could not open made every word unknown.
  auto* speller = dynamic_cast<TSpellerSpanish*>(driver->Speller().get());
  if (speller != nullptr && speller->Dict().Status() == THunSpell::stError)
    exitCode = kExitEngineError;
  return exitCode;
}

}  // namespace

int RunRun(const std::vector<std::u16string>& aArgs) {
  EngineArgs engine;
  TReviewScript script;
  bool cancelled = false;
  std::optional<std::u16string> file;
  ArgReader args(aArgs);
  while (!args.AtEnd()) {
    const bool last = args.IsLast();
    const std::u16string arg = args.Next();
    std::string error;
    switch (TakeEngineArg(arg, args, {u"--options", u"--dict", u"--addendums"}, engine, error)) {
      case ArgOutcome::Taken:
        continue;
      case ArgOutcome::Failed:
        return Fail(error);
      case ArgOutcome::NotMine:
        break;
    }
    const ClassStep* classStep = FindClassStep(arg);
    const bool isStep = arg == u"--mode" || arg == u"--discard" || arg == u"--accept" ||
                        arg == u"--add-to-addendum" || arg == u"--recheck" || arg == u"--cancel" ||
                        classStep != nullptr;
    if (isStep && cancelled)
      return Fail("--cancel must be the last step");
    if (classStep != nullptr) {
      script.push_back(classStep->step);
    } else if (arg == u"--mode") {
      const std::optional<std::u16string> mode = args.Value();
      if (mode == u"accept") {
        script.push_back(TReviewStep::SetWorkingMode(wmAccept));
      } else if (mode == u"discard") {
        script.push_back(TReviewStep::SetWorkingMode(wmDiscard));
      } else {
        return Fail("--mode needs accept or discard");
      }
    } else if (arg == u"--discard" || arg == u"--accept") {
      const std::optional<std::u16string> word = args.Value();
      if (!word)
        return Fail(Utf16ToUtf8(arg) + " needs a word");
      script.push_back(arg == u"--discard" ? TReviewStep::Discard(TextArgument(*word))
                                           : TReviewStep::Accept(TextArgument(*word)));
    } else if (arg == u"--add-to-addendum") {
      const std::optional<std::u16string> name = args.Value();
      const std::optional<std::u16string> word = args.Value();
      if (!name || name->empty() || !word)
        return Fail("--add-to-addendum needs an addendum name and a word");
      script.push_back(TReviewStep::AddToAddendum(TextArgument(*word), TextArgument(*name)));
    } else if (arg == u"--recheck") {
      script.push_back(TReviewStep::Recheck());
    } else if (arg == u"--cancel") {
      cancelled = true;
    } else if (arg == u"--" && args.IsLast()) {
      file = args.Next();
    } else if (last && !arg.starts_with(u"--")) {
      file = arg;
    } else {
      return Fail("unexpected argument " + Utf16ToUtf8(arg));
    }
  }
  if (!file)
    return Fail("no segment file");
  const std::optional<std::vector<SegmentLine>> segments = ReadSegments(PathArgument(*file));
  if (!segments)
    return Fail("cannot read " + Utf16ToUtf8(*file));
  script.push_back(cancelled ? TReviewStep::Cancel() : TReviewStep::Ok());

  try {
    return RunSegments(engine, std::move(script), *segments);
  } catch (const std::exception& e) {
    // A file that exists but cannot be read, or a window the system cannot create.
    return Fail(e.what());
  }
}

}  // namespace qv::tools
