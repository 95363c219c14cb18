/*
 * Hands out copies of one static record, which holds the defaults until SetSystemInfoStandIn
 * replaces it.
 */
#include "platform/system_info.h"

namespace qv::platform {

namespace {

TSystemInfo& StandIn() {
  static TSystemInfo info;
  return info;
}

}  // namespace

TSystemInfo ReadSystemInfo() {
  return StandIn();
}

void SetSystemInfoStandIn(const TSystemInfo& aInfo) {
  StandIn() = aInfo;
}

}  // namespace qv::platform
