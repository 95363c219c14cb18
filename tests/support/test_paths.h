// Where the tests find the product folder and the source tree.
#pragma once

#include <filesystem>

namespace qv::test {

// The product folder of this build (QV_PRODUCT_DIR, set by ctest).
std::filesystem::path ProductDir();

// The source tree (QV_SOURCE_DIR), for fixtures.
std::filesystem::path SourceDir();

inline std::filesystem::path FixturePath(const std::filesystem::path& name) {
  return SourceDir() / "tests" / "fixtures" / name;
}

}  // namespace qv::test
