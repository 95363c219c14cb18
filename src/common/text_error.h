// An error that carries its message as UTF-16 text, for messages shown to the user.
#pragma once

#include <stdexcept>
#include <string>

#include "common/utf.h"

namespace qv {

class TextError : public std::runtime_error {
 public:
  explicit TextError(std::u16string aMessage)
      : std::runtime_error(Utf16ToUtf8(aMessage)), FMessage(std::move(aMessage)) {}
  const std::u16string& Message() const { return FMessage; }

 private:
  std::u16string FMessage;
};

}  // namespace qv
