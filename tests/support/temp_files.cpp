/*
 * Gives a test its own folder on disk, and reads, writes and back-dates files as raw bytes. The
 * constructor creates the folder, the path methods build on it, and the destructor removes the
 * whole tree, so a path taken from the object is stale once it is gone. Reads and writes throw
 * when the stream fails, so a test does not go on with wrong data.
 */
#include "tests/support/temp_files.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <random>
#include <stdexcept>
#include <system_error>

#include "platform/files.h"

namespace qv::test {

std::string UniqueSuffix() {
  // Seeded once, at the first call; later calls draw the next number and do not depend on the
  // clock moving on.
  static std::mt19937_64 generator(
      std::random_device{}() ^
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return std::to_string(generator());
}

TTempFolder::TTempFolder(std::u16string_view aLeaf) {
  FRoot = std::filesystem::temp_directory_path() / ("qv-speller-test-" + UniqueSuffix());
  // FRoot is kept beside FPath because removal must start above the extra leaf level.
  FPath = aLeaf.empty() ? FRoot : FRoot / platform::PathFromText(aLeaf);
  std::filesystem::create_directories(FPath);
}

TTempFolder::~TTempFolder() {
  // The error_code overload does not throw on a failed removal; an exception leaving a destructor
  // would end the program.
  std::error_code error;
  std::filesystem::remove_all(FRoot, error);
}

std::u16string TTempFolder::Text() const {
  return platform::TextFromPath(FPath);
}

std::filesystem::path TTempFolder::File(std::u16string_view aName) const {
  return FPath / platform::PathFromText(aName);
}

std::vector<std::u16string> TTempFolder::FileNames() const {
  std::vector<std::u16string> names;
  for (const auto& entry : std::filesystem::directory_iterator(FPath))
    names.push_back(platform::TextFromPath(entry.path().filename()));
  // The directory iterator gives no fixed order.
  std::sort(names.begin(), names.end());
  return names;
}

void WriteBytes(const std::filesystem::path& aPath, std::string_view aBytes) {
  std::ofstream file(aPath, std::ios::binary | std::ios::trunc);
  file.write(aBytes.data(), static_cast<std::streamsize>(aBytes.size()));
  if (!file)
    throw std::runtime_error("cannot write a test file");
}

std::string ReadBytes(const std::filesystem::path& aPath) {
  std::ifstream file(aPath, std::ios::binary);
  if (!file)
    throw std::runtime_error("cannot read a test file");
  return std::string(std::istreambuf_iterator<char>(file), {});
}

std::string ReadFirstBytes(const std::filesystem::path& aPath, std::size_t aCount) {
  std::ifstream file(aPath, std::ios::binary);
  if (!file)
    throw std::runtime_error("cannot read a test file");
  std::string bytes(aCount, '\0');
  file.read(bytes.data(), static_cast<std::streamsize>(aCount));
  // A 3-byte file read with aCount 10 gives gcount 3, so the zero padding is cut off.
  bytes.resize(static_cast<std::size_t>(file.gcount()));
  return bytes;
}

void AgeFile(const std::filesystem::path& aPath, int aSeconds) {
  std::filesystem::last_write_time(
      aPath, std::filesystem::last_write_time(aPath) - std::chrono::seconds(aSeconds));
}

}  // namespace qv::test
