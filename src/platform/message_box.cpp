#include "platform/message_box.h"

#include <cstdio>
#include <string>
#include <utility>

#include "common/utf.h"
#include "platform/message_box_native.h"

namespace qv::platform {

namespace {

MessageSink& CurrentSink() {
  static MessageSink sink;
  return sink;
}

}  // namespace

void ShowMessage(std::u16string_view aText, std::u16string_view aTitle, MessageIcon aIcon) {
  if (const MessageSink& sink = CurrentSink()) {
    sink(aText, aTitle, aIcon);
  } else {
    detail::ShowNativeMessage(aText, aTitle, aIcon);
  }
}

MessageSink SetMessageSink(MessageSink aSink) {
  return std::exchange(CurrentSink(), std::move(aSink));
}

MessageSink StandardErrorMessageSink() {
  return [](std::u16string_view aText, std::u16string_view aTitle, MessageIcon) {
    const std::string line = Utf16ToUtf8(aTitle) + ": " + Utf16ToUtf8(aText) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
  };
}

}  // namespace qv::platform
