/*
 * Asks isatty whether the standard error descriptor is a terminal.
 */
#include <unistd.h>

#include "tools/qvspell/progress_line.h"

namespace qv::tools {

bool StandardErrorIsTerminal() {
  return isatty(STDERR_FILENO) == 1;
}

}  // namespace qv::tools
