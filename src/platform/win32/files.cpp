/*
 * Carries out file operations through the Win32 API: existence tests, a lock file, file creation
 * and name conversion, plus the primitives in detail for reading a file and for replacing one by
 * way of a temporary. A temporary is created beside its target, filled by WriteAllBytes and then
 * moved by PutInPlace. It is opened without sharing, so its handle has to be closed before that
 * move. System failures come back as values such as false, -1 or kNoFile.
 */
#include "platform/files.h"

#include <windows.h>

#include <utility>
#include <vector>

#include "platform/codepage.h"
#include "platform/files_native.h"
#include "platform/win32/system_error_text.h"

namespace qv::platform {

namespace {

// Owns a Win32 handle and closes it at the end of the scope. After Release the caller has to close
// it. Close can be repeated, because it resets the handle to INVALID_HANDLE_VALUE and then reports
// success.
class FileHandle {
 public:
  explicit FileHandle(HANDLE aHandle) : handle_(aHandle) {}
  ~FileHandle() { Close(); }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  // The handle, no longer closed here.
  HANDLE Release() { return std::exchange(handle_, INVALID_HANDLE_VALUE); }
  bool Close() {
    if (!valid())
      return true;
    const BOOL ok = CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    return ok != FALSE;
  }

 private:
  HANDLE handle_;
};

// "." + 17 digits + ".tmp" after the target's name.
constexpr std::size_t kTemporarySuffix = 22;

}  // namespace

std::filesystem::path PathFromText(std::u16string_view aText) {
  return std::filesystem::path(std::wstring(aText.begin(), aText.end()));
}

std::u16string TextFromPath(const std::filesystem::path& aPath) {
  const std::wstring& native = aPath.native();
  return std::u16string(native.begin(), native.end());
}

bool FileExists(const std::filesystem::path& aPath) {
  const DWORD attributes = GetFileAttributesW(aPath.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool DirectoryExists(const std::filesystem::path& aPath) {
  const DWORD attributes = GetFileAttributesW(aPath.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The last write time in local time as a DOS stamp, with the date in the upper 16 bits and the
// time in the lower; -1 for a folder, a missing file or a time that cannot be converted. Noon on 1
// January 2000 has date 0x2821 and time 0x6000, which gives 0x28216000.
std::int32_t FileAge(const std::filesystem::path& aPath) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(aPath.c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return -1;
  }
  FILETIME local{};
  WORD date = 0;
  WORD time = 0;
  if (!FileTimeToLocalFileTime(&data.ftLastWriteTime, &local) ||
      !FileTimeToDosDateTime(&local, &date, &time)) {
    return -1;
  }
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(date) << 16) | time);
}

// Leaves room for the temporary's suffix: 255 - 22 = 233 characters for a name and 260 - 1 - 22 =
// 237 for a whole path.
TReplaceableNameLimits ReplaceableNameLimits() {
  // Paths go to the system without the long-path prefix: MAX_PATH with its NUL.
  return {255 - kTemporarySuffix, MAX_PATH - 1 - kTemporarySuffix};
}

// Tries until the lock is taken, an error comes up that waiting would not cure, or aWait has
// passed. The deadline is checked after an attempt, so a wait of zero still tries once. The
// outcome is left in FState.
TFileLock::TFileLock(const std::filesystem::path& aTarget, std::chrono::milliseconds aWait)
    : FLockPath(aTarget) {
  FLockPath += ".lock";
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(aWait.count());
  for (;;) {
    // No sharing: a second opener is refused until the handle closes, which also removes
    // the file (and happens when the process ends, however it ends).
    const HANDLE file = CreateFileW(
        FLockPath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      FHandle = reinterpret_cast<std::intptr_t>(file);
      FState = TState::Locked;
      return;
    }
    // Read at once, since the GetFileAttributesW call below can overwrite the thread's last error.
    const DWORD error = GetLastError();
    // A file on its way out after its holder's release refuses access too.
    const bool busy = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
                      (error == ERROR_ACCESS_DENIED &&
                       GetFileAttributesW(FLockPath.c_str()) != INVALID_FILE_ATTRIBUTES);
    if (!busy)
      return;
    if (GetTickCount64() >= deadline) {
      FState = TState::Busy;
      return;
    }
    Sleep(10);
  }
}

TFileLock::~TFileLock() {
  if (FState == TState::Locked)
    CloseHandle(reinterpret_cast<HANDLE>(FHandle));
}

bool DeleteFileAt(const std::filesystem::path& aPath) {
  return DeleteFileW(aPath.c_str()) != FALSE;
}

NewFile CreateNewFile(const std::filesystem::path& aPath) {
  // CREATE_NEW tests and creates in one step, so of two callers racing for a name only one gets
  // kCreated.
  FileHandle file(CreateFileW(aPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? NewFile::kExists
                                                                       : NewFile::kFailed;
  }
  return file.Close() ? NewFile::kCreated : NewFile::kFailed;
}

bool CreateDirectories(const std::filesystem::path& aPath) {
  // The error code is there to prevent an exception. Success is judged by the folder's existence,
  // so one that was there already, or that another process made meanwhile, counts too.
  std::error_code error;
  std::filesystem::create_directories(aPath, error);
  return DirectoryExists(aPath);
}

std::optional<std::string> AnsiFilePath(const std::filesystem::path& aPath) {
  const std::u16string text = TextFromPath(aPath);
  EncodeResult ansi = EncodeCodePage(text, kAnsiCodePage, /*noBestFit=*/true);
  // The round trip catches characters that would come back changed: a path is returned only if its
  // ANSI bytes decode to the same text.
  if (ansi.lossy || DecodeCodePage(ansi.bytes, kAnsiCodePage) != text)
    return std::nullopt;
  return std::move(ansi.bytes);
}

std::filesystem::path ShortFilePath(const std::filesystem::path& aPath) {
  // Without a buffer the call returns the size needed, with the NUL; the second call returns the
  // length without it. A length of needed or more means that the path grew in between.
  const DWORD needed = GetShortPathNameW(aPath.c_str(), nullptr, 0);
  if (needed == 0)
    return {};
  std::vector<wchar_t> buffer(needed);
  const DWORD length = GetShortPathNameW(aPath.c_str(), buffer.data(), needed);
  if (length == 0 || length >= needed)
    return {};
  return std::filesystem::path(std::wstring(buffer.data(), length));
}

namespace detail {

namespace {

HANDLE AsHandle(NativeFile aFile) {
  return reinterpret_cast<HANDLE>(aFile);
}

NativeFile AsNativeFile(HANDLE aHandle) {
  return reinterpret_cast<NativeFile>(aHandle);
}

}  // namespace

SystemError LastSystemError() {
  return GetLastError();
}

std::u16string SystemErrorMessage(SystemError aError) {
  return SystemErrorText(aError);
}

SystemError DiskFullError() {
  return ERROR_DISK_FULL;
}

SystemError AccessDeniedError() {
  return ERROR_ACCESS_DENIED;
}

// While the file is open others may read it but not write to it. aSize is set only on success, and
// the caller then has to close the handle with CloseNativeFile.
NativeFile OpenRegularFileForReading(const std::filesystem::path& aPath, std::uint64_t& aSize) {
  FileHandle file(CreateFileW(aPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  // A pipe or a device opened by name is no file.
  if (!file.valid() || GetFileType(file.get()) != FILE_TYPE_DISK)
    return kNoFile;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size))
    return kNoFile;
  aSize = static_cast<std::uint64_t>(size.QuadPart);
  return AsNativeFile(file.Release());
}

std::int64_t ReadSome(NativeFile aFile, char* aBuffer, std::size_t aCapacity) {
  // ReadFile takes a 32-bit count, so one call reads at most 0x10000000 bytes (256 MiB) and may
  // return less than asked for.
  const DWORD capacity = aCapacity > 0x10000000u ? 0x10000000u : static_cast<DWORD>(aCapacity);
  DWORD count = 0;
  if (!ReadFile(AsHandle(aFile), aBuffer, capacity, &count, nullptr))
    return -1;
  return count;
}

bool CloseNativeFile(NativeFile aFile) {
  return CloseHandle(AsHandle(aFile)) != FALSE;
}

NativeFile CreateTemporaryBeside(const std::filesystem::path& aTarget,
                                 std::filesystem::path& aTemporary) {
  // Only a name that is already taken leads to another attempt, up to 16 in all. Success or a
  // different error ends the loop at once.
  for (std::uint32_t attempt = 0; attempt < 16; ++attempt) {
    aTemporary = TemporaryNameBeside(aTarget, attempt);
    HANDLE file = CreateFileW(aTemporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS)
      return AsNativeFile(file);
  }
  return kNoFile;
}

// ReplaceFileW carries the old file's attributes over itself.
void KeepAttributesOf(const std::filesystem::path&, NativeFile) {}

bool WriteAllBytes(NativeFile aFile, std::string_view aBytes) {
  while (!aBytes.empty()) {
    const DWORD chunk =
        aBytes.size() > 0x10000000u ? 0x10000000u : static_cast<DWORD>(aBytes.size());
    DWORD written = 0;
    // A write that succeeds with zero bytes would repeat for ever, so it counts as a failure.
    if (!WriteFile(AsHandle(aFile), aBytes.data(), chunk, &written, nullptr) || written == 0)
      return false;
    aBytes.remove_prefix(written);
  }
  return true;
}

bool FlushToDisk(NativeFile aFile) {
  return FlushFileBuffers(AsHandle(aFile)) != FALSE;
}

bool PutInPlace(const std::filesystem::path& aTemporary, const std::filesystem::path& aTarget) {
  // ReplaceFileW needs an existing target, so a new name goes through MoveFileExW, whose
  // write-through flag holds the return back until the move is on disk.
  if (FileExists(aTarget)) {
    // Keeps the old file's attributes, security descriptor and creation time.
    return ReplaceFileW(aTarget.c_str(), aTemporary.c_str(), nullptr,
                        REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != FALSE;
  }
  return MoveFileExW(aTemporary.c_str(), aTarget.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

void RemoveTemporary(const std::filesystem::path& aTemporary) {
  DeleteFileW(aTemporary.c_str());
}

// The new name needs no call of its own to last.
void MakeNameDurable(const std::filesystem::path&) {}

}  // namespace detail

}  // namespace qv::platform
