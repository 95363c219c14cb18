// The speller a check run uses: the target-text speller over the user's addendums.
#pragma once

#include "model/speller.h"

namespace qv {

class TOsAddendumFilesList;

IQVSpellerRef CreateRunSpeller(TOsAddendumFilesList* aAddendums);

}  // namespace qv
