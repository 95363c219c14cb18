// An input/output error: a file that exists could not be opened, read or written.
#pragma once

#include <string>

#include "common/text_error.h"

namespace qv {

class EInOutError : public TextError {
 public:
  using TextError::TextError;
};

}  // namespace qv
