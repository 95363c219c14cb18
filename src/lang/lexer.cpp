#include "lang/lexer.h"

#include <algorithm>
#include <string>

#include "lang/char_class.h"
#include "lang/classify.h"
#include "lang/detail/split_memo.h"
#include "lang/detail/word_classifier.h"
#include "lang/detail/word_flags_impl.h"
#include "lang/detail/word_splitter.h"
#include "lang/rtf_escapes.h"
#include "lang/special_word_list.h"
#include "lang/symbol_table.h"
#include "lang/tag_parser.h"

namespace qv::lang {

using lang::detail::Piece;
using lang::detail::WordClassifier;
using lang::detail::WordSplitter;

namespace {

// Texts this long reserve their array from an estimate, and past it grow by a quarter: a
// doubling array's spare half and the copy at each step are what exhaust a 32-bit
// process on a text of tens of megabytes.
constexpr std::size_t kReservedTextLength = 1 << 16;

// About how many words a text makes: a run of letters or digits, a run of white space and
// every other character each make one; recognised tokens and joins make fewer.
std::size_t EstimatedWordCount(std::u16string_view aText) {
  std::size_t count = 0;
  int previous = -1;
  for (char16_t c : aText) {
    const std::uint32_t bits = lang::CharBits(c);
    const int kind = (bits & lang::char_bit::WhiteSpace) != 0      ? 0
                     : (bits & lang::char_bit::LetterOrDigit) != 0 ? 1
                                                                   : 2;
    if (kind != previous || kind == 2)
      ++count;
    previous = kind;
  }
  return count;
}

constexpr std::u16string_view kWebHostPrefixes[] = {u"www.", u"ftp.", u"smtp.", u"mail.",
                                                    u"webmail."};

}  // namespace

namespace {

// At most this many opening characters and parts, so that a run adds at most kMaxRunWords
// words.
constexpr std::size_t kMaxOpening = 4;
constexpr std::size_t kMaxParts = 8;
constexpr std::size_t kMaxRunWords = kMaxOpening + 2 * kMaxParts;
constexpr std::size_t kRunBufferWords = 4 * (kMaxRunWords + 1);

constexpr char16_t kRightSingleQuote = u'\u2019';

// A run of ASCII letters from a letter at aFrom: its end and its flags as a word, both from
// the characters' table bits.
struct LetterRun {
  std::size_t end;
  std::uint16_t flags;
};

inline LetterRun ReadLetters(const char16_t* w, std::size_t aFrom, std::size_t n) {
  const std::uint32_t first = lang::CharBits(w[aFrom]);
  std::uint32_t any = first;
  std::uint32_t all = first;
  std::uint32_t afterFirst = 0;
  std::size_t p = aFrom + 1;
  for (; p < n; ++p) {
    const std::uint32_t bits = lang::CharBits(w[p]);
    if ((bits & lang::char_bit::AsciiLetter) == 0)
      break;
    any |= bits;
    all &= bits;
    afterFirst |= bits;
  }
  // The flags by arithmetic rather than branches (the compiler would otherwise work out
  // every combination and pick one).
  namespace b = lang::char_bit;
  namespace f = word_flag;
  const unsigned flags = unsigned{(all & b::Hex) != 0} * (f::Hexa | f::XDigit) |
                         unsigned{(any & b::Lower) != 0} * f::Lower |
                         unsigned{(afterFirst & b::Upper) != 0} * f::Upper |
                         unsigned{(first & b::Upper) != 0} * f::Capitalized;
  return {p, static_cast<std::uint16_t>(flags)};
}

bool IsWebHostName(std::u16string_view letters) {
  for (std::u16string_view prefix : kWebHostPrefixes) {
    if (letters.size() + 1 == prefix.size() && prefix.starts_with(letters))
      return true;
  }
  return false;
}

}  // namespace

// The scan of the working text into runs of white space, words, tags and special words.
class TLexer::Scan {
 public:
  Scan(TLexer& lexer, std::u16string_view segment, std::u16string_view work,
       const TOsLSpecialWordList* specialWords)
      : FLexer(lexer),
        FSegment(segment),
        FWork(work),
        FSpecial(specialWords != nullptr && specialWords->Count() > 0 ? specialWords : nullptr) {}

