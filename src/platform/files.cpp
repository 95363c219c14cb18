/*
 * Reads whole files in pieces under a size limit and replaces files by way of a temporary beside
 * the target; the system calls themselves sit behind the detail functions. A write sweeps old
 * temporaries, then creates, fills, flushes and closes a new one before putting it in place, and
 * that order is what keeps the old file whole. The sweep deletes by name pattern, so
 * TemporaryNameBeside and IsTemporaryName must change together. The fault injectors, the random
 * generator and the record of past sweeps are shared by the whole process.
 */
#include "platform/files.h"

#include <chrono>
#include <cstdio>
#include <limits>
#include <map>
#include <mutex>
#include <random>
#include <system_error>
#include <utility>

#include "platform/files_native.h"

namespace qv::platform {

namespace {

// A function-local static is built on first use, so the injector exists even if a static
// initialiser elsewhere asks for it.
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
  // Writers on several threads share the one generator.
  static std::mutex guard;
  const std::lock_guard lock(guard);
  static std::mt19937_64 generator = [] {
    std::random_device device;
    const auto now =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // Two 32-bit draws fill the high and low halves of the seed; the clock is mixed in because a
    // random_device may be deterministic on some systems.
    return std::mt19937_64((static_cast<std::uint64_t>(device()) << 32) ^ device() ^ now);
  }();
  return generator();
}

// The unique part of a temporary name: 16 hex digits of randomness and one of the attempt.
constexpr std::size_t kUniqueDigits = 17;

template <typename Char>
bool IsLowerHexDigit(Char aChar) {
  return (aChar >= '0' && aChar <= '9') || (aChar >= 'a' && aChar <= 'f');
}

// A folder is listed for left-over temporaries at most this often.
constexpr std::chrono::minutes kSweepInterval{10};

}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& aPath) {
  // With the largest possible limit no size counts as too large, so nullopt here means unreadable.
  FileContents contents = ReadFileUpTo(aPath, std::numeric_limits<std::uint64_t>::max());
  if (contents.status != FileContents::Read)
    return std::nullopt;
  // A member is not moved implicitly on return; without the move the whole content would be
  // copied.
  return std::move(contents.bytes);
}

FileContents ReadFileUpTo(const std::filesystem::path& aPath, std::uint64_t aMaxBytes) {
  // Starts as Unreadable with no bytes, so the early returns below report a failure without
  // setting anything.
  FileContents contents;
  if (detail::InjectedReadFault(aPath))
    return contents;
  std::uint64_t size = 0;
  detail::TNativeFileCloser file(detail::OpenRegularFileForReading(aPath, size));
  if (!file.valid())
    return contents;
  if (size > aMaxBytes) {
    contents.status = FileContents::TooLarge;
    return contents;
  }
  std::string bytes;
  // A file size can exceed what a string can hold, above all in a 32-bit process, where reserve
  // would throw or the cast would cut the value short.
  if (size < bytes.max_size())
    bytes.reserve(static_cast<std::size_t>(size));
  char buffer[65536];
  for (;;) {
    const std::int64_t count = detail::ReadSome(file.get(), buffer, sizeof buffer);
    // The part read so far is dropped, so a caller never takes a truncated file for a whole one.
    if (count < 0)
      return contents;
    if (count == 0)
      break;
    bytes.append(buffer, static_cast<std::size_t>(count));
    // Grown while being read.
    if (bytes.size() > aMaxBytes) {
      contents.status = FileContents::TooLarge;
      return contents;
    }
  }
  contents.status = FileContents::Read;
  contents.bytes = std::move(bytes);
  return contents;
}

bool WriteFileReplacing(const std::filesystem::path& aPath, std::string_view aBytes) {
  std::u16string reason;
  return WriteFileReplacing(aPath, aBytes, reason);
}

// A unique temporary beside the target, written and flushed, then put in the target's place;
// on any failure the temporary goes and the old file stays whole.
bool WriteFileReplacing(const std::filesystem::path& aPath, std::string_view aBytes,
                        std::u16string& aReason) {
  detail::SweepTemporariesBeside(aPath);
  const WriteFault fault = detail::InjectedWriteFault(aPath);
  std::filesystem::path temporary;
  detail::TNativeFileCloser file(detail::CreateTemporaryBeside(aPath, temporary));
  if (!file.valid()) {
    aReason = detail::SystemErrorMessage(detail::LastSystemError());
    return false;
  }
  detail::KeepAttributesOf(aPath, file.get());
  // Keeps the code of the first failure. It is fetched right after the failing call, because
  // closing or removing the temporary may set an error of its own.
  detail::SystemError error = 0;
  bool ok = false;
  if (fault == WriteFault::MidWrite) {
    // Of 9 bytes, 4 are written; ok stays false, so the ordinary failure path below removes the
    // temporary.
    detail::WriteAllBytes(file.get(), aBytes.substr(0, aBytes.size() / 2));
    error = detail::DiskFullError();
  } else {
    // Flushed before the exchange, or a crash could leave the target's name on a file whose data
    // never reached the disk.
    ok = detail::WriteAllBytes(file.get(), aBytes) && detail::FlushToDisk(file.get());
    if (!ok)
      error = detail::LastSystemError();
  }
  // A delayed write error may surface only on closing, so this must precede PutInPlace. After an
  // earlier failure the result of closing is ignored and the first error stands.
  if (!file.Close() && ok) {
    ok = false;
    error = detail::LastSystemError();
  }
  if (ok && fault == WriteFault::BeforeReplace) {
    ok = false;
    error = detail::AccessDeniedError();
  } else if (ok && !detail::PutInPlace(temporary, aPath)) {
    ok = false;
    error = detail::LastSystemError();
  }
  if (!ok) {
    detail::RemoveTemporary(temporary);
    aReason = detail::SystemErrorMessage(error);
    return false;
  }
  // Reached only with the new file in place; the old content is already gone, so this step has no
  // part in the result.
  detail::MakeNameDurable(aPath);
  return true;
}

