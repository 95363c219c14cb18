// Buffers that a thread's spell checks reuse from one call to the next instead of allocating
// them every time: the compound rules' backtracking record, the stack of words being
// checked, and the word's UTF-16 form. On one thread an allocation per checked word costs
// little, but where the heap is one lock for all threads (Wine's) the threads sharing a
// dictionary queue on it. Each thread has its own (kept beside its lookup record), and a
// call that finds its buffer already taken by an outer call of the same thread, as the
// word-break splitting's nested checks do, uses a buffer of its own.
#pragma once

#include <string>
#include <vector>

#include "w_char.hxx"

// The compound rules' backtracking point (moved here from affixmgr.cxx, unchanged).
struct metachar_data {
  signed short btpp;  // metacharacter (*, ?) position for backtracking
  signed short btwp;  // word position for metacharacters
  int btnum;          // number of matched characters in metacharacter
};

namespace qv::engine {

template <class T>
struct TReusable {
  T buffer;
  bool taken = false;
};

// The reusable buffer when it is free (emptied, its capacity kept), else one of its own.
template <class T>
class TBorrowed {
 public:
  explicit TBorrowed(TReusable<T>* aReusable) {
    if (aReusable != nullptr && !aReusable->taken) {
      aReusable->taken = true;
      aReusable->buffer.clear();
      FReusable = aReusable;
      FBuffer = &aReusable->buffer;
    }
  }
  ~TBorrowed() {
    if (FReusable != nullptr)
      FReusable->taken = false;
  }
  TBorrowed(const TBorrowed&) = delete;
  TBorrowed& operator=(const TBorrowed&) = delete;

  T& operator*() { return *FBuffer; }

 private:
  T FOwn;
  TReusable<T>* FReusable = nullptr;
  T* FBuffer = &FOwn;
};

struct TLookupBuffers {
  TReusable<std::vector<metachar_data> > compound_backtrack;  // AffixMgr::defcpd_check
  TReusable<std::string> word;                                // HunspellImpl::spell
  TReusable<std::vector<std::string> > candidate_stack;       // HunspellImpl::spell
  TReusable<std::vector<w_char> > word_units;                 // HunspellImpl::spell_internal
};

}  // namespace qv::engine
