/*
 * Keeps the clipboard as one optional string inside the process, so text set to empty still
 * differs from a cleared clipboard.
 */
#include "platform/clipboard.h"

namespace qv::platform {

namespace {

std::optional<std::u16string>& Content() {
  static std::optional<std::u16string> content;
  return content;
}

}  // namespace

void SetClipboardText(std::u16string_view aText) {
  Content() = std::u16string(aText);
}

std::optional<std::u16string> ClipboardText() {
  return Content();
}

void ClearClipboard() {
  Content().reset();
}

}  // namespace qv::platform
