/*
 * Expands the included message list into a constant table, which the lookup scans in order, so the
 * first matching identifier wins.
 */
#include "common/shared_messages.h"

#include <array>
#include <utility>

namespace qv {

namespace {

struct TMessageEntry {
  unsigned Id;
  std::u16string_view Text;
};

// Joining u"" to the adjacent literal makes the text UTF-16, as the view needs.
#define QV_SHARED_MESSAGE(id, text) TMessageEntry{id, u"" text},
constexpr std::array kMessages{
#include "common/shared_messages.inc"
};
#undef QV_SHARED_MESSAGE

}  // namespace

std::u16string_view SharedMessageText(unsigned aId) {
  for (const TMessageEntry& entry : kMessages) {
    if (entry.Id == aId)
      return entry.Text;
  }
  return {};
}

}  // namespace qv
