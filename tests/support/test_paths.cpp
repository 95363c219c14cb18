/*
 * Reads the product and source folders from environment variables and throws when one is missing,
 * so a wrongly started test fails with the variable's name.
 */
#include "tests/support/test_paths.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace qv::test {

namespace {

std::filesystem::path FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  // An empty value counts as unset; it would otherwise become a relative path.
  if (value == nullptr || *value == '\0') {
    throw std::runtime_error(std::string(name) + " is not set (run the tests through ctest)");
  }
  // In a Windows build "/work/out" becomes "Z:/work/out"; a path with a drive letter stays as it
  // is.
  std::string path(value);
#ifdef _WIN32
  // Under Wine the build machine's paths are reached through drive Z:.
  if (!path.empty() && path.front() == '/')
    path = "Z:" + path;
#endif
  return std::filesystem::path(path);
}

}  // namespace

std::filesystem::path ProductDir() {
  return FromEnvironment("QV_PRODUCT_DIR");
}
std::filesystem::path SourceDir() {
  return FromEnvironment("QV_SOURCE_DIR");
}

}  // namespace qv::test
