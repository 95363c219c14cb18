// The time budget of one spell or suggest request on one dictionary handle. A hostile
// affix file can make the word-break splitting, the input conversion and the compound check
// multiply into minutes of work for one word, each piece staying within its own limit; once
// the request that started that work has run past its budget, what is left of it answers
// "not found": a word not yet accepted stays unknown, a suggestion list keeps what it has.
// The spell checks a suggestion makes share its budget. Each thread has its own budget, so
// that threads sharing one dictionary handle never cut short each other's requests (a
// thread makes one request at a time); the clock is the compound check's.
#pragma once

#include <time.h>

#include "compound_clock.h"

namespace qv::engine {

// Far above the slowest call on a sound dictionary (bench/engine_calls/slowest_calls.py, en_GB
// over the corpus words natively: under 1 ms for a check, under 100 ms for suggestions), and
// short enough that one word never stalls the review.
constexpr clock_t kSpellBudget = CLOCKS_PER_SEC * 1;
constexpr clock_t kSuggestBudget = CLOCKS_PER_SEC * 3;

class TRequestBudget {
 public:
  // Whether the open request has run past its budget; reads the clock on every kStride-th
  // call only, and stays true to the end of the request once it is.
  bool Spent() {
    if (spent_)
      return true;
    if (depth_ == 0 || ++calls_ < kStride)
      return false;
    calls_ = 0;
    return SpentAt(CompoundClock());
  }

  // The same with a clock reading the caller has made anyway.
  bool SpentAt(clock_t aNow) {
    if (depth_ > 0 && aNow > deadline_)
      spent_ = true;
    return spent_;
  }

 private:
  friend class TRequestScope;
  static constexpr unsigned kStride = 16;

  clock_t deadline_ = 0;
  unsigned depth_ = 0;
  unsigned calls_ = 0;
  bool spent_ = false;
};

// One request for as long as it lives: the outermost one sets the deadline, the ones it
// makes (nested spell and suggest calls) share it.
class TRequestScope {
 public:
  TRequestScope(TRequestBudget* aBudget, clock_t aBudgetTicks) : budget_(aBudget) {
    if (budget_ != nullptr && budget_->depth_++ == 0) {
      budget_->deadline_ = CompoundClock() + aBudgetTicks;
      budget_->calls_ = 0;
      budget_->spent_ = false;
    }
  }
  ~TRequestScope() {
    if (budget_ != nullptr)
      --budget_->depth_;
  }
  TRequestScope(const TRequestScope&) = delete;
  TRequestScope& operator=(const TRequestScope&) = delete;

  bool Spent() { return budget_ != nullptr && budget_->Spent(); }

 private:
  TRequestBudget* budget_;
};

}  // namespace qv::engine
