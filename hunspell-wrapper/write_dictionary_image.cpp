// Writes the compiled dictionary image of a .dic and .aff pair, from the table the text load
// builds: write_dictionary_image DIC AFF OUT native|win32 (win32: the 32-bit plug-in's entry
// layout). Exits 0 when written, 3 when the dictionary cannot be kept in an image (the
// engine then loads its text, as without one), 2 on a usage or file error.
#include <cstdio>
#include <cstring>
#include <exception>

#include "hashmgr.hxx"

int main(int argc, char** argv) {
  if (argc != 5 || (std::strcmp(argv[4], "native") != 0 && std::strcmp(argv[4], "win32") != 0)) {
    std::fprintf(stderr, "usage: write_dictionary_image DIC AFF OUT native|win32\n");
    return 2;
  }
  try {
    const HashMgr table(argv[1], argv[2], nullptr, false);
    const int result =
        table.write_image(argv[1], argv[2], argv[3], std::strcmp(argv[4], "win32") == 0);
    if (result == 1) {
      std::fprintf(stderr, "write_dictionary_image: %s cannot be kept in an image\n", argv[1]);
      return 3;
    }
    if (result != 0) {
      std::fprintf(stderr, "write_dictionary_image: cannot write %s\n", argv[3]);
      return 2;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "write_dictionary_image: %s\n", error.what());
    return 2;
  }
  return 0;
}
