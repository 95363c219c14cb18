#include "platform/files.h"

#include <chrono>
#include <cstdio>
#include <random>
#include <utility>

namespace qv::platform {

namespace {

WriteFaultInjector& CurrentInjector() {
  static WriteFaultInjector injector;
  return injector;
}

ReadFaultInjector& CurrentReadInjector() {
  static ReadFaultInjector injector;
  return injector;
}

bool IsDelimiter(char16_t aChar) {
  return aChar == u'/' ||
         aChar == static_cast<char16_t>(std::filesystem::path::preferred_separator);
}

std::uint64_t RandomBits() {
  static std::mt19937_64 generator = [] {
    std::random_device device;
    const auto now =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return std::mt19937_64((static_cast<std::uint64_t>(device()) << 32) ^ device() ^ now);
  }();
  return generator();
}

}  // namespace

std::u16string IncludeTrailingPathDelimiter(std::u16string_view aPath) {
  std::u16string result(aPath);
  if (result.empty() || !IsDelimiter(result.back()))
    result.push_back(static_cast<char16_t>(std::filesystem::path::preferred_separator));
  return result;
}

WriteFaultInjector SetWriteFaultInjector(WriteFaultInjector aInjector) {
  return std::exchange(CurrentInjector(), std::move(aInjector));
}

ReadFaultInjector SetReadFaultInjector(ReadFaultInjector aInjector) {
  return std::exchange(CurrentReadInjector(), std::move(aInjector));
}

namespace detail {

bool InjectedReadFault(const std::filesystem::path& aPath) {
  const ReadFaultInjector& injector = CurrentReadInjector();
  return injector && injector(aPath);
}

WriteFault InjectedWriteFault(const std::filesystem::path& aTarget) {
  const WriteFaultInjector& injector = CurrentInjector();
  return injector ? injector(aTarget) : WriteFault::None;
}

std::filesystem::path TemporaryNameBeside(const std::filesystem::path& aTarget,
                                          std::uint32_t aAttempt) {
  char unique[32];
  std::snprintf(unique, sizeof unique, ".%016llx%x.tmp",
                static_cast<unsigned long long>(RandomBits()), static_cast<unsigned>(aAttempt));
  std::filesystem::path name = aTarget.filename();
  name += unique;
  return aTarget.parent_path() / name;
}

}  // namespace detail

}  // namespace qv::platform
