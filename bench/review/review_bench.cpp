// Times the review's operations on large word lists: the first check with the stored
// decisions applied (RunCheck), a change of working mode (SwapLists) and the results
// after OK (StoreResults). Each size runs with as many stored decisions as unknown
// words, half of them for words of this run, so that doubling the size shows whether a
// cost grows with the product of the two lists' lengths or with their sum.
// The class moves (DiscardWhere, AcceptWhere) run on the same sizes, half the words in
// capitals and every tenth row selected, beside the same moves made one word at a time
// (MoveToExcluded per row, as a literal reading of the commands does), which is timed up
// to 50,000 words only: it grows with the square of the size.
//
//   review_bench [SIZE...]      (default: 25000 50000 100000)
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "model/unknown_word_list.h"
#include "ui/headless_review_view.h"
#include "ui/speller_confirm_dialog.h"
#include "ui/word_class.h"

namespace {

// A distinct lower-case word for every number.
std::u16string WordFor(std::int32_t aNumber) {
  std::u16string word = u"q";
  do {
    word += static_cast<char16_t>(u'a' + aNumber % 26);
    aNumber /= 26;
  } while (aNumber > 0);
  return word;
}

// Reports every target as one unknown word.
class TListSpeller : public qv::IQVSpeller {
 public:
  bool Enabled() override { return true; }
  std::int32_t Check(const qv::TSegmentData& aSegment, qv::TQVSpellerOptions,
                     std::int32_t& aTotalWords, const qv::TWordProc& aProc) override {
    aTotalWords = 1;
    aProc(aSegment.Target());
    return 1;
  }
  std::int32_t GetSuggestions(std::u16string_view, qv::TStringArray&) override { return 0; }
  void ReloadSpecialWords() override {}
};

class TStopwatch {
 public:
  double Seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - FStart).count();
  }

 private:
  std::chrono::steady_clock::time_point FStart = std::chrono::steady_clock::now();
};

struct TFigures {
  double runCheck, swapLists, storeResults;
};

TFigures Measure(std::int32_t aSize) {
  qv::TSegmentList segments;
  for (std::int32_t i = 0; i < aSize; ++i)
    segments.push_back(std::make_unique<qv::TSegmentData>(i + 1, u"", WordFor(i)));
  qv::TUnknownWordList confirmed, discarded;
  // Every second decision names a word of this run, the others words that are gone.
  for (std::int32_t i = 0; i < aSize; ++i)
    discarded.Add(WordFor(i % 2 == 0 ? i : aSize + i), nullptr);

  qv::THeadlessReviewView view;
  qv::TSpellerConfirmDialog dialog(view);
  qv::TReviewOptions options;
  options.WorkingMode = qv::wmDiscard;
  dialog.Prepare(options, segments, &confirmed, &discarded, std::make_shared<TListSpeller>());

  TFigures figures{};
  TStopwatch check;
  dialog.RunCheck(false);
  figures.runCheck = check.Seconds();
  if (dialog.Excluded().Count() != (aSize + 1) / 2 || dialog.RowCount() != aSize / 2) {
    std::fprintf(stderr, "unexpected lists after the check\n");
    std::exit(1);
  }
  TStopwatch swap;
  dialog.SetWorkingMode(qv::wmAccept);
  figures.swapLists = swap.Seconds();
  TStopwatch store;
  dialog.StoreResults();
  figures.storeResults = store.Seconds();
  if (confirmed.Count() != (aSize + 1) / 2) {
    std::fprintf(stderr, "unexpected results\n");
    std::exit(1);
  }
  return figures;
}

// Distinct words, every second one in capitals.
qv::TSegmentList MixedCaseSegments(std::int32_t aSize) {
  qv::TSegmentList segments;
  for (std::int32_t i = 0; i < aSize; ++i) {
    std::u16string word = WordFor(i);
    if (i % 2 == 1) {
      for (char16_t& c : word)
        c = static_cast<char16_t>(c - u'a' + u'A');
    }
    segments.push_back(std::make_unique<qv::TSegmentData>(i + 1, u"", word));
  }
  return segments;
}

