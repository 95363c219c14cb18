#include "tools/common/segment_file.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "common/utf.h"

// Every 64-bit x86 processor has SSE2; a 32-bit build has it only when told so.
#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define QV_SEGMENT_FILE_SSE2 1
#include <emmintrin.h>
#endif

namespace qv::tools {

namespace {

// Pieces of this size are read at a time: large enough that reading costs little, small
// enough that a project's file is never in memory whole.
constexpr std::size_t kPieceBytes = 1 << 20;
// Past this size the text held is given back once its line is taken: a huge line's buffer
// would otherwise double the memory its decoded text and the check of it take.
constexpr std::size_t kKeptTextBytes = 16 * kPieceBytes;

// What a backslash followed by aNext stands for, or 0 when that is no escape.
char EscapedChar(char aNext) {
  switch (aNext) {
    case 't':
      return '\t';
    case 'n':
      return '\n';
    case 'r':
      return '\r';
    case '\\':
      return '\\';
    default:
      return '\0';
  }
}

// Bytes taken as they stand: ASCII from U+0020 on, but for the backslash.
constexpr bool IsOrdinary(unsigned char c) {
  return c >= 0x20 && c < 0x80 && c != '\\';
}

// The machine's own word: eight bytes tested at a time on a 64-bit build, four on a 32-bit.
using TWord = std::size_t;
constexpr TWord kEveryByte = ~TWord{0} / 0xFF;
constexpr TWord kEveryUnit = ~TWord{0} / 0xFFFF;

TWord LoadWord(const char* p) {
  TWord word = 0;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// The high bit of each byte of aWord that is a control character, a backslash or above
// 0x7F: each term flags a byte of its kind. Above a flagged byte others may be flagged
// wrongly, but the lowest flag is exact, since no borrow comes up from an ordinary byte.
TWord SpecialFlags(TWord aWord) {
  const TWord backslashesZero = aWord ^ (kEveryByte * '\\');
  return ((aWord - kEveryByte * 0x20) | aWord |
          ((backslashesZero - kEveryByte) & ~backslashesZero)) &
         (kEveryByte * 0x80);
}

// The high bit of each byte of aWord that is a control character.
TWord ControlFlags(TWord aWord) {
  return (aWord - kEveryByte * 0x20) & ~aWord & (kEveryByte * 0x80);
}

bool IsSpecial(unsigned char c) {
  return !IsOrdinary(c);
}
bool IsControl(unsigned char c) {
  return c < 0x20;
}

#ifdef QV_SEGMENT_FILE_SSE2
// A bit for each of sixteen bytes that is a control character, a backslash or above 0x7F.
unsigned SpecialMask(__m128i aBytes) {
  // A signed comparison: bytes above 0x7F are below 0x20 too.
  const __m128i low = _mm_cmplt_epi8(aBytes, _mm_set1_epi8(0x20));
  const __m128i backslash = _mm_cmpeq_epi8(aBytes, _mm_set1_epi8('\\'));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(low, backslash)));
}

// A bit for each of sixteen bytes that is a control character.
unsigned ControlMask(__m128i aBytes) {
  const __m128i highestControl = _mm_set1_epi8(0x1F);
  return static_cast<unsigned>(
      _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(aBytes, highestControl), aBytes)));
}
#endif

// The first byte from p on that is a control character, or with aAnySpecial also a
// backslash or above 0x7F; end without one. Sixteen bytes a round where the processor
// can, else two words a round with one test of both for the usual case of neither; then one
// more word, then the bytes left.
template <bool aAnySpecial>
const char* SkipTo(const char* p, const char* end) {
#ifdef QV_SEGMENT_FILE_SSE2
  for (; end - p >= 16; p += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    if (const unsigned mask = aAnySpecial ? SpecialMask(bytes) : ControlMask(bytes); mask != 0)
      return p + std::countr_zero(mask);
  }
#endif
  constexpr auto flags = aAnySpecial ? SpecialFlags : ControlFlags;
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::ptrdiff_t kWord = sizeof(TWord);
    for (; end - p >= 2 * kWord; p += 2 * kWord) {
      const TWord first = flags(LoadWord(p));
      const TWord second = flags(LoadWord(p + kWord));
      if ((first | second) != 0) {
        return first != 0 ? p + std::countr_zero(first) / 8
                          : p + kWord + std::countr_zero(second) / 8;
      }
    }
    if (end - p >= kWord) {
      if (const TWord found = flags(LoadWord(p)); found != 0)
        return p + std::countr_zero(found) / 8;
      p += kWord;
    }
  }
  constexpr auto isFlagged = aAnySpecial ? IsSpecial : IsControl;
  while (p != end && !isFlagged(static_cast<unsigned char>(*p)))
    ++p;
  return p;
}

