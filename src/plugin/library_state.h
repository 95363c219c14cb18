// Creation and release of the library-wide declaration object. It is created on the
// first export call rather than while the library loads, so no work happens under the
// loader lock; a host cannot tell the difference.
#pragma once

#include <memory>

#include "plugin/declare_info.h"

namespace qv {

// Supplied by the library being built: the product's creates its TDeclareSpeller.
std::unique_ptr<TDeclareInfo> CreateLibraryDeclaration();

// Creates the declaration object if there is none yet and returns the library-wide one.
TDeclareInfo* EnsureLibraryDeclaration();

// Destroys what the library holds (on FreeLibrary, and in tests). Never throws.
void ReleaseLibraryState();

}  // namespace qv
