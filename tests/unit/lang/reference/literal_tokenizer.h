// The tokenizer exactly as its rules are stated: AddWord calls itself for every part it
// cuts off and walks the array to its end in every pass, and the abbreviation and
// apostrophe passes delete words from a plain array. Slow on purpose (quadratic and
// worse); tests and the fuzz target compare the product's tokenizer with it on short texts.
// Its character categories, flags and recognisers are its own (literal_recognisers.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "lang/rtf_escapes.h"
#include "lang/special_word_list.h"
#include "lang/tag_parser.h"
#include "lang/word.h"
#include "lang/word_list.h"
#include "tests/unit/lang/reference/literal_recognisers.h"
#include "tests/unit/lang/reference/literal_special_words.h"

namespace qv::reference {

// The constructor does all the work: ScanText cuts the segment into words, tags and white space,
// AddWord splits the words further, and PostProcess joins and relabels them. Words hold positions,
// not text, so the segment and the special list need to live only until the constructor returns.
// FWords stays in text order throughout.
class LiteralTokenizer {
 public:
  using TOptions = TOsLWordList::TOptions;

  LiteralTokenizer(std::u16string_view segment, TOptions options,
                   const TOsLSpecialWordList* special)
      : FSeg(segment),
        FApostrophes(options.Contains(TOsLWordList::opNonBreakableApostrophes)),
        FSpecial(special) {
    // ScanText looks at FWork[0] before its loop, so an empty segment stops here with no words.
    if (segment.empty())
      return;
    std::u16string work(segment);
    // The first option blanks in every case, the second only when a sure escape is found.
    // Positions found in the blanked text are used on FSeg, so both must have the same length.
    if (options.Contains(TOsLWordList::opCleanAllRTFEscapedChars) ||
        (options.Contains(TOsLWordList::opCleanDetectedRTFEscapedChars) &&
         lang::HasSureRTFEscape(segment)))
      work = lang::BlankRTFEscapes(segment);
    FWork = work;
    ScanText();
    PostProcess();
  }

  const std::vector<TOsLWord>& Words() const { return FWords; }

 private:
  std::size_t Start(std::size_t i) const { return static_cast<std::size_t>(FWords[i].FPos); }
  std::size_t End(std::size_t i) const {
    return Start(i) + static_cast<std::size_t>(FWords[i].FLen);
  }
  std::u16string_view Text(std::size_t i) const { return FSeg.substr(Start(i), End(i) - Start(i)); }

  // Reads FSeg, not FWork, so the flags describe the segment as given even where escapes were
  // blanked for the scan.
  void Classify(TOsLWord& w) const {
    literal::ClassifyRange(
        FSeg.substr(static_cast<std::size_t>(w.FPos), static_cast<std::size_t>(w.FLen)), w.FClass,
        w.FFlags, FApostrophes);
  }

  // A word that was recognised as a whole has lost wcWord, which is what keeps "1.5" from being
  // cut at its dot.
  static bool Splittable(const TOsLWord& w) {
    return w.FLen > 1 && w.FClass == TOsLWord::wcWord && (w.FFlags & word_flag::Splittable) != 0;
  }

  // Gives s itself when nothing is recognised. The class and flags are dropped, since Classify
  // finds them again after the cut.
  std::size_t RecogniseEnd(std::size_t s, std::size_t e) const {
    TOsLWord::TWordClass cls = TOsLWord::wcWord;
    std::uint16_t flags = 0;
    return s + literal::Recognise(FSeg.substr(s, e - s), cls, flags, FApostrophes);
  }

  static TOsLWord NewWord(TOsLWord::TWordClass cls, std::size_t s, std::size_t e) {
    return TOsLWord{static_cast<std::int32_t>(s), static_cast<std::int32_t>(e - s), cls, 0, 0};
  }

