// The binary records exchanged with the host: packed, little-endian, 4-byte pointers on
// the product build. Records without pointers have the same layout on every build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace qv {

// A 32-bit Boolean of the host: 0 is false, anything else true; the plug-in writes -1.
using THostBool = std::int32_t;
inline constexpr THostBool kHostTrue = -1;
inline constexpr THostBool kHostFalse = 0;

// The host's opaque, pointer-sized segment identifier.
using TSegmentId = std::uintptr_t;

#pragma pack(push, 1)

struct TQASegmentInfo {
  const char* Source;       // ANSI source, or null
  const char* Target;       // ANSI target, or null
  const char16_t* WSource;  // UTF-16 source, or null
  const char16_t* WTarget;  // UTF-16 target, or null
  TSegmentId SegId;

  // The UTF-16 field wins; otherwise the ANSI field is converted; both null: empty.
  std::u16string SourceAsString() const;
  std::u16string TargetAsString() const;
  // The ANSI field wins; otherwise the UTF-16 field is converted.
  std::string SourceAsAnsiString() const;
  std::string TargetAsAnsiString() const;
};

struct TQAPluginResultOptions {
  std::uint16_t StructVersion;
  THostBool Sorted;
  THostBool Groupable;
};

struct TQAPluginResult {
  const char16_t* Text;
  TSegmentId SegId;
  const TQAPluginResultOptions* Options;
};

inline constexpr int kDescriptionLength = 256;  // code units, terminating zero included

struct TQAPluginDescription {
  char16_t Text[kDescriptionLength];
};

struct TQAPluginDeclareInfo {
  std::uint16_t StructVersion;
  TQAPluginDescription Description;
  TQAPluginDescription Keywords;
  std::uint16_t Version;
  std::uint16_t SourceLang;
  std::uint16_t TargetLang;
  THostBool AllowsUnicode;
  THostBool AllowsAnsi;
};

#pragma pack(pop)

static_assert(sizeof(TQAPluginResultOptions) == 10);
static_assert(offsetof(TQAPluginResultOptions, Sorted) == 2);
static_assert(offsetof(TQAPluginResultOptions, Groupable) == 6);
static_assert(sizeof(TQAPluginDescription) == 512);
static_assert(sizeof(TQAPluginDeclareInfo) == 1040);
static_assert(offsetof(TQAPluginDeclareInfo, Description) == 2);
static_assert(offsetof(TQAPluginDeclareInfo, Keywords) == 514);
static_assert(offsetof(TQAPluginDeclareInfo, Version) == 1026);
static_assert(offsetof(TQAPluginDeclareInfo, SourceLang) == 1028);
static_assert(offsetof(TQAPluginDeclareInfo, TargetLang) == 1030);
static_assert(offsetof(TQAPluginDeclareInfo, AllowsUnicode) == 1032);
static_assert(offsetof(TQAPluginDeclareInfo, AllowsAnsi) == 1036);

#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(TQASegmentInfo) == 20);
static_assert(offsetof(TQASegmentInfo, Target) == 4);
static_assert(offsetof(TQASegmentInfo, WSource) == 8);
static_assert(offsetof(TQASegmentInfo, WTarget) == 12);
static_assert(offsetof(TQASegmentInfo, SegId) == 16);
static_assert(sizeof(TQAPluginResult) == 12);
static_assert(offsetof(TQAPluginResult, SegId) == 4);
static_assert(offsetof(TQAPluginResult, Options) == 8);
#endif

}  // namespace qv
