// What the about box tells of the machine: the system's real version (win32 reads it
// with RtlGetVersion, which does not lie to programs without a manifest), the processor
// and the memory. Natively a settable stand-in answers.
#pragma once

#include <cstdint>
#include <string>

namespace qv::platform {

enum class TOsPlatform : std::uint8_t { Win32s, Windows9x, WindowsNT };
enum class TOsProductType : std::uint8_t { Workstation, DomainController, Server };

struct TOsVersion {
  TOsPlatform Platform = TOsPlatform::WindowsNT;
  std::uint32_t Major = 0;
  std::uint32_t Minor = 0;
  std::uint32_t Build = 0;
  TOsProductType ProductType = TOsProductType::Workstation;
  std::u16string ServicePack;
};

struct TProcessorInfo {
  std::uint16_t Level = 0;
  std::uint16_t Revision = 0;
};

// In bytes.
struct TMemoryInfo {
  std::uint64_t TotalPhysical = 0;
  std::uint64_t AvailablePhysical = 0;
  std::uint64_t TotalPageFile = 0;
  std::uint64_t AvailablePageFile = 0;
};

struct TSystemInfo {
  TOsVersion Os;
  TProcessorInfo Processor;
  TMemoryInfo Memory;
};

TSystemInfo ReadSystemInfo();

// Natively: what ReadSystemInfo answers from now on. Ignored on win32.
void SetSystemInfoStandIn(const TSystemInfo& aInfo);

}  // namespace qv::platform