struct TMoveFigures {
  double discardUpper, acceptAll, discardAll, acceptUpper;
  double singleDiscardUpper;  // negative when not measured
};

void Expect(bool aCondition, const char* aWhat) {
  if (!aCondition) {
    std::fprintf(stderr, "unexpected lists after %s\n", aWhat);
    std::exit(1);
  }
}

void SelectEveryTenthRow(qv::TSpellerConfirmDialog& aDialog) {
  for (std::int32_t i = 0; i < aDialog.RowCount(); i += 10)
    aDialog.SetRowSelected(i, true);
  aDialog.SetFocusedRow(aDialog.RowCount() / 2);
}

TMoveFigures MeasureMoves(std::int32_t aSize) {
  const qv::TSegmentList segments = MixedCaseSegments(aSize);
  const std::int32_t upper = aSize / 2;
  qv::TReviewOptions options;
  options.WorkingMode = qv::wmDiscard;
  TMoveFigures figures{};
  {
    qv::THeadlessReviewView view;
    qv::TSpellerConfirmDialog dialog(view);
    dialog.Prepare(options, segments, nullptr, nullptr, std::make_shared<TListSpeller>());
    dialog.RunCheck(false);
    SelectEveryTenthRow(dialog);
    TStopwatch discardUpper;
    dialog.DiscardWhere(qv::mcUpperCase);
    figures.discardUpper = discardUpper.Seconds();
    Expect(dialog.Excluded().Count() == upper, "DiscardWhere(upper case)");
    TStopwatch acceptAll;
    dialog.AcceptWhere(qv::mcAll);
    figures.acceptAll = acceptAll.Seconds();
    Expect(dialog.RowCount() == aSize, "AcceptWhere(all)");
    SelectEveryTenthRow(dialog);
    TStopwatch discardAll;
    dialog.DiscardWhere(qv::mcAll);
    figures.discardAll = discardAll.Seconds();
    Expect(dialog.Excluded().Count() == aSize, "DiscardWhere(all)");
    TStopwatch acceptUpper;
    dialog.AcceptWhere(qv::mcUpperCase);
    figures.acceptUpper = acceptUpper.Seconds();
    Expect(dialog.RowCount() == upper, "AcceptWhere(upper case)");
  }
  figures.singleDiscardUpper = -1;
  if (aSize <= 50000) {
    qv::THeadlessReviewView view;
    qv::TSpellerConfirmDialog dialog(view);
    dialog.Prepare(options, segments, nullptr, nullptr, std::make_shared<TListSpeller>());
    dialog.RunCheck(false);
    TStopwatch single;
    for (std::int32_t i = dialog.RowCount() - 1; i >= 0; --i) {
      const qv::TUnknownWord* word = dialog.UnknownWords()[i];
      if (qv::IsOfMoveClass(qv::mcUpperCase, word->Text(), *word))
        dialog.MoveToExcluded(i);
    }
    figures.singleDiscardUpper = single.Seconds();
    Expect(dialog.Excluded().Count() == upper, "single moves");
  }
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::int32_t> sizes;
  for (int i = 1; i < argc; ++i)
    sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty())
    sizes = {25000, 50000, 100000};
  std::printf("%10s %12s %12s %14s  (seconds; as many stored decisions as words)\n", "words",
              "RunCheck", "SwapLists", "StoreResults");
  for (std::int32_t size : sizes) {
    const TFigures f = Measure(size);
    std::printf("%10d %12.3f %12.3f %14.3f\n", size, f.runCheck, f.swapLists, f.storeResults);
  }
  std::printf("\n%10s %14s %12s %14s %14s %18s  (seconds; half the words in capitals)\n", "words",
              "Discard upper", "Accept all", "Discard all", "Accept upper", "one by one: upper");
  for (std::int32_t size : sizes) {
    const TMoveFigures f = MeasureMoves(size);
    char single[32] = "-";
    if (f.singleDiscardUpper >= 0)
      std::snprintf(single, sizeof single, "%.3f", f.singleDiscardUpper);
    std::printf("%10d %14.3f %12.3f %14.3f %14.3f %18s\n", size, f.discardUpper, f.acceptAll,
                f.discardAll, f.acceptUpper, single);
  }
  return 0;
}
