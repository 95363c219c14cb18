// One Hunspell dictionary: an affix file and a dictionary file named after a language
// code. It opens itself on first use, converts words between UTF-16 or tagged 8-bit text
// and the dictionary's own encoding, checks words and fetches suggestions. A failure to
// open is shown once; from then on every word is rejected and nothing is suggested.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/speller.h"
#include "speller/eight_bit_text.h"

namespace qv {

class THunSpell {
 public:
  enum TStatus { stUnloaded = 0, stError = 1, stLoaded = 2 };
  using TStringArray = qv::TStringArray;

  // Loads nothing. A library path of "." stands for the wrapper in the plug-in module's
  // folder; an empty dictionary path for that folder too.
  THunSpell(std::u16string aLang, std::u16string aDictPath, std::u16string aLibPath);
  // Closes an open dictionary; the library stays loaded for the next engine.
  virtual ~THunSpell();
  THunSpell(const THunSpell&) = delete;
  THunSpell& operator=(const THunSpell&) = delete;

  // Opens the dictionary if none is open; true when one is open afterwards.
  bool Load();
  // Closes the dictionary; with aUnloadDLL also releases the library.
  void Unload(bool aUnloadDLL);

  // True when the engine accepts the word. The UTF-16 form reads U+2019 as an apostrophe.
  bool Check(TAnsiText aWord);
  bool Check(TUtf8Text aWord);
  bool Check(std::u16string_view aWord);

  // The engine's suggestions in its order; returns their number. The UTF-16 form passes
  // the word unchanged.
  std::int32_t GetSuggestions(TUtf8Text aWord, TStringArray& aSuggestions);
  std::int32_t GetSuggestions(TAnsiText aWord, TStringArray& aSuggestions);
  std::int32_t GetSuggestions(std::u16string_view aWord, TStringArray& aSuggestions);

  TStatus Status() const { return FStatus; }
  const std::u16string& LibPath() const { return FLibPath; }
  const std::u16string& DictPath() const { return FDictPath; }
  const std::u16string& Lang() const { return FLang; }
  // A new library releases the old one; a new folder or language closes the dictionary.
  void SetLibPath(const std::u16string& aValue);
  void SetDictPath(const std::u16string& aValue);
  void SetLang(const std::u16string& aValue);

  // The dictionary's encoding exactly as it reports it, and its code page (0 for the
  // system ANSI code page).
  const std::string& Encoding() const { return FEncoding; }
  std::uint32_t CodePage() const { return FCodePage; }

  // The dictionary folder, absolute, with a trailing delimiter.
  std::u16string ActualDictPath() const;
  // Empty while the language is empty.
  std::u16string ActualDicFileName() const;
  std::u16string ActualAffFileName() const;

  // Changes whenever the engine's answers may change (a setter, Unload, an open, the
  // library released by someone else): a caller that remembers answers starts afresh when
  // it changes.
  std::uint64_t AnswersGeneration() {
    ForgetStaleLibrary();
    return FAnswersGeneration;
  }
  // True when an answer given now came from an open dictionary and may be remembered.
  bool IsOpen() const { return FSpell != nullptr; }

 private:
  void OpenDictionary();
  bool OpenFiles();
  void ForgetStaleLibrary();
  void NewAnswersGeneration() { ++FAnswersGeneration; }
  bool ToEngineText(std::string_view aBytes, std::uint32_t aCodePage, std::string& aText) const;
  bool Spell(std::string_view aBytes, std::uint32_t aCodePage);
  std::int32_t Suggest(std::string_view aBytes, std::uint32_t aCodePage,
                       TStringArray& aSuggestions);

  std::u16string FLibPath;
  std::u16string FDictPath;
  std::u16string FLang;
  TStatus FStatus = stUnloaded;
  void* FSpell = nullptr;
  std::uint32_t FCodePage = 0;
  std::string FEncoding;
  // The library load that FSpell belongs to.
  std::uint32_t FLibraryGeneration = 0;
  std::uint64_t FAnswersGeneration = 0;
};

}  // namespace qv
