#include <map>

#include "platform/version_resource.h"

namespace qv::platform {

namespace {

std::map<std::filesystem::path, TVersionBlockData>& StandIns() {
  static std::map<std::filesystem::path, TVersionBlockData> standIns;
  return standIns;
}

}  // namespace

// No file of this system carries a version resource: only the stand-ins answer.
std::unique_ptr<IVersionBlock> ReadVersionBlock(const std::filesystem::path& aFile) {
  const auto found = StandIns().find(aFile);
  if (found == StandIns().end())
    return nullptr;
  return MakeVersionBlock(found->second);
}

void SetVersionBlockStandIn(const std::filesystem::path& aFile,
                            std::optional<TVersionBlockData> aData) {
  if (aData)
    StandIns()[aFile] = std::move(*aData);
  else
    StandIns().erase(aFile);
}

}  // namespace qv::platform
