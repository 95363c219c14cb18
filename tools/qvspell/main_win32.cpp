// Arguments arrive as UTF-16; standard input, output and error are binary, so that the output
// and the messages have LF line endings, as the native tool's, and the input is read as it is.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tools/qvspell/qvspell.h"

int wmain(int argc, wchar_t** argv);

int wmain(int argc, wchar_t** argv) {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  _setmode(_fileno(stdin), _O_BINARY);
  std::vector<std::u16string> args;
  for (int i = 1; i < argc; ++i) {
    const std::wstring arg(argv[i]);
    args.emplace_back(arg.begin(), arg.end());
  }
  return qv::tools::RunQvspell(args);
}
