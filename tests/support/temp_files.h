// Temporary folders and whole-file reads and writes for tests that work on real files.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qv::test {

// A fresh random suffix for names that must not collide between test runs.
std::string UniqueSuffix();

// A new folder below the system's temporary folder, removed with everything in it at the
// end. aLeaf names an extra folder level inside it (for names with unusual characters).
class TTempFolder {
 public:
  explicit TTempFolder(std::u16string_view aLeaf = u"");
  ~TTempFolder();
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  const std::filesystem::path& Path() const { return FPath; }
  // The folder as text, without trailing delimiter.
  std::u16string Text() const;
  std::filesystem::path File(std::u16string_view aName) const;
  // The names of the files in the folder, sorted.
  std::vector<std::u16string> FileNames() const;

 private:
  std::filesystem::path FRoot;
  std::filesystem::path FPath;
};

void WriteBytes(const std::filesystem::path& aPath, std::string_view aBytes);
std::string ReadBytes(const std::filesystem::path& aPath);
// At most the first aCount bytes, for files too large to compare whole.
std::string ReadFirstBytes(const std::filesystem::path& aPath, std::size_t aCount);
// Moves the file's last write time back, so a rewrite in the same second has a new age.
void AgeFile(const std::filesystem::path& aPath, int aSeconds);

}  // namespace qv::test
