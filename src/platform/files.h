// Files and folders: existence, ages, whole-file reads and crash-safe writes, and the
// conversions between text and paths. Paths are built from UTF-16 on Windows and from
// UTF-8 bytes on posix, so every Unicode name works.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qv::platform {

// Text to path and back. On posix the path's bytes are the UTF-8 form of the text; the
// bytes of a name that is not UTF-8 are kept as U+DC80..U+DCFF and given back.
std::filesystem::path PathFromText(std::u16string_view aText);
std::u16string TextFromPath(const std::filesystem::path& aPath);

// The text with one path delimiter at its end ("/" and, on Windows, "\" count as one).
std::u16string IncludeTrailingPathDelimiter(std::u16string_view aPath);

// A regular file (not a folder).
bool FileExists(const std::filesystem::path& aPath);
bool DirectoryExists(const std::filesystem::path& aPath);

// The last write time of a regular file in local time, packed as DOS date (high word)
// and time (low word, two-second steps); -1 when there is no such file or its time has
// no DOS form.
std::int32_t FileAge(const std::filesystem::path& aPath);

// The whole file, read with others allowed to read but not to write; nullopt when it
// cannot be opened or read, or is no regular file (a folder, a FIFO, a device).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& aPath);

// The largest stored file of the user's (settings, word lists, addendums) that is read: a
// larger one is taken as damaged rather than allowed to exhaust a 32-bit process.
inline constexpr std::uint64_t kStoredFileSizeLimit = std::uint64_t{64} << 20;

struct FileContents {
  enum Status { Read, Unreadable, TooLarge };
  Status status = Unreadable;
  std::string bytes;  // empty unless Read
};

// As ReadWholeFile, but a file of more than aMaxBytes is not read at all (TooLarge).
FileContents ReadFileUpTo(const std::filesystem::path& aPath, std::uint64_t aMaxBytes);

// Writes the bytes to a uniquely named temporary file in the target's folder, flushes
// it and then puts it in the target's place (keeping the old file's attributes and
// permissions where the system can). On failure the temporary file is removed, the
// old file is untouched and the result is false. Temporary files that an interrupted
// write left in that folder are removed once they are stale (RemoveStaleTemporaries).
bool WriteFileReplacing(const std::filesystem::path& aPath, std::string_view aBytes);
// The same, and on failure aReason is the system's message for what went wrong.
bool WriteFileReplacing(const std::filesystem::path& aPath, std::string_view aBytes,
                        std::u16string& aReason);

// The longest target name (one path component) and the longest whole path that
// WriteFileReplacing can write, its temporary name beside the target included: in UTF-16
// code units on Windows (no long-path prefix), in bytes natively.
struct TReplaceableNameLimits {
  std::size_t component;
  std::size_t path;
};
TReplaceableNameLimits ReplaceableNameLimits();

// An exclusive lock on a file that several processes read, merge and write again: a lock
// file beside it (its name + ".lock"), gone again after the release. The system frees the
// lock of a process that ends, so a killed writer never keeps the others out.
class TFileLock {
 public:
  enum class TState {
    Locked,
    Busy,        // another holder kept it for the whole wait
    Unavailable  // no lock file can be made there (a folder that cannot be written)
  };
  TFileLock(const std::filesystem::path& aTarget, std::chrono::milliseconds aWait);
  ~TFileLock();
  TFileLock(const TFileLock&) = delete;
  TFileLock& operator=(const TFileLock&) = delete;
  TState State() const { return FState; }

 private:
  std::filesystem::path FLockPath;
  std::intptr_t FHandle = -1;
  TState FState = TState::Unavailable;
};

// How old a temporary file of WriteFileReplacing must be before it counts as left over:
// long past any write still in progress in another process.
inline constexpr std::chrono::seconds kStaleTemporaryAge{3600};

// Removes the files of the folder that bear the temporary names of WriteFileReplacing,
// begin with aNamePrefix and were last written more than kStaleTemporaryAge before aNow;
// no other file. Returns how many were removed.
int RemoveStaleTemporaries(const std::filesystem::path& aFolder,
                           const std::filesystem::path& aNamePrefix,
                           std::filesystem::file_time_type aNow);

// True when the file is gone afterwards because it was deleted.
bool DeleteFileAt(const std::filesystem::path& aPath);

// Creates an empty file under a name that no file had: of two processes asking for one
// name, exactly one gets it (kCreated); the other learns that it exists.
enum class NewFile { kCreated, kExists, kFailed };
NewFile CreateNewFile(const std::filesystem::path& aPath);

// Creates the folder and any missing parents; true when the folder exists afterwards.
bool CreateDirectories(const std::filesystem::path& aPath);

// The path as an 8-bit C library opens it: on Windows its form in the ANSI code page
// when that form leads back to the same name (no best-fit replacements); on posix the
// path's own bytes, always. nullopt when the code page cannot hold the name.
std::optional<std::string> AnsiFilePath(const std::filesystem::path& aPath);

// The 8.3 short form of an existing path on Windows; empty when the volume keeps no
// short names or the path does not exist, and always empty on posix.
std::filesystem::path ShortFilePath(const std::filesystem::path& aPath);

// Test hook: makes WriteFileReplacing fail at a chosen point for a given target.
enum class WriteFault {
  None,
  MidWrite,       // half the bytes reach the temporary file, then the write fails
  BeforeReplace,  // the temporary file is complete, putting it in place fails
};
using WriteFaultInjector = std::function<WriteFault(const std::filesystem::path& aTarget)>;

// An empty injector turns injection off. Returns the previous one.
WriteFaultInjector SetWriteFaultInjector(WriteFaultInjector aInjector);

// Test hook: makes ReadWholeFile fail for the targets where the injector answers true.
using ReadFaultInjector = std::function<bool(const std::filesystem::path& aPath)>;
ReadFaultInjector SetReadFaultInjector(ReadFaultInjector aInjector);

namespace detail {
// The fault to apply to this write; shared by the OS implementations.
WriteFault InjectedWriteFault(const std::filesystem::path& aTarget);
bool InjectedReadFault(const std::filesystem::path& aPath);
// A temporary name beside the target that no reader of the target's kind takes for
// one of its files: "<target name>.<unique>.tmp".
std::filesystem::path TemporaryNameBeside(const std::filesystem::path& aTarget,
                                          std::uint32_t aAttempt);
// True for a name that TemporaryNameBeside forms.
bool IsTemporaryName(const std::filesystem::path& aFileName);
// Sweeps the target's folder for stale temporaries of the target's family (the files
// whose names share the target's up to its first "."), at most once in a while per
// folder and family (a folder of many addendums is not listed for every file written).
void SweepTemporariesBeside(const std::filesystem::path& aTarget);
}  // namespace detail

}  // namespace qv::platform
