// The dictionary image's loader on any bytes: it either refuses them or hands back a table
// whose every bucket, chain, homonym, word and flag vector lies inside the image, with no
// link that loops. The engine identity is stamped over the input's own, so that inputs from
// an older build still reach the checks behind it; the hash is not checked (damage is the
// point here).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "dictionary_image.h"
#include "htypes.hxx"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
  // Aligned as a read image is.
  auto bytes = std::make_unique<std::uint64_t[]>(aSize / 8 + 1);
  auto* image = reinterpret_cast<std::byte*>(bytes.get());
  std::memcpy(image, aData, aSize);
  const std::string identity = qv::engine::EngineIdentity();
  if (aSize >= 16 + qv::engine::kImageIdentitySize) {
    std::memset(image + 16, 0, qv::engine::kImageIdentitySize);
    std::memcpy(image + 16, identity.data(),
                std::min(identity.size(), qv::engine::kImageIdentitySize));
  }
  qv::engine::TOpenedImage opened;
  if (!qv::engine::OpenImage(image, aSize, false, opened))
    return 0;
  const auto inside = [&](const void* aPointer, std::size_t aLength) {
    const auto* at = static_cast<const std::byte*>(aPointer);
    if (at < image || at + aLength > image + aSize)
      __builtin_trap();
  };
  std::size_t total = 0;
  for (const hentry* head : opened.Table)
    for (const hentry* entry = head; entry != nullptr; entry = entry->next) {
      inside(entry, sizeof(hentry));
      inside(entry->word, entry->blen + 1);
      total += std::strlen(entry->word);
      if (entry->var & H_OPT)
        total += std::strlen(entry->word + entry->blen + 1);
      if (entry->astr != nullptr) {
        inside(entry->astr, sizeof(unsigned short) * entry->alen);
        for (short i = 0; i < entry->alen; ++i)
          total += entry->astr[i];
      }
      for (const hentry* homonym = entry->next_homonym; homonym != nullptr;
           homonym = homonym->next_homonym)
        inside(homonym, sizeof(hentry));
    }
  for (std::size_t i = 0; i < opened.FilterCount; ++i)
    total += opened.FilterWords[i] & 1;
  return total == SIZE_MAX ? 1 : 0;
}
