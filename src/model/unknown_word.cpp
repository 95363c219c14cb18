/*
 * Derives the key that files spellings of a word together, and keeps the text and its cached key
 * consistent.
 */
#include "model/unknown_word.h"

#include <algorithm>
#include <utility>

#include "common/unicode.h"

namespace qv {

TUnknownWord::TUnknownWord(std::u16string aText) : FText(std::move(aText)) {}

std::u16string TUnknownWord::KeyOf(std::u16string_view aWord) {
  // "Word" and "word" share the key "word", while "WORD" has no lower-case letter and stays a key
  // of its own.
  const bool hasLower = std::any_of(aWord.begin(), aWord.end(), [](char16_t c) {
    return unicode::Category(c) == unicode::GeneralCategory::Ll;
  });
  return hasLower ? unicode::ToLower(aWord) : std::u16string(aWord);
}

void TUnknownWord::SetText(std::u16string aText) {
  if (aText == FText)
    return;
  FText = std::move(aText);
  FKey.reset();
}

const std::u16string& TUnknownWord::Key() const {
  if (!FKey)
    FKey = KeyOf(FText);
  return *FKey;
}

void TUnknownWord::UpdateText(std::u16string_view aWord) {
  if (aWord == FText)
    return;
  FText = Key();
}

}  // namespace qv
