// Sets an environment variable for as long as the object lives and then puts back what was
// there before (the old value, or no variable), so that no test leaves the process changed
// for the tests after it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace qv::test {

class ScopedEnvironmentVariable {
 public:
  // aValue: a path or any other text; nothing removes the variable.
  explicit ScopedEnvironmentVariable(std::filesystem::path aName,
                                     const std::optional<std::filesystem::path>& aValue)
      : FName(std::move(aName)), FPrevious(Get(FName)) {
    Set(aValue);
  }
  ~ScopedEnvironmentVariable() { Set(FPrevious); }
  ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
  ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

  void Set(const std::optional<std::filesystem::path>& aValue) const {
#ifdef _WIN32
    SetEnvironmentVariableW(FName.c_str(), aValue ? aValue->c_str() : nullptr);
#else
    if (aValue)
      ::setenv(FName.c_str(), aValue->c_str(), 1);
    else
      ::unsetenv(FName.c_str());
#endif
  }

 private:
  static std::optional<std::filesystem::path> Get(const std::filesystem::path& aName) {
#ifdef _WIN32
    const DWORD size = GetEnvironmentVariableW(aName.c_str(), nullptr, 0);
    if (size == 0)
      return std::nullopt;
    std::wstring value(size, L'\0');
    value.resize(GetEnvironmentVariableW(aName.c_str(), value.data(), size));
    return std::filesystem::path(value);
#else
    const char* value = std::getenv(aName.c_str());
    return value == nullptr ? std::nullopt : std::optional<std::filesystem::path>(value);
#endif
  }

  std::filesystem::path FName;
  std::optional<std::filesystem::path> FPrevious;
};

}  // namespace qv::test
