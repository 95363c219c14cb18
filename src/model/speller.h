// The speller as the review sees it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/segment_data.h"
#include "model/speller_options.h"

namespace qv {

using TStringArray = std::vector<std::u16string>;

// Called once per unknown word occurrence, in text order, with the word as it is to
// be listed.
using TWordProc = std::function<void(const std::u16string& aWord)>;

class IQVSpeller {
 public:
  virtual ~IQVSpeller() = default;

  // False when the speller is marked as having no dictionary.
  virtual bool Enabled() = 0;

  // Checks the segment's target (the source where an option needs it). Sets
  // aTotalWords to the number of words examined and returns the number of aProc calls.
  virtual std::int32_t Check(const TSegmentData& aSegment, TQVSpellerOptions aOptions,
                             std::int32_t& aTotalWords, const TWordProc& aProc) = 0;

  // Suggestions in the engine's order; returns their number.
  virtual std::int32_t GetSuggestions(std::u16string_view aWord, TStringArray& aSuggestions) = 0;

  // Re-reads the special words and the active addendum files.
  virtual void ReloadSpecialWords() = 0;
};

// Reference counted: the driver and the review may both hold it.
using IQVSpellerRef = std::shared_ptr<IQVSpeller>;

}  // namespace qv
