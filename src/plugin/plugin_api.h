// What the eleven exports do, without the calling convention: each looks up the check
// function by number and forwards to its handler. The DLL's exports wrap these.
#pragma once

#include <cstdint>

#include "host_records/host_records.h"

namespace qv::api {

const char16_t* GetDeclareName();
TQAPluginDeclareInfo* GetDeclareInfo();
std::int32_t GetFirstFunction();
std::int32_t GetNextFunction();
// Never null: an invalid number gives an empty string.
const char* GetFunctionName(std::int32_t aFunction);
// The text is ANSI; null and empty give an empty name.
void SetConfigFile(const char* aFileName);
void ProcessBegin(std::int32_t aFunction, void* aParams);
void* ProcessSegment(std::int32_t aFunction, const TQASegmentInfo& aSegInfo);
TQAPluginResult* GetFirstResult(std::int32_t aFunction);
TQAPluginResult* GetNextResult(std::int32_t aFunction);
void ProcessEnd(std::int32_t aFunction);

}  // namespace qv::api
