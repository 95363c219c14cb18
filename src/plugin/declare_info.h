// The plug-in's self-description and its registry of check functions, which the
// exports answer from.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host_records/host_records.h"

namespace qv {

// Handlers of one check function, each bound to its object.
using TProcessBegin = std::function<void(void* aParams)>;
using TProcessEnd = std::function<void()>;
using TProcessSegment = std::function<void*(const TQASegmentInfo& aSegInfo)>;
using TGetFirstResult = std::function<TQAPluginResult*()>;
using TGetNextResult = std::function<TQAPluginResult*()>;

struct TQAPluginFunctionInfo {
  std::string FName;  // ANSI display name
  TProcessBegin FProcessBegin;
  TProcessEnd FProcessEnd;
  TProcessSegment FProcessSegment;
  TGetFirstResult FGetFirstResult;
  TGetNextResult FGetNextResult;
};

class TDeclareInfo {
 public:
  TDeclareInfo(std::u16string aName, std::u16string_view aDescription,
               std::u16string_view aKeywords);
  virtual ~TDeclareInfo();
  TDeclareInfo(const TDeclareInfo&) = delete;
  TDeclareInfo& operator=(const TDeclareInfo&) = delete;

  // Hooks without effect; nothing in this plug-in overrides them.
  virtual void LoadConfig() {}
  virtual void SaveConfig() {}

  // Appends a check function; its number (from 1) is the new count.
  void AddFunction(std::string aName, TProcessBegin aProcessBegin, TProcessEnd aProcessEnd,
                   TProcessSegment aProcessSegment, TGetFirstResult aGetFirstResult,
                   TGetNextResult aGetNextResult);

  std::int32_t FunctionCount() const { return static_cast<std::int32_t>(FFunctions.size()); }
  // Null unless 1 <= aNumber <= FunctionCount().
  const TQAPluginFunctionInfo* Function(std::int32_t aNumber) const;

  const std::u16string& Name() const { return FName; }
  TQAPluginDeclareInfo* Info() { return &FInfo; }
  std::u16string Description() const;
  std::u16string Keywords() const;
  std::uint16_t Version() const { return FInfo.Version; }
  std::uint16_t SourceLang() const { return FInfo.SourceLang; }
  std::uint16_t TargetLang() const { return FInfo.TargetLang; }
  bool AllowsUnicode() const { return FInfo.AllowsUnicode != kHostFalse; }
  void SetAllowsUnicode(bool aValue) { FInfo.AllowsUnicode = aValue ? kHostTrue : kHostFalse; }
  bool AllowsAnsi() const { return FInfo.AllowsAnsi != kHostFalse; }
  void SetAllowsAnsi(bool aValue) { FInfo.AllowsAnsi = aValue ? kHostTrue : kHostFalse; }

  std::int32_t CurrentFunc() const { return FCurrentFunc; }
  void SetCurrentFunc(std::int32_t aValue) { FCurrentFunc = aValue; }

  const std::u16string& ConfigFile() const { return FConfigFile; }
  void SetConfigFile(std::u16string aConfigFile) { FConfigFile = std::move(aConfigFile); }

 private:
  std::u16string FName;
  TQAPluginDeclareInfo FInfo{};
  std::vector<TQAPluginFunctionInfo> FFunctions;
  std::int32_t FCurrentFunc = 0;
  std::u16string FConfigFile;
};

// The library-wide declaration object: the first one constructed, until it is destroyed.
TDeclareInfo* DeclareInfo();

// "QuarvelPlugin." + name + "." + the expansion of %username% (at most 199 characters)
// + ".xml".
std::u16string DefaultConfigFileName(std::u16string_view aName);

}  // namespace qv
