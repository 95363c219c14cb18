#include "plugin/declare_speller.h"

namespace qv {

TDeclareSpeller::TDeclareSpeller()
    : TDeclareInfo(u"Spellcheck", u"Spell checker", u"Spelling, spell check") {
  AddFunction(
      "English (United Kingdom)", [this](void* aParams) { ProcessBegin(aParams); },
      [this] { ProcessEnd(); },
      [this](const TQASegmentInfo& aSegInfo) { return ProcessSegment(aSegInfo); },
      [this] { return GetFirstResult(); }, [this] { return GetNextResult(); });
  SetAllowsUnicode(false);
  SetAllowsAnsi(true);
}

TDeclareSpeller::~TDeclareSpeller() = default;

void TDeclareSpeller::ProcessBegin(void* /*aParams*/) {}
void TDeclareSpeller::ProcessEnd() {}
void* TDeclareSpeller::ProcessSegment(const TQASegmentInfo& /*aSegInfo*/) {
  return nullptr;
}
TQAPluginResult* TDeclareSpeller::GetFirstResult() {
  return nullptr;
}
TQAPluginResult* TDeclareSpeller::GetNextResult() {
  return nullptr;
}

}  // namespace qv