const char* SkipToSpecial(const char* p, const char* end) {
  return SkipTo<true>(p, end);
}

const char* SkipToControl(const char* p, const char* end) {
  return SkipTo<false>(p, end);
}

// Each byte of [aFrom, aFrom + aCount) as its code unit, eight at a time (a fixed count the
// compiler turns into a few wide moves); the last eight may overlap the ones before.
void WidenBytes(const char* aFrom, std::size_t aCount, char16_t* aTo) {
  if (aCount < 8) {
    for (std::size_t i = 0; i < aCount; ++i)
      aTo[i] = static_cast<unsigned char>(aFrom[i]);
    return;
  }
  const auto widenEight = [&](std::size_t aAt) {
    for (std::size_t k = 0; k < 8; ++k)
      aTo[aAt + k] = static_cast<unsigned char>(aFrom[aAt + k]);
  };
  for (std::size_t i = 0; i + 8 < aCount; i += 8)
    widenEight(i);
  widenEight(aCount - 8);
}

// A text of ordinary bytes, NUL and other control characters: each byte is its code unit.
void WidenAscii(std::string_view aField, std::u16string& aOut) {
  aOut.resize(aField.size());
  WidenBytes(aField.data(), aField.size(), aOut.data());
}

// Counts whole lines, and those with fewer than two tabs (no target column), without
// parsing them: what the reading thread does while workers parse the lines.
struct LineCounter {
  std::uint64_t lines = 0;
  std::uint64_t withoutTarget = 0;
  int tabs = 0;  // in the line being counted, up to two

  void Byte(char c) {
    if (c == '\n') {
      ++lines;
      if (tabs < 2)
        ++withoutTarget;
      tabs = 0;
    } else if (tabs < 2) {
      ++tabs;
    }
  }
  // A last line without its LF, when it holds anything.
  void EndWithoutLf(bool aAny) {
    if (aAny)
      Byte('\n');
  }
  // Counts on from p; just past the LF that completes aMostLines lines, or null when end
  // comes first.
  const char* Count(const char* p, const char* end, std::uint64_t aMostLines) {
#ifdef QV_SEGMENT_FILE_SSE2
    for (; end - p >= 16; p += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
          _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t')))));
      for (; mask != 0; mask &= mask - 1) {
        const char* const at = p + std::countr_zero(mask);
        Byte(*at);
        if (lines == aMostLines)
          return at + 1;
      }
    }
#else
    if constexpr (std::endian::native == std::endian::little) {
      // A word at a time: the lowest flag of each term is exact, so the lowest of both is.
      constexpr std::ptrdiff_t kWord = sizeof(TWord);
      const auto zeroFlags = [](TWord aWord) {
        return (aWord - kEveryByte) & ~aWord & (kEveryByte * 0x80);
      };
      while (end - p >= kWord) {
        const TWord word = LoadWord(p);
        const TWord found =
            zeroFlags(word ^ (kEveryByte * '\n')) | zeroFlags(word ^ (kEveryByte * '\t'));
        if (found == 0) {
          p += kWord;
          continue;
        }
        const char* const at = p + std::countr_zero(found) / 8;
        Byte(*at);
        p = at + 1;
        if (lines == aMostLines)
          return p;
      }
    }
#endif
    for (; p != end; ++p) {
      if (*p == '\n' || *p == '\t') {
        Byte(*p);
        if (lines == aMostLines)
          return p + 1;
      }
    }
    return nullptr;
  }
};

}  // namespace

std::string UnescapeField(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 1 < field.size()) {
      if (const char replacement = EscapedChar(field[i + 1]); replacement != '\0') {
        out.push_back(replacement);
        ++i;
        continue;
      }
    }
    out.push_back(field[i]);
  }
  return out;
}