  // Gives the length of the marks around [s, e), or 0: 1 for "(word)", 2 for "(*word*)".
  // Two-character marks come first, otherwise "(*word*)" would match as a plain bracket.
  std::size_t MatchPair(std::size_t s, std::size_t e) const {
    static const std::u16string_view pairs[][2] = {
        {u"(*", u"*)"}, {u"/*", u"*/"}, {u"(", u")"}, {u"[", u"]"},          {u"{", u"}"},
        {u"<", u">"},   {u"\"", u"\""}, {u"'", u"'"}, {u"\u00AB", u"\u00BB"}};
    const std::u16string_view w = FSeg.substr(s, e - s);
    for (const auto& pair : pairs) {
      const std::size_t k = pair[0].size();
      if (2 * k >= w.size())
        return 0;
      if (w.substr(0, k) != pair[0])
        continue;
      if (w.substr(w.size() - k) == pair[1])
        return k;
      // After a failed two-character pair the search goes on, so "(*word)" still matches as "("
      // and ")". A failed single mark ends it, because no later pair opens with the same
      // character.
      if (k == 1)
        return 0;
    }
    return 0;
  }

  // The left part keeps index i and is classified anew; the rest becomes a word of its own at i +
  // 1 and goes through all the passes of AddWord. The old end has to be read before FLen changes.
  void CutAt(std::size_t i, std::size_t c) {
    const std::size_t e = End(i);
    FWords[i].FLen = static_cast<std::int32_t>(c - Start(i));
    Classify(FWords[i]);
    AddWord(NewWord(TOsLWord::wcWord, c, e), static_cast<int>(i + 1));
  }

  void Treat(int pass, std::size_t i) {
    const std::size_t s = Start(i);
    const std::size_t e = End(i);
    switch (pass) {
      case 0: {
        // Cuts after something recognised at the front: "10%" becomes "10" and "%".
        const std::size_t r = RecogniseEnd(s, e);
        if (s < r && r < e)
          CutAt(i, r);
        break;
      }
      case 1: {
        if (e - s <= 2)
          break;
        const std::size_t k = MatchPair(s, e);
        if (k == 0)
          break;
        FWords[i].FLen = static_cast<std::int32_t>(k);
        Classify(FWords[i]);
        // The closing mark goes in first and the inside is then inserted at the same index, which
        // pushes the mark to the right: "(word)" gives "(", "word", ")".
        AddWord(NewWord(TOsLWord::wcWord, e - k, e), static_cast<int>(i + 1));
        AddWord(NewWord(TOsLWord::wcWord, s + k, e - k), static_cast<int>(i + 1));
        break;
      }
      case 2: {
        std::size_t c = s;
        while (c < e - 1 && literal::IsBreakChar(FSeg[c])) {
          ++c;
          if (RecogniseEnd(c, e) > c) {
            CutAt(i, c);
            break;
          }
        }
        break;
      }
      case 3:
        // Takes off one character; the rest comes back through AddWord, which removes further ones
        // in turn.
        if (literal::IsBreakChar(FSeg[s]))
          CutAt(i, s + 1);
        break;
      case 4:
        // Pass 3 has removed leading break characters, so the first one found lies after s and the
        // left part is not empty.
        for (std::size_t c = s; c < e; ++c) {
          if (literal::IsBreakChar(FSeg[c])) {
            CutAt(i, c);
            break;
          }
        }
        break;
    }
  }

  // An index of -1 appends, any other inserts. Nested calls can make FWords grow and move, so code
  // around a call must hold indices and not references.
  int AddWord(TOsLWord w, int index) {
    Classify(w);
    std::size_t i0 = 0;
    if (index < 0) {
      FWords.push_back(w);
      i0 = FWords.size() - 1;
    } else {
      i0 = static_cast<std::size_t>(index);
      FWords.insert(FWords.begin() + index, w);
    }
    if (!Splittable(FWords[i0]))
      return static_cast<int>(i0);
    for (int pass = 0; pass < 5; ++pass) {
      // The size is read on every turn because Treat inserts words, and the parts it adds are
      // visited in the same pass.
      for (std::size_t i = i0; i < FWords.size(); ++i) {
        if (Splittable(FWords[i]))
          Treat(pass, i);
      }
    }
    return static_cast<int>(i0);
  }

  void DeleteWord(std::size_t i) {
    if (i < FWords.size())
      FWords.erase(FWords.begin() + static_cast<std::ptrdiff_t>(i));
  }

