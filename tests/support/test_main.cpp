#include <gtest/gtest.h>

#include "platform/message_box.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // No test may wait for a click: messages go to standard error unless a test records them.
  qv::platform::SetMessageSink(qv::platform::StandardErrorMessageSink());
  return RUN_ALL_TESTS();
}
