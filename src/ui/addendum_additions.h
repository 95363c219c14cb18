// Adding the words of the review to one of the user's addendums: the spellings a word has
// in its segments, the user's choice among them, and the instances that leave the review
// because an added spelling covers them. Also the "Add to addendum: " items of the two
// lists' popup menus.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/unknown_word.h"

namespace qv {

class TOsAddendumFile;
class TOsAddendumFilesList;

struct TAddendumSpelling {
  std::u16string Text;
  bool ToAdd = true;
  friend bool operator==(const TAddendumSpelling&, const TAddendumSpelling&) = default;
};

// In the platform's case-sensitive order, each spelling once.
using TAddendumSpellings = std::vector<TAddendumSpelling>;

// Shows the spellings for the user to tick; false when the user cancelled. The marks are
// read only after true.
using TSpellingSelector = std::function<bool(TAddendumSpellings& aSpellings)>;

// Takes every spelling as it stands: the scripted path of tools.
bool SelectAllSpellings(TAddendumSpellings& aSpellings);

// aWord stands in aText at aPosition as a whole word: no letter or decimal digit touches
// it on either side. The comparison of the characters is the caller's.
bool IsWholeWordAt(std::u16string_view aText, std::size_t aPosition, std::size_t aLength);

// Some exact occurrence of aWord in aText is a whole word in that sense.
bool ContainsWholeWord(std::u16string_view aText, std::u16string_view aWord);

// Every written form of the word in the targets of its instances: the places where its
// text stands, ignoring case, as a whole word, taken in their own case. Empty when the
// text stands in none of them.
TAddendumSpellings CollectSpellings(const TUnknownWord& aWord);

// Adds the word's spellings to the addendum (asking the user through aSelect when there
// are several) and removes the instances the added spellings cover: an instance stays
// only when its target holds a spelling the user kept out. False when the user
// cancelled; then nothing is added and the word keeps every instance.
bool AddInstancesToAddendum(TUnknownWord& aWord, TOsAddendumFile& aAddendum,
                            const TSpellingSelector& aSelect);

inline constexpr std::u16string_view kAddToAddendumCaption = u"Add to addendum: ";

struct TAddendumMenuItem {
  // The addendum's 0-based index in the list plus one; the form's own items have 0.
  std::int32_t Tag = 0;
  std::u16string Caption;
  friend bool operator==(const TAddendumMenuItem&, const TAddendumMenuItem&) = default;
};

// One item per active addendum, in list order; none without a list.
std::vector<TAddendumMenuItem> AddendumMenuItems(const TOsAddendumFilesList* aList);

// The addendum an item's tag names; null for the form's own items or a tag past the list.
TOsAddendumFile* AddendumOfMenuTag(const TOsAddendumFilesList* aList, std::int32_t aTag);

}  // namespace qv
