// The test automation server's identity and control functions, shared by the server DLL
// and the tests that load it. It stands in for Word and Excel: every call is recorded with
// its arguments, and it can be told to fail at a chosen call.
#pragma once

#include <windows.h>

namespace qv::test {

// {6F1C2A41-3D5B-4E8A-9B7C-1A2B3C4D5E01} and ...02.
inline constexpr CLSID kTestWordClsid = {
    0x6f1c2a41, 0x3d5b, 0x4e8a, {0x9b, 0x7c, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e, 0x01}};
inline constexpr CLSID kTestExcelClsid = {
    0x6f1c2a41, 0x3d5b, 0x4e8a, {0x9b, 0x7c, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e, 0x02}};
inline constexpr const wchar_t* kTestWordClsidText = L"{6F1C2A41-3D5B-4E8A-9B7C-1A2B3C4D5E01}";
inline constexpr const wchar_t* kTestExcelClsidText = L"{6F1C2A41-3D5B-4E8A-9B7C-1A2B3C4D5E02}";

// Control functions exported by the DLL (cdecl, undecorated).
// Forgets the record and the objects' numbers. aFailures lists the calls that fail with an
// EXCEPINFO, separated by ';': a member's name (any letter case) for its first call, or
// name#n for its n-th; null or empty for none. aHWnd is what "HWnd" reads; aNoDispatch
// makes the applications plain IUnknown objects.
using TExportTestServerReset = void (*)(const wchar_t* aFailures, int aHWnd, int aNoDispatch);
// The record, one call a line; returns the length it needs, terminator excluded.
using TExportTestServerLog = int (*)(wchar_t* aBuffer, int aCapacity);

}  // namespace qv::test
