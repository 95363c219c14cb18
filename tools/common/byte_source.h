// The bytes of an input file or of standard input, read in pieces, with a look at the
// first bytes (to tell the file's kind) that does not consume them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

namespace qv::tools {

class ByteSource {
 public:
  // Null when the file cannot be opened or is a folder.
  static std::unique_ptr<ByteSource> OpenFile(const std::filesystem::path& aPath);
  static std::unique_ptr<ByteSource> StandardInput();
  // Reads the given bytes instead (tests, fuzzing).
  static std::unique_ptr<ByteSource> FromBytes(std::string aBytes);

  // Up to aMax bytes into aTo; 0 at the end or when reading failed.
  std::size_t Read(char* aTo, std::size_t aMax);
  // Reading stopped on an error rather than at the end.
  bool Failed() const { return FFailed; }
  // Up to aBytes of what Read gives next, left to be read again.
  std::string_view Peek(std::size_t aBytes);
  // Everything left, at once (a segment file from standard input).
  std::string ReadAll();
  // Adds the bytes read from the file (or input) from now on to *aCounter, for progress.
  void CountInto(std::uint64_t* aCounter) { FCounter = aCounter; }

 private:
  enum class TKind { File, StandardInput, Bytes };
  explicit ByteSource(TKind aKind) : FKind(aKind) {}
  std::size_t ReadUnderlying(char* aTo, std::size_t aMax);
  std::size_t ReadUncounted(char* aTo, std::size_t aMax);

  TKind FKind;
  std::ifstream FFile;
  std::string FBytes;  // FromBytes' contents
  std::size_t FBytesPos = 0;
  std::string FPeeked;  // read ahead by Peek, handed out first
  std::size_t FPeekedPos = 0;
  bool FFailed = false;
  std::uint64_t* FCounter = nullptr;
};

}  // namespace qv::tools