  void Run();

 private:
  enum class State { kWhiteSpace, kWord, kInsideUt };

  bool StartsWith(std::size_t p, std::u16string_view s) const {
    return FWork.substr(p).starts_with(s);
  }
  void Add(TOsLWord::TWordClass cls, std::size_t s, std::size_t e) {
    FLexer.Append(FSegment, cls, s, e);
  }
  // Offers the run [FBegin, FPos) to the special words. True when a special word reaches
  // FPos or beyond: the scan then goes on from its end.
  bool SplitSpecialWord();
  // Ends the run [FBegin, FPos) of the word state before a tag, "<ut>" or white space.
  // True when a special word took over.
  bool EndWordRun();
  // At the start of a word: takes common runs, each with the white space after it, as the
  // word state and AddWord would, without their per-character tests, until a run is
  // another (see TakeOneRun). False when it took none.
  bool TakeCommonRuns();
  // Puts the words of the common run at aFrom into aOut from aCount on, counting them in
  // aCount, and returns its end; or returns aFrom, leaving aCount, when the run is another.
  std::size_t TakeOneRun(std::size_t aFrom, TOsLWord* aOut, std::size_t& aCount);
  bool IsSpaceAt(std::size_t p) const { return lang::IsWhiteSpace(FWork[p]); }
  std::size_t NulFrom(std::size_t q);

