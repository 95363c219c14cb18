/*
 * Collects the Windows version, the processor level and revision, and the memory figures into one
 * TSystemInfo. ReadSystemInfo asks the system anew on each call and keeps nothing between calls.
 * The version comes from a helper with a fallback of its own, and a failed memory query leaves
 * that part of the result as TSystemInfo initialises it.
 */
#include <windows.h>

#include "platform/system_info.h"

namespace qv::platform {

namespace {

// GetVersionEx answers 6.2 to programs without a manifest that names the newer systems;
// ntdll's RtlGetVersion tells the truth. It is looked up, as it is not in the import
// libraries of every toolchain.
TOsVersion ReadOsVersion() {
  OSVERSIONINFOEXW info{};
  // The size field tells the call which structure it gets, so it must be set beforehand.
  info.dwOSVersionInfoSize = sizeof info;
  using RtlGetVersionProc = LONG(WINAPI*)(OSVERSIONINFOEXW*);
  bool read = false;
  if (const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll")) {
    const auto rtlGetVersion = reinterpret_cast<RtlGetVersionProc>(
        reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
    // RtlGetVersion returns an NTSTATUS, where 0 means success. A missing export leaves read false
    // and leads to the fallback.
    read = rtlGetVersion != nullptr && rtlGetVersion(&info) == 0;
  }
  if (!read) {
    // Starts again from zeros, so nothing of a failed first attempt mixes with the fallback's
    // answer.
    info = {};
    info.dwOSVersionInfoSize = sizeof info;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&info));
#pragma GCC diagnostic pop
  }
  TOsVersion version;
  // Any platform id other than the two named ones counts as Windows NT.
  version.Platform = info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS ? TOsPlatform::Windows9x
                     : info.dwPlatformId == VER_PLATFORM_WIN32s      ? TOsPlatform::Win32s
                                                                     : TOsPlatform::WindowsNT;
  version.Major = info.dwMajorVersion;
  version.Minor = info.dwMinorVersion;
  version.Build = info.dwBuildNumber;
  version.ProductType = info.wProductType == VER_NT_DOMAIN_CONTROLLER
                            ? TOsProductType::DomainController
                        : info.wProductType == VER_NT_SERVER ? TOsProductType::Server
                                                             : TOsProductType::Workstation;
  const wchar_t* servicePack = info.szCSDVersion;
  // The field holds 128 characters; the bounded length keeps the read inside it even without a
  // closing NUL.
  version.ServicePack.assign(servicePack, servicePack + wcsnlen(servicePack, 128));
  return version;
}

}  // namespace

TSystemInfo ReadSystemInfo() {
  TSystemInfo result;
  result.Os = ReadOsVersion();
  SYSTEM_INFO system{};
  GetSystemInfo(&system);
  result.Processor = {system.wProcessorLevel, system.wProcessorRevision};
  MEMORYSTATUSEX memory{};
  // GlobalMemoryStatusEx fails unless dwLength holds the structure's size.
  memory.dwLength = sizeof memory;
  if (GlobalMemoryStatusEx(&memory)) {
    result.Memory = {memory.ullTotalPhys, memory.ullAvailPhys, memory.ullTotalPageFile,
                     memory.ullAvailPageFile};
  }
  return result;
}

void SetSystemInfoStandIn(const TSystemInfo&) {}

}  // namespace qv::platform
