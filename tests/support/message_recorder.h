// Records the messages the product shows instead of showing boxes.
#pragma once

#include <string>
#include <vector>

#include "platform/message_box.h"

namespace qv::test {

// Every message shown while it lives, instead of a box.
class TMessageRecorder {
 public:
  struct TMessage {
    std::u16string Text;
    std::u16string Title;
    platform::MessageIcon Icon;
  };
  TMessageRecorder();
  ~TMessageRecorder();
  TMessageRecorder(const TMessageRecorder&) = delete;
  TMessageRecorder& operator=(const TMessageRecorder&) = delete;

  std::vector<std::u16string> Texts() const;
  std::vector<TMessage> Messages;

 private:
  platform::MessageSink FPrevious;
};

}  // namespace qv::test
