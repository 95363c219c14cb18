// The operating system's file calls behind ReadFileUpTo and WriteFileReplacing, whose read
// loop and replace-write steps live once in files.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

namespace qv::platform::detail {

// A file descriptor or a HANDLE; kNoFile (-1 for both) when none is open.
using NativeFile = std::intptr_t;
inline constexpr NativeFile kNoFile = -1;

// An errno value or a Windows error code.
using SystemError = std::uint32_t;

SystemError LastSystemError();
std::u16string SystemErrorMessage(SystemError aError);
// The errors a planted write fault stands for: the disk full, the replace refused.
SystemError DiskFullError();
SystemError AccessDeniedError();

// Opens a regular file for reading and gives its size; kNoFile for a file that cannot be
// opened, a folder, a device or a pipe (which is never waited on).
NativeFile OpenRegularFileForReading(const std::filesystem::path& aPath, std::uint64_t& aSize);
// Up to aCapacity bytes; 0 at the end, -1 on a failure.
std::int64_t ReadSome(NativeFile aFile, char* aBuffer, std::size_t aCapacity);
// False when the system reports a failure (a write it could not finish).
bool CloseNativeFile(NativeFile aFile);

// A new temporary file beside aTarget, created exclusively so no other writer shares it;
// kNoFile with the system's error.
NativeFile CreateTemporaryBeside(const std::filesystem::path& aTarget,
                                 std::filesystem::path& aTemporary);
// Gives the temporary what the replaced file should keep that the replacement itself does
// not carry over.
void KeepAttributesOf(const std::filesystem::path& aTarget, NativeFile aTemporary);
bool WriteAllBytes(NativeFile aFile, std::string_view aBytes);
bool FlushToDisk(NativeFile aFile);
// Puts the closed temporary in the target's place, the old file staying whole on failure.
bool PutInPlace(const std::filesystem::path& aTemporary, const std::filesystem::path& aTarget);
void RemoveTemporary(const std::filesystem::path& aTemporary);
// Makes the target's new name itself durable where the system needs a call for it.
void MakeNameDurable(const std::filesystem::path& aTarget);

// Closes the file at the end of its scope.
class TNativeFileCloser {
 public:
  explicit TNativeFileCloser(NativeFile aFile) : FFile(aFile) {}
  ~TNativeFileCloser() { Close(); }
  TNativeFileCloser(const TNativeFileCloser&) = delete;
  TNativeFileCloser& operator=(const TNativeFileCloser&) = delete;
  NativeFile get() const { return FFile; }
  bool valid() const { return FFile != kNoFile; }
  // True when nothing was open or the close succeeded.
  bool Close() { return FFile == kNoFile || CloseNativeFile(std::exchange(FFile, kNoFile)); }

 private:
  NativeFile FFile;
};

}  // namespace qv::platform::detail
