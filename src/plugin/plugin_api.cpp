/*
 * Carries out the exports on top of the library-wide declaration, which is created by whichever
 * call comes first. Calls that carry a function number go through Lookup to the handler held in
 * that function's record, and an unknown number does nothing or gives null or an empty name. The
 * enumeration keeps its place in the declaration itself, so GetFirstFunction and GetNextFunction
 * share one cursor.
 */
#include "plugin/plugin_api.h"

#include "platform/codepage.h"
#include "plugin/library_state.h"

namespace qv::api {

namespace {

const TQAPluginFunctionInfo* Lookup(std::int32_t aFunction) {
  TDeclareInfo* info = EnsureLibraryDeclaration();
  return info == nullptr ? nullptr : info->Function(aFunction);
}

}  // namespace

const char16_t* GetDeclareName() {
  return EnsureLibraryDeclaration()->Name().c_str();
}

TQAPluginDeclareInfo* GetDeclareInfo() {
  return EnsureLibraryDeclaration()->Info();
}

std::int32_t GetFirstFunction() {
  // Function numbers start at 1. The range check is left to GetNextFunction, which returns 0 here
  // when there are no functions.
  EnsureLibraryDeclaration()->SetCurrentFunc(1);
  return GetNextFunction();
}

std::int32_t GetNextFunction() {
  TDeclareInfo* info = EnsureLibraryDeclaration();
  const std::int32_t current = info->CurrentFunc();
  // With two functions the calls give 1, 2 and then 0; the cursor stays at 3, so 0 is repeated
  // until GetFirstFunction sets it back.
  if (current < 1 || current > info->FunctionCount())
    return 0;
  info->SetCurrentFunc(current + 1);
  return current;
}

const char* GetFunctionName(std::int32_t aFunction) {
  const TQAPluginFunctionInfo* function = Lookup(aFunction);
  return function == nullptr ? "" : function->FName.c_str();
}

void SetConfigFile(const char* aFileName) {
  EnsureLibraryDeclaration()->SetConfigFile(
      aFileName == nullptr ? std::u16string() : platform::AnsiToUtf16(aFileName));
}

void ProcessBegin(std::int32_t aFunction, void* aParams) {
  if (const TQAPluginFunctionInfo* function = Lookup(aFunction))
    function->FProcessBegin(aParams);
}

void* ProcessSegment(std::int32_t aFunction, const TQASegmentInfo& aSegInfo) {
  const TQAPluginFunctionInfo* function = Lookup(aFunction);
  return function == nullptr ? nullptr : function->FProcessSegment(aSegInfo);
}

TQAPluginResult* GetFirstResult(std::int32_t aFunction) {
  const TQAPluginFunctionInfo* function = Lookup(aFunction);
  return function == nullptr ? nullptr : function->FGetFirstResult();
}

TQAPluginResult* GetNextResult(std::int32_t aFunction) {
  const TQAPluginFunctionInfo* function = Lookup(aFunction);
  return function == nullptr ? nullptr : function->FGetNextResult();
}

void ProcessEnd(std::int32_t aFunction) {
  if (const TQAPluginFunctionInfo* function = Lookup(aFunction))
    function->FProcessEnd();
}

}  // namespace qv::api
