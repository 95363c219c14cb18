// Arguments arrive as UTF-8; an ill-formed sequence becomes U+FFFD.
#include <string>
#include <vector>

#include "common/utf.h"
#include "tools/qvspell/qvspell.h"

int main(int argc, char** argv) {
  std::vector<std::u16string> args;
  for (int i = 1; i < argc; ++i)
    args.push_back(qv::Utf8ToUtf16(argv[i]));
  return qv::tools::RunQvspell(args);
}
