// A speller for tests: every space-separated token of a target is a word it examined,
// and every token not in its known set is reported, in text order.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/segment_list.h"
#include "model/speller.h"

namespace qv::test {

class TFakeSpeller : public IQVSpeller {
 public:
  bool Enabled() override { return FEnabled; }

  std::int32_t Check(const TSegmentData& aSegment, TQVSpellerOptions aOptions,
                     std::int32_t& aTotalWords, const TWordProc& aProc) override {
    ++FCheckCount;
    FLastOptions = aOptions;
    if (FOnCheck)
      FOnCheck(aSegment);
    aTotalWords = 0;
    std::int32_t reported = 0;
    const std::u16string& text = aSegment.Target();
    std::size_t start = 0;
    while (start <= text.size()) {
      std::size_t end = text.find(u' ', start);
      if (end == std::u16string::npos)
        end = text.size();
      if (end > start) {
        const std::u16string word = text.substr(start, end - start);
        ++aTotalWords;
        if (!FKnown.contains(word)) {
          aProc(word);
          ++reported;
        }
      }
      start = end + 1;
    }
    return reported;
  }

  std::int32_t GetSuggestions(std::u16string_view, TStringArray& aSuggestions) override {
    aSuggestions.clear();
    return 0;
  }

  void ReloadSpecialWords() override { ++FReloadCount; }

  bool FEnabled = true;
  std::set<std::u16string> FKnown;
  std::function<void(const TSegmentData&)> FOnCheck;
  std::int32_t FCheckCount = 0;
  std::int32_t FReloadCount = 0;
  TQVSpellerOptions FLastOptions;
};

// Segments with ids 1, 2, ... and the given targets (empty sources).
inline TSegmentList MakeSegments(const std::vector<std::u16string>& aTargets) {
  TSegmentList segments;
  TSegmentId id = 1;
  for (const std::u16string& target : aTargets)
    segments.push_back(std::make_unique<TSegmentData>(id++, u"", target));
  return segments;
}

}  // namespace qv::test
