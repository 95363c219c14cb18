// Prints the review dialog's actions, one a line: name, caption and every shortcut that
// runs it (the form's own and those a list assigns while it has the focus), separated by
// tabs, in UTF-8. The help test checks the help file against it.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/utf.h"
#include "ui/review_dialog_actions.h"
#include "ui/review_dialog_focus.h"

int main() {
  using namespace qv;
  for (const TReviewActionInfo& action : ReviewActions()) {
    std::vector<std::u16string> shortcuts;
    if (!action.Shortcut.Empty())
      shortcuts.push_back(ShortcutText(action.Shortcut));
    for (const TActiveList list : {TActiveList::WordList, TActiveList::ExcludedList}) {
      for (const TListShortcut& listShortcut : ListShortcuts(list)) {
        const std::u16string text = ShortcutText(listShortcut.Shortcut);
        if (listShortcut.Action == action.Id &&
            std::find(shortcuts.begin(), shortcuts.end(), text) == shortcuts.end())
          shortcuts.push_back(text);
      }
    }
    std::u16string line = std::u16string(action.Name) + u'\t' + std::u16string(action.Caption);
    for (const std::u16string& shortcut : shortcuts)
      line += u'\t' + shortcut;
    std::printf("%s\n", Utf16ToUtf8(line).c_str());
  }
  return 0;
}
