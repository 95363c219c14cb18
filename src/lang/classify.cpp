/*
 * Exposes the scanner-based recognisers as functions over a pointer range. A call wraps its range
 * in a view, lets a recogniser work on offsets from 0 to the length, and turns the end offset it
 * gets back into a pointer. Because the offsets begin at 0, an end of 0 is the sign that nothing
 * was recognised, and then the caller's class is left as it was. Recognise accepts a prefix of the
 * range, while ClassifyRange lets a recogniser change the class only if it took the whole range.
 * Nothing is kept between calls.
 */
#include "lang/classify.h"

#include <cstddef>
#include <string_view>

#include "lang/detail/recognisers_impl.h"
#include "lang/detail/word_flags_impl.h"

namespace qv {

namespace {

using lang::detail::PlainScanner;
using lang::detail::Recognition;

// Needs aFirst <= aLast: a negative difference would become a huge size in the cast.
std::u16string_view View(const char16_t* aFirst, const char16_t* aLast) {
  return std::u16string_view(aFirst, static_cast<std::size_t>(aLast - aFirst));
}

std::size_t Length(const char16_t* aFirst, const char16_t* aLast) {
  return static_cast<std::size_t>(aLast - aFirst);
}

// For the recognisers that yield numbers, which have no kind to hand on.
const char16_t* Report(const char16_t* aFirst, const Recognition& r, TOsLWord::TWordClass& aClass) {
  if (r.end > 0)
    aClass = r.cls;
  return aFirst + r.end;
}

const char16_t* Report(const char16_t* aFirst, const Recognition& r, TOsLWord::TWordClass& aClass,
                       std::uint16_t& aKind) {
  // A failed recognition carries wcUnknown and kind 0; the test keeps these defaults from
  // overwriting what the caller passed in.
  if (r.end > 0) {
    aClass = r.cls;
    aKind = r.kind;
  }
  return aFirst + r.end;
}

template <class F>
const char16_t* Run(const char16_t* aFirst, const char16_t* aLast, TOsLWord::TWordClass& aClass,
                    std::uint16_t& aKind, F recogniser) {
  PlainScanner s(View(aFirst, aLast));
  return Report(aFirst, recogniser(s, 0, Length(aFirst, aLast)), aClass, aKind);
}

}  // namespace

std::uint16_t ComputeWordFlags(const char16_t* aFirst, const char16_t* aLast, bool aApostrophes) {
  return lang::detail::PlainWordFlags(View(aFirst, aLast), 0, Length(aFirst, aLast), aApostrophes);
}

std::uint16_t ComputeWhiteSpaceFlags(const char16_t* aFirst, const char16_t* aLast) {
  std::uint16_t flags = 0;
  // Flags accumulate, so a tab followed by CR LF gives Tab | NewLine, and an empty range gives 0.
  for (const char16_t* p = aFirst; p < aLast; ++p) {
    switch (*p) {
      case 0x0020:
        flags |= white_space_flag::Space;
        break;
      case 0x0009:
        flags |= white_space_flag::Tab;
        break;
      case 0x000A:
      case 0x000D:
        flags |= white_space_flag::NewLine;
        break;
      default:
        flags |= white_space_flag::Other;
        break;
    }
  }
  return flags;
}

const char16_t* Recognise(const char16_t* aFirst, const char16_t* aLast,
                          TOsLWord::TWordClass& aClass, std::uint16_t& aFlags, bool aApostrophes) {
  // Set before the recognisers run, so these flags stand both when nothing is recognised and when
  // a number is.
  aFlags = ComputeWordFlags(aFirst, aLast, aApostrophes);
  PlainScanner s(View(aFirst, aLast));
  const Recognition r = lang::detail::RecogniseCore(s, 0, Length(aFirst, aLast));
  if (r.end == 0)
    return aFirst;
  aClass = r.cls;
  // A number has no kind of its own (r.kind is 0), so copying it would wipe out the word flags.
  if (r.cls != TOsLWord::wcNumber)
    aFlags = r.kind;
  return aFirst + r.end;
}

void ClassifyRange(const char16_t* aFirst, const char16_t* aLast, TOsLWord::TWordClass& aClass,
                   std::uint16_t& aFlags, bool aApostrophes) {
  // aClass is read here as the class the caller assumes; the wcWord case alone may replace it.
  switch (aClass) {
    case TOsLWord::wcWhiteSpace:
      aFlags = ComputeWhiteSpaceFlags(aFirst, aLast);
      return;
    case TOsLWord::wcWord: {
      aFlags = ComputeWordFlags(aFirst, aLast, aApostrophes);
      PlainScanner s(View(aFirst, aLast));
      const std::size_t length = Length(aFirst, aLast);
      const Recognition r = lang::detail::RecogniseCore(s, 0, length);
      // A partial match leaves the range a word with its word flags. The length test matters for
      // an empty range, where r.end and length are both 0 and aClass would otherwise become
      // wcUnknown.
      if (r.end == length && length > 0) {
        aClass = r.cls;
        if (r.cls != TOsLWord::wcNumber)
          aFlags = r.kind;
      }
      return;
    }
    case TOsLWord::wcSymbol: {
      std::uint16_t kind = 0;
      // The symbol has to fill the range, or the flags are 0. For an empty range aLast equals
      // aFirst, so reaching aLast would prove nothing; hence the second test.
      aFlags = LookupSymbol(aFirst, aLast, kind) == aLast && aFirst != aLast ? kind : 0;
      return;
    }
    default:
      aFlags = 0;
      return;
  }
}

const char16_t* RecogniseIPv4(const char16_t* aFirst, const char16_t* aLast,
                              TOsLWord::TWordClass& aClass, std::uint16_t& aKind) {
  return Run(aFirst, aLast, aClass, aKind, [](PlainScanner& s, std::size_t b, std::size_t e) {
    return lang::detail::RecogniseIPv4Impl(s, b, e);
  });
}

const char16_t* RecogniseGroupedNumber(const char16_t* aFirst, const char16_t* aLast,
                                       char16_t aDecimal, char16_t aGroup,
                                       TOsLWord::TWordClass& aClass) {
  PlainScanner s(View(aFirst, aLast));
  return Report(
      aFirst,
      lang::detail::RecogniseGroupedNumberImpl(s, 0, Length(aFirst, aLast), aDecimal, aGroup),
      aClass);
}

const char16_t* RecogniseNumber(const char16_t* aFirst, const char16_t* aLast, char16_t aDecimal,
                                TOsLWord::TWordClass& aClass) {
  PlainScanner s(View(aFirst, aLast));
  return Report(aFirst, lang::detail::RecogniseNumberImpl(s, 0, Length(aFirst, aLast), aDecimal),
                aClass);
}

const char16_t* RecogniseVersion(const char16_t* aFirst, const char16_t* aLast,
                                 TOsLWord::TWordClass& aClass, std::uint16_t& aKind) {
  return Run(aFirst, aLast, aClass, aKind, [](PlainScanner& s, std::size_t b, std::size_t e) {
    return lang::detail::RecogniseVersionImpl(s, b, e);
  });
}

const char16_t* RecogniseURI(const char16_t* aFirst, const char16_t* aLast, bool aSchemeRequired,
                             TOsLWord::TWordClass& aClass, std::uint16_t& aKind) {
  return Run(aFirst, aLast, aClass, aKind,
             [aSchemeRequired](PlainScanner& s, std::size_t b, std::size_t e) {
               return lang::detail::RecogniseURIImpl(s, b, e, aSchemeRequired);
             });
}

const char16_t* RecogniseEmail(const char16_t* aFirst, const char16_t* aLast,
                               TOsLWord::TWordClass& aClass, std::uint16_t& aKind) {
  return Run(aFirst, aLast, aClass, aKind, [](PlainScanner& s, std::size_t b, std::size_t e) {
    return lang::detail::RecogniseEmailImpl(s, b, e);
  });
}

const char16_t* RecogniseWebHost(const char16_t* aFirst, const char16_t* aLast,
                                 TOsLWord::TWordClass& aClass, std::uint16_t& aKind) {
  return Run(aFirst, aLast, aClass, aKind, [](PlainScanner& s, std::size_t b, std::size_t e) {
    return lang::detail::RecogniseWebHostImpl(s, b, e);
  });
}

const char16_t* RecogniseFileMask(const char16_t* aFirst, const char16_t* aLast,
                                  TOsLWord::TWordClass& aClass, std::uint16_t& aKind) {
  return Run(aFirst, aLast, aClass, aKind, [](PlainScanner& s, std::size_t b, std::size_t e) {
    return lang::detail::RecogniseFileMaskImpl(s, b, e);
  });
}

const char16_t* RecogniseXMLEntity(const char16_t* aFirst, const char16_t* aLast,
                                   TOsLWord::TWordClass& aClass, std::uint16_t& aKind) {
  return Run(aFirst, aLast, aClass, aKind, [](PlainScanner& s, std::size_t b, std::size_t e) {
    return lang::detail::RecogniseXMLEntityImpl(s, b, e);
  });
}

const char16_t* RecogniseExtension(const char16_t* aFirst, const char16_t* aLast,
                                   TOsLWord::TWordClass& aClass, std::uint16_t& aKind) {
  return Run(aFirst, aLast, aClass, aKind, [](PlainScanner& s, std::size_t b, std::size_t e) {
    return lang::detail::RecogniseExtensionImpl(s, b, e);
  });
}

}  // namespace qv
