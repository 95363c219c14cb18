#include "speller/known_form_memo.h"

#include <algorithm>
#include <cstring>

namespace qv {

namespace {

constexpr std::size_t kFirstSlotCount = 1024;

}  // namespace

void TKnownFormMemo::Remember(const TKey& aKey, std::u16string_view aWord, bool aAnswer) {
  if (aWord.size() > FLimits.MaxWordUnits || aWord.size() > UINT16_MAX || FLimits.MaxEntries == 0)
    return;
  if (FCount > 0 && FSlots[Probe(aKey, aWord)].State != 0)
    return;
  const std::size_t outside = aKey.Inline ? 0 : aWord.size();
  if (FCount >= FLimits.MaxEntries || FText.size() + outside > FLimits.MaxTextUnits)
    Clear();
  if (FSlots.empty() || (FCount + 1) * 4 > FSlots.size() * 3)
    Grow();
  TSlot& slot = FSlots[Probe(aKey, aWord)];
  slot.Hash = static_cast<std::uint32_t>(aKey.Hash);
  slot.Length = static_cast<std::uint16_t>(aWord.size());
  slot.State =
      static_cast<std::uint8_t>(kUsed | (aAnswer ? kAnswer : 0) | (aKey.Inline ? kInline : 0));
  if (aKey.Inline) {
    slot.Text = aKey.Packed;
  } else {
    slot.Text = FText.size();
    FText.append(aWord);
  }
  ++FCount;
}

void TKnownFormMemo::Grow() {
  std::vector<TSlot> old(std::max(FSlots.size() * 2, kFirstSlotCount));
  old.swap(FSlots);
  const std::size_t mask = FSlots.size() - 1;
  // A slot keeps only the hash's low half, which is all that a look-up's start depends on.
  for (const TSlot& slot : old) {
    if (slot.State == 0)
      continue;
    std::size_t i = slot.Hash & mask;
    while (FSlots[i].State != 0)
      i = (i + 1) & mask;
    FSlots[i] = slot;
  }
}

void TKnownFormMemo::Clear() {
  // The slots keep their size: a project that filled them once will again.
  std::fill(FSlots.begin(), FSlots.end(), TSlot{});
  FText.clear();
  FCount = 0;
}

}  // namespace qv
