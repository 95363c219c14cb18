/*
 * Works out the category bits of every UTF-16 code unit once and publishes them as a table for the
 * inline lookups. ComputeBits combines the Unicode category with fixed ASCII sets, Table holds the
 * results, and BuildCharBitsTable stores the pointer that CharBits reads.
 */
#include "lang/char_class.h"

#include <vector>

#include "common/unicode.h"

namespace qv {

namespace lang {

namespace {

using unicode::GeneralCategory;

// The range tests here and below rely on the declaration order of GeneralCategory.
bool IsPunctuationCategory(GeneralCategory g) {
  return g >= GeneralCategory::Pc && g <= GeneralCategory::Po;
}

bool IsSymbolCategory(GeneralCategory g) {
  return g >= GeneralCategory::Sm && g <= GeneralCategory::So;
}

bool IsLineOrParagraphOrSpace(GeneralCategory g) {
  return g == GeneralCategory::Zs || g == GeneralCategory::Zl || g == GeneralCategory::Zp;
}

bool InAscii(char16_t c, const char* set) {
  for (const char* p = set; *p != 0; ++p) {
    if (c == static_cast<unsigned char>(*p))
      return true;
  }
  return false;
}

std::uint32_t ComputeBits(char16_t c) {
  namespace b = char_bit;
  const GeneralCategory g = unicode::Category(c);
  std::uint32_t bits = 0;
  const bool digit = c >= u'0' && c <= u'9';
  if (digit)
    bits |= b::Digit | b::DigitOrMiddleDot | b::DotOrDigit;
  // Tests are independent, so bits add up: "a" gets Hex, Lower, Letter and several address bits
  // together.
  if (digit || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f'))
    bits |= b::Hex | b::HexColon;
  if (g == GeneralCategory::Lu)
    bits |= b::Upper;
  if (g == GeneralCategory::Ll)
    bits |= b::Lower;
  if (unicode::IsLetterCategory(g))
    bits |= b::Letter | b::LetterOrDigit;
  if (g == GeneralCategory::Nd)
    bits |= b::LetterOrDigit;
  const bool punctuation = IsPunctuationCategory(g);
  const bool symbol = IsSymbolCategory(g);
  if (punctuation) {
    bits |= b::Punctuation;
    // U+00B7 thus has neither FlagPunctuation nor FlagOther, which excludes all punctuation.
    if (c != 0x00B7)
      bits |= b::FlagPunctuation;
  }
  if (symbol)
    bits |= b::Symbol;
  const bool separator = c <= 0x00FF ? (c == 0x0020 || c == 0x00A0) : IsLineOrParagraphOrSpace(g);
  if (separator)
    bits |= b::Separator;
  // digit means 0-9 only, so another decimal digit such as U+0660 gets FlagOther as well as
  // LetterOrDigit.
  if (!digit && g != GeneralCategory::Lu && g != GeneralCategory::Ll && !punctuation &&
      !separator && !symbol)
    bits |= b::FlagOther;
  if ((punctuation || symbol) && c != u'_' && c != 0x00B7)
    bits |= b::Break;
  // Wider than Separator: tab, line feed and U+0085 are white space but control characters by
  // category.
  const bool white =
      c <= 0x00FF ? ((c >= 0x0009 && c <= 0x000D) || c == 0x0020 || c == 0x0085 || c == 0x00A0)
                  : IsLineOrParagraphOrSpace(g);
  if (white)
    bits |= b::WhiteSpace;
  if (c == 0x00B7)
    bits |= b::DigitOrMiddleDot;
  if (c == u'.')
    bits |= b::DotOrDigit | b::AtOrDot;
  if (c == u'@')
    bits |= b::At | b::AtOrDot;
  if (c == u'0')
    bits |= b::Zero;
  if (c == u':')
    bits |= b::HexColon;
  const bool alnum = c < 0x80 && (digit || IsAsciiLetter(c));
  if (alnum || c == u'+' || c == u'-' || c == u'.')
    bits |= b::Scheme;
  // The sets below grow from this one, so a character added here also enters HostColon, Path,
  // PathSlash and Query.
  const bool host = alnum || InAscii(c, "!$&'()*+,-.;=_~");
  if (host)
    bits |= b::Host;
  if (host || c == u':')
    bits |= b::HostColon;
  if (host || c == u':' || c == u'@')
    bits |= b::Path;
  if (host || c == u':' || c == u'@' || c == u'/')
    bits |= b::PathSlash;
  if (host || c == u':' || c == u'@' || c == u'/' || c == u'?')
    bits |= b::Query;
  return bits;
}

const std::vector<std::uint32_t>& Table() {
  // A function-local static is built once even when several threads arrive together, and the
  // vector is never changed afterwards, so its data pointer stays valid.
  static const std::vector<std::uint32_t> table = [] {
    std::vector<std::uint32_t> t(0x10000);
    // The counter is wider than char16_t, which would wrap at 0xFFFF and never end the loop.
    for (std::uint32_t c = 0; c < 0x10000; ++c)
      t[c] = ComputeBits(static_cast<char16_t>(c));
    return t;
  }();
  return table;
}

}  // namespace

namespace detail {

// Constant-initialised, so the first lookup builds the table whatever the order in which
// static objects are initialised.
std::atomic<const std::uint32_t*> gCharBitsTable{nullptr};

const std::uint32_t* BuildCharBitsTable() {
  const std::uint32_t* table = Table().data();
  // Pairs with the acquire load in CharBits: a thread that sees the pointer also sees the filled
  // table. Threads that race here store the same pointer.
  gCharBitsTable.store(table, std::memory_order_release);
  return table;
}

}  // namespace detail

}  // namespace lang

bool IsBreakChar(char16_t aChar) {
  return lang::Has(aChar, lang::char_bit::Break);
}

}  // namespace qv
