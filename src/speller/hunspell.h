// One Hunspell dictionary: an affix file and a dictionary file named after a language
// code. It opens itself on first use, converts words between UTF-16 or tagged 8-bit text
// and the dictionary's own encoding, checks words and fetches suggestions. A failure to
// open is shown once; from then on every word is rejected and nothing is suggested.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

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

  // An engine that checks through aOpen's dictionary, which must be open and must outlive
  // it: nothing to open or close. The engine's look-ups are safe from several threads at
  // once, so each thread gets one of these over one dictionary.
  static std::unique_ptr<THunSpell> SharingOpen(const THunSpell& aOpen);
  // The same for an engine already made (and not open), so that what refers to it stays
  // valid.
  void ShareOpen(const THunSpell& aOpen);

  // Begins opening the dictionary on a thread of its own while the caller goes on reading.
  // The first use that would open it (Load, a check, suggestions) waits for it, and the
  // messages of a failed opening are shown then, so status and messages come where and
  // when a plain first use gives them; an engine never used shows nothing.
  void OpenInBackground();
  // Whether an opening begun by OpenInBackground has finished (true when none is under way).
  bool BackgroundOpenDone() const {
    return !FOpening || FOpening->Done.load(std::memory_order_acquire);
  }

  // Waits for an opening under way without taking it, so that no use of the engine shows
  // its messages; the next use opens the dictionary as if none had been begun.
  void WaitForOpening() { FinishOpening(false); }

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
  // An opening under way on another thread, on an engine object of its own.
  struct TOpening {
    std::unique_ptr<THunSpell> Engine;
    std::vector<std::u16string> Messages;
    std::exception_ptr Error;
    std::atomic<bool> Done{false};
    std::thread Thread;
  };

  void OpenDictionary();
  bool OpenFiles();
  // Waits for an opening under way; with aTake the engine takes its outcome over and shows
  // its messages, else the outcome is dropped.
  void FinishOpening(bool aTake);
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
  std::string FEngineText;  // the word on its way to the engine, its buffer reused
  // The library load that FSpell belongs to.
  std::uint32_t FLibraryGeneration = 0;
  std::uint64_t FAnswersGeneration = 0;
  // FSpell belongs to another engine (SharingOpen), which closes it.
  bool FBorrowed = false;
  std::unique_ptr<TOpening> FOpening;
};

}  // namespace qv
