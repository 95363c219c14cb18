// The options of one review: working mode, exclusion options and the addendum list.
#pragma once

#include <cstdint>

#include "model/speller_options.h"

namespace qv {

class TOsAddendumFilesList;

// Which decision list the user builds up in a review and which one is stored.
enum TWorkingMode : std::uint8_t {
  wmDiscard = 0,  // the excluded words are false alarms
  wmAccept = 1,   // the excluded words are real misspellings
};

struct TReviewOptions {
  TWorkingMode WorkingMode = wmAccept;
  TQVSpellerOptions Speller = kDefaultSpellerOptions;
  TOsAddendumFilesList* Addendums = nullptr;  // not owned
};

}  // namespace qv
