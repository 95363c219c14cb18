// Word and Excel driven by late-bound automation for the export commands: each starts a
// new instance that pastes the clipboard into a new document or workbook and is then left
// to the user.
#pragma once

#include <string>

#include "ui/word_list_export.h"

namespace qv::forms {

class TOfficeAutomation final : public IOfficeAutomation {
 public:
  void OpenInWord(const std::u16string& aErrorTitle) override;
  void OpenInExcel(const std::u16string& aErrorTitle) override;
};

}  // namespace qv::forms