void DecodeField(std::string_view aField, std::u16string& aOut) {
  // Neither unescaping nor decoding makes a text longer: the output is written in place
  // and cut to its length at the end.
  aOut.resize(aField.size());
  char16_t* out = aOut.data();
  const std::size_t n = aField.size();
  // A non-ASCII run is decoded here and copied into place, so that the output is never
  // resized (and zero-filled again) per run.
  std::u16string run;
  std::size_t i = 0;
  while (i < n) {
    // The bytes up to the next backslash or non-ASCII one stand for themselves.
    const char* const from = aField.data() + i;
    const auto ordinary = static_cast<std::size_t>(SkipToSpecial(from, aField.data() + n) - from);
    WidenBytes(from, ordinary, out);
    out += ordinary;
    i += ordinary;
    if (i == n)
      break;
    const auto b = static_cast<unsigned char>(aField[i]);
    if (b >= 0x80) {
      // Escapes are ASCII and end every non-ASCII run, so a run decodes as it would
      // inside the unescaped whole.
      std::size_t j = i + 1;
      while (j < n && static_cast<unsigned char>(aField[j]) >= 0x80)
        ++j;
      run.clear();
      AppendUtf8ToUtf16(run, aField.substr(i, j - i));
      std::copy(run.begin(), run.end(), out);
      out += run.size();
      i = j;
      continue;
    }
    if (b == '\\' && i + 1 < n) {
      if (const char replacement = EscapedChar(aField[i + 1]); replacement != '\0') {
        *out++ = static_cast<char16_t>(replacement);
        i += 2;
        continue;
      }
    }
    *out++ = b;
    ++i;
  }
  aOut.resize(static_cast<std::size_t>(out - aOut.data()));
}

SegmentFileReader::SegmentFileReader(const std::filesystem::path& aPath)
    : FIn(aPath, std::ios::binary),
      FFromFile(true),
      FOpen(static_cast<bool>(FIn)),
      FPieceBytes(kPieceBytes) {
  FAtEnd = !FOpen;
}

SegmentFileReader::SegmentFileReader(std::string aContents, std::size_t aPieceBytes)
    : FOpen(true),
      FContents(std::move(aContents)),
      FPieceBytes(std::max<std::size_t>(aPieceBytes, 4)) {}

std::size_t SegmentFileReader::PieceBytes() const {
  return FFromFile ? FPieceBytes : std::min(FPieceBytes, FContents.size() - FContentsPos);
}

bool SegmentFileReader::ReadBytes(char* aTo, std::size_t aMax, std::size_t& aGot) {
  if (!FFromFile) {
    aGot = std::min(aMax, FContents.size() - FContentsPos);
    std::copy_n(FContents.data() + FContentsPos, aGot, aTo);
    FContentsPos += aGot;
    if (FContentsPos == FContents.size())
      FAtEnd = true;
    return aGot > 0;
  }
  FIn.read(aTo, static_cast<std::streamsize>(aMax));
  aGot = static_cast<std::size_t>(FIn.gcount());
  if (FIn.bad()) {
    FFailed = true;
    FAtEnd = true;
    return false;
  }
  if (!FIn)
    FAtEnd = true;
  return aGot > 0;
}

char* SegmentFileReader::Reserve(std::size_t aBytes) {
  if (FText.size() < FEnd + aBytes)
    FText.resize(FEnd + aBytes);
  return FText.data() + FEnd;
}

