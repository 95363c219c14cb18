// The error the shared utility code raises; it carries only its message.
#pragma once

#include "common/text_error.h"

namespace qv {

class EOstrane : public TextError {
 public:
  using TextError::TextError;
};

}  // namespace qv
