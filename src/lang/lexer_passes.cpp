// The lexer's passes over the finished word array: final punctuation, punctuation and
// symbol words, abbreviations, paragraph ends, apostrophes, special words.
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "lang/char_class.h"
#include "lang/lexer.h"
#include "lang/special_word_list.h"

namespace qv::lang {

namespace {

std::u16string_view TextOf(const TOsLWord& w, std::u16string_view segment) {
  return segment.substr(static_cast<std::size_t>(w.FPos), static_cast<std::size_t>(w.FLen));
}

bool IsOneCharPunctuation(const TOsLWord& w, std::u16string_view segment,
                          std::u16string_view chars) {
  return w.FClass == TOsLWord::wcPunctuation && w.FLen == 1 &&
         chars.find(segment[static_cast<std::size_t>(w.FPos)]) != std::u16string_view::npos;
}

// The array with words taken out: walking backwards, each pass removes only words after
// the one it stands on, so the words up to it keep their indices and a link to the next
// remaining word replaces closing every gap at once.
class Chain {
 public:
  // Most texts join nothing: the links are made at the first removal, in aLinks, the
  // lexer's buffer kept from text to text.
  Chain(TOsLWordArray& words, std::vector<std::uint32_t>& aLinks) : FWords(words), FNext(aLinks) {
    FNext.clear();
  }
  ~Chain() {
    // A huge text's links are not kept for the next one.
    if (FNext.capacity() > kKeptLinks)
      std::vector<std::uint32_t>().swap(FNext);
  }
  Chain(const Chain&) = delete;
  Chain& operator=(const Chain&) = delete;
  std::size_t End() const { return FWords.size(); }
  std::size_t Next(std::size_t i) const {
    if (i >= End())
      return End();
    return FNext.empty() ? i + 1 : FNext[i];
  }
  // Removes the word after i.
  void RemoveNext(std::size_t i) {
    if (FNext.empty()) {
      FNext.resize(FWords.size());
      for (std::size_t k = 0; k < FNext.size(); ++k)
        FNext[k] = static_cast<std::uint32_t>(k + 1);
    }
    const std::size_t gone = FNext[i];
    FNext[i] = FNext[gone];
    FWords[gone].FLen = 0;
  }
  // Past any words of the classes skipped.
  template <class Skip>
  std::size_t NextNot(std::size_t i, Skip skip) const {
    std::size_t k = i;
    while (k < End() && skip(FWords[k]))
      k = Next(k);
    return k;
  }
  void Compact() {
    if (FNext.empty())
      return;  // nothing was removed
    std::size_t out = 0;
    for (std::size_t i = 0; i < FWords.size(); ++i) {
      if (FWords[i].FLen > 0) {
        if (out != i)
          FWords[out] = FWords[i];
        ++out;
      }
    }
    FWords.resize(out);
  }

