// The addendum configuration reader: any bytes read as the configuration file give a list
// whose configuration text reads back to the same list.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "speller/addendum_files_list.h"
#include "speller/addendum_formats.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
  const std::string_view bytes(reinterpret_cast<const char*>(aData), aSize);
  const std::u16string text = qv::DecodeUtf16LE(bytes);
  // Without a folder no addendum file is touched.
  qv::TOsAddendumFilesList list(u"QuarvelQASpellerH_en_GB.", u"");
  list.SetAsBuffer(text);
  const std::u16string buffer = list.AsBuffer();
  if (static_cast<std::size_t>(list.AddendumCount()) != qv::ParseAddendumConfig(buffer).size())
    __builtin_trap();
  list.SetAsBuffer(buffer);
  if (list.AsBuffer() != buffer)
    __builtin_trap();
  return 0;
}
