// The review run: checks every segment, files the unknown words with their instances,
// splits them by the user's earlier decisions into the unknown-word list and the
// excluded list, lets the user move words between the two, and after OK rebuilds the
// caller's confirmed and discarded lists. This is the model of the review window; the
// window itself is an IReviewView.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/review_options.h"
#include "model/segment_list.h"
#include "model/speller.h"
#include "model/unknown_word_list.h"
#include "ui/addendum_additions.h"
#include "ui/excluded_list.h"
#include "ui/progress_dialog.h"
#include "ui/review_view.h"
#include "ui/unknown_word_sorted_list.h"
#include "ui/word_class.h"

namespace qv {

class TSpellerConfirmDialog {
 public:
  using TOptions = qv::TReviewOptions;
  using TWorkingMode = qv::TWorkingMode;
  using TUnknownWordSortedList = qv::TUnknownWordSortedList;

  // Sort key of the unknown-word list; only LsWord and LsCount are ever chosen.
  enum TSortColumn : std::uint8_t { LsNone, LsWord, LsCount, LsItem };

  // Modal results.
  static constexpr std::int32_t mrOk = 1;
  static constexpr std::int32_t mrCancel = 2;

  // Runs a review with the view of this build: 1 after OK (aOptions and both lists then
  // hold the outcome), 2 after Cancel, or when no review took place because the speller
  // is missing or not enabled or the user cancelled the check. The run's progress window,
  // when there is one, is the review's: the check feeds it, and it is destroyed before the
  // dialog shows and in every case before this returns. aOwner is the owner window's
  // handle, or null.
  static std::int32_t Execute(void* aOwner, TOptions& aOptions, const TSegmentList& aSegments,
                              TUnknownWordList* aConfirmed, TUnknownWordList* aDiscarded,
                              IQVSpellerRef aSpeller,
                              std::unique_ptr<TProgressDialog> aProgress = nullptr);
  // The same with the given view.
  static std::int32_t Execute(IReviewView& aView, TOptions& aOptions, const TSegmentList& aSegments,
                              TUnknownWordList* aConfirmed, TUnknownWordList* aDiscarded,
                              IQVSpellerRef aSpeller,
                              std::unique_ptr<TProgressDialog> aProgress = nullptr);

  explicit TSpellerConfirmDialog(IReviewView& aView);
  ~TSpellerConfirmDialog();
  TSpellerConfirmDialog(const TSpellerConfirmDialog&) = delete;
  TSpellerConfirmDialog& operator=(const TSpellerConfirmDialog&) = delete;

  // Writing sets the working mode first, then copies the record, then shows the
  // exclusion options in the options frame.
  const TOptions& Options() const { return FOptions; }
  void SetOptions(const TOptions& aOptions);
  TWorkingMode WorkingMode() const { return FOptions.WorkingMode; }
  // A different mode swaps the lists when the excluded list is not empty, so every
  // decision keeps its meaning.
  void SetWorkingMode(TWorkingMode aMode);

  void Prepare(const TOptions& aOptions, const TSegmentList& aSegments,
               TUnknownWordList* aConfirmed, TUnknownWordList* aDiscarded, IQVSpellerRef aSpeller);
  // The progress window that the checks feed while the dialog holds it (null: none, and
  // the checks move the status bar's own bar instead).
  void SetProgressDialog(std::unique_ptr<TProgressDialog> aProgress);
  TProgressDialog* ProgressDialog() const { return FProgress.get(); }
  void ReleaseProgressDialog();

  // One complete check pass; true when the check ran to its end. With aKeepDecisions
  // the current excluded list is kept as the decisions of the mode first.
  bool RunCheck(bool aKeepDecisions);
  bool DoSpellCheck();
  void SaveDecisions();
  void RestoreDecisions();
  // After OK: hands every word to the caller's lists (or destroys it) and empties the
  // review's lists.
  void StoreResults();

  // Re-checks: F5, and the options frame's Apply with its options.
  void SpellerCheck();
  void OptionsFrameApply(TQVSpellerOptions aOptions);

  bool IsDiscarded(std::u16string_view aWord, std::int32_t& aIndex) const;
  bool IsDiscarded(std::u16string_view aWord) const;
  void AcceptWord(std::u16string_view aWord);
  void DiscardWord(std::u16string_view aWord);
  void MoveToExcluded(std::int32_t aIndex);
  void MoveToUnknown(std::int32_t aIndex);
  // Many moves as one batch, with the outcome of the single moves of these rows or
  // entries (positions in the lists as they stand now) in the given order.
  void MoveRowsToExcluded(const std::vector<std::int32_t>& aRows);
  void MoveEntriesToUnknown(const std::vector<std::int32_t>& aEntries);
  void SwapLists();

