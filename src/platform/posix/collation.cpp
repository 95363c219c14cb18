#include "platform/collation.h"

#include <unicode/ucol.h>

#include <memory>
#include <stdexcept>

namespace qv::platform {

namespace {

struct CollatorCloser {
  void operator()(UCollator* collator) const { ucol_close(collator); }
};
using CollatorPtr = std::unique_ptr<UCollator, CollatorCloser>;

// Pinned to en-GB: under C.UTF-8 the process locale would be en_US_POSIX, which orders
// like ASCII and not like the Windows user locale this stands in for.
CollatorPtr OpenCollator(UColAttributeValue strength) {
  UErrorCode status = U_ZERO_ERROR;
  CollatorPtr collator(ucol_open("en_GB", &status));
  if (U_FAILURE(status) || !collator)
    throw std::runtime_error("cannot open the en-GB collator");
  ucol_setStrength(collator.get(), strength);
  return collator;
}

int Compare(const UCollator* collator, std::u16string_view left, std::u16string_view right) {
  const UCollationResult result =
      ucol_strcoll(collator, left.data(), static_cast<int32_t>(left.size()), right.data(),
                   static_cast<int32_t>(right.size()));
  return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
}

}  // namespace

int CompareText(std::u16string_view left, std::u16string_view right) {
  static const CollatorPtr collator = OpenCollator(UCOL_TERTIARY);
  return Compare(collator.get(), left, right);
}

int CompareTextIgnoreCase(std::u16string_view left, std::u16string_view right) {
  static const CollatorPtr collator = OpenCollator(UCOL_SECONDARY);
  return Compare(collator.get(), left, right);
}

}  // namespace qv::platform
