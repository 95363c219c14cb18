// The streaming XML parser (expat) behind the XLIFF and TMX readers: the file is parsed a
// piece at a time, so that a translation memory of any size is never held whole, and the
// readers see elements by their local names and text with the place of each chunk.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/common/byte_source.h"
#include "tools/common/translation_unit.h"

namespace qv::tools {

inline constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";

// An element's attributes as expat gives them: name, value, name, value, ..., null.
struct XmlAttributes {
  const char** pairs = nullptr;
  // The value of the attribute with this local name in aNamespace ("" for none).
  std::optional<std::string_view> Get(std::string_view aLocalName,
                                      std::string_view aNamespace = {}) const;
};

class XmlEvents {
 public:
  virtual ~XmlEvents() = default;
  // aNamespace is empty for an element of no namespace.
  virtual void StartElement(std::string_view aNamespace, std::string_view aLocalName,
                            const XmlAttributes& aAttributes, TextPlace aAt) = 0;
  virtual void EndElement(std::string_view aNamespace, std::string_view aLocalName) = 0;
  // Character data, UTF-8; a chunk never runs over a line's end, and aAt is the place of
  // its first character (a reference's place for the character it stands for).
  virtual void Text(std::string_view aUtf8, TextPlace aAt) = 0;
};

class XmlStream {
 public:
  XmlStream(std::unique_ptr<ByteSource> aSource, XmlEvents& aEvents);
  ~XmlStream();
  XmlStream(const XmlStream&) = delete;
  XmlStream& operator=(const XmlStream&) = delete;

  // Parses the next piece of the file, calling the events; false once the document has
  // ended or reading failed (then Problem says why).
  bool Step();
  const std::optional<ReadProblem>& Problem() const { return FProblem; }
  // Where the parser stands, during an event.
  TextPlace Place() const;
  // Stops the parse with a problem of the reader's own, at the current line.
  void Stop(std::string aMessage);

 private:
  struct TParser;
  std::unique_ptr<ByteSource> FSource;
  XmlEvents& FEvents;
  std::unique_ptr<TParser> FParser;
  std::optional<ReadProblem> FProblem;
  bool FDone = false;
};

// The text of one XLIFF or TMX element as it is collected: chunks of character data, the
// word breaks that inline codes stand for, and whitespace kept (xml:space="preserve") or
// collapsed to single spaces without leading or trailing ones.
class CollectedText {
 public:
  void Start(bool aPlaces);
  void Chars(std::string_view aUtf8, TextPlace aAt, bool aPreserve);
  // An inline code: never part of a word, and no join of the words on either side.
  void Break(TextPlace aAt, bool aPreserve);
  std::u16string& Text() { return FText; }
  std::vector<TextPlace>& Places() { return FPlaces; }

 private:
  void Append(std::string_view aUtf8, TextPlace aAt);
  std::u16string FText;
  std::vector<TextPlace> FPlaces;
  bool FWithPlaces = false;
  bool FPendingSpace = false;
  TextPlace FSpaceAt;
};

// Language tags compared without regard to case, with "_" taken as "-".
bool SameLanguage(std::string_view aTag, std::u16string_view aWanted);

}  // namespace qv::tools