  // The bulk moves of the review's commands. Each moves its words as one batch, with the
  // outcome of moving them one by one from the last row or entry to the first, and sets
  // the selection, the focus mark and the keyboard focus as the command leaves them.
  // A test of a word-list row: its caption and its word.
  using TRowTest = std::function<bool(std::u16string_view aText, const TUnknownWord& aWord)>;
  // A test of an excluded entry (its text, its word, its selection).
  using TEntryTest = std::function<bool(const TExcludedEntry& aEntry)>;
  // Moves every row that passes to the excluded list; the selected rows that stay keep
  // their selection, and the focus mark stays on its word when that stays.
  void DiscardWhere(const TRowTest& aTest);
  void DiscardWhere(TMoveClass aClass);
  // Moves every entry that passes back, sorts the word list and selects what arrived.
  void AcceptWhere(const TEntryTest& aTest);
  void AcceptWhere(TMoveClass aClass);
  // "Discard Selected Words": the selected rows go; the row that takes the focused row's
  // place (or the new last row) becomes selected and focused.
  void DiscardSelection();
  // "Accept Selected Words": AcceptWhere with the entries that are selected.
  void AcceptSelection();
  // "Accept All Words": every entry back, then the first row selected and focused.
  void AcceptAll();

  // "Add to addendum: " on the word list's selected rows or the excluded list's selected
  // entries: each word's spellings go to the addendum, a word left without instances
  // leaves the review once the addendum is saved. A failed save raises with the words
  // where they were (in their list, with every instance) and the addendum as it was.
  void AddWordListSelectionToAddendum(TOsAddendumFile& aAddendum, const TSpellingSelector& aSelect);
  void AddExcludedSelectionToAddendum(TOsAddendumFile& aAddendum, const TSpellingSelector& aSelect);

  // Sorts the unknown-word list by the current sort order.
  void SortWords();
  TSortColumn SortColumn() const { return FSortCol; }
  bool SortDescending() const { return FSortDesc; }
  void SetSortOrder(TSortColumn aColumn, bool aDescending);
  // The order of the unknown-word list: negative when aLeft comes first.
  int CompareWords(const TUnknownWord& aLeft, const TUnknownWord& aRight) const;

  // Statistics of the last check.
  std::uint32_t ElapsedTime() const { return FElapsedTime; }
  std::int32_t WordCount() const { return FWordCount; }
  std::u16string CheckStatisticsText() const;

  const TUnknownWordSortedList& UnknownWords() const { return FUnknownWords; }
  const TExcludedList& Excluded() const { return FExcluded; }
  const TUnknownWordList& Pending() const { return FPending; }
  // The speller of the review (the word list's suggestions tip asks it); may be null.
  const IQVSpellerRef& Speller() const { return FSpeller; }

  // Word-list selection and focus mark. They belong to row positions, as in a virtual
  // list: a shorter list drops the rows past its end, the other rows keep theirs.
  std::int32_t RowCount() const { return FUnknownWords.Count(); }
  bool RowSelected(std::int32_t aRow) const;
  void SetRowSelected(std::int32_t aRow, bool aSelected);
  void ClearRowSelection();
  std::int32_t SelectedRowCount() const;
  std::int32_t FocusedRow() const { return FFocusedRow; }
  void SetFocusedRow(std::int32_t aRow);

  // Excluded-list selection and current entry; each entry keeps its own selection.
  void SetExcludedSelected(std::int32_t aIndex, bool aSelected);
  void ClearExcludedSelection();
  void SetExcludedItemIndex(std::int32_t aIndex);

  // The first row of each list becomes current and selected (entry 0 the current entry).
  void SelectFirstItems();

 private:
  // Suspends repainting of both lists for its lifetime, exceptions included.
  class TUpdateScope {
   public:
    explicit TUpdateScope(IReviewView& aView) : FView(aView) { FView.BeginUpdate(); }
    ~TUpdateScope() { FView.EndUpdate(); }
    TUpdateScope(const TUpdateScope&) = delete;
    TUpdateScope& operator=(const TUpdateScope&) = delete;

   private:
    IReviewView& FView;
  };

  TUnknownWordList* ListOfMode() const;
  // A move selected excluded entries: the current entry, whose instance the view shows,
  // becomes the first selected one unless it is selected itself, so that the entry shown
  // selected and the one previewed are the same.
  void CurrentEntryOnSelection();
  // The row count follows the unknown-word list; selection and focus past its end go.
  void SyncRowCount();
  void MoveWordsToExcluded(const std::vector<TUnknownWord*>& aWords);
  void MoveWordsToUnknown(const std::vector<TUnknownWord*>& aWords);
  bool CheckSegments();
  // Destroys a pending word that has no instance left; false when it has some.
  bool ReleaseIfWithoutInstances(TUnknownWord* aWord);
  // Row of each word of the unknown-word list, for lookups of many texts at once.
  std::unordered_map<const TUnknownWord*, std::int32_t> RowsOfWords() const;

  IReviewView& FView;
  // A new dialog has had no change of mode yet: it starts in wmDiscard.
  TOptions FOptions{wmDiscard, TQVSpellerOptions{}, nullptr};
  const TSegmentList* FSegments = nullptr;
  IQVSpellerRef FSpeller;
  TUnknownWordList* FConfirmed = nullptr;
  TUnknownWordList* FDiscarded = nullptr;
  TUnknownWordList FPending;
  TUnknownWordSortedList FUnknownWords;
  TExcludedList FExcluded;
  TSortColumn FSortCol = LsNone;
  bool FSortDesc = false;
  std::uint32_t FElapsedTime = 0;
  std::int32_t FWordCount = 0;
  std::vector<bool> FRowSelected;
  std::int32_t FFocusedRow = -1;
  std::unique_ptr<TProgressDialog> FProgress;
};

}  // namespace qv
