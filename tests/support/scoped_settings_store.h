// A per-user settings store that lives as long as the test.
#pragma once

#include <string>

#include "tests/support/temp_files.h"

namespace qv::test {

// A per-user settings store of its own (a throw-away registry key on Windows, a file in
// a temporary folder on posix), removed at the end.
class TScopedSettingsStore {
 public:
  TScopedSettingsStore();
  ~TScopedSettingsStore();
  TScopedSettingsStore(const TScopedSettingsStore&) = delete;
  TScopedSettingsStore& operator=(const TScopedSettingsStore&) = delete;

 private:
  TTempFolder FFolder;
  std::u16string FLocation;
};

}  // namespace qv::test
