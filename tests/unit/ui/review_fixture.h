// A review run over a few segments with the fake speller, the caller's two decision
// lists and a headless view; the tick count is the test's and numbers are en-GB.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/utf.h"
#include "model/unknown_word_list.h"
#include "tests/support/fake_clock.h"
#include "tests/support/fake_speller.h"
#include "tests/support/pinned_number_locale.h"
#include "ui/headless_review_view.h"
#include "ui/progress_dialog.h"
#include "ui/speller_confirm_dialog.h"

namespace qv::test {

using Texts = std::vector<std::string>;

inline Texts TextsOf(const TUnknownWordList& list) {
  Texts texts;
  for (std::int32_t i = 0; i < list.Count(); ++i)
    texts.push_back(Utf16ToUtf8(list.GetUnknownWord(i)->Text()));
  return texts;
}

// "text:count" for each word, in key order.
inline Texts InstancesOf(const TUnknownWordList& list) {
  Texts texts;
  for (std::int32_t i = 0; i < list.Count(); ++i) {
    const TUnknownWord* word = list.GetUnknownWord(i);
    texts.push_back(Utf16ToUtf8(word->Text()) + ":" + std::to_string(word->Data().size()));
  }
  return texts;
}

inline void Record(TUnknownWordList& list, const Texts& words) {
  for (const std::string& word : words)
    list.Add(Utf8ToUtf16(word), nullptr);
}

class ReviewFixture : public testing::Test {
 protected:
  // A dialog prepared for the given targets, after its first check; the check feeds the
  // progress window progress_ when there is one, which the dialog then holds.
  TSpellerConfirmDialog& Check(TWorkingMode aMode, const std::vector<std::u16string>& aTargets) {
    dialog_.reset();
    segments_ = MakeSegments(aTargets);
    dialog_ = std::make_unique<TSpellerConfirmDialog>(view_);
    dialog_->SetProgressDialog(std::move(progress_));
    options_.WorkingMode = aMode;
    dialog_->Prepare(options_, segments_, &confirmed_, &discarded_, speller_);
    dialog_->RunCheck(false);
    return *dialog_;
  }

  Texts Unknown() const {
    Texts texts;
    for (const TUnknownWord* word : dialog_->UnknownWords().Items())
      texts.push_back(Utf16ToUtf8(word->Text()));
    return texts;
  }

  Texts Excluded() const {
    Texts texts;
    for (std::int32_t i = 0; i < dialog_->Excluded().Count(); ++i)
      texts.push_back(Utf16ToUtf8(dialog_->Excluded()[i].Text));
    return texts;
  }

  TFakeClock clock_{50000};
  TPinnedNumberLocale locale_;
  std::shared_ptr<TFakeSpeller> speller_ = std::make_shared<TFakeSpeller>();
  TSegmentList segments_;
  TUnknownWordList confirmed_;
  TUnknownWordList discarded_;
  TReviewOptions options_;
  THeadlessReviewView view_;
  std::unique_ptr<TProgressDialog> progress_;
  std::unique_ptr<TSpellerConfirmDialog> dialog_;
};

}  // namespace qv::test
