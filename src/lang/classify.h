// Word flags, classification and the token recognisers: pure functions over a range
// [aFirst, aLast) of UTF-16 code units that never read outside it and allocate nothing.
// A recogniser returns the end of the prefix it recognised, or aFirst when it recognises
// nothing; only when it recognises something does it set the class (and the kind).
#pragma once

#include <cstdint>

#include "lang/char_class.h"
#include "lang/symbol_table.h"
#include "lang/word.h"

namespace qv {

// aApostrophes: the owning word list joins words across apostrophes.
std::uint16_t ComputeWordFlags(const char16_t* aFirst, const char16_t* aLast, bool aApostrophes);
std::uint16_t ComputeWhiteSpaceFlags(const char16_t* aFirst, const char16_t* aLast);

// The class and flags of a word of class aClass that covers the range.
void ClassifyRange(const char16_t* aFirst, const char16_t* aLast, TOsLWord::TWordClass& aClass,
                   std::uint16_t& aFlags, bool aApostrophes);

// aFlags receives the word flags of the range, or the kind of a recognised wcOther or
// wcSymbol; aClass changes only when something is recognised.
const char16_t* Recognise(const char16_t* aFirst, const char16_t* aLast,
                          TOsLWord::TWordClass& aClass, std::uint16_t& aFlags, bool aApostrophes);

const char16_t* RecogniseIPv4(const char16_t* aFirst, const char16_t* aLast,
                              TOsLWord::TWordClass& aClass, std::uint16_t& aKind);
const char16_t* RecogniseGroupedNumber(const char16_t* aFirst, const char16_t* aLast,
                                       char16_t aDecimal, char16_t aGroup,
                                       TOsLWord::TWordClass& aClass);
const char16_t* RecogniseNumber(const char16_t* aFirst, const char16_t* aLast, char16_t aDecimal,
                                TOsLWord::TWordClass& aClass);
const char16_t* RecogniseVersion(const char16_t* aFirst, const char16_t* aLast,
                                 TOsLWord::TWordClass& aClass, std::uint16_t& aKind);
const char16_t* RecogniseURI(const char16_t* aFirst, const char16_t* aLast, bool aSchemeRequired,
                             TOsLWord::TWordClass& aClass, std::uint16_t& aKind);
const char16_t* RecogniseEmail(const char16_t* aFirst, const char16_t* aLast,
                               TOsLWord::TWordClass& aClass, std::uint16_t& aKind);
const char16_t* RecogniseWebHost(const char16_t* aFirst, const char16_t* aLast,
                                 TOsLWord::TWordClass& aClass, std::uint16_t& aKind);
const char16_t* RecogniseFileMask(const char16_t* aFirst, const char16_t* aLast,
                                  TOsLWord::TWordClass& aClass, std::uint16_t& aKind);
const char16_t* RecogniseXMLEntity(const char16_t* aFirst, const char16_t* aLast,
                                   TOsLWord::TWordClass& aClass, std::uint16_t& aKind);
const char16_t* RecogniseExtension(const char16_t* aFirst, const char16_t* aLast,
                                   TOsLWord::TWordClass& aClass, std::uint16_t& aKind);

}  // namespace qv
