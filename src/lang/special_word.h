// One special word: a name, acronym or phrase to be taken as correct.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

class TOsLSpecialWord {
 public:
  TOsLSpecialWord(std::u16string aText, std::uint16_t aType, char16_t aGender, char16_t aNumber)
      : FText(std::move(aText)), FType(aType), FGender(aGender), FNumber(aNumber) {}

  // Never empty; may hold spaces.
  const std::u16string& Text() const { return FText; }
  // 0 or one of the special kinds of wcOther (other_kind::Country ... Product).
  std::uint16_t Type() const { return FType; }
  // "F", "M", "N" or 0; read and kept, used by nothing else.
  char16_t Gender() const { return FGender; }
  // "N", "P", "S" or 0.
  char16_t Number() const { return FNumber; }

 private:
  std::u16string FText;
  std::uint16_t FType;
  char16_t FGender;
  char16_t FNumber;
};

// An entry as the list holds it: its text is a view into the list's one text buffer, valid
// until the list is next changed.
class TOsLSpecialWordView {
 public:
  constexpr TOsLSpecialWordView(std::u16string_view aText, std::uint16_t aType, char16_t aGender,
                                char16_t aNumber)
      : FText(aText), FType(aType), FGender(aGender), FNumber(aNumber) {}

  std::u16string_view Text() const { return FText; }
  std::uint16_t Type() const { return FType; }
  char16_t Gender() const { return FGender; }
  char16_t Number() const { return FNumber; }

 private:
  std::u16string_view FText;
  std::uint16_t FType;
  char16_t FGender;
  char16_t FNumber;
};

// Orders by text, code unit by code unit; a prefix comes first. Case-sensitive and
// independent of any locale.
class TOsLSpecialWordComparer {
 public:
  static int Compare(const TOsLSpecialWord& aLeft, const TOsLSpecialWord& aRight) {
    return CompareTexts(aLeft.Text(), aRight.Text());
  }
  static int Compare(TOsLSpecialWordView aLeft, TOsLSpecialWordView aRight) {
    return CompareTexts(aLeft.Text(), aRight.Text());
  }
  static int CompareTexts(std::u16string_view aLeft, std::u16string_view aRight) {
    const int c = aLeft.compare(aRight);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  bool operator()(const TOsLSpecialWord& aLeft, const TOsLSpecialWord& aRight) const {
    return Compare(aLeft, aRight) < 0;
  }
};

}  // namespace qv
