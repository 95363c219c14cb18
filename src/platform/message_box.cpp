/*
 * Sends each message to an installed sink or else to the system's own box, and breaks long
 * unbroken text to a given width. One process-wide sink decides the route: SetMessageSink swaps it
 * and ShowMessage looks at it on each call.
 */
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

std::u16string BreakLongRuns(std::u16string_view aText, std::size_t aMaxRun) {
  if (aMaxRun == 0)
    return std::u16string(aText);
  std::u16string result;
  result.reserve(aText.size() + aText.size() / aMaxRun);
  std::size_t runStart = 0;  // in result
  for (const char16_t c : aText) {
    if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') {
      result += c;
      runStart = result.size();
      continue;
    }
    // With aMaxRun 5, "ab/cdefg" reaches "ab/cd" before the e; the break goes in after the slash,
    // the run restarts at "cd", and the result is "ab/\ncdefg".
    if (result.size() - runStart == aMaxRun) {
      // The search can reach back into an earlier run; a delimiter found there gives a cut at or
      // before runStart and counts as none.
      std::size_t cut = result.find_last_of(u"\\/", result.size() - 1);
      // After the delimiter, unless that leaves it alone on its line.
      cut = cut == std::u16string::npos || cut <= runStart ? result.size() : cut + 1;
      result.insert(cut, 1, u'\n');
      runStart = cut + 1;
    }
    result += c;
  }
  return result;
}

MessageSink StandardErrorMessageSink() {
  return [](std::u16string_view aText, std::u16string_view aTitle, MessageIcon) {
    const std::string line = Utf16ToUtf8(aTitle) + ": " + Utf16ToUtf8(aText) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
  };
}

}  // namespace qv::platform
