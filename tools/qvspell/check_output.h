// The lines qvspell check writes for each reported occurrence, in the format asked for:
//   tsv   "id<TAB>word" (with several files "file<TAB>id<TAB>word"; with --suggest a
//         further column of suggestions, ", " between them)
//   gnu   "FILE:LINE:COLUMN: unknown word "word"" (with --suggest " (suggestions: a, b)")
//   json  one object per line: file, line, column, unit, word, key, offset, length and,
//         with --suggest, suggestions
// Words and ids are written with qvspell's escapes (text_escape.h) in tsv and gnu.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/speller.h"
#include "tools/common/translation_unit.h"

namespace qv::tools {

enum class OutputFormat { kTsv, kGnu, kJson };

struct OutputSettings {
  OutputFormat format = OutputFormat::kTsv;
  bool suggest = false;
  bool nameFiles = false;              // tsv: the file's name in a first column
  std::vector<std::string> fileNames;  // by TranslationUnit::file, UTF-8
};

struct ReportedWord {
  std::u16string word;
  std::size_t offset = 0;  // in the target, UTF-16 code units
};

// Appends the line of one occurrence in aUnit. aSuggestions is read only with --suggest.
void AppendOccurrence(std::string& aOut, const OutputSettings& aSettings,
                      const TranslationUnit& aUnit, const ReportedWord& aWord,
                      const TStringArray& aSuggestions);

// aText as a JSON string, quotes included (an unpaired surrogate as \uXXXX).
void AppendJsonString(std::string& aOut, std::u16string_view aText);

}  // namespace qv::tools
