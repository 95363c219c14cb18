#include "lang/detail/word_splitter.h"

#include <array>
#include <limits>

#include "lang/char_class.h"
#include "lang/pair_table.h"

namespace qv::lang::detail {

namespace {

constexpr std::uint32_t kAlwaysCheck = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint8_t kUnknown = 0;
constexpr std::uint8_t kNoToken = 1;
constexpr std::uint8_t kToken = 2;

bool Splittable(const WordClassifier::Classified& c, std::size_t s, std::size_t e) {
  return e - s > 1 && c.cls == TOsLWord::wcWord && (c.flags & word_flag::Splittable) != 0;
}

}  // namespace

void WordSplitter::PrepareAnswers() {
  FLo.assign(FLength, 0);
  FState.assign(FLength, kUnknown);
  FLeaves = 1;
  while (FLeaves < FLength)
    FLeaves *= 2;
  FTree.assign(2 * FLeaves, kAlwaysCheck);
  FAnswersReady = true;
}

void WordSplitter::Store(std::size_t i, std::size_t lo, bool hit) {
  FLo[i] = static_cast<std::uint32_t>(lo);
  FState[i] = hit ? kToken : kNoToken;
  std::size_t node = FLeaves + i;
  FTree[node] = hit ? kAlwaysCheck : static_cast<std::uint32_t>(lo);
  for (node /= 2; node >= 1; node /= 2) {
    const std::uint32_t left = FTree[2 * node];
    const std::uint32_t right = FTree[2 * node + 1];
    FTree[node] = left > right ? left : right;
  }
}

// The first index in [from, to] whose key is at least e: an unknown answer, a token, or a
// "no" that may not hold for so short a range.
std::size_t WordSplitter::FirstToCheck(std::size_t from, std::size_t to, std::size_t e) const {
  struct Node {
    std::size_t node, lo, hi;
  };
  std::array<Node, 130> stack;  // twice the height of any tree this can build
  std::size_t top = 0;
  stack[top++] = {1, 0, FLeaves - 1};
  while (top > 0) {
    const Node n = stack[--top];
    if (n.hi < from || n.lo > to || FTree[n.node] < e)
      continue;
    if (n.lo == n.hi)
      return n.lo;
    const std::size_t mid = n.lo + (n.hi - n.lo) / 2;
    stack[top++] = {2 * n.node + 1, mid + 1, n.hi};
    stack[top++] = {2 * n.node, n.lo, mid};
  }
  return std::numeric_limits<std::size_t>::max();
}

std::size_t WordSplitter::RecognisedAfterBreaks(std::size_t s, std::size_t e) {
  const std::u16string_view text = FClassifier.Text();
  if (!IsBreakChar(text[s]))
    return 0;
  std::size_t last = FClassifier.FirstNonBreak(s, e);
  if (last > e - 1)
    last = e - 1;
  if (s + 1 > last)
    return 0;
  if (!FAnswersReady)
    PrepareAnswers();
  std::size_t from = s + 1 - FBase;
  const std::size_t to = last - FBase;
  while (from <= to) {
    const std::size_t i = FirstToCheck(from, to, e);
    if (i > to)
      return 0;
    const std::size_t c = FBase + i;
    if (FState[i] == kToken && FLo[i] < e)
      return c;
    const WordClassifier::Probe probe = FClassifier.RecogniseAt(c, e);
    const bool hit = probe.end > c;
    Store(i, probe.lo, hit);
    if (hit)
      return c;
    from = i + 1;
  }
  return 0;
}

void WordSplitter::Split(std::size_t s0, std::size_t e0, std::vector<Piece>& aOut) {
  Split(s0, e0, FClassifier.Classify(s0, e0, TOsLWord::wcWord), aOut);
}

void WordSplitter::Split(std::size_t s0, std::size_t e0, const WordClassifier::Classified& aWhole,
                         std::vector<Piece>& aOut) {
  FBase = s0;
  FLength = e0 - s0;
  FAnswersReady = false;
  FWork.clear();
  FWork.push_back({s0, e0});
  const std::u16string_view text = FClassifier.Text();
  while (!FWork.empty()) {
    const Range item = FWork.back();
    FWork.pop_back();
    std::size_t s = item.s;
    std::size_t e = item.e;
    WordClassifier::Classified w =
        s == s0 && e == e0 ? aWhole : FClassifier.Classify(s, e, TOsLWord::wcWord);
    // Parts cut off, in the order they were cut: each lies before the one cut before it.
    std::array<Range, 6> cut;
    std::size_t cuts = 0;
    auto cutAt = [&](std::size_t c) {
      cut[cuts++] = {c, e};
      e = c;
      w = FClassifier.Classify(s, e, TOsLWord::wcWord);
    };
    if (Splittable(w, s, e)) {
      // A: a recognised prefix.
      if (w.recognisedEnd > s && w.recognisedEnd < e)
        cutAt(w.recognisedEnd);
      // B: an enclosing pair; the closer is handed on first, then the middle.
      if (Splittable(w, s, e) && e - s > 2) {
        const std::size_t k = MatchPair(text, s, e);
        if (k > 0) {
          cut[cuts++] = {e - k, e};
          cut[cuts++] = {s + k, e - k};
          e = s + k;
          w = FClassifier.Classify(s, e, TOsLWord::wcWord);
        }
      }
      // C: break characters before a recognised token.
      if (Splittable(w, s, e)) {
        const std::size_t c = RecognisedAfterBreaks(s, e);
        if (c > 0)
          cutAt(c);
      }
      // D: a leading break character.
      if (Splittable(w, s, e) && IsBreakChar(text[s]))
        cutAt(s + 1);
      // E: the first break character.
      if (Splittable(w, s, e)) {
        const std::size_t c = FClassifier.FirstBreak(s, e);
        if (c > s && c < e)
          cutAt(c);
      }
    }
    aOut.push_back({s, e - s, w.cls, w.flags});
    for (std::size_t i = 0; i < cuts; ++i)
      FWork.push_back(cut[i]);
  }
}

}  // namespace qv::lang::detail
