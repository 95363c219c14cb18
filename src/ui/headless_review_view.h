// A review without a window: a scripted user whose steps run in order when the dialog
// is shown. It records what a window would have been told, for tests.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/review_options.h"
#include "ui/review_view.h"
#include "ui/word_class.h"

namespace qv {

struct TReviewStep {
  enum TAction : std::uint8_t {
    raSetWorkingMode,  // writes WorkingMode
    raDiscardWord,     // DiscardWord(Word)
    raAcceptWord,      // AcceptWord(Word)
    raRecheck,         // the F5 re-check
    raDiscardClass,    // DiscardWhere(Class)
    raAcceptClass,     // AcceptWhere(Class)
    raAddToAddendum,   // every spelling of Word to the addendum named Addendum
    raCloseOk,
    raCloseCancel,
  };

  TAction Action = raCloseCancel;
  std::u16string Word;
  TWorkingMode Mode = wmAccept;
  TMoveClass Class = mcAll;
  std::u16string Addendum{};

  static TReviewStep SetWorkingMode(TWorkingMode aMode) { return {raSetWorkingMode, {}, aMode}; }
  static TReviewStep Discard(std::u16string aWord) {
    return {raDiscardWord, std::move(aWord), wmAccept};
  }
  static TReviewStep Accept(std::u16string aWord) {
    return {raAcceptWord, std::move(aWord), wmAccept};
  }
  static TReviewStep DiscardClass(TMoveClass aClass) {
    return {raDiscardClass, {}, wmAccept, aClass};
  }
  static TReviewStep AcceptClass(TMoveClass aClass) {
    return {raAcceptClass, {}, wmAccept, aClass};
  }
  // The word is selected alone in the list that holds it, and its spellings go to the
  // addendum, which is created when the list has none of that name.
  static TReviewStep AddToAddendum(std::u16string aWord, std::u16string aAddendum) {
    return {raAddToAddendum, std::move(aWord), wmAccept, mcAll, std::move(aAddendum)};
  }
  static TReviewStep Recheck() { return {raRecheck, {}, wmAccept}; }
  static TReviewStep Ok() { return {raCloseOk, {}, wmAccept}; }
  static TReviewStep Cancel() { return {raCloseCancel, {}, wmAccept}; }
};

// A script that ends without closing closes as the window's close box does: Cancel.
using TReviewScript = std::vector<TReviewStep>;

// Told of a step that names a word in neither list of the review (the check did not
// report it), which the step then leaves alone.
using TUnmatchedWordHandler = std::function<void(const TReviewStep&)>;

class THeadlessReviewView : public IReviewView {
 public:
  // aFailedSteps, when given, counts the steps that failed (an addition whose addendum
  // could not be saved), so that a tool can tell its caller.
  explicit THeadlessReviewView(TReviewScript aScript = {}, std::int32_t* aFailedSteps = nullptr,
                               TUnmatchedWordHandler aOnUnmatchedWord = {});

  void BeginUpdate() override;
  void EndUpdate() override;
  void ListsChanged() override {}
  void MakeRowVisible(std::int32_t aRow) override { FRowsMadeVisible.push_back(aRow); }
  void ShowCheckProgress(std::int32_t aMaximum) override;
  void SetCheckProgress(std::int32_t aPosition) override;
  void HideCheckProgress() override;
  void ShowCheckStatistics(std::u16string_view aText) override;
  void RelayoutWordList() override {}
  void WorkingModeChanged(TWorkingMode aMode) override;
  void ShowExclusionOptions(TQVSpellerOptions aOptions) override;
  void FocusWordList() override;
  void FocusLastActiveList(TReviewList aWhenNone) override;
  std::int32_t ShowModal(TSpellerConfirmDialog& aDialog) override;

  // What a window would show.
  std::int32_t UpdateDepth() const { return FUpdateDepth; }
  // True once EndUpdate came without a matching BeginUpdate.
  bool UnbalancedUpdate() const { return FUnbalancedUpdate; }
  std::int32_t ShowModalCount() const { return FShowModalCount; }
  bool CheckProgressVisible() const { return FCheckProgressVisible; }
  std::int32_t CheckProgressMaximum() const { return FCheckProgressMaximum; }
  // Every position the bar was set to, in order.
  const std::vector<std::int32_t>& CheckProgressPositions() const {
    return FCheckProgressPositions;
  }
  const std::u16string& StatusText() const { return FStatusText; }
  // Every mode the captions were changed to, in order.
  const std::vector<TWorkingMode>& ModeChanges() const { return FModeChanges; }
  TQVSpellerOptions FrameOptions() const { return FFrameOptions; }
  // The list a window's keyboard focus would be in; none until one is focused. A list
  // focused once stays the one FocusLastActiveList returns to.
  bool HasFocusedList() const { return FHasFocusedList; }
  TReviewList FocusedList() const { return FFocusedList; }
  // Every row MakeRowVisible was asked for, in order.
  const std::vector<std::int32_t>& RowsMadeVisible() const { return FRowsMadeVisible; }

 private:
  TReviewScript FScript;
  std::int32_t* FFailedSteps;
  TUnmatchedWordHandler FOnUnmatchedWord;
  std::int32_t FUpdateDepth = 0;
  bool FUnbalancedUpdate = false;
  std::int32_t FShowModalCount = 0;
  bool FCheckProgressVisible = false;
  std::int32_t FCheckProgressMaximum = 0;
  std::vector<std::int32_t> FCheckProgressPositions;
  std::u16string FStatusText;
  std::vector<TWorkingMode> FModeChanges;
  TQVSpellerOptions FFrameOptions;
  bool FHasFocusedList = false;
  TReviewList FFocusedList = rlWordList;
  std::vector<std::int32_t> FRowsMadeVisible;
};

}  // namespace qv
