/*
 * Judges a proposed addendum name by a chain of tests and returns the text of the first objection,
 * or an empty string when none applies. The raw name is tested for emptiness, control characters
 * and blankness. Only then is its file-safe form made, which is tested as a device name and
 * measured, first as a file name and then as a full path.
 */
#include "speller/addendum_names.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/unicode.h"
#include "common/utf.h"
#include "platform/files.h"
#include "speller/addendum_file.h"
#include "speller/addendum_files_list.h"

namespace qv {

namespace {

using unicode::GeneralCategory;

bool IsControl(char16_t c) {
  return unicode::Category(c) == GeneralCategory::Cc;
}

// Shows as nothing: spaces of every width, line and paragraph separators, format marks.
bool IsBlank(char16_t c) {
  const GeneralCategory category = unicode::Category(c);
  return c <= u' ' || category == GeneralCategory::Zs || category == GeneralCategory::Zl ||
         category == GeneralCategory::Zp || category == GeneralCategory::Cf;
}

// Windows takes these, in any letter case, for devices, with or without an extension and
// with trailing blanks; COM and LPT also with a superscript digit.
bool IsDeviceName(std::u16string_view aName) {
  // The stem ends at the first dot, or is the whole name when there is none: "Con .txt" gives "Con
  // ", then "Con", then "con", which is refused.
  std::u16string stem(aName.substr(0, aName.find(u'.')));
  while (!stem.empty() && stem.back() == u' ')
    stem.pop_back();
  for (char16_t& c : stem)
    c = AsciiLower(c);
  static constexpr std::array<std::u16string_view, 6> kNames = {u"con", u"prn",    u"aux",
                                                                u"nul", u"conin$", u"conout$"};
  if (std::find(kNames.begin(), kNames.end(), stem) != kNames.end())
    return true;
  // Exactly four units: "com1" is a device, while "com" and "com10" are ordinary names.
  if (stem.size() != 4 || !(stem.starts_with(u"com") || stem.starts_with(u"lpt")))
    return false;
  const char16_t digit = stem[3];
  return (digit >= u'0' && digit <= u'9') || digit == u'\u00B9' || digit == u'\u00B2' ||
         digit == u'\u00B3';
}

std::u16string Number(std::size_t aValue) {
  const std::string digits = std::to_string(aValue);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

std::u16string AddendumNameRefusal(const TOsAddendumFilesList& aList, std::u16string_view aName) {
  if (aName.empty())
    return u"An addendum needs a name.";
  if (std::any_of(aName.begin(), aName.end(), IsControl))
    return u"The name of an addendum cannot hold control characters (such as a tab or a line "
           u"break).";
  // Comes after the control test because IsBlank also accepts control characters: a lone tab is
  // reported as a control character, not as a blank name.
  if (std::all_of(aName.begin(), aName.end(), IsBlank))
    return u"The name is blank: it would show as nothing. Please type a name that can be seen.";
  const std::u16string safe = AddendumFileSafeName(aName);
  if (IsDeviceName(safe))
    return u"\"" + safe +
           u"\" is a name that Windows keeps for a device; it cannot name a file. "
           u"Please choose another name.";
  // The limits count what the system counts: UTF-16 units on Windows, UTF-8 bytes natively.
  const platform::TReplaceableNameLimits limits = platform::ReplaceableNameLimits();
  const std::u16string leaf = aList.BaseName() + safe + u".txt";
  // Measured after conversion to the native path form; with a limit of 240 and a length of 243 the
  // message says 3.
  const std::size_t leafLength = platform::PathFromText(leaf).native().size();
  if (leafLength > limits.component)
    return u"The name is too long for a file name, by " + Number(leafLength - limits.component) +
           u" characters. Please choose a shorter name.";
  // Without a base folder there is no full path to measure, so only the file name's limit applies.
  if (!aList.BaseDir().empty()) {
    const std::size_t pathLength =
        platform::PathFromText(platform::IncludeTrailingPathDelimiter(aList.BaseDir()) + leaf)
            .native()
            .size();
    if (pathLength > limits.path)
      return u"The name is too long for a file in the addendum folder, by " +
             Number(pathLength - limits.path) + u" characters. Please choose a shorter name.";
  }
  return {};
}

}  // namespace qv
