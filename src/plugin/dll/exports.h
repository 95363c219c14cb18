// The eleven exports of the plug-in DLL (stdcall, undecorated names through exports.def).
#pragma once

#include <cstdint>

#include "host_records/host_records.h"

extern "C" {
// Creates the library's declaration object if no earlier call has done so, as the other exports do
// too.
const char16_t* __stdcall GetDeclareName();
qv::TQAPluginDeclareInfo* __stdcall GetDeclareInfo();
// Restarts the enumeration at function 1 and returns that number, or 0 when there are no
// functions.
std::int32_t __stdcall GetFirstFunction();
// Moves on a cursor shared by the whole library, so two enumerations cannot run side by side.
std::int32_t __stdcall GetNextFunction();
const char* __stdcall GetFunctionName(std::int32_t aFunction);
void __stdcall SetConfigFile(const char* aFileName);
void __stdcall ProcessBegin(std::int32_t aFunction, void* aParams);
void* __stdcall ProcessSegment(std::int32_t aFunction, qv::TQASegmentInfo aSegInfo);
qv::TQAPluginResult* __stdcall GetFirstResult(std::int32_t aFunction);
qv::TQAPluginResult* __stdcall GetNextResult(std::int32_t aFunction);
void __stdcall ProcessEnd(std::int32_t aFunction);
}