void SegmentFileReader::AppendUtf16(std::string_view aBytes) {
  // Joined with what the piece before left over, which is rare: a surrogate pair or an odd
  // byte across the boundary.
  std::string joined;
  std::string_view bytes = aBytes;
  if (!FUtf16Carry.empty()) {
    joined = std::exchange(FUtf16Carry, {});
    joined.append(aBytes);
    bytes = joined;
  }
  const auto* const raw = reinterpret_cast<const unsigned char*>(bytes.data());
  const bool little = FEncoding == TEncoding::Utf16LE;
  const auto unitAt = [raw, little](std::size_t aUnit) {
    const unsigned first = raw[2 * aUnit];
    const unsigned second = raw[2 * aUnit + 1];
    return static_cast<char16_t>(little ? first | (second << 8) : (first << 8) | second);
  };
  std::size_t units = bytes.size() / 2;
  // A high surrogate at the end may pair with the first unit of the next piece.
  if (!FAtEnd && units > 0 && IsHighSurrogate(unitAt(units - 1)))
    --units;
  if (!FAtEnd)
    FUtf16Carry.assign(bytes.substr(units * 2));  // an odd last byte is no code unit
  // ASCII units, nearly all of a usual file, go in as they are; each run of others takes
  // the shared encoder, which pairs surrogates only within a run.
  char* const start = Reserve(units * 3);
  char* out = start;
  for (std::size_t k = 0; k < units;) {
    if constexpr (std::endian::native == std::endian::little) {
      // A word of ASCII units at a time: each unit's high byte zero, its low one below 0x80.
      constexpr std::size_t kUnitsPerWord = sizeof(TWord) / 2;
      const TWord notAscii = kEveryUnit * (little ? 0xFF80 : 0x80FF);
      const std::size_t lowByte = little ? 0 : 1;
      while (k + kUnitsPerWord <= units && (LoadWord(bytes.data() + 2 * k) & notAscii) == 0) {
        for (std::size_t j = 0; j < kUnitsPerWord; ++j)
          out[j] = static_cast<char>(raw[2 * (k + j) + lowByte]);
        out += kUnitsPerWord;
        k += kUnitsPerWord;
      }
      if (k == units)
        break;
    }
    if (const char16_t unit = unitAt(k); unit < 0x80) {
      *out++ = static_cast<char>(unit);
      ++k;
      continue;
    }
    FUnits.clear();
    for (; k < units && unitAt(k) >= 0x80; ++k)
      FUnits.push_back(unitAt(k));
    FUtf8.clear();
    AppendUtf16ToUtf8(FUtf8, FUnits);
    out = std::copy(FUtf8.begin(), FUtf8.end(), out);
  }
  FEnd += static_cast<std::size_t>(out - start);
}

bool SegmentFileReader::Fill() {
  if (FAtEnd)
    return false;
  // What was consumed goes before more is added, so the text held stays about one piece
  // beyond the line being read. The scan of that line counts from its start and holds.
  if (FPos > 0) {
    std::copy(FText.data() + FPos, FText.data() + FEnd, FText.data());
    FEnd -= FPos;
    FPos = 0;
  }
  const std::size_t want = PieceBytes();
  if (FEncoding == TEncoding::Utf8) {
    // Straight into the text: a UTF-8 piece needs no conversion.
    std::size_t got = 0;
    if (!ReadBytes(Reserve(want), want, got))
      return false;
    FEnd += got;
    return true;
  }
  FRaw.resize(want);
  std::size_t got = 0;
  if (!ReadBytes(FRaw.data(), want, got) && FUtf16Carry.empty())
    return false;
  std::string_view bytes(FRaw.data(), got);
  if (FEncoding == TEncoding::Unknown) {
    // The mark is looked for in the first piece, which holds at least three bytes unless
    // the file is shorter.
    const ByteOrderMark mark = DetectByteOrderMark(bytes);
    bytes.remove_prefix(mark.length);
    FEncoding = mark.encoding == MarkedEncoding::Utf16LE   ? TEncoding::Utf16LE
                : mark.encoding == MarkedEncoding::Utf16BE ? TEncoding::Utf16BE
                                                           : TEncoding::Utf8;
    if (FEncoding == TEncoding::Utf8) {
      std::copy(bytes.begin(), bytes.end(), Reserve(bytes.size()));
      FEnd += bytes.size();
      return true;
    }
  }
  AppendUtf16(bytes);
  return true;
}

std::size_t SegmentFileReader::ScanLine() {
  const char* const line = FText.data() + FPos;
  const char* const end = FText.data() + FEnd;
  const char* p = line + FScan.scanned;
  for (;;) {
    p = FScan.decodeFully[FScan.field] ? SkipToControl(p, end) : SkipToSpecial(p, end);
    if (p == end)
      break;
    const auto c = static_cast<unsigned char>(*p);
    if (c == '\n')
      return static_cast<std::size_t>(p - line);
    if (c == '\t') {
      if (FScan.field < 3) {
        FScan.fieldEnd[FScan.field] = static_cast<std::size_t>(p - line);
        ++FScan.field;
      }
    } else if (c == '\\' || c >= 0x80) {
      FScan.decodeFully[FScan.field] = true;
    } else if (c == '\0') {
      FScan.nul[FScan.field] = true;
    }
    ++p;
  }
  FScan.scanned = static_cast<std::size_t>(end - line);
  return std::string::npos;
}

