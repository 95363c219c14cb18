// A plug-in DLL loaded the way the host loads it: LoadLibrary by path, the eleven stdcall
// exports resolved by name (or by ordinal), records by value.
#pragma once

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "host_records/host_records.h"

namespace qv::host {

struct PluginExports {
  const char16_t*(__stdcall* GetDeclareName)();
  TQAPluginDeclareInfo*(__stdcall* GetDeclareInfo)();
  std::int32_t(__stdcall* GetFirstFunction)();
  std::int32_t(__stdcall* GetNextFunction)();
  const char*(__stdcall* GetFunctionName)(std::int32_t);
  void(__stdcall* SetConfigFile)(const char*);
  void(__stdcall* ProcessBegin)(std::int32_t, void*);
  void*(__stdcall* ProcessSegment)(std::int32_t, TQASegmentInfo);
  TQAPluginResult*(__stdcall* GetFirstResult)(std::int32_t);
  TQAPluginResult*(__stdcall* GetNextResult)(std::int32_t);
  void(__stdcall* ProcessEnd)(std::int32_t);
};

struct ExportName {
  const char* name;
  WORD ordinal;
};

// Names and ordinals in the order of the PluginExports fields.
inline constexpr ExportName kExportNames[11] = {
    {"GetDeclareName", 11}, {"GetDeclareInfo", 8}, {"GetFirstFunction", 10}, {"GetNextFunction", 9},
    {"GetFunctionName", 1}, {"SetConfigFile", 7},  {"ProcessBegin", 6},      {"ProcessSegment", 4},
    {"GetFirstResult", 3},  {"GetNextResult", 2},  {"ProcessEnd", 5},
};

class PluginLibrary {
 public:
  enum class Lookup { ByName, ByOrdinal };

  PluginLibrary() = default;
  ~PluginLibrary();
  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;

  // False with a message in error() when the DLL or an export cannot be loaded.
  bool Load(const std::filesystem::path& dll, Lookup lookup = Lookup::ByName);
  void Unload();

  HMODULE module() const { return module_; }
  const PluginExports& exports() const { return exports_; }
  const std::string& error() const { return error_; }

 private:
  HMODULE module_ = nullptr;
  PluginExports exports_{};
  std::string error_;
};

}  // namespace qv::host
