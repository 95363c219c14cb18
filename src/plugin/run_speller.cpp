/*
 * Creates a TSpellerSpanish over the caller's addendum list and hands it out as an IQVSpellerRef.
 */
#include "plugin/run_speller.h"

#include <memory>

#include "speller/speller_spanish.h"

namespace qv {

IQVSpellerRef CreateRunSpeller(TOsAddendumFilesList* aAddendums) {
  return std::make_shared<TSpellerSpanish>(aAddendums);
}

}  // namespace qv
