// How the engine tells the user that it cannot work.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv {

inline constexpr std::u16string_view kSpellerMessageTitle = u"Ostrane Quarvel SpellChecker";

// A message box with the speller's title and the error icon, without owner window.
void ShowEngineError(std::u16string_view aText);

// While one lives, the engine's messages on its thread go to aList instead of being shown:
// an engine opening on a thread of its own leaves them to the thread that first uses it.
class TEngineMessageHold {
 public:
  explicit TEngineMessageHold(std::vector<std::u16string>& aList);
  ~TEngineMessageHold();
  TEngineMessageHold(const TEngineMessageHold&) = delete;
  TEngineMessageHold& operator=(const TEngineMessageHold&) = delete;

 private:
  std::vector<std::u16string>* FOuter;
};

}  // namespace qv
