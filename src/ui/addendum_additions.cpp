/*
 * Gathers the written forms of an unknown word from its segments, adds the chosen ones to an
 * addendum and trims the word's instances to match. CollectSpellings builds the sorted list, the
 * selector changes its marks, and AddInstancesToAddendum reads those marks twice over: to add
 * spellings, then to decide which segments stay. The two menu functions are a pair that must agree
 * on how a tag maps to a list index.
 */
#include "ui/addendum_additions.h"

#include <algorithm>

#include "common/unicode.h"
#include "common/whole_word.h"
#include "lang/char_class.h"
#include "platform/collation.h"
#include "speller/addendum_file.h"
#include "speller/addendum_files_list.h"

namespace qv {

namespace {

// The word characters of an addendum's spellings: letters and decimal digits, so "A4" holds
// no word "A" (the source match's rule takes letters alone).
constexpr whole_word::TWordCharTest kAddendumWordChar = lang::IsLetterOrDigit;

// Inserts the spelling at its place unless an equal one is there.
void InsertSpelling(TAddendumSpellings& aSpellings, std::u16string aText) {
  // The binary search needs the vector already ordered by CompareText. The one place it finds
  // serves both the duplicate test and the insertion, so no later sort is needed.
  const auto place =
      std::lower_bound(aSpellings.begin(), aSpellings.end(), aText,
                       [](const TAddendumSpelling& aEntry, const std::u16string& aValue) {
                         return platform::CompareText(aEntry.Text, aValue) < 0;
                       });
  if (place != aSpellings.end() && platform::CompareText(place->Text, aText) == 0)
    return;
  aSpellings.insert(place, TAddendumSpelling{std::move(aText), true});
}

}  // namespace

// Overwrites marks already cleared, and returns true as a selector does when the user accepts.
bool SelectAllSpellings(TAddendumSpellings& aSpellings) {
  for (TAddendumSpelling& spelling : aSpellings)
    spelling.ToAdd = true;
  return true;
}

bool IsWholeWordAt(std::u16string_view aText, std::size_t aPosition, std::size_t aLength) {
  return whole_word::IsBoundedAt<kAddendumWordChar>(aText, aPosition, aLength);
}

bool ContainsWholeWord(std::u16string_view aText, std::u16string_view aWord) {
  // FindFirst takes the word before the text, the reverse of this function; both are views, so
  // swapping them would still compile.
  return whole_word::FindFirst<kAddendumWordChar>(aWord, aText) != std::u16string_view::npos;
}

TAddendumSpellings CollectSpellings(const TUnknownWord& aWord) {
  TAddendumSpellings spellings;
  const std::u16string key = unicode::ToLower(aWord.Text());
  if (key.empty())
    return spellings;
  for (const TSegmentData* segment : aWord.Data()) {
    if (segment == nullptr)
      continue;
    const std::u16string& target = segment->Target();
    // The simple mapping keeps every position, so a place in the lowered text is the
    // same place in the written one.
    const std::u16string lowered = unicode::ToLower(target);
    // For the key "ab" and the target "Ab ab AB" the hits start at 0, 3 and 6, and the written
    // text gives "Ab", "ab" and "AB".
    for (whole_word::THits<kAddendumWordChar> hit(key, lowered); hit.Found(); hit.Next())
      InsertSpelling(spellings, target.substr(hit.Start(), key.size()));
  }
  return spellings;
}

bool AddInstancesToAddendum(TUnknownWord& aWord, TOsAddendumFile& aAddendum,
                            const TSpellingSelector& aSelect) {
  TAddendumSpellings spellings = CollectSpellings(aWord);
  // With no form found in the targets, the word's own text is added instead.
  if (spellings.empty())
    spellings.push_back(TAddendumSpelling{aWord.Text(), true});
  // A single spelling is added without asking. An empty selector is replaced by
  // SelectAllSpellings, since calling an empty std::function throws. Cancelling returns here,
  // before the addendum or the word is touched.
  if (spellings.size() > 1 && !(aSelect ? aSelect(spellings) : SelectAllSpellings(spellings)))
    return false;
  // Views into the texts of spellings, which must not be changed or resized while these are in
  // use.
  std::vector<std::u16string_view> keptOut;
  for (const TAddendumSpelling& spelling : spellings) {
    if (spelling.ToAdd)
      aAddendum.Add(spelling.Text);
    else
      keptOut.push_back(spelling.Text);
  }
  std::vector<const TSegmentData*> kept;
  for (const TSegmentData* segment : aWord.Data()) {
    if (segment == nullptr)
      continue;
    // Matched in exact case: with "casa" added and "Casa" kept out, a target "casa Casa" stays and
    // a target with "casa" alone leaves.
    const bool holdsKeptOut =
        std::any_of(keptOut.begin(), keptOut.end(), [segment](std::u16string_view aSpelling) {
          return ContainsWholeWord(segment->Target(), aSpelling);
        });
    if (holdsKeptOut)
      kept.push_back(segment);
  }
  // When nothing was kept out the list is empty and the word ends with no instances; null segments
  // are dropped as well.
  aWord.SetData(std::move(kept));
  return true;
}

std::vector<TAddendumMenuItem> AddendumMenuItems(const TOsAddendumFilesList* aList) {
  std::vector<TAddendumMenuItem> items;
  if (aList == nullptr)
    return items;
  for (std::int32_t k = 0; k < aList->AddendumCount(); ++k) {
    const TOsAddendumFile* addendum = aList->GetAddendum(k);
    // The tag counts inactive addendums too: with only indexes 0 and 2 active, the tags are 1 and
    // 3.
    if (addendum != nullptr && addendum->IsActive())
      items.push_back({k + 1, std::u16string(kAddToAddendumCaption) + addendum->Name()});
  }
  return items;
}

TOsAddendumFile* AddendumOfMenuTag(const TOsAddendumFilesList* aList, std::int32_t aTag) {
  if (aList == nullptr || aTag <= 0)
    return nullptr;
  // Undoes the plus one of AddendumMenuItems, so tag 3 gives index 2; the list must not be
  // reordered between building the menu and using the tag.
  return aList->GetAddendum(aTag - 1);
}

}  // namespace qv
