/*
 * Keeps the plug-in's description record and its numbered list of check functions. Constructing a
 * TDeclareInfo registers it as the library-wide object if none is registered yet, fills the
 * fixed-size text fields and derives the default configuration file name. Functions are appended
 * with AddFunction and looked up by a number that starts at 1.
 */
#include "plugin/declare_info.h"

#include <algorithm>
#include <utility>

#include "platform/environment.h"

namespace qv {

namespace {

// Not owned: the constructor sets it and the destructor of the same object clears it.
TDeclareInfo* gDeclareInfo = nullptr;

// Expansion buffer of 200 characters: at most 199 of them hold the name.
constexpr std::size_t kUserNameLimit = 199;

// Longer text is cut to kDescriptionLength - 1 characters. Filling the whole array with NULs first
// guarantees the terminator and leaves no remains of an earlier text.
void CopyDescription(TQAPluginDescription& aTarget, std::u16string_view aText) {
  const std::size_t length = std::min<std::size_t>(aText.size(), kDescriptionLength - 1);
  std::fill(std::begin(aTarget.Text), std::end(aTarget.Text), u'\0');
  std::copy_n(aText.begin(), length, aTarget.Text);
}

// Reads up to the first NUL, or the full array if there is none, so it never runs past the field.
std::u16string DescriptionText(const TQAPluginDescription& aDescription) {
  const char16_t* end =
      std::find(std::begin(aDescription.Text), std::end(aDescription.Text), u'\0');
  return std::u16string(std::begin(aDescription.Text), end);
}

}  // namespace

TDeclareInfo* DeclareInfo() {
  return gDeclareInfo;
}

std::u16string DefaultConfigFileName(std::u16string_view aName) {
  std::u16string userName = platform::ExpandEnvironmentText(u"%username%");
  if (userName.size() > kUserNameLimit)
    userName.resize(kUserNameLimit);
  return u"QuarvelPlugin." + std::u16string(aName) + u"." + userName + u".xml";
}

TDeclareInfo::TDeclareInfo(std::u16string aName, std::u16string_view aDescription,
                           std::u16string_view aKeywords)
    : FName(std::move(aName)) {
  // A second object alive at the same time does not replace the first, and does not take over when
  // the first is destroyed.
  if (gDeclareInfo == nullptr)
    gDeclareInfo = this;
  SetAllowsUnicode(false);
  SetAllowsAnsi(false);
  CopyDescription(FInfo.Description, aDescription);
  CopyDescription(FInfo.Keywords, aKeywords);
  // Uses FName because aName has already been moved from.
  FConfigFile = DefaultConfigFileName(FName);
}

TDeclareInfo::~TDeclareInfo() {
  if (gDeclareInfo == this)
    gDeclareInfo = nullptr;
}

void TDeclareInfo::AddFunction(std::string aName, TProcessBegin aProcessBegin,
                               TProcessEnd aProcessEnd, TProcessSegment aProcessSegment,
                               TGetFirstResult aGetFirstResult, TGetNextResult aGetNextResult) {
  FFunctions.push_back(TQAPluginFunctionInfo{
      std::move(aName), std::move(aProcessBegin), std::move(aProcessEnd),
      std::move(aProcessSegment), std::move(aGetFirstResult), std::move(aGetNextResult)});
}

// With one function registered, 1 gives index 0, while 0 and 2 give null. A later AddFunction may
// move the vector's elements, so the pointer should not be kept across it.
const TQAPluginFunctionInfo* TDeclareInfo::Function(std::int32_t aNumber) const {
  if (aNumber < 1 || aNumber > FunctionCount())
    return nullptr;
  return &FFunctions[static_cast<std::size_t>(aNumber - 1)];
}

std::u16string TDeclareInfo::Description() const {
  return DescriptionText(FInfo.Description);
}
std::u16string TDeclareInfo::Keywords() const {
  return DescriptionText(FInfo.Keywords);
}

}  // namespace qv
