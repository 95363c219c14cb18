/*
 * Converts text between UTF-16 and the bytes of a code page. DecodeCodePage and EncodeCodePage
 * first resolve the page number and then switch on it: UTF-8 goes to the shared UTF helpers, 1252
 * and 28591 are mapped here, and the pages that IconvName knows go through iconv. Any other page
 * decodes to empty text and encodes to no bytes, marked lossy unless the text was empty.
 */
#include "platform/codepage.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <vector>

#include "common/utf.h"

namespace qv::platform {

namespace {

constexpr std::uint32_t kWindows1252 = 1252;
constexpr std::uint32_t kLatin1 = 28591;

// Windows-1252 as Windows maps it: 0x80-0x9F hold the typographic characters, and the
// five bytes without one map to the C1 control of the same value.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Must name the same page as SystemAnsiCodePage, so that text marked as ANSI and text marked with
// the reported number convert alike.
std::uint32_t Resolve(std::uint32_t codePage) {
  return codePage == kAnsiCodePage ? kWindows1252 : codePage;
}

const char* IconvName(std::uint32_t codePage) {
  switch (codePage) {
    case 28592:
      return "ISO-8859-2";
    case 28593:
      return "ISO-8859-3";
    case 28594:
      return "ISO-8859-4";
    case 28595:
      return "ISO-8859-5";
    case 28596:
      return "ISO-8859-6";
    case 28597:
      return "ISO-8859-7";
    case 28598:
      return "ISO-8859-8";
    case 28599:
      return "ISO-8859-9";
    case 28603:
      return "ISO-8859-13";
    case 28605:
      return "ISO-8859-15";
    case 20866:
      return "KOI8-R";
    case 21866:
      return "KOI8-U";
    case 65000:
      return "UTF-7";
    default:
      return nullptr;
  }
}

// Owns one conversion descriptor for a scope. iconv_open reports failure as -1 and not as null, so
// valid() must be asked before get() is used. Copying is off because two owners would close the
// same descriptor.
class Iconv {
 public:
  Iconv(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
  ~Iconv() {
    if (valid())
      iconv_close(handle_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return handle_; }

 private:
  iconv_t handle_;
};

std::u16string DecodeWithIconv(std::string_view bytes, const char* name) {
  // Naming the byte order keeps a byte order mark out of the output and fixes the low byte first,
  // as the loop below joins the pairs.
  Iconv conv("UTF-16LE", name);
  if (!conv.valid())
    return {};
  // Room for two UTF-16 units per input byte and four more; if it still fills up, the next round
  // starts again at the front of the buffer.
  std::vector<char> out(bytes.size() * 4 + 8);
  std::u16string text;
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  while (inLeft > 0) {
    char* outPtr = out.data();
    size_t outLeft = out.size();
    const size_t rc = iconv(conv.get(), &in, &inLeft, &outPtr, &outLeft);
    for (char* p = out.data(); p + 1 < outPtr; p += 2) {
      text.push_back(static_cast<char16_t>(static_cast<unsigned char>(p[0]) |
                                           (static_cast<unsigned char>(p[1]) << 8)));
    }
    // E2BIG only means a full buffer. Any other error, an incomplete sequence at the end included,
    // drops one byte, so the loop comes to an end.
    if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
      // An undecodable byte becomes U+FFFD and decoding goes on.
      text.push_back(0xFFFD);
      ++in;
      --inLeft;
    }
  }
  return text;
}

EncodeResult EncodeWithIconv(std::u16string_view text, const char* name) {
  EncodeResult result;
  Iconv conv(name, "UTF-16LE");
  if (!conv.valid()) {
    result.lossy = true;
    return result;
  }
  // Converts one unit per call, so that a unit that fails costs a single '?' and the exact place
  // of the loss is known.
  for (char16_t c : text) {
    // Low byte first whatever the machine's own order: U+0416 is passed as 16 04.
    char input[2] = {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    char output[16];
    char* in = input;
    size_t inLeft = 2;
    char* outPtr = output;
    size_t outLeft = sizeof output;
    if (iconv(conv.get(), &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
      iconv(conv.get(), nullptr, nullptr, nullptr, nullptr);
      result.bytes.push_back('?');
      result.lossy = true;
    } else {
      result.bytes.append(output, static_cast<size_t>(outPtr - output));
    }
  }
  char tail[16];
  char* outPtr = tail;
  size_t outLeft = sizeof tail;
  // Null input with an output buffer makes iconv write what a stateful encoding such as UTF-7
  // still holds back; without this call the end of the text could be missing.
  iconv(conv.get(), nullptr, nullptr, &outPtr, &outLeft);
  result.bytes.append(tail, static_cast<size_t>(outPtr - tail));
  return result;
}

}  // namespace

std::uint32_t SystemAnsiCodePage() {
  return kWindows1252;
}

std::u16string DecodeCodePage(std::string_view bytes, std::uint32_t codePage) {
  const std::uint32_t cp = Resolve(codePage);
  std::u16string text;
  switch (cp) {
    case kUtf8CodePage:
      return Utf8ToUtf16(bytes);
    case kWindows1252:
      text.reserve(bytes.size());
      for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // Byte 0x80 takes entry 0, U+20AC; byte 0xE9 lies outside the table and becomes U+00E9.
        text.push_back(b >= 0x80 && b < 0xA0 ? kWindows1252High[b - 0x80] : char16_t{b});
      }
      return text;
    case kLatin1:
      text.reserve(bytes.size());
      // The cast matters where char is signed: byte 0xE9 would otherwise widen to U+FFE9.
      for (char ch : bytes)
        text.push_back(static_cast<unsigned char>(ch));
      return text;
    default:
      if (const char* name = IconvName(cp))
        return DecodeWithIconv(bytes, name);
      return {};
  }
}

EncodeResult EncodeCodePage(std::u16string_view text, std::uint32_t codePage, bool /*noBestFit*/) {
  const std::uint32_t cp = Resolve(codePage);
  EncodeResult result;
  switch (cp) {
    case kUtf8CodePage:
      result.bytes = Utf16ToUtf8(text);
      return result;
    case kWindows1252:
    case kLatin1:
      result.bytes.reserve(text.size());
      for (char16_t c : text) {
        // Stays -1 when the page has no byte for the character. In 1252, U+20AC is found at entry
        // 0 and gives 0x80, while U+0080 is not in the table and gives '?'; in Latin-1 U+0080
        // gives 0x80.
        int byte = -1;
        if (c < 0x80 || (c >= 0xA0 && c < 0x100)) {
          byte = c;
        } else if (cp == kLatin1 && c < 0xA0) {
          byte = c;
        } else if (cp == kWindows1252) {
          for (int i = 0; i < 32; ++i) {
            if (kWindows1252High[i] == c)
              byte = 0x80 + i;
          }
        }
        if (byte < 0) {
          result.bytes.push_back('?');
          result.lossy = true;
        } else {
          result.bytes.push_back(static_cast<char>(byte));
        }
      }
      return result;
    default:
      if (const char* name = IconvName(cp))
        return EncodeWithIconv(text, name);
      result.lossy = !text.empty();
      return result;
  }
}

}  // namespace qv::platform