  TLexer& FLexer;
  std::u16string_view FSegment;
  std::u16string_view FWork;
  const TOsLSpecialWordList* FSpecial;
  std::size_t FPos = 0;
  std::size_t FBegin = 0;
  State FState = State::kWord;
  std::size_t FNul = 0;
  bool FNulKnown = false;
};

std::size_t TLexer::Scan::NulFrom(std::size_t q) {
  if (!FNulKnown || FNul < q) {
    const std::size_t nul = FWork.find(u'\0', q);
    FNul = nul == std::u16string_view::npos ? FWork.size() : nul;
    FNulKnown = true;
  }
  return FNul;
}

bool TLexer::Scan::SplitSpecialWord() {
  if (FSpecial == nullptr)
    return false;
  std::size_t i = FBegin;
  while (i < FPos && !lang::IsLetter(FWork[i]))
    ++i;
  if (i == FPos)
    return false;
  std::size_t q = i;
  while (q > FBegin && lang::IsDigit(FWork[q - 1]))
    --q;
  // A special word taken here ends before a letter or digit, so its leading run of
  // letters and digits is the text's: most words have a run that begins no entry.
  std::size_t runEnd = q;
  while (runEnd < FWork.size() && lang::IsLetterOrDigit(FWork[runEnd]))
    ++runEnd;
  for (std::u16string_view prefix : kWebHostPrefixes) {
    if (StartsWith(q, prefix))
      return false;
  }
  const std::ptrdiff_t index = FSpecial->LookUp(FWork.substr(q, NulFrom(q) - q), runEnd - q).Entry;
  if (index < 0)
    return false;
  const TOsLSpecialWordView entry = FSpecial->Items(static_cast<std::size_t>(index));
  const std::size_t r = q + entry.Text().size();
  if (r < FWork.size() && (lang::IsLetterOrDigit(FWork[r]) || FWork[r] == u'@'))
    return false;
  if (StartsWith(r, u"://"))
    return false;
  if (q > FBegin)
    Add(TOsLWord::wcWord, FBegin, q);
  FLexer.MakeRoom(1);
  FLexer.FWords.push_back(TOsLWord{static_cast<std::int32_t>(q), static_cast<std::int32_t>(r - q),
                                   TOsLWord::wcOther, entry.Type(), 0});
  FBegin = r;
  if (r < FPos)
    return false;
  FPos = r;
  FState = r < FWork.size() && lang::IsWhiteSpace(FWork[r]) ? State::kWhiteSpace : State::kWord;
  return true;
}

// The common run: up to four of ( % " ' U+2018 U+201C, then parts of ASCII letters (with
// "_" among them, but a letter first after any leading "_") joined by single "-", "/", "'" or
// U+2019, closed by white space, the end of the text, or one or two of , . : ; ) ? ! "
// U+2019 U+201D (":" last) that white space or the end follows; or a run of digits that white
// space or the end follows.
// No recogniser claims such a run of letters or a piece of it (no digit, "@", "&", "*", no
// scheme before "//", no symbol spelling but "-" and "/"), and no enclosing pair splits it
// otherwise, so AddWord would cut it before the first letter, at each joiner and before the
// closing ones: opening and closing characters and apostrophes as punctuation (as the second
// pass would make them), the parts as words, "-" and "/" as the symbols they spell. The
// digits are one number. Refused are runs too long for the plain reading, a last part that
// with "." is a web host name ("www."), and runs whose first letters may begin a special
// word.
std::size_t TLexer::Scan::TakeOneRun(std::size_t from, TOsLWord* out, std::size_t& count) {
  const char16_t* const w = FWork.data();
  const std::size_t n = FWork.size();
  std::size_t p = from;
  // The words go into out as they are read; a run that turns out to be another leaves
  // count as it was.
  TOsLWord* o = out + count;
  const auto push = [&o](std::size_t s, std::size_t e, TOsLWord::TWordClass cls,
                         std::uint16_t flags) {
    *o++ = TOsLWord{static_cast<std::int32_t>(s), static_cast<std::int32_t>(e - s), cls, flags, 0};
  };
  if (lang::IsDigit(w[p])) {
    while (p < n && lang::IsDigit(w[p]))
      ++p;
    if ((p < n && !IsSpaceAt(p)) || p - from > FLexer.FLongRange)
      return from;
    push(from, p, TOsLWord::wcNumber, word_flag::Digit);
    count = static_cast<std::size_t>(o - out);
    return p;
  }
  while (p < n && p - from < kMaxOpening && lang::IsRunOpening(w[p])) {
    push(p, p + 1, TOsLWord::wcPunctuation, 0);
    if (w[p] == u'\'')
      FLexer.FNotes.AnyApostrophe = true;
    ++p;
  }
  std::size_t closing = 0;
  std::size_t lastPart = p;
  for (std::size_t part = 0;; ++part) {
    const std::size_t b = p;
    while (p < n && w[p] == u'_')
      ++p;
    const std::size_t leadBegin = p;
    if (p == n || !lang::IsAsciiLetter(w[p]))
      return from;
    const LetterRun letters = ReadLetters(w, p, n);
    p = letters.end;
    const std::size_t leadEnd = p;
    bool underscore = leadBegin > b;
    if (p < n && w[p] == u'_') {
      while (p < n && (w[p] == u'_' || lang::IsAsciiLetter(w[p])))
        ++p;
      underscore = true;
    }
    if (FSpecial != nullptr) {
      if (part == 0) {
        // The special-word test of the word state looks up the text from these first
        // letters, its leading run; an entry it finds, or one that is the letters alone,
        // makes the run go the full way. Without one, no entry is this part either, unless
        // it holds "_".
        const TOsLSpecialWordList::TLookUp found = FSpecial->LookUp(
            FWork.substr(leadBegin, NulFrom(leadBegin) - leadBegin), leadEnd - leadBegin);
        if (found.Whole || found.Entry >= 0)
          return from;
        if (underscore)
          FLexer.NoteLookUp(static_cast<std::int32_t>(b), static_cast<std::int32_t>(p));
      } else if (p - b >= 2 &&
                 (underscore ||
                  FSpecial
                      ->LookUp(FWork.substr(leadBegin, leadEnd - leadBegin), leadEnd - leadBegin)
                      .Whole)) {
        FLexer.NoteLookUp(static_cast<std::int32_t>(b), static_cast<std::int32_t>(p));
      }
    }
    // "_" is punctuation but breaks nothing: then the flags are those of the whole part.
    const std::uint16_t flags =
        underscore ? lang::detail::PlainWordFlags(FSegment, b, p, false) : letters.flags;
    push(b, p, TOsLWord::wcWord, flags);
    lastPart = b;
    if (p == n)
      break;
    const char16_t c = w[p];
    if (IsSpaceAt(p))
      break;
    if (lang::IsRunClosing(c)) {
      // One or two closing characters that white space or the end follows. After ":" the
      // recognisers would read a URI ("a:)"), so it only comes last.
      if (p + 1 == n || IsSpaceAt(p + 1)) {
        closing = 1;
        break;
      }
      if (c != u':' && lang::IsRunClosing(w[p + 1]) && (p + 2 == n || IsSpaceAt(p + 2))) {
        closing = 2;
        break;
      }
    }
    if (part + 1 == kMaxParts)
      return from;
    if (c == u'-' || c == u'/') {
      push(p, p + 1, TOsLWord::wcSymbol, c == u'-' ? symbol_kind::Minus : symbol_kind::Divide);
    } else if (c == u'\'' || c == kRightSingleQuote) {
      push(p, p + 1, TOsLWord::wcPunctuation, 0);
      FLexer.FNotes.AnyApostrophe = true;
    } else {
      return from;
    }
    ++p;
  }
  if (closing > 0 && w[p] == u'.' && IsWebHostName(FWork.substr(lastPart, p - lastPart)))
    return from;
  for (const std::size_t closed = p + closing; p < closed; ++p) {
    push(p, p + 1, TOsLWord::wcPunctuation, 0);
    if (w[p] == u'.')
      FLexer.FNotes.AnyDot = true;
    else if (w[p] == kRightSingleQuote)
      FLexer.FNotes.AnyApostrophe = true;
  }
  if (p - from > FLexer.FLongRange)
    return from;
  count = static_cast<std::size_t>(o - out);
  return p;
}

bool TLexer::Scan::TakeCommonRuns() {
  const std::size_t n = FWork.size();
  std::size_t p = FPos;
  // Words gather in a buffer and go into the array a few runs at a time: a store into the
  // array would make the compiler read the array's state again after every word.
  std::vector<TOsLWord>& kept = FLexer.FRunBuffer;
  if (kept.empty())
    kept.resize(kRunBufferWords);
  TOsLWord* const buffer = kept.data();
  std::size_t count = 0;
  TOsLWordArray& words = FLexer.FWords;
  while (p < n) {
    const std::size_t end = TakeOneRun(p, buffer, count);
    if (end == p)
      break;
    // The white space after it: mostly one space.
    std::size_t q = end;
    if (q < n && FWork[q] == u' ' && (q + 1 == n || !IsSpaceAt(q + 1))) {
      ++q;
      buffer[count++] =
          TOsLWord{static_cast<std::int32_t>(end), 1, TOsLWord::wcWhiteSpace,
                   FSegment[end] == u' '
                       ? white_space_flag::Space
                       : ComputeWhiteSpaceFlags(FSegment.data() + end, FSegment.data() + q),
                   0};
    } else {
      while (q < n && IsSpaceAt(q))
        ++q;
      if (q > end) {
        buffer[count++] =
            TOsLWord{static_cast<std::int32_t>(end), static_cast<std::int32_t>(q - end),
                     TOsLWord::wcWhiteSpace,
                     ComputeWhiteSpaceFlags(FSegment.data() + end, FSegment.data() + q), 0};
      }
    }
    p = q;
    if (count + kMaxRunWords + 1 > kRunBufferWords) {
      FLexer.MakeRoom(count);
      words.insert(words.end(), buffer, buffer + count);
      count = 0;
    }
  }
  if (count > 0) {
    FLexer.MakeRoom(count);
    words.insert(words.end(), buffer, buffer + count);
  }
  const bool took = p > FPos;
  FBegin = FPos = p;
  return took;
}

bool TLexer::Scan::EndWordRun() {
  if (FPos > FBegin) {
    if (SplitSpecialWord())
      return true;
    Add(TOsLWord::wcWord, FBegin, FPos);
    FBegin = FPos;
  }
  return false;
}

void TLexer::Scan::Run() {
  const std::size_t n = FWork.size();
  if (lang::IsWhiteSpace(FWork[0]))
    FState = State::kWhiteSpace;
  else if (StartsWith(0, u"<ut>"))
    FState = State::kInsideUt;
  while (FPos < n) {
    switch (FState) {
      case State::kWhiteSpace:
        if (lang::IsWhiteSpace(FWork[FPos])) {
          ++FPos;
        } else {
          if (FPos > FBegin) {
            Add(TOsLWord::wcWhiteSpace, FBegin, FPos);
            FBegin = FPos;
          }
          FState = State::kWord;
        }
        break;
      case State::kWord: {
        if (FPos == FBegin && TakeCommonRuns())
          break;
        // A special word that runs into a tag or "<ut>" right after its run takes over as
        // it does before white space: the scan goes on after the special word, so the tag
        // characters it covers are not scanned twice.
        // Only a "<" can begin "<ut>" or a tag: the test comes first for every character.
        if (FWork[FPos] == u'<' && StartsWith(FPos, u"<ut>")) {
          if (EndWordRun())
            break;
          FPos += 4;
          FState = State::kInsideUt;
          break;
        }
        if (FWork[FPos] == u'<') {
          const std::size_t end = lang::ParseTag(FWork, FPos);
          if (end > FPos) {
            if (EndWordRun())
              break;
            Add(TOsLWord::wcTag, FPos, end);
            FBegin = FPos = end;
            break;
          }
        }
        if (lang::IsWhiteSpace(FWork[FPos])) {
          if (EndWordRun())
            break;
          FState = State::kWhiteSpace;
          break;
        }
        ++FPos;
        break;
      }
      case State::kInsideUt:
        if (FWork[FPos] == u'<' && StartsWith(FPos, u"</ut>")) {
          FPos += 5;
          Add(TOsLWord::wcTag, FBegin, FPos);
          FBegin = FPos;
          FState = State::kWord;
        } else {
          ++FPos;
        }
        break;
    }
  }
  if (FPos > FBegin) {
    switch (FState) {
      case State::kWord:
        if (!SplitSpecialWord())
          Add(TOsLWord::wcWord, FBegin, FPos);
        break;
      case State::kWhiteSpace:
        Add(TOsLWord::wcWhiteSpace, FBegin, FPos);
        break;
      case State::kInsideUt:
        Add(TOsLWord::wcTag, FBegin, FPos);
        break;
    }
  }
}

WordClassifier& TLexer::ClassifierFor(std::u16string_view aSegment) {
  const bool apostrophes = FOptions.Contains(TOsLWordList::opNonBreakableApostrophes);
  if (!FClassifier) {
    FClassifier = std::make_unique<WordClassifier>(aSegment, apostrophes, FLongRange);
    FSplitter = std::make_unique<WordSplitter>(*FClassifier);
  } else if (FClassifier->Text().data() != aSegment.data() ||
             FClassifier->Text().size() != aSegment.size()) {
    FClassifier->Reset(aSegment, apostrophes, FLongRange);
  }
  return *FClassifier;
}

void TLexer::ForgetClassifierText() {
  if (FClassifier)
    FClassifier->Reset({}, FOptions.Contains(TOsLWordList::opNonBreakableApostrophes), FLongRange);
}

void TLexer::Reclassify(TOsLWord& aWord, std::u16string_view aSegment) {
  const auto s = static_cast<std::size_t>(aWord.FPos);
  const WordClassifier::Classified c =
      ClassifierFor(aSegment).Classify(s, s + static_cast<std::size_t>(aWord.FLen), aWord.FClass);
  aWord.FClass = c.cls;
  aWord.FFlags = c.flags;
}

void TLexer::Append(std::u16string_view aSegment, TOsLWord::TWordClass aClass, std::size_t s,
                    std::size_t e) {
  // The common words go straight into the array with the flags AddWord would give them:
  // white space, and short words of ASCII letters that nothing recognises or splits.
  std::uint16_t flags = 0;
  const bool plain = aClass == TOsLWord::wcWhiteSpace ||
                     (aClass == TOsLWord::wcWord && e - s <= FLongRange &&
                      lang::detail::AsciiLetterWordFlags(aSegment.substr(s, e - s), flags));
  if (plain) {
    if (aClass == TOsLWord::wcWhiteSpace)
      flags = ComputeWhiteSpaceFlags(aSegment.data() + s, aSegment.data() + e);
    else if (e - s >= 2)
      NoteLookUp(static_cast<std::int32_t>(s), static_cast<std::int32_t>(e));
    MakeRoom(1);
    FWords.push_back(
        TOsLWord{static_cast<std::int32_t>(s), static_cast<std::int32_t>(e - s), aClass, flags, 0});
    return;
  }
  TOsLWord word{static_cast<std::int32_t>(s), static_cast<std::int32_t>(e - s), aClass, 0, 0};
  AddWord(aSegment, word, -1);
}

int TLexer::AddWord(std::u16string_view aSegment, const TOsLWord& aWord, int aIndex) {
  const std::size_t at = aIndex < 0 || static_cast<std::size_t>(aIndex) > FWords.size()
                             ? FWords.size()
                             : static_cast<std::size_t>(aIndex);
  const auto s = static_cast<std::size_t>(aWord.FPos);
  const std::size_t e = s + static_cast<std::size_t>(aWord.FLen);
  WordClassifier& classifier = ClassifierFor(aSegment);
  MakeRoom(1);
  if (aWord.FClass != TOsLWord::wcWord) {
    TOsLWord word = aWord;
    Reclassify(word, aSegment);
    FWords.insert(FWords.begin() + static_cast<std::ptrdiff_t>(at), word);
    return static_cast<int>(at);
  }
  if (FNotes.Valid) {
    // Its pieces may be punctuation, symbols, apostrophes or special words.
    FNotes.AnySplit = true;
    if (!FNotes.AnyApostrophe) {
      const std::u16string_view text = aSegment.substr(s, e - s);
      FNotes.AnyApostrophe = std::any_of(text.begin(), text.end(), lang::detail::IsApostrophe);
    }
    if (e - s >= 2)
      NoteLookUp(static_cast<std::int32_t>(s), static_cast<std::int32_t>(e));
  }
  FPieces.clear();
  // A short word splits as it did before: its pieces depend on its text alone. Only words
  // that classify as splittable are remembered, so a remembered word skips its
  // classification too.
  const std::u16string_view text = classifier.Text().substr(s, e - s);
  const bool remembered =
      e - s > 1 && e - s <= lang::detail::SplitMemo::kMaxWordLength && e - s <= FLongRange;
  if (!remembered || !FSplitMemo || !FSplitMemo->Find(text, s, FPieces)) {
    const WordClassifier::Classified c = classifier.Classify(s, e, TOsLWord::wcWord);
    if (e - s <= 1 || c.cls != TOsLWord::wcWord || (c.flags & word_flag::Splittable) == 0) {
      // Most words need no splitting: insert them as classified.
      const TOsLWord word{aWord.FPos, aWord.FLen, c.cls, c.flags, aWord.FExtraFlags};
      FWords.insert(FWords.begin() + static_cast<std::ptrdiff_t>(at), word);
      return static_cast<int>(at);
    }
    FSplitter->Split(s, e, c, FPieces);
    if (remembered) {
      if (!FSplitMemo)
        FSplitMemo = std::make_unique<lang::detail::SplitMemo>();
      FSplitMemo->Remember(text, s, FPieces);
    }
  }
  // Only the word itself keeps extra flags; the parts cut from it start without.
  const auto wordOf = [&](std::size_t i) {
    const Piece& piece = FPieces[i];
    return TOsLWord{static_cast<std::int32_t>(piece.pos), static_cast<std::int32_t>(piece.len),
                    piece.cls, piece.flags, i == 0 ? aWord.FExtraFlags : std::uint16_t{0}};
  };
  MakeRoom(FPieces.size());
  if (at == FWords.size()) {
    for (std::size_t i = 0; i < FPieces.size(); ++i)
      FWords.push_back(wordOf(i));
  } else {
    std::vector<TOsLWord> words;
    words.reserve(FPieces.size());
    for (std::size_t i = 0; i < FPieces.size(); ++i)
      words.push_back(wordOf(i));
    FWords.insert(FWords.begin() + static_cast<std::ptrdiff_t>(at), words.begin(), words.end());
  }
  return static_cast<int>(at);
}

void TLexer::Grow(std::size_t aCount) {
  const std::size_t capacity = FWords.capacity();
  if (capacity < kReservedTextLength)
    return;  // the vector's own doubling
  FWords.reserve(std::max(FWords.size() + aCount, capacity + capacity / 4));
}

TLexer::TLexer(TOsLWordArray& aWords, TOptions aOptions, std::size_t aLongRange)
    : FWords(aWords), FOptions(aOptions), FLongRange(aLongRange) {}

TLexer::~TLexer() = default;

bool TLexer::BeginText(std::u16string_view aSegment, TOptions aOptions,
                       const TOsLSpecialWordList* aSpecialWordList) {
  FWords.clear();
  if (aSegment.empty())
    return false;
  std::u16string cleaned;
  std::u16string_view work = aSegment;
  // Without a backslash there is nothing to blank, and no copy is made.
  const bool cleans = aOptions.Contains(TOsLWordList::opCleanAllRTFEscapedChars) ||
                      aOptions.Contains(TOsLWordList::opCleanDetectedRTFEscapedChars);
  if (cleans && lang::HasBackslash(aSegment) &&
      (aOptions.Contains(TOsLWordList::opCleanAllRTFEscapedChars) ||
       lang::HasSureRTFEscape(aSegment))) {
    cleaned = lang::BlankRTFEscapes(aSegment);
    work = cleaned;
  }
  // The classifier and splitter stay for the next text, but forget this one: a later
  // text at the same address must not meet this one's index.
  ForgetClassifierText();
  if (aSegment.size() >= kReservedTextLength) {
    // A huge text's array is not worth keeping for the next one.
    TOsLWordArray().swap(FWords);
    FWords.reserve(EstimatedWordCount(aSegment));
  }
  if (aSegment.size() < kReservedTextLength && FWords.capacity() < aSegment.size()) {
    // No text makes more words than characters: one reservation serves the whole scan.
    FWords.reserve(std::max(aSegment.size(), 2 * FWords.capacity()));
  }
  FLookUpRanges.clear();
  FNotes = TScanNotes{};
  FNotes.Valid = true;
  FNotes.SpecialWords = aSpecialWordList != nullptr && aSpecialWordList->Count() > 0;
  Scan(*this, aSegment, work, aSpecialWordList).Run();
  return true;
}

void TLexer::EndText() {
  FNotes = TScanNotes{};
  FLookUpRanges.clear();
  ForgetClassifierText();
}

}  // namespace qv::lang
