// A word the speller did not accept, with every place where it occurs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/segment_data.h"

namespace qv {

class TUnknownWord {
 public:
  explicit TUnknownWord(std::u16string aText);

  // The key of a word: lower case when it holds a lower-case letter, else unchanged.
  static std::u16string KeyOf(std::u16string_view aWord);

  const std::u16string& Text() const { return FText; }
  // A different text (exact comparison) replaces the current one and forgets the key.
  void SetText(std::u16string aText);

  // Computed on first use, then cached.
  const std::u16string& Key() const;

  // Instances: one entry per occurrence, in the order added; not owned.
  const std::vector<const TSegmentData*>& Data() const { return FData; }
  void Add(const TSegmentData* aSegData) { FData.push_back(aSegData); }
  // Replaces the instances (the ones an addendum now covers leave the word).
  void SetData(std::vector<const TSegmentData*> aData) { FData = std::move(aData); }

  // When aWord differs from Text, the text becomes the key (its own key, so the cache
  // stays valid).
  void UpdateText(std::u16string_view aWord);

 private:
  std::u16string FText;
  std::vector<const TSegmentData*> FData;
  mutable std::optional<std::u16string> FKey;
};

}  // namespace qv
