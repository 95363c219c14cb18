/*
 * Owns the word array and leaves the rules to a lexer bound to it; tokenizing is given a callback
 * to the virtual PostProcess, which by default hands back to the lexer's own passes.
 */
#include "lang/word_list.h"

#include "lang/detail/word_classifier.h"
#include "lang/lexer.h"
#include "lang/tag_parser.h"

namespace qv {

TOsLWordList::TOsLWordList(std::u16string_view aSegment, TOptions aOptions,
                           const TOsLSpecialWordList* aSpecialWordList)
    : FOptions(aOptions),
      FLexer(std::make_unique<lang::TLexer>(FWords, aOptions, lang::detail::kDefaultLongRange)) {
  if (!aSegment.empty())
    FromSegment(aSegment, aOptions, aSpecialWordList);
}

// Defined here, where TLexer is a complete type, as the unique_ptr needs to delete it.
TOsLWordList::~TOsLWordList() = default;

void TOsLWordList::FromSegment(std::u16string_view aSegment, TOptions aOptions,
                               const TOsLSpecialWordList* aSpecialWordList) {
  // When the constructor makes this call, PostProcess resolves to this class's version; a derived
  // override takes part only in later calls.
  FLexer->Tokenize(aSegment, aOptions, aSpecialWordList,
                   [&] { PostProcess(aSegment, aSpecialWordList); });
}

int TOsLWordList::AddWord(std::u16string_view aSegment, const TOsLWord& aWord, int aIndex) {
  return FLexer->AddWord(aSegment, aWord, aIndex);
}

void TOsLWordList::DeleteWord(int aIndex) {
  if (aIndex < 0 || static_cast<std::size_t>(aIndex) >= FWords.size())
    return;
  // Later words move down one index but keep their FPos, so the deleted word's range is left
  // uncovered.
  FWords.erase(FWords.begin() + aIndex);
}

std::size_t TOsLWordList::ParseTag(std::u16string_view aText, std::size_t aPos) {
  return lang::ParseTag(aText, aPos);
}

void TOsLWordList::PostProcess(std::u16string_view aSegment,
                               const TOsLSpecialWordList* aSpecialWordList) {
  FLexer->PostProcess(aSegment, aSpecialWordList);
}

void TOsLWordList::SetLongRangeThreshold(std::size_t aLength) {
  FLexer->SetLongRangeThreshold(aLength);
}

}  // namespace qv
