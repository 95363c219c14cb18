/*
 * Supplies the creation function that library_state calls, here making a TDeclareSpeller.
 */
#include <memory>

#include "plugin/declare_speller.h"
#include "plugin/library_state.h"

namespace qv {

std::unique_ptr<TDeclareInfo> CreateLibraryDeclaration() {
  return std::make_unique<TDeclareSpeller>();
}

}  // namespace qv
