#include "speller/engine_answer_memo.h"

namespace qv {

std::optional<bool> TEngineAnswerMemo::Find(std::string_view aWord) const {
  const auto found = FAnswers.find(aWord);
  if (found == FAnswers.end())
    return std::nullopt;
  return found->second;
}

void TEngineAnswerMemo::Remember(std::string_view aWord, bool aAnswer) {
  if (aWord.size() > FLimits.MaxWordBytes || FLimits.MaxEntries == 0)
    return;
  if (FAnswers.find(aWord) != FAnswers.end())
    return;
  if (FAnswers.size() >= FLimits.MaxEntries || FTextBytes + aWord.size() > FLimits.MaxTextBytes)
    Clear();
  FAnswers.emplace(std::string(aWord), aAnswer);
  FTextBytes += aWord.size();
}

void TEngineAnswerMemo::Clear() {
  FAnswers.clear();
  FTextBytes = 0;
}

}  // namespace qv