 private:
  static constexpr std::size_t kKeptLinks = 1 << 16;
  TOsLWordArray& FWords;
  // Empty while nothing was removed; 32 bits, as positions are, to keep huge texts small.
  std::vector<std::uint32_t>& FNext;
};

// A "." that the abbreviation pass joined to the word before it.
constexpr std::uint32_t kJoinedDot = 0xFFFFFFFFu;

bool IsWhiteSpaceOrTag(const TOsLWord& w) {
  return w.FClass == TOsLWord::wcWhiteSpace || w.FClass == TOsLWord::wcTag;
}

}  // namespace

void TLexer::PostProcess(std::u16string_view aSegment,
                         const TOsLSpecialWordList* aSpecialWordList) {
  if (FWords.empty())
    return;
  // The scan's notes say which passes can have work: only words that went through AddWord
  // can be punctuation or symbol words of class wcWord or apostrophes, and a "." comes from
  // there or from the short path.
  const bool all = !FNotes.Valid;
  FinalPunctuation(aSegment);
  if (all || FNotes.AnySplit)
    PunctuationAndSymbolWords(aSegment);
  if (all || FNotes.AnySplit || FNotes.AnyDot) {
    // Both passes work at the "." words only: found once, in one walk.
    FDots.clear();
    for (std::size_t k = 0; k < FWords.size(); ++k) {
      if (IsOneCharPunctuation(FWords[k], aSegment, u"."))
        FDots.push_back(static_cast<std::uint32_t>(k));
    }
    if (!FDots.empty()) {
      Abbreviations(aSegment);
      ParagraphEnds(aSegment);
    }
  }
  if (FOptions.Contains(TOsLWordList::opNonBreakableApostrophes) && (all || FNotes.AnyApostrophe))
    Apostrophes(aSegment);
  if (aSpecialWordList != nullptr)
    SpecialWords(aSegment, *aSpecialWordList);
}

void TLexer::FinalPunctuation(std::u16string_view aSegment) {
  std::size_t i = FWords.size() - 1;
  while (i >= 1 && FWords[i].FClass == TOsLWord::wcWhiteSpace)
    --i;
  if (i < 1)
    return;
  TOsLWord& w = FWords[i];
  if (w.FClass == TOsLWord::wcSymbol || w.FClass == TOsLWord::wcOther || w.FLen < 2)
    return;
  const std::size_t last = static_cast<std::size_t>(w.FPos + w.FLen - 1);
  if (!lang::IsPunctuation(aSegment[last]))
    return;
  --w.FLen;
  Reclassify(w, aSegment);
  NoteLookUp(w.FPos, w.FPos + w.FLen);
  const TOsLWord tail{static_cast<std::int32_t>(last), 1, TOsLWord::wcWord, 0, 0};
  AddWord(aSegment, tail, static_cast<int>(i + 1));
}

void TLexer::PunctuationAndSymbolWords(std::u16string_view aSegment) {
  for (TOsLWord& w : FWords) {
    if (w.FClass != TOsLWord::wcWord)
      continue;
    if (w.FFlags == word_flag::Punctuation) {
      w.FClass = TOsLWord::wcPunctuation;
      Reclassify(w, aSegment);
    } else if (w.FFlags == word_flag::Symbol) {
      w.FClass = TOsLWord::wcSymbol;
      Reclassify(w, aSegment);
    }
  }
}

void TLexer::Abbreviations(std::u16string_view aSegment) {
  namespace f = word_flag;
  if (FWords.size() < 3)
    return;
  Chain chain(FWords, FChainLinks);
  // Walking backwards, nothing after i + 1 was joined to a word before it yet, so the word
  // after i is i + 1: the words to look at stand before the "." words, from the one before
  // the last word down.
  for (std::size_t d = FDots.size(); d-- > 0;) {
    if (FDots[d] < 1 || FDots[d] + 2 > FWords.size())
      continue;
    const std::size_t i = FDots[d] - 1;
    TOsLWord& w = FWords[i];
    if (w.FClass != TOsLWord::wcWord || w.FLen > 5 ||
        (w.FFlags & (f::Digit | f::Punctuation | f::Symbol)) != 0 ||
        (w.FFlags & (f::Lower | f::Capitalized)) == 0 || (w.FFlags & f::Upper) != 0)
      continue;
    const std::size_t dot = chain.Next(i);
    if (dot >= chain.End() || !IsOneCharPunctuation(FWords[dot], aSegment, u"."))
      continue;
    const std::size_t j = chain.NextNot(
        chain.Next(dot), [](const TOsLWord& x) { return x.FClass == TOsLWord::wcTag; });
    if (j >= chain.End())
      continue;
    const TOsLWord& after = FWords[j];
    bool confirmed = false;
    if (IsOneCharPunctuation(after, aSegment, u",.:;")) {
      confirmed = true;
    } else if (IsOneCharPunctuation(after, aSegment, u")]}")) {
      confirmed = chain.NextNot(chain.Next(j), IsWhiteSpaceOrTag) < chain.End();
    } else if (after.FClass == TOsLWord::wcWhiteSpace) {
      const std::size_t k = chain.NextNot(chain.Next(j), IsWhiteSpaceOrTag);
      if (k < chain.End()) {
        const TOsLWord& next = FWords[k];
        if (next.FClass == TOsLWord::wcWord && (next.FFlags & f::Capitalized) == 0) {
          confirmed = true;
        } else if (IsOneCharPunctuation(next, aSegment, u"([{")) {
          const std::size_t m = chain.Next(k);
          confirmed = m < chain.End() && FWords[m].FClass == TOsLWord::wcWord &&
                      (FWords[m].FFlags & f::Upper) != 0 &&
                      (FWords[m].FFlags & f::Capitalized) == 0;
        }
      }
    }
    if (!confirmed)
      continue;
    ++w.FLen;
    Reclassify(w, aSegment);
    w.FFlags |= f::Abbreviation;
    NoteLookUp(w.FPos, w.FPos + w.FLen);
    chain.RemoveNext(i);
    FDots[d] = kJoinedDot;
  }
  chain.Compact();
}

void TLexer::ParagraphEnds(std::u16string_view) {
  // The "." words that the abbreviations left, each earlier than before by the joined ones
  // before it.
  const std::size_t n = FWords.size();
  std::size_t joined = 0;
  for (const std::uint32_t dot : FDots) {
    if (dot == kJoinedDot) {
      ++joined;
      continue;
    }
    const std::size_t k = dot - joined;
    if (k + 1 == n) {
      FWords[k].FExtraFlags |= extra_flag::ParagraphEnd;
      continue;
    }
    std::size_t m = k + 1;
    if (FWords[m].FClass != TOsLWord::wcWhiteSpace)
      continue;
    while (m + 1 < n && FWords[m + 1].FClass == TOsLWord::wcWhiteSpace)
      ++m;
    FWords[m].FExtraFlags |= extra_flag::ParagraphEnd;
  }
}

void TLexer::Apostrophes(std::u16string_view aSegment) {
  namespace f = word_flag;
  if (FWords.size() < 3)
    return;
  Chain chain(FWords, FChainLinks);
  for (std::size_t i = FWords.size() - 3 + 1; i-- > 0;) {
    TOsLWord& w = FWords[i];
    const std::size_t mark = chain.Next(i);
    const std::size_t right = chain.Next(mark);
    if (right >= chain.End() || w.FClass != TOsLWord::wcWord ||
        !IsOneCharPunctuation(FWords[mark], aSegment, u"'\u2019") ||
        FWords[right].FClass != TOsLWord::wcWord)
      continue;
    const bool upper =
        (FWords[right].FFlags & f::Capitalized) != 0 && (FWords[right].FFlags & f::Lower) == 0;
    w.FLen = FWords[right].FPos + FWords[right].FLen - w.FPos;
    Reclassify(w, aSegment);
    if (upper)
      w.FFlags |= f::UpperApostrophed;
    NoteLookUp(w.FPos, w.FPos + w.FLen);
    chain.RemoveNext(i);
    chain.RemoveNext(i);
  }
  chain.Compact();
}

void TLexer::SpecialWords(std::u16string_view aSegment,
                          const TOsLSpecialWordList& aSpecialWordList) {
  if (aSpecialWordList.Count() == 0)
    return;
  const auto lookUp = [&](TOsLWord& w) {
    if (w.FClass != TOsLWord::wcWord || w.FLen < 2)
      return;
    const std::ptrdiff_t index = aSpecialWordList.ExactEntry(TextOf(w, aSegment));
    if (index >= 0) {
      w.FClass = TOsLWord::wcOther;
      w.FFlags = aSpecialWordList.Items(static_cast<std::size_t>(index)).Type();
    }
  };
  if (!FNotes.Valid) {
    for (TOsLWord& w : FWords)
      lookUp(w);
    return;
  }
  // Only the words in the noted ranges can be entries. The passes note backwards, the
  // scan forwards.
  if (!std::is_sorted(FLookUpRanges.begin(), FLookUpRanges.end(),
                      [](const TTextRange& a, const TTextRange& b) { return a.Pos < b.Pos; }))
    std::sort(FLookUpRanges.begin(), FLookUpRanges.end(),
              [](const TTextRange& a, const TTextRange& b) { return a.Pos < b.Pos; });
  std::size_t k = 0;
  for (const TTextRange& range : FLookUpRanges) {
    if (k < FWords.size() && FWords[k].FPos < range.Pos) {
      k = static_cast<std::size_t>(
          std::lower_bound(FWords.begin() + static_cast<std::ptrdiff_t>(k), FWords.end(), range.Pos,
                           [](const TOsLWord& w, std::int32_t pos) { return w.FPos < pos; }) -
          FWords.begin());
    }
    for (; k < FWords.size() && FWords[k].FPos < range.End; ++k)
      lookUp(FWords[k]);
  }
}

}  // namespace qv::lang