  // --- scan ---
  enum State { kWhite, kWord, kUt };

  bool StartsWith(std::size_t p, std::u16string_view s) const {
    return std::u16string_view(FWork).substr(p).starts_with(s);
  }

  // Looks for one special word in [begin, p). True means that it reached p or beyond: p and state
  // are set and the caller must restart its loop. False leaves [begin, p) to be added by the
  // caller, with begin moved on if a special word ended before p.
  bool SplitSpecialWord(std::size_t& begin, std::size_t& p, State& state) {
    if (FSpecial == nullptr)
      return false;
    std::size_t i = begin;
    while (i < p && !literal::IsLetter(FWork[i]))
      ++i;
    if (i == p)
      return false;
    std::size_t q = i;
    // Digits right before the first letter belong to the word: in "(3M" the first letter is at 2
    // and the search starts at 1.
    while (q > begin && literal::IsDigit(FWork[q - 1]))
      --q;
    std::size_t index = 0;
    // The search text runs to the end of FWork, not to p, so an entry that contains spaces can
    // match across several words.
    if (!LiteralFind(*FSpecial, std::u16string_view(FWork).substr(q), index))
      return false;
    // A web host is left to the recognisers, even if the list has an entry for its beginning.
    for (std::u16string_view prefix : {u"www.", u"ftp.", u"smtp.", u"mail.", u"webmail."}) {
      if (StartsWith(q, prefix))
        return false;
    }
    const std::size_t r = q + FSpecial->Items(index).Text().size();
    // The match must not stop inside a longer word or just before an "@"; the next test keeps the
    // scheme of an address whole.
    if (r < FWork.size() && (literal::IsLetterOrDigit(FWork[r]) || FWork[r] == u'@'))
      return false;
    if (StartsWith(r, u"://"))
      return false;
    if (q > begin)
      AddWord(NewWord(TOsLWord::wcWord, begin, q), -1);
    TOsLWord special = NewWord(TOsLWord::wcOther, q, r);
    special.FFlags = FSpecial->Items(index).Type();
    // Pushed directly, because AddWord would classify it and reset the type in FFlags to 0.
    FWords.push_back(special);
    begin = r;
    if (r < p)
      return false;
    p = r;
    state = r < FWork.size() && literal::IsWhiteSpace(FWork[r]) ? kWhite : kWord;
    return true;
  }

  // begin marks the start of the pending piece and p the place being read. Changes between white
  // space and word do not move p, so the new state reads the same character again.
  void ScanText() {
    const std::size_t n = FWork.size();
    std::size_t p = 0;
    std::size_t begin = 0;
    State state = literal::IsWhiteSpace(FWork[0]) ? kWhite : (StartsWith(0, u"<ut>") ? kUt : kWord);
    while (p < n) {
      if (state == kWhite) {
        if (literal::IsWhiteSpace(FWork[p])) {
          ++p;
        } else {
          if (p > begin) {
            AddWord(NewWord(TOsLWord::wcWhiteSpace, begin, p), -1);
            begin = p;
          }
          state = kWord;
        }
      } else if (state == kWord) {
        // Tested before ParseTag, so that everything from "<ut>" to "</ut>" becomes one tag; begin
        // stays on the "<" for that.
        if (StartsWith(p, u"<ut>")) {
          if (p > begin) {
            if (SplitSpecialWord(begin, p, state))
              continue;
            AddWord(NewWord(TOsLWord::wcWord, begin, p), -1);
            begin = p;
          }
          p += 4;
          state = kUt;
          continue;
        }
        if (FWork[p] == u'<') {
          const std::size_t e = lang::ParseTag(FWork, p);
          // If no tag is found, the "<" is an ordinary character of the word.
          if (e > p) {
            if (p > begin) {
              if (SplitSpecialWord(begin, p, state))
                continue;
              AddWord(NewWord(TOsLWord::wcWord, begin, p), -1);
            }
            AddWord(NewWord(TOsLWord::wcTag, p, e), -1);
            begin = p = e;
            continue;
          }
        }
        if (literal::IsWhiteSpace(FWork[p])) {
          if (p > begin) {
            if (SplitSpecialWord(begin, p, state))
              continue;
            AddWord(NewWord(TOsLWord::wcWord, begin, p), -1);
            begin = p;
          }
          state = kWhite;
          continue;
        }
        ++p;
      } else {
        if (StartsWith(p, u"</ut>")) {
          p += 5;
          AddWord(NewWord(TOsLWord::wcTag, begin, p), -1);
          begin = p;
          state = kWord;
        } else {
          ++p;
        }
      }
    }
    // What is pending at the end is added by state; a "<ut>" that was not closed becomes a tag up
    // to the end.
    if (p > begin) {
      if (state == kWord) {
        if (!SplitSpecialWord(begin, p, state))
          AddWord(NewWord(TOsLWord::wcWord, begin, p), -1);
      } else {
        AddWord(NewWord(state == kWhite ? TOsLWord::wcWhiteSpace : TOsLWord::wcTag, begin, p), -1);
      }
    }
  }