void SegmentFileReader::TakeLine(std::size_t aLength, SegmentLine& aLine) {
  const char* const line = FText.data() + FPos;
  std::size_t content = aLength;
  if (content > 0 && line[content - 1] == '\r')
    --content;  // a CR before the LF, or ending the file
  const int tabs = FScan.field;
  if (tabs < 2)
    ++FLinesWithoutTarget;
  const auto field = [&](int aField) -> std::string_view {
    if (aField > tabs)
      return {};
    const std::size_t start = aField == 0 ? 0 : FScan.fieldEnd[aField - 1] + 1;
    const std::size_t stop = aField < tabs ? FScan.fieldEnd[aField] : content;
    return std::string_view(line + start, stop - start);
  };
  aLine.id.assign(field(0));
  if (FScan.decodeFully[1])
    DecodeField(field(1), aLine.source);
  else
    WidenAscii(field(1), aLine.source);
  if (FScan.decodeFully[2])
    DecodeField(field(2), aLine.target);
  else
    WidenAscii(field(2), aLine.target);
  aLine.sourceMayHoldNul = FScan.nul[1];
  aLine.targetMayHoldNul = FScan.nul[2];
}

void SegmentFileReader::ShrinkText() {
  if (FGivenLines || FText.size() <= kKeptTextBytes)
    return;
  // Swapped, not assigned: a short string assigned keeps the long one's buffer.
  std::string rest(FText, FPos, FEnd - FPos);
  FText.swap(rest);
  FEnd -= FPos;
  FPos = 0;
}

bool SegmentFileReader::Next(SegmentLine& aLine) {
  FScan = TLineScan{};
  std::size_t length = ScanLine();
  while (length == std::string::npos && Fill())
    length = ScanLine();
  if (length == std::string::npos) {
    // The last line, without an LF.
    if (FPos >= FEnd)
      return false;
    TakeLine(FEnd - FPos, aLine);
    FPos = FEnd;
  } else {
    TakeLine(length, aLine);
    FPos += length + 1;
  }
  ShrinkText();
  return true;
}

SegmentFileReader SegmentFileReader::OfLines(std::string aLines) {
  SegmentFileReader reader{std::string()};
  reader.FEncoding = TEncoding::Utf8;
  reader.FAtEnd = true;
  reader.FGivenLines = true;
  reader.FEnd = aLines.size();
  reader.FText = std::move(aLines);
  return reader;
}

bool SegmentFileReader::NextLines(std::size_t aMostLines, std::string& aLines,
                                  std::uint64_t& aCount) {
  aCount = 0;
  if (aMostLines == 0)
    return false;
  LineCounter counter;
  std::size_t scanned = 0;  // from FPos, which a fill moves
  std::size_t cut = std::string::npos;
  for (;;) {
    const char* const from = FText.data() + FPos;
    const char* const end = FText.data() + FEnd;
    if (const char* after = counter.Count(from + scanned, end, aMostLines); after != nullptr) {
      cut = static_cast<std::size_t>(after - from);
      break;
    }
    scanned = FEnd - FPos;
    if (!Fill())
      break;
  }
  if (cut == std::string::npos) {
    // The last line, without an LF.
    cut = FEnd - FPos;
    counter.EndWithoutLf(cut > 0 && FText[FEnd - 1] != '\n');
  }
  if (counter.lines == 0)
    return false;
  aLines.assign(FText, FPos, cut);
  FPos += cut;
  aCount = counter.lines;
  FLinesWithoutTarget += counter.withoutTarget;
  ShrinkText();
  return true;
}

std::vector<SegmentLine> ParseSegmentFile(std::string_view contents) {
  SegmentFileReader reader{std::string(contents)};
  std::vector<SegmentLine> segments;
  SegmentLine line;
  while (reader.Next(line))
    segments.push_back(line);
  return segments;
}

std::optional<std::vector<SegmentLine>> ReadSegmentFile(const std::filesystem::path& path) {
  SegmentFileReader reader(path);
  if (!reader.IsOpen())
    return std::nullopt;
  std::vector<SegmentLine> segments;
  SegmentLine line;
  while (reader.Next(line))
    segments.push_back(line);
  if (reader.Failed())
    return std::nullopt;
  return segments;
}

}  // namespace qv::tools
