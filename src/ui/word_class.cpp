/*
 * Decides whether a bulk move takes a word, by turning the chosen class into a test on the listed
 * text and, for one class, on the sources of the word's instances.
 */
#include "ui/word_class.h"

#include <algorithm>

#include "common/unicode.h"
#include "speller/source_match.h"

namespace qv {

bool IsAllUpper(std::u16string_view aText) {
  return std::all_of(aText.begin(), aText.end(), [](char16_t c) {
    return unicode::Category(c) == unicode::GeneralCategory::Lu;
  });
}

bool OccursInSource(std::u16string_view aWord, std::u16string_view aSource) {
  return FindWholeWord(aWord, aSource).Found;
}

bool IsOfMoveClass(TMoveClass aClass, std::u16string_view aText, const TUnknownWord& aWord) {
  switch (aClass) {
    case mcAll:
      return true;
    case mcUpperCase:
      return IsAllUpper(aText);
    case mcUpperCaseInSource:
      // A word without instances passes.
      return IsAllUpper(aText) && std::all_of(aWord.Data().begin(), aWord.Data().end(),
                                              [aText](const TSegmentData* aSegment) {
                                                // One instance whose source lacks the word in this
                                                // exact spelling is enough to keep the word out.
                                                return OccursInSource(aText, aSegment->Source());
                                              });
    case mcAbbreviation:
      // The empty check must stand first, because back() on an empty view is undefined.
      return !aText.empty() && aText.back() == u'.';
  }
  // Reached only by a value that is none of the enumerators; such a class takes no word.
  return false;
}

}  // namespace qv
