#include "plugin/library_state.h"

#include <new>
#include <utility>

namespace qv {

namespace {

// Holds the declaration without a static destructor: at process exit the object is
// deliberately left alone (the host's threads and heaps are being torn down), and an
// explicit release happens only when the library itself is freed.
template <typename T>
class NoDestructor {
 public:
  NoDestructor() { new (storage_) T(); }
  T& get() { return *std::launder(reinterpret_cast<T*>(storage_)); }

 private:
  alignas(T) unsigned char storage_[sizeof(T)];
};

std::unique_ptr<TDeclareInfo>& Slot() {
  static NoDestructor<std::unique_ptr<TDeclareInfo>> slot;
  return slot.get();
}

}  // namespace

TDeclareInfo* EnsureLibraryDeclaration() {
  if (DeclareInfo() == nullptr)
    Slot() = CreateLibraryDeclaration();
  return DeclareInfo();
}

void ReleaseLibraryState() {
  try {
    auto declaration = std::move(Slot());
    declaration.reset();
  } catch (...) {
    // Unloading must go on whatever a destructor reports.
  }
}

}  // namespace qv
