// A temporary addendum folder and a settings store of its own.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "speller/addendum_files_list.h"
#include "tests/unit/speller/speller_test_support.h"

namespace qv::test {

// Ends in a dot, so Work is stored as this prefix followed by Work.txt.
inline constexpr std::u16string_view kBaseName = u"QuarvelQASpellerH_en_GB.";
inline constexpr std::string_view kHeader =
    "# Addendum file for Ostrane Quarvel Spell Checker\r\n#\r\n";

class AddendumTest : public testing::Test {
 protected:
  // The injectors are set through free functions and would carry over into the next test.
  void TearDown() override {
    platform::SetWriteFaultInjector({});
    platform::SetReadFaultInjector({});
  }
  // Passes the folder in directly, so the user's setting plays no part. Each call gives a separate
  // list over the same files.
  std::unique_ptr<TOsAddendumFilesList> List() {
    return std::make_unique<TOsAddendumFilesList>(std::u16string(kBaseName), folder_.Text());
  }
  std::filesystem::path AddendumPath(std::u16string_view aName) const {
    return folder_.File(std::u16string(kBaseName) + std::u16string(aName) + u".txt");
  }
  std::filesystem::path ConfigPath() const {
    return folder_.File(std::u16string(kBaseName) + u"addendums.cfg");
  }
  // Fails every write of that one file.
  static void FailWritesOf(const std::filesystem::path& aTarget, platform::WriteFault aFault) {
    // Captured by value, because the injector is called after this function has returned. Other
    // files are written normally.
    platform::SetWriteFaultInjector([aTarget, aFault](const std::filesystem::path& aPath) {
      return aPath == aTarget ? aFault : platform::WriteFault::None;
    });
  }

  TScopedSettingsStore store_;
  TTempFolder folder_;
};

}  // namespace qv::test
