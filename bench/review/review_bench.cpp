// Times the review's operations on large word lists: the first check with the stored
// decisions applied (RunCheck), a change of working mode (SwapLists) and the results
// after OK (StoreResults). Each size runs with as many stored decisions as unknown
// words, half of them for words of this run, so that doubling the size shows whether a
// cost grows with the product of the two lists' lengths or with their sum.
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
  return 0;
}
