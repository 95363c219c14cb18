#include "plugin/declare_speller.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "common/io_error.h"
#include "common/text_error.h"
#include "common/utf.h"
#include "platform/files.h"
#include "platform/module.h"
#include "plugin/run_speller.h"
#include "plugin/stored_state.h"
#include "speller/addendum_files_list.h"
#include "speller/hunspell_library.h"
#include "ui/progress_dialog.h"
#include "ui/speller_confirm_dialog.h"

namespace qv {

namespace {

// Shared by all TDeclareSpeller objects; while it is empty, ProcessBegin uses CreateRunSpeller.
TSpellerFactory& SpellerFactory() {
  static TSpellerFactory factory;
  return factory;
}

}  // namespace

// The addendum files share the module's name: QuarvelQASpellerH_en_GB. with its dot.
TDeclareSpeller::TDeclareSpeller()
    : TDeclareSpeller(std::make_unique<TOsAddendumFilesList>(platform::ModuleBaseName() + u".")) {}

TDeclareSpeller::TDeclareSpeller(std::u16string_view aAddendumsDir)
    : TDeclareSpeller(std::make_unique<TOsAddendumFilesList>(platform::ModuleBaseName() + u".",
                                                             aAddendumsDir)) {}

TDeclareSpeller::TDeclareSpeller(std::unique_ptr<TOsAddendumFilesList> aAddendums)
    : TDeclareInfo(u"Spellcheck", u"Spell checker", u"Spelling, spell check"),
      FAddendums(std::move(aAddendums)) {
  // The handlers capture this, which stays valid because the object can be neither copied nor
  // moved and owns the list that holds them.
  AddFunction(
      "English (United Kingdom)", [this](void* aParams) { ProcessBegin(aParams); },
      [this] { ProcessEnd(); },
      [this](const TQASegmentInfo& aSegInfo) { return ProcessSegment(aSegInfo); },
      [this] { return GetFirstResult(); }, [this] { return GetNextResult(); });
  SetAllowsUnicode(false);
  // Replaces the base constructor's setting, which allows neither kind of text.
  SetAllowsAnsi(true);
  F1Data = std::make_unique<TSegmentList>();
  F1Confirmed = std::make_unique<TUnknownWordList>();
  F1Discarded = std::make_unique<TUnknownWordList>();
  F1Options.WorkingMode = wmAccept;
  F1Options.Speller = kDefaultSpellerOptions;
  // A borrowed pointer: FAddendums keeps the ownership and is not replaced while the object lives.
  F1Options.Addendums = FAddendums.get();
}

TDeclareSpeller::~TDeclareSpeller() {
  F1Progress.reset();
  // The word lists refer to the segment data; the speller holds the engine, which must be
  // closed before its library goes.
  F1Confirmed.reset();
  F1Discarded.reset();
  F1Data.reset();
  F1Speller.reset();
  FAddendums.reset();
  UnloadHunspellLibrary();
}

TDeclareSpeller::THandlerScope::THandlerScope(TDeclareSpeller& aOwner, const char* aHandler)
    : FOwner(aOwner) {
  // Throwing from the constructor means this scope's destructor never runs, so the flag stays set
  // for the handler that is still active.
  if (FOwner.FHandlerRunning) {
    throw TextError(u"The spell checker is busy: " + Utf8ToUtf16(aHandler) +
                    u" was called while another of its calls was still running.");
  }
  FOwner.FHandlerRunning = true;
}

TDeclareSpeller::THandlerScope::~THandlerScope() {
  FOwner.FHandlerRunning = false;
}

// Returns the previous factory, so that a caller can put it back afterwards.
TSpellerFactory TDeclareSpeller::SetSpellerFactory(TSpellerFactory aFactory) {
  return std::exchange(SpellerFactory(), std::move(aFactory));
}

// The working mode picks the one list that is kept between runs: confirmed words in wmAccept,
// discarded words in any other mode. The result can be null after ReleaseRun.
TUnknownWordList* TDeclareSpeller::ListOfMode() const {
  return F1Options.WorkingMode == wmAccept ? F1Confirmed.get() : F1Discarded.get();
}

void TDeclareSpeller::ProcessBegin(void* /*aParams*/) {
  const THandlerScope scope(*this, "ProcessBegin");
  // A run whose start fails half-way is not open.
  FRunOpen = false;
  if (!F1Data)
    F1Data = std::make_unique<TSegmentList>();
  if (!F1Confirmed)
    F1Confirmed = std::make_unique<TUnknownWordList>();
  if (!F1Discarded)
    F1Discarded = std::make_unique<TUnknownWordList>();
  F1Data->clear();
  F1Confirmed->Clear();
  F1Discarded->Clear();
  F1ModalResult = 0;
  F1ListCurr = 0;
  F1ObjCurr = 0;

  LoadStoredState();

  const TSpellerFactory& factory = SpellerFactory();
  F1Speller.reset();
  F1Speller = factory ? factory(FAddendums.get()) : CreateRunSpeller(FAddendums.get());

  // A window left from a run that never ended goes first, so that its cancel cannot carry
  // over into this one.
  F1Progress.reset();
  F1Progress = MakeProgressDialog();
  FRunOpen = true;
}

void TDeclareSpeller::LoadStoredState() {
  const auto paths = StoredStatePaths();
  const TStoredPair stored = paths ? ReadStoredPair(*paths) : TStoredPair{};
  if (stored.record)
    ApplySettingsRecord(*stored.record, F1Options.WorkingMode, F1Options.Speller);
  FAddendums->LoadFromDisk();
  if (stored.wordList)
    LoadWordList(*stored.wordList, *ListOfMode());
}

void* TDeclareSpeller::ProcessSegment(const TQASegmentInfo& aSegInfo) {
  const THandlerScope scope(*this, "ProcessSegment");
  if (!FRunOpen || ProgressCancelled())
    return nullptr;
  F1Data->push_back(std::make_unique<TSegmentData>(aSegInfo));
  if (F1Progress)
    F1Progress->AddSegment();
  return nullptr;
}

TQAPluginResult* TDeclareSpeller::GetFirstResult() {
  const THandlerScope scope(*this, "GetFirstResult");
  if (!FRunOpen || ProgressCancelled())
    return nullptr;
  // The review takes the window over and destroys it before its dialog shows.
  F1ModalResult =
      TSpellerConfirmDialog::Execute(nullptr, F1Options, *F1Data, F1Confirmed.get(),
                                     F1Discarded.get(), F1Speller, std::move(F1Progress));
  TQAPluginResult* result = nullptr;
  if (F1ModalResult == TSpellerConfirmDialog::mrOk) {
    F1ResultOpt = TQAPluginResultOptions{0, kHostTrue, kHostTrue};
    F1Result.Options = &F1ResultOpt;
    F1ListCurr = 0;
    F1ObjCurr = 0;
    result = NextResult();
  }
  SaveAddendums();
  return result;
}

TQAPluginResult* TDeclareSpeller::GetNextResult() {
  const THandlerScope scope(*this, "GetNextResult");
  return NextResult();
}

// Walks all instances of one confirmed word before the next. With two words of 2 and 1 instances,
// the pairs of F1ListCurr and F1ObjCurr are 0/0, 0/1 and 1/0, then null follows. Each call
// overwrites the same F1Result, so the caller must use a result before asking for the next.
TQAPluginResult* TDeclareSpeller::NextResult() {
  if (!FRunOpen)
    return nullptr;
  while (F1Confirmed && F1ListCurr < F1Confirmed->Count()) {
    const TUnknownWord* word = F1Confirmed->GetUnknownWord(F1ListCurr);
    const auto& instances = word->Data();
    // A word without instances has nothing to report, and index 0 below would be out of range.
    if (instances.empty()) {
      ++F1ListCurr;
      continue;
    }
    // The key, not the shown text: all spellings of one word are reported alike.
    F1Result.Text = F1Confirmed->GetText(F1ListCurr).c_str();
    F1Result.SegId = instances[static_cast<std::size_t>(F1ObjCurr)]->Id();
    // The cursor moves on before returning, so it already points at the next result when the
    // following call comes.
    if (++F1ObjCurr >= static_cast<std::int32_t>(instances.size())) {
      F1ObjCurr = 0;
      ++F1ListCurr;
    }
    return &F1Result;
  }
  return nullptr;
}

void TDeclareSpeller::ProcessEnd() {
  const THandlerScope scope(*this, "ProcessEnd");
  if (!FRunOpen)
    return;
  FRunOpen = false;
  FStateStored = false;
  if (F1ModalResult == TSpellerConfirmDialog::mrOk)
    StoreState();
  ReleaseRun();
}

void TDeclareSpeller::StoreState() {
  const auto paths = StoredStatePaths();
  SaveAddendums();
  // The host is not told (a store is best effort), but the result is kept for the tools.
  FStateStored = paths && ListOfMode() != nullptr &&
                 WriteStoredPair(*paths, F1Options.WorkingMode, F1Options.Speller,
                                 FormatWordList(*ListOfMode()));
}

void TDeclareSpeller::SaveAddendums() {
  try {
    FAddendums->SaveToDisk();
  } catch (const EInOutError&) {
    // A file error of the driver's own saving stays here: the addendum keeps its words
    // and stays dirty, and the command that added them has already reported the failure.
  }
}

bool TDeclareSpeller::ProgressCancelled() const {
  return F1Progress && F1Progress->UserCancel();
}

void TDeclareSpeller::ReleaseRun() {
  F1Progress.reset();
  F1Discarded.reset();
  F1Confirmed.reset();
  F1Data.reset();
}

}  // namespace qv