  // --- passes ---
  bool IsPunct(std::size_t i, std::u16string_view chars) const {
    return i < FWords.size() && FWords[i].FClass == TOsLWord::wcPunctuation &&
           FWords[i].FLen == 1 && chars.find(FSeg[Start(i)]) != std::u16string_view::npos;
  }
  // False past the end, so the loops that skip words stop there by themselves.
  bool Is(std::size_t i, TOsLWord::TWordClass cls) const {
    return i < FWords.size() && FWords[i].FClass == cls;
  }

  // The order matters. Step 2 creates the wcPunctuation words that IsPunct needs in steps 3 to 5,
  // step 3 takes abbreviation dots away before step 4 looks for paragraph ends, and step 6 sees
  // the words that step 5 joined.
  void PostProcess() {
    namespace f = word_flag;
    if (FWords.empty())
      return;
    // 1. final punctuation
    {
      std::size_t i = FWords.size() - 1;
      while (i >= 1 && Is(i, TOsLWord::wcWhiteSpace))
        --i;
      // In "in 5." the last word was taken as the number "5."; here the dot becomes a word of its
      // own. Symbols and wcOther words, such as an address ending in "/", stay whole.
      if (i >= 1 && !Is(i, TOsLWord::wcSymbol) && !Is(i, TOsLWord::wcOther) &&
          FWords[i].FLen >= 2 && literal::IsPunctuation(FSeg[End(i) - 1])) {
        const std::size_t last = End(i) - 1;
        --FWords[i].FLen;
        Classify(FWords[i]);
        AddWord(NewWord(TOsLWord::wcWord, last, last + 1), static_cast<int>(i + 1));
      }
    }
    // 2. punctuation and symbol words
    for (TOsLWord& w : FWords) {
      // The flags must equal the single flag, so a word that mixes punctuation with anything else
      // is left alone.
      if (w.FClass == TOsLWord::wcWord && w.FFlags == f::Punctuation) {
        w.FClass = TOsLWord::wcPunctuation;
        Classify(w);
      } else if (w.FClass == TOsLWord::wcWord && w.FFlags == f::Symbol) {
        w.FClass = TOsLWord::wcSymbol;
        Classify(w);
      }
    }
    // 3. abbreviations
    for (int i = static_cast<int>(FWords.size()) - 3; i >= 0; --i) {
      const auto u = static_cast<std::size_t>(i);
      const TOsLWord& w = FWords[u];
      if (w.FClass != TOsLWord::wcWord || w.FLen > 5 ||
          (w.FFlags & (f::Digit | f::Punctuation | f::Symbol)) != 0 ||
          (w.FFlags & (f::Lower | f::Capitalized)) == 0 || (w.FFlags & f::Upper) != 0)
        continue;
      if (!IsPunct(u + 1, u"."))
        continue;
      std::size_t j = u + 2;
      while (Is(j, TOsLWord::wcTag))
        ++j;
      // A dot that ends the text, apart from tags, is taken as a full stop and not as part of an
      // abbreviation.
      if (j >= FWords.size())
        continue;
      auto skipWhiteAndTags = [&](std::size_t k) {
        while (Is(k, TOsLWord::wcWhiteSpace) || Is(k, TOsLWord::wcTag))
          ++k;
        return k;
      };
      bool confirmed = false;
      if (IsPunct(j, u",.:;")) {
        confirmed = true;
      } else if (IsPunct(j, u")]}")) {
        confirmed = skipWhiteAndTags(j + 1) < FWords.size();
      } else if (Is(j, TOsLWord::wcWhiteSpace)) {
        // "vol. two" is confirmed because the next word has no capital; "Dr. Smith" is not, since
        // it looks the same as a sentence end.
        const std::size_t k = skipWhiteAndTags(j + 1);
        if (Is(k, TOsLWord::wcWord) && (FWords[k].FFlags & f::Capitalized) == 0)
          confirmed = true;
        else if (IsPunct(k, u"([{") && Is(k + 1, TOsLWord::wcWord) &&
                 (FWords[k + 1].FFlags & f::Upper) != 0 &&
                 (FWords[k + 1].FFlags & f::Capitalized) == 0)
          confirmed = true;
      }
      if (!confirmed)
        continue;
      ++FWords[u].FLen;
      Classify(FWords[u]);
      // Set after Classify, which overwrites the flags.
      FWords[u].FFlags |= f::Abbreviation;
      DeleteWord(u + 1);
    }
    // 4. paragraph ends
    for (std::size_t k = 0; k < FWords.size(); ++k) {
      if (!IsPunct(k, u"."))
        continue;
      // A dot at the very end carries the mark itself; otherwise the last of the white space words
      // after it does.
      if (k + 1 == FWords.size()) {
        FWords[k].FExtraFlags |= extra_flag::ParagraphEnd;
      } else if (Is(k + 1, TOsLWord::wcWhiteSpace)) {
        std::size_t m = k + 1;
        while (Is(m + 1, TOsLWord::wcWhiteSpace))
          ++m;
        FWords[m].FExtraFlags |= extra_flag::ParagraphEnd;
      }
    }
    // 5. apostrophes
    if (FApostrophes) {
      for (int i = static_cast<int>(FWords.size()) - 3; i >= 0; --i) {
        const auto u = static_cast<std::size_t>(i);
        // Each join removes two words, so an index that was valid at the start can now lie too
        // close to the end.
        if (u + 2 >= FWords.size())
          continue;
        if (!Is(u, TOsLWord::wcWord) || !IsPunct(u + 1, u"'\u2019") || !Is(u + 2, TOsLWord::wcWord))
          continue;
        // Read before the join, while the second part still has its own flags. Classify sees the
        // apostrophe only at index 1, so "dell'ONU" gets its flag from here.
        const bool upper =
            (FWords[u + 2].FFlags & f::Capitalized) != 0 && (FWords[u + 2].FFlags & f::Lower) == 0;
        FWords[u].FLen = static_cast<std::int32_t>(End(u + 2) - Start(u));
        Classify(FWords[u]);
        if (upper)
          FWords[u].FFlags |= f::UpperApostrophed;
        // Both calls use the same index, because the second word moves down into the place of the
        // apostrophe.
        DeleteWord(u + 1);
        DeleteWord(u + 1);
      }
    }
    // 6. special words
    if (FSpecial != nullptr) {
      for (std::size_t k = 0; k < FWords.size(); ++k) {
        std::size_t index = 0;
        // ScanText tries only one place in each stretch, from its first letter. Entries that stand
        // as whole words further on, or that step 5 has joined, are found here.
        if (Is(k, TOsLWord::wcWord) && FWords[k].FLen >= 2 &&
            LiteralFindExact(*FSpecial, Text(k), index)) {
          FWords[k].FClass = TOsLWord::wcOther;
          FWords[k].FFlags = FSpecial->Items(index).Type();
        }
      }
    }
  }

  std::u16string_view FSeg;
  std::u16string FWork;
  bool FApostrophes;
  const TOsLSpecialWordList* FSpecial;
  std::vector<TOsLWord> FWords;
};

}  // namespace qv::reference
