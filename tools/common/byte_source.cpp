/*
 * Hands out the bytes of a file, of standard input or of a string through one interface. Read
 * first serves what Peek has read ahead, then fetches through ReadUnderlying, which counts, and
 * ReadUncounted, which reads by kind. Once a fetch fails, nothing more is fetched.
 */
#include "tools/common/byte_source.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace qv::tools {

std::unique_ptr<ByteSource> ByteSource::OpenFile(const std::filesystem::path& aPath) {
  std::error_code error;
  // Some platforms let a stream open a folder, so folders are refused first. With the error_code
  // overload a missing path does not throw; the open below then fails.
  if (std::filesystem::is_directory(aPath, error))
    return nullptr;
  std::unique_ptr<ByteSource> source(new ByteSource(TKind::File));
  source->FFile.open(aPath, std::ios::binary);
  if (!source->FFile.is_open())
    return nullptr;
  return source;
}

std::unique_ptr<ByteSource> ByteSource::StandardInput() {
  return std::unique_ptr<ByteSource>(new ByteSource(TKind::StandardInput));
}

std::unique_ptr<ByteSource> ByteSource::FromBytes(std::string aBytes) {
  std::unique_ptr<ByteSource> source(new ByteSource(TKind::Bytes));
  source->FBytes = std::move(aBytes);
  return source;
}

std::size_t ByteSource::ReadUnderlying(char* aTo, std::size_t aMax) {
  const std::size_t got = ReadUncounted(aTo, aMax);
  // Counting at the fetch counts peeked bytes once: when Peek reads them, not when Read hands them
  // out.
  if (FCounter != nullptr)
    *FCounter += got;
  return got;
}

std::size_t ByteSource::ReadUncounted(char* aTo, std::size_t aMax) {
  if (FFailed || aMax == 0)
    return 0;
  switch (FKind) {
    case TKind::File: {
      FFile.read(aTo, static_cast<std::streamsize>(aMax));
      const auto got = static_cast<std::size_t>(FFile.gcount());
      // Reaching the end inside a read sets eofbit and failbit; only badbit means a read error.
      if (FFile.bad())
        FFailed = true;
      return got;
    }
    case TKind::StandardInput: {
      const std::size_t got = std::fread(aTo, 1, aMax, stdin);
      if (got < aMax && std::ferror(stdin) != 0)
        FFailed = true;
      return got;
    }
    case TKind::Bytes: {
      const std::size_t got = std::min(aMax, FBytes.size() - FBytesPos);
      std::memcpy(aTo, FBytes.data() + FBytesPos, got);
      FBytesPos += got;
      return got;
    }
  }
  return 0;
}

std::size_t ByteSource::Read(char* aTo, std::size_t aMax) {
  // Peeked bytes are not topped up from the source: after Peek(4), Read with room for 65536 gives
  // 4. A short count is therefore not the end, only 0 is.
  if (FPeekedPos < FPeeked.size()) {
    const std::size_t got = std::min(aMax, FPeeked.size() - FPeekedPos);
    std::memcpy(aTo, FPeeked.data() + FPeekedPos, got);
    FPeekedPos += got;
    return got;
  }
  return ReadUnderlying(aTo, aMax);
}

std::string_view ByteSource::Peek(std::size_t aBytes) {
  // Dropping the consumed bytes changes the buffer, so a view from an earlier Peek is no longer
  // valid.
  FPeeked.erase(0, FPeekedPos);
  FPeekedPos = 0;
  while (FPeeked.size() < aBytes) {
    const std::size_t had = FPeeked.size();
    FPeeked.resize(aBytes);
    const std::size_t got = ReadUnderlying(FPeeked.data() + had, aBytes - had);
    FPeeked.resize(had + got);
    if (got == 0)
      break;
  }
  return FPeeked;
}

std::string ByteSource::ReadAll() {
  std::string all;
  char buffer[1 << 16];
  for (;;) {
    const std::size_t got = Read(buffer, sizeof buffer);
    if (got == 0)
      break;
    all.append(buffer, got);
  }
  return all;
}

}  // namespace qv::tools
