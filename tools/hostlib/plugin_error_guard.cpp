/*
 * Runs a callback with a hand-made frame at the head of the thread's i386 exception chain and
 * turns one exception code into a false return. The frame lives on the stack of the guarding call.
 * The handler fills it in, unwinds the frames above it and jumps back into that call, which
 * unlinks the frame and copies the message. Exceptions with another code go on to the next
 * handler.
 */
#include "tools/hostlib/plugin_error_guard.h"

namespace qv::host {

namespace {

// An i386 exception registration record, extended with what the handler hands back.
struct GuardFrame {
  // The system itself reads next and handler, so these two must stay first and in this order.
  GuardFrame* next;
  void* handler;
  void* jump[5];  // __builtin_setjmp buffer
  DWORD code;
  DWORD flags;
  const char16_t* message;
};

GuardFrame* ChainHead() {
  GuardFrame* head;
  asm volatile("movl %%fs:0, %0" : "=r"(head));
  return head;
}

void SetChainHead(GuardFrame* head) {
  asm volatile("movl %0, %%fs:0" : : "r"(head) : "memory");
}

EXCEPTION_DISPOSITION __cdecl GuardHandler(EXCEPTION_RECORD* record, void* frame, CONTEXT*, void*) {
  // An unwind towards an outer frame calls this handler again with these flags set; it must let
  // that pass and not jump.
  if ((record->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND)) != 0 ||
      record->ExceptionCode != kPluginErrorCode) {
    return ExceptionContinueSearch;
  }
  auto* guard = static_cast<GuardFrame*>(frame);
  guard->code = record->ExceptionCode;
  guard->flags = record->ExceptionFlags;
  guard->message = record->NumberParameters >= 1
                       ? reinterpret_cast<const char16_t*>(record->ExceptionInformation[0])
                       : nullptr;
  // Let the frames above ours know they are being left, then resume at the guard.
  RtlUnwind(frame, nullptr, record, nullptr);
  __builtin_longjmp(guard->jump, 1);
}

}  // namespace

bool CallCatchingPluginError(void (*body)(void*), void* context, PluginError& error) {
  volatile GuardFrame guard{};
  GuardFrame* frame = const_cast<GuardFrame*>(&guard);
  frame->handler = reinterpret_cast<void*>(&GuardHandler);
  frame->next = ChainHead();
  if (__builtin_setjmp(frame->jump) == 0) {
    SetChainHead(frame);
    body(context);
    SetChainHead(frame->next);
    return true;
  }
  // Reached through the jump: the frame must leave the chain before this function returns and its
  // stack space is reused.
  SetChainHead(frame->next);
  error.code = frame->code;
  error.flags = frame->flags;
  error.message = frame->message != nullptr ? std::u16string(frame->message) : std::u16string();
  return false;
}

}  // namespace qv::host
