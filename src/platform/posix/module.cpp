#include <system_error>

#include "platform/module_overrides.h"

namespace qv::platform {

std::filesystem::path ModuleFilePath() {
  std::error_code error;
  auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : path;
}

namespace detail {

// Native tools stand in for the plug-in and share its file names.
std::u16string DefaultModuleBaseName() {
  return u"QuarvelQASpellerH_en_GB";
}

}  // namespace detail

}  // namespace qv::platform
