/*
 * Reads and writes text settings as registry values under HKEY_CURRENT_USER. Both directions go
 * through OpenKey, which puts the process-wide store override in front of the key, so a changed
 * override affects the following calls but moves no stored values. RegistryKey closes the handle
 * on every way out.
 */
#include "platform/user_settings.h"
#include "platform/win32/wide_text.h"

#include <windows.h>

#include <vector>

namespace qv::platform {

namespace {

std::u16string& StoreOverride() {
  static std::u16string location;
  return location;
}

class RegistryKey {
 public:
  RegistryKey() = default;
  ~RegistryKey() {
    if (key_ != nullptr)
      RegCloseKey(key_);
  }
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;
  // For a single use on an empty object: the handle written through this pointer replaces key_
  // without closing an earlier one.
  HKEY* out() { return &key_; }
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

// With the override "Software\Test" and the key "View" this opens "Software\Test\View"; the
// separator is added only when both parts have text. A missing key is created, even when the
// caller only wants to read.
bool OpenKey(std::u16string_view aKey, RegistryKey& aResult) {
  std::u16string path = StoreOverride();
  if (!path.empty() && !aKey.empty())
    path += u'\\';
  path += aKey;
  return RegCreateKeyExW(HKEY_CURRENT_USER, Wide(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                         KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, aResult.out(),
                         nullptr) == ERROR_SUCCESS;
}

}  // namespace

std::optional<std::u16string> ReadUserSetting(std::u16string_view aKey, std::u16string_view aName) {
  RegistryKey key;
  if (!OpenKey(aKey, key))
    return std::nullopt;
  const std::wstring name = Wide(aName);
  DWORD type = 0;
  DWORD size = 0;
  // This first query fetches only the type and the size in bytes.
  if (RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
    return std::nullopt;
  // Only text counts: a value of another type reads as absent.
  if (type != REG_SZ && type != REG_EXPAND_SZ)
    return std::nullopt;
  // One unit more than the data needs, and not offered to the second query: a size of 10 bytes
  // gives 6 units, of which 10 bytes may be filled.
  std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
  DWORD bytes = static_cast<DWORD>((buffer.size() - 1) * sizeof(wchar_t));
  if (RegQueryValueExW(key.get(), name.c_str(), nullptr, &type,
                       reinterpret_cast<BYTE*>(buffer.data()), &bytes) != ERROR_SUCCESS) {
    // Also reached when the value has grown since its size was asked for.
    return std::nullopt;
  }
  // Registry text may be stored with or without a closing NUL, so the ones at the end are dropped
  // here.
  std::size_t length = bytes / sizeof(wchar_t);
  while (length > 0 && buffer[length - 1] == L'\0')
    --length;
  return std::u16string(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(length));
}

bool WriteUserSetting(std::u16string_view aKey, std::u16string_view aName,
                      std::u16string_view aValue) {
  RegistryKey key;
  if (!OpenKey(aKey, key))
    return false;
  const std::wstring value = Wide(aValue);
  // The size is in bytes and includes the closing NUL: "ab" is written as 6 bytes.
  return RegSetValueExW(key.get(), Wide(aName).c_str(), 0, REG_SZ,
                        reinterpret_cast<const BYTE*>(value.c_str()),
                        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

void SetUserSettingsStoreOverride(const std::u16string& aLocation) {
  StoreOverride() = aLocation;
}

void DeleteUserSettingsStore(const std::u16string& aLocation) {
  if (aLocation.empty())
    return;  // never the whole of HKCU
  RegDeleteTreeW(HKEY_CURRENT_USER, Wide(aLocation).c_str());
  RegDeleteKeyW(HKEY_CURRENT_USER, Wide(aLocation).c_str());
}

}  // namespace qv::platform
