/*
 * Runs the spell check over the caller's segments and keeps the found words in two lists, unknown
 * and excluded, between which the user's decisions move them. FPending owns the word objects while
 * the other two lists only point at them, so a move changes membership and never the word. A check
 * fills FPending, publishes it to FUnknownWords and then re-applies decisions by text. Changes to
 * the lists are followed by SyncRowCount, which fits the row flags to the new count, and by
 * ListsChanged, which tells the view. On OK, StoreResults hands the words to the caller's lists
 * according to the working mode.
 */
#include "ui/speller_confirm_dialog.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/check_loop.h"
#include "platform/clock.h"
#include "platform/collation.h"
#include "platform/number_format.h"
#include "ui/review_view_factory.h"

namespace qv {

namespace {

constexpr std::uint32_t kProgressInterval = 1000;
constexpr std::int32_t kProgressStep = 4096;

// A named object, so that the choice in CheckSegments yields a reference in both cases and the
// caller's segments are not copied; the address of each segment with a finding goes into FPending.
const TSegmentList kNoSegments;

// The check's progress: the progress window while it exists (counts, refreshes and its
// Cancel), else the status bar's own bar, moved at most every kProgressStep segments and
// once per kProgressInterval.
class TCheckSink : public ICheckProgressSink {
 public:
  TCheckSink(IReviewView& aView, TProgressDialog* aProgress, const TUnknownWordList& aPending)
      : FView(aView), FProgress(aProgress), FPending(aPending) {}

  // Without a progress window, segment 0 sets the first deadline, so it has to be reported before
  // the others. After that only indexes 4096, 8192 and so on look at the clock, and a move at
  // index 4096 shows 4097, the number of segments done.
  void SegmentDone(const TSegmentChecked& aSegment) override {
    const auto i = static_cast<std::int32_t>(aSegment.Index);
    if (FProgress) {
      FProgress->AddSegmentData(aSegment.Found > 0, aSegment.WordCount, FPending.Count());
    } else if (i == 0) {
      FDeadline = platform::TickCount() + kProgressInterval;
    } else if (i % kProgressStep == 0 && platform::TickIsPast(platform::TickCount(), FDeadline)) {
      FDeadline += kProgressInterval;
      FView.SetCheckProgress(i + 1);
    }
  }

  // Only the progress window offers a Cancel, so a check that uses the status bar is never stopped
  // from here.
  bool ShouldStop() override { return FProgress && FProgress->UserCancel(); }

