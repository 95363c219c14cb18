/*
 * Reads the plug-in's version resource on first use and answers later calls from one shared cache,
 * which ForgetPluginVersion empties.
 */
#include "ui/plugin_version.h"

#include <memory>

#include "platform/module.h"
#include "platform/version_resource.h"

namespace qv {

namespace {

struct TPluginVersion {
  bool Read = false;
  std::optional<TVersionStrings> Strings;
  std::optional<TFixedVersion> Fixed;
};

// Library-wide: read once, on first use.
TPluginVersion& Cache() {
  static TPluginVersion cache;
  if (!cache.Read) {
    // Set before the attempt, so a failed read is remembered too and not repeated on every call.
    cache.Read = true;
    const std::unique_ptr<IVersionBlock> block =
        platform::ReadVersionBlock(platform::ModuleFilePath());
    TVersionStrings strings;
    if (ReadVersionStrings(block.get(), strings)) {
      cache.Strings = std::move(strings);
      cache.Fixed = block->FixedVersion();
    }
  }
  return cache;
}

}  // namespace

const TVersionStrings* PluginVersionStrings() {
  const TPluginVersion& cache = Cache();
  // Points into the cache, so it must not be used after ForgetPluginVersion.
  return cache.Strings ? &*cache.Strings : nullptr;
}

std::optional<TFixedVersion> PluginFixedVersion() {
  return Cache().Fixed;
}

std::u16string ReviewDialogCaption() {
  const TVersionStrings* strings = PluginVersionStrings();
  // A resource with an empty description gets the fixed caption too.
  if (strings == nullptr || strings->FileDescription.empty())
    return u"Ostrane Quarvel Spell Checker";
  return strings->FileDescription;
}

void ForgetPluginVersion() {
  Cache() = {};
}

}  // namespace qv
