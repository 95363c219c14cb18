// The run state read back at the start of a run: any bytes as the settings record leave a
// valid working mode and option set and the generation of the list they name, and any bytes as the
// stored word list give a list that, written and read again, is the same list.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/unknown_word_list.h"
#include "plugin/stored_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
  const std::string_view bytes(reinterpret_cast<const char*>(aData), aSize);

  qv::TWorkingMode mode = qv::wmAccept;
  qv::TQVSpellerOptions options = qv::kDefaultSpellerOptions;
  qv::ApplySettingsRecord(bytes, mode, options);
  if (mode != qv::wmAccept && mode != qv::wmDiscard)
    __builtin_trap();
  if (aSize != qv::kSettingsRecordSize &&
      (mode != qv::wmAccept || options != qv::kDefaultSpellerOptions))
    __builtin_trap();  // only a record of the exact size is read
  const qv::TSettingsRecord record = qv::FormatSettingsRecord(mode, options);
  qv::TWorkingMode modeAgain = qv::wmDiscard;
  qv::TQVSpellerOptions optionsAgain;
  qv::ApplySettingsRecord(
      std::string_view(reinterpret_cast<const char*>(record.data()), record.size()), modeAgain,
      optionsAgain);
  if (modeAgain != mode || optionsAgain != options)
    __builtin_trap();
  // The generation a record names survives a rewrite of the record.
  const std::uint32_t generation = qv::RecordGeneration(bytes);
  if (aSize != qv::kSettingsRecordSize && generation != 0)
    __builtin_trap();
  const qv::TSettingsRecord named = qv::FormatSettingsRecord(mode, options, generation);
  if (qv::RecordGeneration(std::string_view(reinterpret_cast<const char*>(named.data()),
                                            named.size())) != generation)
    __builtin_trap();

  qv::TUnknownWordList words;
  qv::LoadWordList(bytes, words);
  const std::string written = qv::FormatWordList(words);
  qv::TUnknownWordList again;
  qv::LoadWordList(written, again);
  if (again.Count() != words.Count() || qv::FormatWordList(again) != written)
    __builtin_trap();
  for (std::int32_t i = 0; i < words.Count(); ++i) {
    if (words.GetText(i).empty())
      __builtin_trap();
  }
  return 0;
}
