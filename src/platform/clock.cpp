/*
 * Answers tick queries from a replaceable process-wide source, or from the operating system while
 * that source is empty. Access to the source is not locked.
 */
#include "platform/clock.h"

#include <utility>

#include "platform/clock_native.h"

namespace qv::platform {

namespace {

TickSource& CurrentSource() {
  static TickSource source;
  return source;
}

}  // namespace

std::uint32_t TickCount() {
  if (const TickSource& source = CurrentSource())
    return source();
  return detail::NativeTickCount();
}

TickSource SetTickSource(TickSource aSource) {
  return std::exchange(CurrentSource(), std::move(aSource));
}

}  // namespace qv::platform
