// Which thread owns an object's inline state: the first thread that asks. State that every
// other thread keeps in thread-local storage stays inside the object for its owner, so a
// single-threaded user never pays for thread-local storage where the build only emulates
// it: the 32-bit Windows build, where it is a library call in every function that touches
// it. There a thread is known by one read of its thread environment block
// (ClientId.UniqueThread). Elsewhere thread-local storage costs about what a member does,
// no thread owns anything and every one uses its own.
#pragma once

#include <cstdint>

namespace qv::engine {

#if defined(_WIN32) && defined(__i386__)
#define QV_ENGINE_KNOWS_THREADS 1
inline std::uintptr_t CurrentThreadIdentity() {
  std::uintptr_t id;
  __asm__("movl %%fs:0x24, %0" : "=r"(id));
  return id;
}
#endif

class TOwnerThread {
 public:
  // Whether the calling thread owns the state; the first thread to ask becomes its owner.
  // Only the owner ever touches the inline state, so no ordering beyond the claim is needed.
  bool Calling() {
#ifdef QV_ENGINE_KNOWS_THREADS
    const std::uintptr_t me = CurrentThreadIdentity();
    // Relaxed reads (a plain load on this processor): the owner is written once, by the
    // claim below, while other threads may be reading it.
    const std::uintptr_t owner = __atomic_load_n(&FOwner, __ATOMIC_RELAXED);
    if (owner == me)
      return true;
    std::uintptr_t none = 0;
    return owner == 0 && __atomic_compare_exchange_n(&FOwner, &none, me, false, __ATOMIC_RELAXED,
                                                     __ATOMIC_RELAXED);
#else
    return false;
#endif
  }

 private:
  std::uintptr_t FOwner = 0;
};

}  // namespace qv::engine
