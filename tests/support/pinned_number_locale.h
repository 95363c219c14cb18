// Pins number formatting to a locale while it lives, so that figures read the same on every
// machine.
#pragma once

#include <string>
#include <utility>

#include "platform/number_format.h"

namespace qv::test {

class TPinnedNumberLocale {
 public:
  explicit TPinnedNumberLocale(std::u16string aName = u"en-GB")
      : FPrevious(platform::SetNumberFormatLocale(std::move(aName))) {}
  ~TPinnedNumberLocale() { platform::SetNumberFormatLocale(FPrevious); }
  TPinnedNumberLocale(const TPinnedNumberLocale&) = delete;
  TPinnedNumberLocale& operator=(const TPinnedNumberLocale&) = delete;

 private:
  std::u16string FPrevious;
};

}  // namespace qv::test
