/*
 * Serves a version block from data held in memory. MakeVersionBlock moves the data into the block,
 * which then answers by plain lookup and opens no file.
 */
#include "platform/version_resource.h"

#include <utility>

namespace qv::platform {

namespace {

class TDataVersionBlock final : public IVersionBlock {
 public:
  explicit TDataVersionBlock(TVersionBlockData aData) : FData(std::move(aData)) {}

  std::optional<TVersionTranslation> FirstTranslation() const override { return FData.Translation; }
  std::optional<std::u16string> StringValue(std::u16string_view aSubBlock) const override {
    const auto found = FData.Strings.find(std::u16string(aSubBlock));
    // The key must match exactly, case included; a stored empty text comes back as empty text, not
    // as nullopt.
    if (found == FData.Strings.end())
      return std::nullopt;
    return found->second;
  }
  std::optional<TFixedVersion> FixedVersion() const override { return FData.Fixed; }

 private:
  TVersionBlockData FData;
};

}  // namespace

std::unique_ptr<IVersionBlock> MakeVersionBlock(TVersionBlockData aData) {
  return std::make_unique<TDataVersionBlock>(std::move(aData));
}

}  // namespace qv::platform
