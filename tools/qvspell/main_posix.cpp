// Arguments arrive as bytes; tools/qvspell/arguments.h says how they become UTF-16.
#include <string>
#include <vector>

#include "tools/qvspell/arguments.h"
#include "tools/qvspell/qvspell.h"

int main(int argc, char** argv) {
  std::vector<std::u16string> args;
  for (int i = 1; i < argc; ++i)
    args.push_back(qv::tools::ArgumentFromBytes(argv[i]));
  return qv::tools::RunQvspell(args);
}