 private:
  IReviewView& FView;
  TProgressDialog* const FProgress;
  const TUnknownWordList& FPending;
  std::uint32_t FDeadline = 0;
};

std::u16string Decimal(std::uint32_t aValue) {
  const std::string digits = std::to_string(aValue);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

// The comparator captures this and reads the sort column and direction at each comparison, so a
// new order applies from the next sort on. It also ties the list to this object's address.
TSpellerConfirmDialog::TSpellerConfirmDialog(IReviewView& aView)
    : FView(aView), FUnknownWords([this](const TUnknownWord& a, const TUnknownWord& b) {
        return CompareWords(a, b);
      }) {}

TSpellerConfirmDialog::~TSpellerConfirmDialog() = default;

std::int32_t TSpellerConfirmDialog::Execute(void* aOwner, TOptions& aOptions,
                                            const TSegmentList& aSegments,
                                            TUnknownWordList* aConfirmed,
                                            TUnknownWordList* aDiscarded, IQVSpellerRef aSpeller,
                                            std::unique_ptr<TProgressDialog> aProgress) {
  // The dialog keeps a reference to the view, which therefore has to outlive the call below.
  const std::unique_ptr<IReviewView> view = CreateReviewView(aOwner);
  return Execute(*view, aOptions, aSegments, aConfirmed, aDiscarded, std::move(aSpeller),
                 std::move(aProgress));
}

std::int32_t TSpellerConfirmDialog::Execute(IReviewView& aView, TOptions& aOptions,
                                            const TSegmentList& aSegments,
                                            TUnknownWordList* aConfirmed,
                                            TUnknownWordList* aDiscarded, IQVSpellerRef aSpeller,
                                            std::unique_ptr<TProgressDialog> aProgress) {
  // The parameter is the review's own counted reference, released on return. The progress
  // window is the dialog's from here on: an exception takes it down with the dialog.
  TSpellerConfirmDialog dialog(aView);
  dialog.SetProgressDialog(std::move(aProgress));
  dialog.Prepare(aOptions, aSegments, aConfirmed, aDiscarded, aSpeller);
  // False because nothing has been decided in this review yet: the caller's lists still hold the
  // decisions to start from, and saving would clear them before RestoreDecisions reads them.
  const bool checked = dialog.RunCheck(false);
  // The dialog never shows while the progress window exists.
  dialog.ReleaseProgressDialog();
  if (!checked)
    return mrCancel;
  const std::int32_t result = aView.ShowModal(dialog);
  if (result == mrOk) {
    aOptions = dialog.Options();
    dialog.StoreResults();
  }
  return result;
}

void TSpellerConfirmDialog::SetProgressDialog(std::unique_ptr<TProgressDialog> aProgress) {
  FProgress = std::move(aProgress);
}

void TSpellerConfirmDialog::ReleaseProgressDialog() {
  // reset() clears the pointer before the window is destroyed, so nothing reached during
  // the destruction finds a half-destroyed window.
  FProgress.reset();
}

void TSpellerConfirmDialog::SetOptions(const TOptions& aOptions) {
  // Has to come before FOptions is replaced: SetWorkingMode compares with the old mode, and once
  // both were equal it would return without telling the view or swapping the lists.
  SetWorkingMode(aOptions.WorkingMode);
  FOptions = aOptions;
  FView.ShowExclusionOptions(FOptions.Speller);
}

void TSpellerConfirmDialog::SetWorkingMode(TWorkingMode aMode) {
  if (aMode == FOptions.WorkingMode)
    return;
  // Swapping keeps each word's decision across the change. An excluded word is discarded in
  // wmDiscard but confirmed in wmAccept, so a word to be discarded has to stand among the unknown
  // ones after a change to wmAccept.
  FOptions.WorkingMode = aMode;
  FView.WorkingModeChanged(aMode);
  // With nothing excluded nothing moves: every word stays unknown, which in the new
  // mode means the opposite decision.
  if (!FExcluded.Empty())
    SwapLists();
}

void TSpellerConfirmDialog::Prepare(const TOptions& aOptions, const TSegmentList& aSegments,
                                    TUnknownWordList* aConfirmed, TUnknownWordList* aDiscarded,
                                    IQVSpellerRef aSpeller) {
  SetOptions(aOptions);
  // Only the address is kept and every re-check reads the segments again, so the caller's list has
  // to live as long as the dialog.
  FSegments = &aSegments;
  FConfirmed = aConfirmed;
  FDiscarded = aDiscarded;
  FSpeller = std::move(aSpeller);
  // Discarding starts with the most frequent words on top, accepting with the rarest.
  FSortCol = LsCount;
  FSortDesc = FOptions.WorkingMode != wmAccept;
}

TUnknownWordList* TSpellerConfirmDialog::ListOfMode() const {
  return FOptions.WorkingMode == wmAccept ? FConfirmed : FDiscarded;
}

// A re-check saves the decisions before DoSpellCheck empties FExcluded and brings them back by
// text afterwards, because the check creates new word objects. Sorting precedes SelectFirstItems
// so that row 0 is the top of the current order. A check that was stopped or could not start
// passes through the same steps with no rows.
bool TSpellerConfirmDialog::RunCheck(bool aKeepDecisions) {
  if (!FProgress)
    FView.ShowCheckProgress(FSegments ? static_cast<std::int32_t>(FSegments->size()) : 0);
  // Hides the status bar's progress bar on every way out, an exception included.
  struct TProgressBarScope {
    TSpellerConfirmDialog& dialog;
    ~TProgressBarScope() {
      if (!dialog.FProgress)
        dialog.FView.HideCheckProgress();
    }
  } progressBar{*this};
  bool result = false;
  {
    TUpdateScope update(FView);
    if (aKeepDecisions)
      SaveDecisions();
    result = DoSpellCheck();
    RestoreDecisions();
    FView.ShowCheckStatistics(CheckStatisticsText());
    FUnknownWords.Sort();
    FView.RelayoutWordList();
    SelectFirstItems();
    FView.ListsChanged();
  }
  return result;
}

// The caller's list for the current mode carries the excluded texts across a re-check, and
// RestoreDecisions reads them from there. Only the text is stored, without a segment, since the
// check collects the instances anew. When that list is null, nothing is carried over.
void TSpellerConfirmDialog::SaveDecisions() {
  if (FConfirmed)
    FConfirmed->Clear();
  if (FDiscarded)
    FDiscarded->Clear();
  TUnknownWordList* list = ListOfMode();
  if (!list)
    return;
  for (std::int32_t i = 0; i < FExcluded.Count(); ++i)
    list->Add(FExcluded[i].Text, nullptr);
}

bool TSpellerConfirmDialog::DoSpellCheck() {
  if (FProgress)
    FProgress->BringToFront();
  bool completed = false;
  {
    TUpdateScope update(FView);
    FElapsedTime = 0;
    FWordCount = 0;
    // The two lists that point at words are emptied before FPending, which destroys the words it
    // owns.
    FUnknownWords.Clear();
    SyncRowCount();
    FExcluded.Clear();
    FPending.Clear();
    FView.ListsChanged();
    if (!FSpeller || !FSpeller->Enabled())
      return false;
    // FElapsedTime holds the start tick while the check runs, and the scope's destructor turns it
    // into the duration, also when the check is stopped or throws. Unsigned subtraction survives a
    // wrap of the tick counter: a start at 0xFFFFFF00 and an end at 0x100 give 512. The early
    // return above leaves it at 0.
    FElapsedTime = platform::TickCount();
    struct TElapsedScope {
      std::uint32_t& elapsed;
      ~TElapsedScope() { elapsed = platform::TickCount() - elapsed; }
    } elapsed{FElapsedTime};
    completed = CheckSegments();
  }
  if (completed) {
    // The final counts stand in the window until the review releases it.
    if (FProgress) {
      FProgress->UpdateData();
      platform::SleepMilliseconds(10);
      FProgress->Show();
    }
  }
  return completed;
}

// Words gather in FPending during the check and reach FUnknownWords only when it completes, so a
// stopped check leaves no rows instead of a partial list.
bool TSpellerConfirmDialog::CheckSegments() {
  if (FProgress)
    FProgress->UpdateData();
  TCheckSink sink(FView, FProgress.get(), FPending);
  const bool completed = CheckSegmentList(
      *FSpeller, FSegments ? *FSegments : kNoSegments, FOptions.Speller,
      [this](const std::u16string& aWord, const TSegmentData& aSegment) {
        FPending.Add(aWord, &aSegment);
      },
      sink, FWordCount);
  if (!completed)
    return false;
  for (std::int32_t i = 0; i < FPending.Count(); ++i)
    FUnknownWords.Add(FPending.GetUnknownWord(i));
  SyncRowCount();
  return true;
}

// Finds all the words first and moves them in one go, in the order of the stored list. The set
// drops repeated texts, which would otherwise put the same word into the excluded list twice.
void TSpellerConfirmDialog::RestoreDecisions() {
  const TUnknownWordList* list = ListOfMode();
  if (!list)
    return;
  // Only exact texts match; a decision for a word that is not there is ignored.
  std::vector<TUnknownWord*> words;
  std::unordered_set<const TUnknownWord*> seen;
  for (std::int32_t i = 0; i < list->Count(); ++i) {
    const std::u16string& text = list->GetUnknownWord(i)->Text();
    if (text.empty())
      continue;
    TUnknownWord* word = FUnknownWords.FindText(text);
    if (word && seen.insert(word).second)
      words.push_back(word);
  }
  MoveWordsToExcluded(words);
}

void TSpellerConfirmDialog::StoreResults() {
  if (FConfirmed)
    FConfirmed->Clear();
  if (FDiscarded)
    FDiscarded->Clear();
  const bool discardMode = FOptions.WorkingMode == wmDiscard;
  // Runs from the back because Extract takes the word out of FPending: the indexes still to be
  // visited stay valid.
  for (std::int32_t i = FPending.Count() - 1; i >= 0; --i) {
    const std::u16string& text = FPending.GetUnknownWord(i)->Text();
    // In wmDiscard what is left unknown is an error; in wmAccept what was excluded,
    // found ignoring case.
    const bool confirmed =
        discardMode ? FUnknownWords.ContainsText(text) : FExcluded.IndexOfIgnoreCase(text) >= 0;
    std::unique_ptr<TUnknownWord> word = FPending.Extract(i);
    TUnknownWordList* target = confirmed ? FConfirmed : discardMode ? FDiscarded : nullptr;
    // A word no list takes is destroyed here.
    if (target)
      target->Add(word);
  }
  // Both lists referred to the words just handed over.
  FUnknownWords.Clear();
  FExcluded.Clear();
  SyncRowCount();
  FView.ListsChanged();
}

void TSpellerConfirmDialog::SpellerCheck() {
  RunCheck(true);
}

void TSpellerConfirmDialog::OptionsFrameApply(TQVSpellerOptions aOptions) {
  FOptions.Speller = aOptions;
  RunCheck(true);
  FView.FocusWordList();
}

// Despite the name, this tells whether the word stands in the excluded list, whatever the mode; in
// wmAccept those are the words to be confirmed. aIndex is -1 when the result is false.
bool TSpellerConfirmDialog::IsDiscarded(std::u16string_view aWord, std::int32_t& aIndex) const {
  aIndex = -1;
  if (aWord.empty())
    return false;
  aIndex = FExcluded.IndexOfExact(aWord);
  return aIndex >= 0;
}

bool TSpellerConfirmDialog::IsDiscarded(std::u16string_view aWord) const {
  std::int32_t index = -1;
  return IsDiscarded(aWord, index);
}

void TSpellerConfirmDialog::AcceptWord(std::u16string_view aWord) {
  std::int32_t index = -1;
  if (IsDiscarded(aWord, index))
    MoveToUnknown(index);
}

void TSpellerConfirmDialog::DiscardWord(std::u16string_view aWord) {
  if (!aWord.empty())
    MoveToExcluded(FUnknownWords.IndexOfText(aWord));
}

// The word enters the excluded list before its row is deleted, since aIndex finds it only while
// the row exists. DiscardWord relies on the range check here for the result of its search.
void TSpellerConfirmDialog::MoveToExcluded(std::int32_t aIndex) {
  if (aIndex < 0 || aIndex >= FUnknownWords.Count())
    return;
  // The entry shown selected is the current one, whose instance the view shows.
  FExcluded.SetItemIndex(FExcluded.Insert(FUnknownWords[aIndex], true));
  FUnknownWords.Delete(aIndex);
  SyncRowCount();
  FView.ListsChanged();
}

void TSpellerConfirmDialog::MoveToUnknown(std::int32_t aIndex) {
  if (aIndex < 0 || aIndex >= FExcluded.Count())
    return;
  // Read from the entry before Delete removes it; the word itself stays alive in FPending.
  FUnknownWords.Add(FExcluded[aIndex].Word);
  FExcluded.Delete(aIndex);
  SyncRowCount();
  FView.ListsChanged();
}

void TSpellerConfirmDialog::MoveWordsToExcluded(const std::vector<TUnknownWord*>& aWords) {
  if (aWords.empty())
    return;
  FExcluded.InsertMany(aWords, true);
  CurrentEntryOnSelection();
  FUnknownWords.Remove(std::unordered_set<const TUnknownWord*>(aWords.begin(), aWords.end()));
  SyncRowCount();
  FView.ListsChanged();
}

// Takes pointers and not indexes, because removing entries shifts the ones behind them. The words
// must be those the excluded list holds, as adding them does not check this.
void TSpellerConfirmDialog::MoveWordsToUnknown(const std::vector<TUnknownWord*>& aWords) {
  if (aWords.empty())
    return;
  for (TUnknownWord* word : aWords)
    FUnknownWords.Add(word);
  FExcluded.Remove(std::unordered_set<const TUnknownWord*>(aWords.begin(), aWords.end()));
  SyncRowCount();
  FView.ListsChanged();
}

// All rows are turned into words before anything moves, as the row numbers are valid only for the
// list as it stands now. Rows out of range or named twice are skipped.
void TSpellerConfirmDialog::MoveRowsToExcluded(const std::vector<std::int32_t>& aRows) {
  std::vector<TUnknownWord*> words;
  std::unordered_set<std::int32_t> seen;
  for (std::int32_t row : aRows) {
    if (row >= 0 && row < FUnknownWords.Count() && seen.insert(row).second)
      words.push_back(FUnknownWords[row]);
  }
  TUpdateScope update(FView);
  MoveWordsToExcluded(words);
}

void TSpellerConfirmDialog::MoveEntriesToUnknown(const std::vector<std::int32_t>& aEntries) {
  std::vector<TUnknownWord*> words;
  std::unordered_set<std::int32_t> seen;
  for (std::int32_t entry : aEntries) {
    if (entry >= 0 && entry < FExcluded.Count() && seen.insert(entry).second)
      words.push_back(FExcluded[entry].Word);
  }
  TUpdateScope update(FView);
  MoveWordsToUnknown(words);
}

// With A and B unknown and C excluded, the first move leaves C, B and A all excluded; the second
// brings C back, so C is unknown and B and A are excluded. The texts are copied first because
// after the first move nothing else tells the old entries from the new ones.
void TSpellerConfirmDialog::SwapLists() {
  std::vector<std::u16string> texts;
  texts.reserve(static_cast<std::size_t>(FExcluded.Count()));
  for (std::int32_t i = 0; i < FExcluded.Count(); ++i)
    texts.push_back(FExcluded[i].Text);
  TUpdateScope update(FView);
  ClearRowSelection();
  FExcluded.ClearSelection();
  // Every row goes over, the last one first ...
  MoveWordsToExcluded(
      std::vector<TUnknownWord*>(FUnknownWords.Items().rbegin(), FUnknownWords.Items().rend()));
  // ... and every formerly excluded text comes back, in the excluded list's order.
  std::vector<TUnknownWord*> back;
  std::unordered_set<const TUnknownWord*> seen;
  for (const std::u16string& text : texts) {
    std::int32_t index = -1;
    if (IsDiscarded(text, index) && seen.insert(FExcluded[index].Word).second)
      back.push_back(FExcluded[index].Word);
  }
  MoveWordsToUnknown(back);
  ClearRowSelection();
  FExcluded.ClearSelection();
  if (RowCount() > 0) {
    FRowSelected[0] = true;
    FFocusedRow = 0;
    FView.MakeRowVisible(0);
  }
  if (!FExcluded.Empty()) {
    FExcluded.SetItemIndex(0);
    FExcluded.SetSelected(0, true);
  }
  FView.ListsChanged();
}

void TSpellerConfirmDialog::SortWords() {
  FUnknownWords.Sort();
  FView.ListsChanged();
}

// Only records the order; the rows keep their places until SortWords or the next check sorts them.
void TSpellerConfirmDialog::SetSortOrder(TSortColumn aColumn, bool aDescending) {
  FSortCol = aColumn;
  FSortDesc = aDescending;
}

// Any column other than LsWord compares the number of instances. With 3 against 7 the result is -1
// ascending and 1 descending, which puts the 7 on top. Equal counts give 0 in both directions.
int TSpellerConfirmDialog::CompareWords(const TUnknownWord& aLeft,
                                        const TUnknownWord& aRight) const {
  int result = 0;
  if (FSortCol == LsWord) {
    result = platform::CompareText(aLeft.Text(), aRight.Text());
  } else {
    const auto left = static_cast<std::int64_t>(aLeft.Data().size());
    const auto right = static_cast<std::int64_t>(aRight.Data().size());
    result = left < right ? -1 : left > right ? 1 : 0;
  }
  return FSortDesc ? -result : result;
}

std::u16string TSpellerConfirmDialog::CheckStatisticsText() const {
  // Below ten seconds the time is shown in milliseconds, from there in whole seconds with the rest
  // cut off: 9999 gives "9999ms", 12345 gives "12s".
  const std::uint32_t elapsed = FElapsedTime;
  std::u16string text = elapsed < 10000 ? u"Elapsed Time " + Decimal(elapsed) + u"ms"
                                        : u"Elapsed Time: " + Decimal(elapsed / 1000) + u"s";
  std::u16string total = platform::FormatWholeNumber(FWordCount);
  if (total.size() < 10)
    total.append(10 - total.size(), u' ');
  text += u"    Total Words: " + total;
  // Leaves out the rate when no time was measured, which would divide by zero. 5000 words in 2000
  // ms give 2500 words per second.
  if (elapsed > 0) {
    const double rate = static_cast<double>(FWordCount) / elapsed * 1000.0;
    text += u"   (" + platform::FormatWholeNumber(std::llround(rate)) + u" word/s)";
  }
  return text;
}

bool TSpellerConfirmDialog::RowSelected(std::int32_t aRow) const {
  return aRow >= 0 && aRow < RowCount() && FRowSelected[static_cast<std::size_t>(aRow)];
}

void TSpellerConfirmDialog::SetRowSelected(std::int32_t aRow, bool aSelected) {
  if (aRow >= 0 && aRow < RowCount())
    FRowSelected[static_cast<std::size_t>(aRow)] = aSelected;
}

void TSpellerConfirmDialog::ClearRowSelection() {
  std::fill(FRowSelected.begin(), FRowSelected.end(), false);
}

std::int32_t TSpellerConfirmDialog::SelectedRowCount() const {
  return static_cast<std::int32_t>(std::count(FRowSelected.begin(), FRowSelected.end(), true));
}

// A row outside the list clears the mark; -1 stands for no marked row.
void TSpellerConfirmDialog::SetFocusedRow(std::int32_t aRow) {
  FFocusedRow = aRow >= 0 && aRow < RowCount() ? aRow : -1;
}

void TSpellerConfirmDialog::SetExcludedSelected(std::int32_t aIndex, bool aSelected) {
  if (aIndex >= 0 && aIndex < FExcluded.Count())
    FExcluded.SetSelected(aIndex, aSelected);
}

void TSpellerConfirmDialog::ClearExcludedSelection() {
  FExcluded.ClearSelection();
}

void TSpellerConfirmDialog::SetExcludedItemIndex(std::int32_t aIndex) {
  FExcluded.SetItemIndex(aIndex >= 0 && aIndex < FExcluded.Count() ? aIndex : -1);
}

// To be called after each change in the number of unknown words. The flags belong to positions,
// not words: when row 2 of 5 goes, flag 2 applies to the word that moved up from row 3, and only
// the last flag is cut off. Added rows start unselected, and a focus mark past the end is dropped.
void TSpellerConfirmDialog::SyncRowCount() {
  FRowSelected.resize(static_cast<std::size_t>(RowCount()), false);
  if (FFocusedRow >= RowCount())
    FFocusedRow = -1;
}

// With no rows the focus mark is not touched here, because SyncRowCount has already dropped it.
void TSpellerConfirmDialog::SelectFirstItems() {
  ClearRowSelection();
  if (RowCount() > 0) {
    FFocusedRow = 0;
    FRowSelected[0] = true;
  }
  FExcluded.ClearSelection();
  if (!FExcluded.Empty()) {
    FExcluded.SetSelected(0, true);
    FExcluded.SetItemIndex(0);
  }
}

// Keeps the current entry when it is selected, otherwise takes the first selected one, so that the
// instance shown belongs to a selected word. Without a selection the current entry stays as it is.
void TSpellerConfirmDialog::CurrentEntryOnSelection() {
  const std::int32_t current = FExcluded.ItemIndex();
  if (current >= 0 && FExcluded[current].Selected)
    return;
  for (std::int32_t i = 0; i < FExcluded.Count(); ++i) {
    if (FExcluded[i].Selected) {
      FExcluded.SetItemIndex(i);
      return;
    }
  }
}

}  // namespace qv
