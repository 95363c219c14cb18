/*
 * Feeds a byte source to Expat piece by piece and passes its events on, and gathers the text of
 * one element from them. Each Step reads a piece and parses it, and within that call the handlers
 * split the names and call XmlEvents. Step returns false from the end or the first problem on.
 * CollectedText is started for an element, then given Chars and Break calls, and builds the text
 * with whitespace kept or collapsed as each call says.
 */
#include "tools/common/xml_stream.h"

#include <expat.h>

#include <cstring>

#include "tools/common/placed_text.h"

namespace qv::tools {

namespace {

// Expanded names are "namespace\x01local".
constexpr char kNameSeparator = '\x01';
constexpr int kPieceBytes = 1 << 16;

// The views point into aName, which Expat owns during a callback, so a handler must copy what it
// keeps.
void SplitName(const char* aName, std::string_view& aNamespace, std::string_view& aLocal) {
  const std::string_view name(aName);
  const std::size_t at = name.find(kNameSeparator);
  if (at == std::string_view::npos) {
    aNamespace = {};
    aLocal = name;
  } else {
    aNamespace = name.substr(0, at);
    aLocal = name.substr(at + 1);
  }
}

// The no-break space is not among these and stays text.
bool IsXmlSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

// The user data of the Expat handlers, kept on the heap so that its address holds; it owns the
// parser.
struct XmlStream::TParser {
  XML_Parser parser = nullptr;
  XmlEvents* events = nullptr;
  ~TParser() {
    if (parser != nullptr)
      XML_ParserFree(parser);
  }
  TextPlace Place() const {
    // Expat counts lines from 1 but columns from 0.
    return TextPlace{static_cast<std::uint32_t>(XML_GetCurrentLineNumber(parser)),
                     static_cast<std::uint32_t>(XML_GetCurrentColumnNumber(parser)) + 1};
  }
};

std::optional<std::string_view> XmlAttributes::Get(std::string_view aLocalName,
                                                   std::string_view aNamespace) const {
  if (pairs == nullptr)
    return std::nullopt;
  // Expat's list runs name, value, name, value and ends with a null name.
  for (const char** p = pairs; p[0] != nullptr; p += 2) {
    std::string_view ns;
    std::string_view local;
    SplitName(p[0], ns, local);
    if (local == aLocalName && ns == aNamespace)
      return std::string_view(p[1]);
  }
  return std::nullopt;
}

XmlStream::XmlStream(std::unique_ptr<ByteSource> aSource, XmlEvents& aEvents)
    : FSource(std::move(aSource)), FEvents(aEvents), FParser(std::make_unique<TParser>()) {
  FParser->parser = XML_ParserCreateNS(nullptr, kNameSeparator);
  if (FParser->parser == nullptr)
    throw std::bad_alloc();
  FParser->events = &FEvents;
  XML_SetUserData(FParser->parser, FParser.get());
  XML_SetElementHandler(
      FParser->parser,
      [](void* aData, const XML_Char* aName, const XML_Char** aAttributes) {
        auto* self = static_cast<TParser*>(aData);
        std::string_view ns;
        std::string_view local;
        SplitName(aName, ns, local);
        self->events->StartElement(ns, local, XmlAttributes{aAttributes}, self->Place());
      },
      [](void* aData, const XML_Char* aName) {
        auto* self = static_cast<TParser*>(aData);
        std::string_view ns;
        std::string_view local;
        SplitName(aName, ns, local);
        self->events->EndElement(ns, local);
      });
  XML_SetCharacterDataHandler(FParser->parser, [](void* aData, const XML_Char* aText, int aLen) {
    auto* self = static_cast<TParser*>(aData);
    self->events->Text(std::string_view(aText, static_cast<std::size_t>(aLen)), self->Place());
  });
}

XmlStream::~XmlStream() = default;

TextPlace XmlStream::Place() const {
  return FParser->Place();
}

void XmlStream::Stop(std::string aMessage) {
  // The first problem is kept. Stopping from a handler makes the running XML_ParseBuffer return an
  // error, and Step then leaves this message in place instead of Expat's own.
  if (FProblem)
    return;
  FProblem = ReadProblem{Place().line, std::move(aMessage)};
  XML_StopParser(FParser->parser, XML_FALSE);
}

bool XmlStream::Step() {
  if (FDone || FProblem)
    return false;
  void* buffer = XML_GetBuffer(FParser->parser, kPieceBytes);
  if (buffer == nullptr) {
    FProblem = ReadProblem{0, "not enough memory"};
    return false;
  }
  const std::size_t got = FSource->Read(static_cast<char*>(buffer), kPieceBytes);
  // Tested before the byte count, since a failed read that gives 0 bytes would otherwise pass for
  // the end.
  if (FSource->Failed()) {
    FProblem = ReadProblem{0, "cannot read the file"};
    return false;
  }
  const bool last = got == 0;
  // The empty last piece tells Expat the document is over, so one cut off before its root closes
  // is reported as an error.
  if (XML_ParseBuffer(FParser->parser, static_cast<int>(got), last ? XML_TRUE : XML_FALSE) ==
      XML_STATUS_ERROR) {
    if (!FProblem) {
      FProblem =
          ReadProblem{static_cast<std::uint64_t>(XML_GetCurrentLineNumber(FParser->parser)),
                      std::string("XML: ") + XML_ErrorString(XML_GetErrorCode(FParser->parser))};
    }
    return false;
  }
  if (last)
    FDone = true;
  return !FDone;
}

void CollectedText::Start(bool aPlaces) {
  FText.clear();
  FPlaces.clear();
  FWithPlaces = aPlaces;
  FPendingSpace = false;
}

void CollectedText::Append(std::string_view aUtf8, TextPlace aAt) {
  AppendPlacedUtf8(aUtf8, aAt.line, nullptr, aAt.column, FText, FWithPlaces ? &FPlaces : nullptr);
}

// When collapsing, "  one  two " from column 5 gives "one two": the leading spaces are dropped,
// the space is placed at column 10, "two" at 12, and the trailing space stays pending and is lost
// unless more text follows.
void CollectedText::Chars(std::string_view aUtf8, TextPlace aAt, bool aPreserve) {
  if (aPreserve) {
    if (FPendingSpace) {
      Append(" ", FSpaceAt);
      FPendingSpace = false;
    }
    Append(aUtf8, aAt);
    return;
  }
  std::size_t i = 0;
  std::uint32_t column = aAt.column;
  while (i < aUtf8.size()) {
    if (IsXmlSpace(aUtf8[i])) {
      if (!FPendingSpace && !FText.empty()) {
        FPendingSpace = true;
        FSpaceAt = TextPlace{aAt.line, column};
      }
      ++i;
      ++column;
      continue;
    }
    std::size_t end = i;
    std::uint32_t characters = 0;
    while (end < aUtf8.size() && !IsXmlSpace(aUtf8[end])) {
      // UTF-8 continuation bytes are not counted, so a two-byte é moves the column by one.
      if ((static_cast<unsigned char>(aUtf8[end]) & 0xC0) != 0x80)
        ++characters;
      ++end;
    }
    if (FPendingSpace) {
      Append(" ", FSpaceAt);
      FPendingSpace = false;
    }
    Append(aUtf8.substr(i, end - i), TextPlace{aAt.line, column});
    column += characters;
    i = end;
  }
}

// When collapsing, a break next to whitespace makes one space with it and a break before any text
// makes none; when preserving, each break adds a space of its own.
void CollectedText::Break(TextPlace aAt, bool aPreserve) {
  if (aPreserve) {
    Append(" ", aAt);
  } else if (!FPendingSpace && !FText.empty()) {
    FPendingSpace = true;
    FSpaceAt = aAt;
  }
}

// Whole tags are compared: "en_gb" matches "en-GB", but "en" does not.
bool SameLanguage(std::string_view aTag, std::u16string_view aWanted) {
  if (aTag.size() != aWanted.size())
    return false;
  const auto fold = [](char16_t c) -> char16_t {
    if (c == u'_')
      return u'-';
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
  };
  for (std::size_t i = 0; i < aTag.size(); ++i) {
    if (fold(static_cast<unsigned char>(aTag[i])) != fold(aWanted[i]))
      return false;
  }
  return true;
}

}  // namespace qv::tools