int RemoveStaleTemporaries(const std::filesystem::path& aFolder,
                           const std::filesystem::path& aNamePrefix,
                           std::filesystem::file_time_type aNow) {
  const std::filesystem::path::string_type& prefix = aNamePrefix.native();
  int removed = 0;
  std::error_code error;
  // The parent path of a bare file name is empty, which stands for the current folder.
  std::filesystem::directory_iterator it(aFolder.empty() ? std::filesystem::path(".") : aFolder,
                                         error);
  // The error_code forms keep a missing or unlistable folder from throwing: the loop ends and the
  // files removed so far are returned.
  for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    const std::filesystem::directory_entry& entry = *it;
    const std::filesystem::path name = entry.path().filename();
    if (!name.native().starts_with(prefix) || !detail::IsTemporaryName(name))
      continue;
    std::error_code entryError;
    // symlink_status does not follow links, so a link that bears a temporary's name is left alone.
    if (!std::filesystem::is_regular_file(entry.symlink_status(entryError)) || entryError)
      continue;
    const std::filesystem::file_time_type written = entry.last_write_time(entryError);
    // An age of exactly 3600 seconds stays and 3601 goes. A write time later than aNow gives a
    // negative age, so that file stays too.
    if (entryError || aNow - written <= kStaleTemporaryAge)
      continue;
    if (std::filesystem::remove(entry.path(), entryError))
      ++removed;
  }
  return removed;
}

// On posix "a" becomes "a/", "a/" is unchanged and empty text becomes "/".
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
  // For "words.txt", random bits 0x1a and attempt 2 give "words.txt.000000000000001a2.tmp". The
  // attempt must stay within 0 to 15 to print as the single digit that IsTemporaryName expects.
  std::snprintf(unique, sizeof unique, ".%016llx%x.tmp",
                static_cast<unsigned long long>(RandomBits()), static_cast<unsigned>(aAttempt));
  std::filesystem::path name = aTarget.filename();
  name += unique;
  return aTarget.parent_path() / name;
}

bool IsTemporaryName(const std::filesystem::path& aFileName) {
  const std::filesystem::path::string_type& name = aFileName.native();
  constexpr std::size_t kSuffix = 1 + kUniqueDigits + 4;  // "." digits ".tmp"
  // The suffix takes 22 characters, and at least one of the target's name must precede it. In a
  // name of 31 characters the first dot is expected at index 9 and ".tmp" at 27.
  if (name.size() <= kSuffix)
    return false;
  const std::size_t dot = name.size() - kSuffix;
  const std::size_t end = name.size() - 4;
  if (name[dot] != '.' || name[end] != '.' || name[end + 1] != 't' || name[end + 2] != 'm' ||
      name[end + 3] != 'p') {
    return false;
  }
  for (std::size_t i = dot + 1; i < dot + 1 + kUniqueDigits; ++i) {
    if (!IsLowerHexDigit(name[i]))
      return false;
  }
  return true;
}

void SweepTemporariesBeside(const std::filesystem::path& aTarget) {
  static std::mutex mutex;
  static std::map<std::filesystem::path, std::chrono::steady_clock::time_point> lastSweeps;
  // A copy, since filename() returns a temporary and a reference to its native string would
  // dangle.
  const std::filesystem::path::string_type name = aTarget.filename().native();
  const std::size_t dot = name.find('.');
  std::filesystem::path prefix(dot == name.npos ? name : name.substr(0, dot));
  // Putting the dot back keeps families apart: "user.dic" gives "user.", which does not match the
  // temporaries of "users.dic".
  prefix += ".";
  const std::filesystem::path folder = aTarget.parent_path();
  const auto now = std::chrono::steady_clock::now();
  {
    // The lock covers only the record, not the slow folder listing. The time is stored before the
    // sweep starts, so other threads writing to the same family skip it meanwhile.
    const std::lock_guard<std::mutex> lock(mutex);
    auto [last, added] = lastSweeps.try_emplace(folder / prefix, now);
    if (!added && now - last->second < kSweepInterval)
      return;
    last->second = now;
  }
  // Ages need the file clock, the one write times are measured in; the interval above uses the
  // steady clock, which changes to the system time do not affect.
  RemoveStaleTemporaries(folder, prefix, std::filesystem::file_time_type::clock::now());
}

}  // namespace detail

}  // namespace qv::platform
