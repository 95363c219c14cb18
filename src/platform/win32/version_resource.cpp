/*
 * Loads a file's version resource into memory and answers queries about its translation, its
 * strings and its numeric file version. ReadVersionBlock copies the whole resource into a
 * TFileVersionBlock, so later queries no longer touch the file. Each query finds its part through
 * Query and copies the values out before it returns.
 */
#include <windows.h>

#include <vector>

#include "platform/version_resource.h"

namespace qv::platform {

namespace {

class TFileVersionBlock final : public IVersionBlock {
 public:
  explicit TFileVersionBlock(std::vector<unsigned char> aBlock) : FBlock(std::move(aBlock)) {}

  std::optional<TVersionTranslation> FirstTranslation() const override {
    void* value = nullptr;
    UINT length = 0;
    // Two words must be present, as both are read below; further translations in the list are
    // ignored.
    if (!Query(L"\\VarFileInfo\\Translation", value, length) || length < 2 * sizeof(WORD))
      return std::nullopt;
    const auto* words = static_cast<const WORD*>(value);
    return TVersionTranslation{words[0], words[1]};
  }

  std::optional<std::u16string> StringValue(std::u16string_view aSubBlock) const override {
    void* value = nullptr;
    UINT length = 0;
    // The view need not end in a NUL, so it is copied into a terminated string first.
    if (!Query(std::wstring(aSubBlock.begin(), aSubBlock.end()).c_str(), value, length))
      return std::nullopt;
    // The length counts characters and, for most writers, the closing NUL.
    std::u16string text(static_cast<const char16_t*>(value), length);
    // Cuts at the first NUL: "1.0" reported with length 4 becomes three characters.
    if (const std::size_t nul = text.find(u'\0'); nul != std::u16string::npos)
      text.resize(nul);
    return text;
  }

  std::optional<TFixedVersion> FixedVersion() const override {
    void* value = nullptr;
    UINT length = 0;
    if (!Query(L"\\", value, length) || length < sizeof(VS_FIXEDFILEINFO))
      return std::nullopt;
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    // A block without the expected signature is not read as version numbers.
    if (fixed->dwSignature != 0xFEEF04BD)
      return std::nullopt;
    // Each 32-bit half packs two numbers, the high word first: 0x00020005 in dwFileVersionMS gives
    // 2 and 5.
    return TFixedVersion{HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
                         HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS)};
  }

 private:
  // On success aValue points into FBlock, so it must not outlive this object. A missing sub-block
  // gives false.
  bool Query(const wchar_t* aSubBlock, void*& aValue, UINT& aLength) const {
    // VerQueryValueW takes a non-const block, but only reads it.
    auto* block = const_cast<unsigned char*>(FBlock.data());
    return VerQueryValueW(block, aSubBlock, &aValue, &aLength) != 0 && aValue != nullptr;
  }

  std::vector<unsigned char> FBlock;
};

}  // namespace

std::unique_ptr<IVersionBlock> ReadVersionBlock(const std::filesystem::path& aFile) {
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(aFile.c_str(), &handle);
  // Zero covers a file that cannot be read as well as one without a version resource; both give
  // null.
  if (size == 0)
    return nullptr;
  std::vector<unsigned char> block(size);
  if (!GetFileVersionInfoW(aFile.c_str(), 0, size, block.data()))
    return nullptr;
  return std::make_unique<TFileVersionBlock>(std::move(block));
}

void SetVersionBlockStandIn(const std::filesystem::path&, std::optional<TVersionBlockData>) {}

}  // namespace qv::platform
