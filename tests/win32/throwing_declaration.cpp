// The declaration of a test plug-in built from the product's export layer: its one check
// function's handlers throw, and with QV_TEST_FAIL_DECLARATION=1 creating the
// declaration itself fails, so the error path of every export can be reached.
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "common/text_error.h"
#include "plugin/declare_info.h"
#include "plugin/library_state.h"

namespace qv {

std::unique_ptr<TDeclareInfo> CreateLibraryDeclaration() {
  const char* fail = std::getenv("QV_TEST_FAIL_DECLARATION");
  if (fail != nullptr && std::string(fail) == "1") {
    throw TextError(u"cannot create the declaration \u00FC");
  }
  auto info = std::make_unique<TDeclareInfo>(u"Throwing", u"Test", u"test");
  info->AddFunction(
      "Throws", [](void*) { throw std::runtime_error("ProcessBegin failed"); },
      [] { throw std::bad_alloc(); },
      [](const TQASegmentInfo&) -> void* { throw TextError(u"segment \u2019rejected\u2019"); },
      []() -> TQAPluginResult* { throw 42; }, []() -> TQAPluginResult* { return nullptr; });
  return info;
}

}  // namespace qv
