// The eleven stdcall exports. Names and ordinals come from exports.def.
#include <cstdint>

#include "host_records/host_records.h"
#include "plugin/dll/exports.h"
#include "plugin/dll/host_error.h"
#include "plugin/plugin_api.h"

namespace {

// Calls aBody and hands its result back; an error leaves through RaiseHostError after
// the catch block has ended, so no C++ frame state is left to unwind.
template <typename Result, typename Body>
Result Guarded(Body&& aBody) noexcept {
  Result result{};
  auto call = [&] { result = aBody(); };
  if (const char16_t* failure = qv::RunCatchingEverything(call))
    qv::RaiseHostError(failure);
  return result;
}

template <typename Body>
void GuardedVoid(Body&& aBody) noexcept {
  auto call = [&] { aBody(); };
  if (const char16_t* failure = qv::RunCatchingEverything(call))
    qv::RaiseHostError(failure);
}

}  // namespace

extern "C" {

const char16_t* __stdcall GetDeclareName() {
  return Guarded<const char16_t*>([] { return qv::api::GetDeclareName(); });
}

qv::TQAPluginDeclareInfo* __stdcall GetDeclareInfo() {
  return Guarded<qv::TQAPluginDeclareInfo*>([] { return qv::api::GetDeclareInfo(); });
}

std::int32_t __stdcall GetFirstFunction() {
  return Guarded<std::int32_t>([] { return qv::api::GetFirstFunction(); });
}

std::int32_t __stdcall GetNextFunction() {
  return Guarded<std::int32_t>([] { return qv::api::GetNextFunction(); });
}

const char* __stdcall GetFunctionName(std::int32_t aFunction) {
  return Guarded<const char*>([=] { return qv::api::GetFunctionName(aFunction); });
}

void __stdcall SetConfigFile(const char* aFileName) {
  GuardedVoid([=] { qv::api::SetConfigFile(aFileName); });
}

void __stdcall ProcessBegin(std::int32_t aFunction, void* aParams) {
  GuardedVoid([=] { qv::api::ProcessBegin(aFunction, aParams); });
}

// The record arrives by value: its 20 bytes follow the function number on the stack.
void* __stdcall ProcessSegment(std::int32_t aFunction, qv::TQASegmentInfo aSegInfo) {
  return Guarded<void*>([&] { return qv::api::ProcessSegment(aFunction, aSegInfo); });
}

qv::TQAPluginResult* __stdcall GetFirstResult(std::int32_t aFunction) {
  return Guarded<qv::TQAPluginResult*>([=] { return qv::api::GetFirstResult(aFunction); });
}

qv::TQAPluginResult* __stdcall GetNextResult(std::int32_t aFunction) {
  return Guarded<qv::TQAPluginResult*>([=] { return qv::api::GetNextResult(aFunction); });
}

void __stdcall ProcessEnd(std::int32_t aFunction) {
  GuardedVoid([=] { qv::api::ProcessEnd(aFunction); });
}

}  // extern "C"
