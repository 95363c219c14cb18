// A hint to bring a memo slot into the cache before it is read; nothing where the
// processor has no prefetch instruction.
#pragma once

#if defined(__SSE__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 1)
#include <xmmintrin.h>
#define QV_HAS_PREFETCH 1
#endif

namespace qv {

inline void PrefetchForRead([[maybe_unused]] const void* aAddress) {
#ifdef QV_HAS_PREFETCH
  _mm_prefetch(static_cast<const char*>(aAddress), _MM_HINT_T0);
#endif
}

}  // namespace qv
