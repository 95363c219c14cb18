// How the engine tells the user that it cannot work.
#pragma once

#include <string_view>

namespace qv {

inline constexpr std::u16string_view kSpellerMessageTitle = u"Ostrane Quarvel SpellChecker";

// A message box with the speller's title and the error icon, without owner window.
void ShowEngineError(std::u16string_view aText);

}  // namespace qv
