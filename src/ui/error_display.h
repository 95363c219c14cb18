// The general error display: an error that reaches a window procedure or an event of
// the forms layer is shown in a message box with its text and the application's title,
// and the program goes on.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace qv {

inline constexpr std::u16string_view kApplicationTitle = u"Ostrane Quarvel Spell Checker";

// The text of an error: a TextError's own UTF-16 message, another exception's what().
std::u16string ErrorText(std::exception_ptr aError);

// Never throws.
void ShowUnhandledError(std::exception_ptr aError) noexcept;

}  // namespace qv
