/*
 * Diverts the platform's messages into Messages as owned copies until destruction restores the
 * previous sink. The sink holds this object's address, so nested recorders must be destroyed in
 * reverse order of creation.
 */
#include "tests/support/message_recorder.h"

namespace qv::test {

TMessageRecorder::TMessageRecorder() {
  FPrevious = platform::SetMessageSink(
      [this](std::u16string_view aText, std::u16string_view aTitle, platform::MessageIcon aIcon) {
        Messages.push_back({std::u16string(aText), std::u16string(aTitle), aIcon});
      });
}

TMessageRecorder::~TMessageRecorder() {
  platform::SetMessageSink(FPrevious);
}

std::vector<std::u16string> TMessageRecorder::Texts() const {
  std::vector<std::u16string> texts;
  for (const TMessage& message : Messages)
    texts.push_back(message.Text);
  return texts;
}

}  // namespace qv::test
