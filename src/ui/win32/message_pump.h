// Lets the thread's pending window messages through while a long call runs, so that a
// Cancel button can be pressed. The host's own messages are dispatched too.
#pragma once

namespace qv::forms {

// Dispatches every queued message, then returns. A WM_QUIT is left for the host's loop:
// it stops the processing and is posted again.
void ProcessPendingMessages();

}  // namespace qv::forms
