/*
 * Answers questions about files, locks a target between processes and supplies the system steps
 * for reading a file and for replacing one, all through POSIX calls. A replacement depends on
 * their order: the temporary is created beside the target, filled, flushed and closed, then
 * renamed over it, and last the folder is synced. The steps report failure by kNoFile, -1 or false
 * and leave the reason in errno.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <thread>
#include <utility>

#include "common/utf.h"
#include "platform/files_native.h"

namespace qv::platform {

namespace {

// Closes its descriptor on each way out of a scope, early returns included, unless Release has
// handed it on. Close may be called sooner to learn its result; the destructor then finds -1 and
// does nothing.
class FileDescriptor {
 public:
  explicit FileDescriptor(int aFd) : fd_(aFd) {}
  ~FileDescriptor() { Close(); }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // The descriptor, no longer closed here.
  int Release() { return std::exchange(fd_, -1); }
  bool Close() {
    if (fd_ < 0)
      return true;
    const int rc = ::close(fd_);
    // Cleared even when close failed: the number may already be free and in use for another file,
    // which a second close would hit.
    fd_ = -1;
    return rc == 0;
  }

 private:
  int fd_;
};

// "." + 17 digits + ".tmp" after the target's name.
constexpr std::size_t kTemporarySuffix = 22;

}  // namespace

// The bytes of a name that is not UTF-8 travel as U+DC80..U+DCFF, so that the text of a
// path leads back to the same file.
std::filesystem::path PathFromText(std::u16string_view aText) {
  return std::filesystem::path(Utf16ToUtf8KeepingBytes(aText));
}

std::u16string TextFromPath(const std::filesystem::path& aPath) {
  return Utf8ToUtf16KeepingBytes(aPath.native());
}

// stat follows symbolic links, so a link to a regular file counts. A file that cannot be examined
// gives false too.
bool FileExists(const std::filesystem::path& aPath) {
  struct stat info {};
  return ::stat(aPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool DirectoryExists(const std::filesystem::path& aPath) {
  struct stat info {};
  return ::stat(aPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::int32_t FileAge(const std::filesystem::path& aPath) {
  struct stat info {};
  if (::stat(aPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
    return -1;
  std::tm local{};
  if (::localtime_r(&info.st_mtime, &local) == nullptr)
    return -1;
  const int year = local.tm_year + 1900;
  // The packed date has seven bits for the year, counted from 1980, which end at 1980 + 127 =
  // 2107.
  if (year < 1980 || year > 2107)
    return -1;
  // Date in the high half, time in the low, seconds in steps of two: 2024-03-15 10:20:30 gives
  // 0x586F and 0x528F, together 0x586F528F.
  const auto date =
      static_cast<std::uint32_t>(((year - 1980) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
  const auto time =
      static_cast<std::uint32_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
  // From 2044 on the top bit is set and the value is negative, so callers must test for -1 itself
  // and not for less than zero.
  return static_cast<std::int32_t>((date << 16) | time);
}

// Leaves room for the temporary's longer name, which has to fit as well. PATH_MAX counts the
// closing null, hence the extra 1: a PATH_MAX of 4096 leaves 4073.
TReplaceableNameLimits ReplaceableNameLimits() {
  return {NAME_MAX - kTemporarySuffix, PATH_MAX - 1 - kTemporarySuffix};
}

// Tries for an exclusive lock on a ".lock" file beside the target every 10 ms until aWait has
// passed, at least once even for a wait of zero. It ends as Locked or Busy; an error other than a
// held lock or an interrupted call returns at once without setting FState.
TFileLock::TFileLock(const std::filesystem::path& aTarget, std::chrono::milliseconds aWait)
    : FLockPath(aTarget) {
  FLockPath += ".lock";
  const auto deadline = std::chrono::steady_clock::now() + aWait;
  for (;;) {
    FileDescriptor file(::open(FLockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
    if (!file.valid())
      return;
    // Does not block, since a blocking flock could outlast the deadline.
    if (::flock(file.get(), LOCK_EX | LOCK_NB) == 0) {
      // The last holder removes the file at its release: a lock on a file no longer under
      // that name keeps no one out, so it is taken again on the new file.
      struct stat held {};
      struct stat named {};
      // Compares device and inode of the open file with those now under the name. Otherwise a
      // waiter could lock the file just unlinked while a newcomer locks a fresh one, and both
      // would go ahead.
      if (::fstat(file.get(), &held) == 0 && ::stat(FLockPath.c_str(), &named) == 0 &&
          held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
        FHandle = file.Release();
        FState = TState::Locked;
        return;
      }
    } else if (errno != EWOULDBLOCK && errno != EINTR) {
      return;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      FState = TState::Busy;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Unlinks while the lock is still held; after the close, the name could already belong to the next
// holder. An object that never got the lock leaves the file alone, as it may be someone else's.
TFileLock::~TFileLock() {
  if (FHandle < 0)
    return;
  ::unlink(FLockPath.c_str());
  ::close(static_cast<int>(FHandle));
}

bool DeleteFileAt(const std::filesystem::path& aPath) {
  return ::unlink(aPath.c_str()) == 0;
}

// O_EXCL makes the test and the creation one step, so of several callers racing for a name only
// one gets kCreated.
NewFile CreateNewFile(const std::filesystem::path& aPath) {
  FileDescriptor file(::open(aPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (!file.valid())
    return errno == EEXIST ? NewFile::kExists : NewFile::kFailed;
  return file.Close() ? NewFile::kCreated : NewFile::kFailed;
}

bool CreateDirectories(const std::filesystem::path& aPath) {
  std::error_code error;
  std::filesystem::create_directories(aPath, error);
  // The folder's presence decides, not the error: one that was there before or that another
  // process just made is a success.
  return DirectoryExists(aPath);
}

std::optional<std::string> AnsiFilePath(const std::filesystem::path& aPath) {
  return aPath.native();
}

std::filesystem::path ShortFilePath(const std::filesystem::path&) {
  return {};
}

namespace detail {

// Must be read straight after the failed step, before another system call changes errno.
SystemError LastSystemError() {
  return static_cast<SystemError>(errno);
}

std::u16string SystemErrorMessage(SystemError aError) {
  return Utf8ToUtf16(std::generic_category().message(static_cast<int>(aError)));
}

SystemError DiskFullError() {
  return ENOSPC;
}

SystemError AccessDeniedError() {
  return EACCES;
}

NativeFile OpenRegularFileForReading(const std::filesystem::path& aPath, std::uint64_t& aSize) {
  // Opening a FIFO for reading would wait for a writer: it is opened without waiting and,
  // like a folder or a device, refused.
  FileDescriptor file(::open(aPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!file.valid())
    return kNoFile;
  // Asks the open descriptor and not the path, so that type and size belong to the very file that
  // will be read.
  struct stat info {};
  if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
    return kNoFile;
  // Not waiting was meant for the open alone; the other status flags stay as they are.
  const int flags = ::fcntl(file.get(), F_GETFL);
  if (flags == -1 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) == -1)
    return kNoFile;
  aSize = static_cast<std::uint64_t>(info.st_size);
  return file.Release();
}

// A signal that interrupts the read before any data came only repeats it. Fewer bytes than asked
// for is no error, so the caller must go on until 0.
std::int64_t ReadSome(NativeFile aFile, char* aBuffer, std::size_t aCapacity) {
  for (;;) {
    const ssize_t count = ::read(static_cast<int>(aFile), aBuffer, aCapacity);
    if (count >= 0 || errno != EINTR)
      return count;
  }
}

bool CloseNativeFile(NativeFile aFile) {
  return ::close(static_cast<int>(aFile)) == 0;
}

NativeFile CreateTemporaryBeside(const std::filesystem::path& aTarget,
                                 std::filesystem::path& aTemporary) {
  for (std::uint32_t attempt = 0; attempt < 16; ++attempt) {
    aTemporary = TemporaryNameBeside(aTarget, attempt);
    const int fd = ::open(aTemporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // Only a taken name leads to another attempt; any other error would recur and ends the search.
    // After 16 taken names errno is still EEXIST.
    if (fd >= 0 || errno != EEXIST)
      return fd >= 0 ? fd : kNoFile;
  }
  return kNoFile;
}

void KeepAttributesOf(const std::filesystem::path& aTarget, NativeFile aTemporary) {
  // The replaced file keeps its permissions.
  struct stat old {};
  // The process's umask cut the mode given at creation, so the old mode is set explicitly. The
  // mask drops the file type bits and keeps permissions, setuid, setgid and sticky. Without an old
  // file the new mode stands.
  if (::stat(aTarget.c_str(), &old) == 0 && S_ISREG(old.st_mode))
    ::fchmod(static_cast<int>(aTemporary), old.st_mode & 07777);
}

bool WriteAllBytes(NativeFile aFile, std::string_view aBytes) {
  while (!aBytes.empty()) {
    const ssize_t written = ::write(static_cast<int>(aFile), aBytes.data(), aBytes.size());
    if (written < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    // A write may take only part: if 4 of 10 bytes went out, the next round sends the other 6.
    aBytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool FlushToDisk(NativeFile aFile) {
  return ::fsync(static_cast<int>(aFile)) == 0;
}

// rename swaps the name in one step but only within one file system, which is why the temporary
// lies beside the target.
bool PutInPlace(const std::filesystem::path& aTemporary, const std::filesystem::path& aTarget) {
  return ::rename(aTemporary.c_str(), aTarget.c_str()) == 0;
}

void RemoveTemporary(const std::filesystem::path& aTemporary) {
  ::unlink(aTemporary.c_str());
}

void MakeNameDurable(const std::filesystem::path& aTarget) {
  // A bare file name has an empty parent and means the current folder. Syncing the folder stores
  // the renamed entry, which syncing the file does not promise; a failure here goes unreported.
  FileDescriptor folder(::open(aTarget.parent_path().empty() ? "." : aTarget.parent_path().c_str(),
                               O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.valid())
    ::fsync(folder.get());
}

}  // namespace detail

}  // namespace qv::platform
