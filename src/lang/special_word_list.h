// The special words and addendum words handed to the tokenizer, sorted by text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lang/special_word.h"

namespace qv {

class TOsLSpecialWordList {
 public:
  // An empty list; with a file name, followed by LoadFromFile(aFileName, false).
  explicit TOsLSpecialWordList(const std::filesystem::path& aFileName = {});
  // The look-ups read through views of the storage: a copy would share it.
  TOsLSpecialWordList(const TOsLSpecialWordList&) = delete;
  TOsLSpecialWordList& operator=(const TOsLSpecialWordList&) = delete;
  TOsLSpecialWordList(TOsLSpecialWordList&& aOther) noexcept;
  TOsLSpecialWordList& operator=(TOsLSpecialWordList&& aOther) noexcept;
  ~TOsLSpecialWordList();

  // Whether a special-words load may take the compiled form beside the file.
  enum class TCompiledForm { UseWhenCurrent, Ignore };

  // Reads a special-words or addendum file (one entry per line: text, tab, type name,
  // tab, gender, tab, number). A missing file or an empty name changes nothing. A file
  // that exists but cannot be opened or read raises EInOutError; reading stops quietly at
  // the first line that cannot be decoded, keeping the entries before it. Unless
  // aIsAddendum, the list is emptied first and every entry whose upper-case form differs
  // gets a second entry with that form. The list is sorted afterwards.
  // A special-words file whose compiled form (CompiledFileName) was made from exactly its
  // bytes is not parsed: the entries and index are taken from the compiled form, with the
  // same result. A missing, damaged or outdated compiled form is passed over.
  void LoadFromFile(const std::filesystem::path& aFileName, bool aIsAddendum,
                    TCompiledForm aCompiled = TCompiledForm::UseWhenCurrent);

  // The text file a compiled form was made from: its size and a 64-bit hash of its bytes.
  struct TSource {
    std::uint64_t Size = 0;
    std::uint64_t Hash = 0;
    bool operator==(const TSource&) const = default;
  };
  static TSource SourceOf(std::string_view aFileBytes);
  // "x.qvsw" gives "x.qvswi": where the compiled form of a special-words file lies.
  static std::filesystem::path CompiledFileName(const std::filesystem::path& aFileName);
  // The list and its index as one file (special_word_index.h), made from aSource. Only the
  // form of a sorted list (or an empty one) is taken back.
  std::string CompiledForm(const TSource& aSource) const;
  // Takes the entries and index of a compiled form made from aSource; otherwise (another
  // source, a damaged or foreign file) returns false and leaves the list empty. Every
  // offset, length, link and slot is checked, so no file can make a look-up read outside
  // the list or loop; aCheckHash is false only where damage is the point (the fuzz target).
  // The list reads a copy of the bytes.
  bool LoadCompiledForm(std::string_view aBytes, const TSource& aSource, bool aCheckHash = true);
  // Whether the entries came from a compiled form (and nothing has been added since).
  bool FromCompiledForm() const { return FFromCompiledForm; }

  // The answer of the one look-up for a text whose first aRunLength code units are its
  // leading run of letters and digits.
  struct TLookUp {
    // An entry is the run itself.
    bool Whole = false;
    // The entry the search from the text's place in the list gives (an entry equal to the
    // text, the first of them; else the longest entry with the same first word that begins
    // the text, unless entries that lengthen that word stand between it and the text), when
    // its leading run is the text's; otherwise -1. For a text that begins with no letter or
    // digit only an entry equal to it is given.
    std::ptrdiff_t Entry = -1;
  };
  // The one look-up the tokenizer makes; aText ends where the caller's text ends (at its
  // first NUL), and a special word the tokenizer can take always has the text's leading run.
  // Only a sorted list answers: entries added since the last Sort are not seen.
  TLookUp LookUp(std::u16string_view aText, std::size_t aRunLength) const {
    // Most runs are no entry's: the filter answers for them without a call.
    const std::size_t keyLength = KeyLength(aText, aRunLength);
    if (keyLength == 0)
      return {};
    const std::uint32_t hash = HashText(aText.substr(0, keyLength));
    if (FRuns.empty() || !FilterHas(hash))
      return {};
    return LookUpSlot(aText, keyLength, hash, aRunLength > 0);
  }
  // The first entry whose text is aText, or -1: LookUp with aText's own leading run.
  std::ptrdiff_t ExactEntry(std::u16string_view aText) const;

  std::size_t Count() const { return FEntries.size(); }
  TOsLSpecialWordView Items(std::size_t aIndex) const {
    const TEntry& entry = FEntries[aIndex];
    return {TextOf(entry), entry.Type, entry.Gender, entry.Number};
  }

  void Add(const TOsLSpecialWord& aWord);
  void Clear();
  void Sort();

 private:
  // The index: one slot per leading run (a run of 0 stands for the first code unit of the
  // entries that begin with no letter or digit), in a flat table probed linearly. The
  // entries with one leading run stand together in sort order.
  struct TRunSlot {
    std::uint32_t Hash = 0;
    std::uint32_t Length = 0;  // of the run; 0 while the slot is free
    std::uint32_t First = 0;   // the entries with this leading run: [First, End)
    std::uint32_t End = 0;
    // Whole: the last of the entries equal to the run, and the first later entry at which
    // the backward search from a text stops before reaching it (kNone when none does).
    std::uint32_t WholeLast = kNone;
    std::uint32_t StopAfterWhole = kNone;
  };
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
  // One entry: its text in FTexts, its fields, and its link for the backward search.
  struct TEntry {
    std::uint32_t Offset = 0;
    std::uint32_t Length = 0;
    // The last entry of the longest shorter text with the same leading run that begins
    // this one (always an earlier entry), or kNone.
    std::uint32_t PrefixOf = kNone;
    std::uint16_t Type = 0;
    char16_t Gender = 0;
    char16_t Number = 0;
    std::uint16_t Unused = 0;
  };
  std::u16string_view TextOf(const TEntry& aEntry) const {
    return {FTexts + aEntry.Offset, aEntry.Length};
  }
  std::u16string_view TextOf(std::size_t aIndex) const { return TextOf(FEntries[aIndex]); }
  bool FilterHas(std::uint32_t aHash) const {
    const std::uint32_t bit = aHash >> 14;
    return (FRunFilter[bit >> 6] >> (bit & 63)) & 1u;
  }
  // A compiled file read whole, 8-byte aligned.
  struct TCompiledBytes {
    std::unique_ptr<std::uint64_t[]> Words;
    std::size_t Size = 0;
    std::string_view View() const { return {reinterpret_cast<const char*>(Words.get()), Size}; }
  };
  static TCompiledBytes ReadCompiledFile(const std::filesystem::path& aFileName);
  bool TakeCompiledForm(TCompiledBytes aBytes, const TSource& aSource, bool aCheckHash);
  bool CheckCompiledIndex() const;
  bool LoadCompiledBeside(const std::filesystem::path& aFileName, std::string_view aBytes);
  // Points the views at the list's own storage; Thaw first copies a compiled form there,
  // before the list is changed.
  void ViewOwnStorage();
  void Thaw();
  static std::uint32_t HashText(std::u16string_view aText) {
    std::uint32_t hash = 2166136261u;
    for (const char16_t c : aText)
      hash = (hash ^ c) * 16777619u;
    return hash ^ (hash >> 15);
  }
  TLookUp LookUpSlot(std::u16string_view aText, std::size_t aKeyLength, std::uint32_t aHash,
                     bool aHasRun) const;
  static std::size_t KeyLength(std::u16string_view aText, std::size_t aRunLength) {
    return aRunLength > 0 ? aRunLength : (aText.empty() ? 0 : 1);
  }
  // The slot of aKey (whose hash is aHash), or nullptr.
  const TRunSlot* FindSlot(std::u16string_view aKey, std::uint32_t aHash) const;
  void ClearIndex();
  void BuildIndex();

  // What the look-ups read: the list's own storage below, or the compiled form in
  // FCompiled. Every entry's text stands in FTexts, one after another (in sort order once
  // sorted); FRuns is empty while the entries are not sorted (or there are none).
  const char16_t* FTexts = nullptr;
  std::size_t FTextUnits = 0;
  std::span<const TEntry> FEntries;
  std::span<const TRunSlot> FRuns;
  // One bit per value of a run hash's high half: most runs of a text are no entry's, and
  // this answers for them from the cache. Read only while FRuns is not empty.
  static constexpr std::size_t kFilterBits = 1 << 18;
  static constexpr std::size_t kFilterWords = kFilterBits / 64;
  const std::uint64_t* FRunFilter = nullptr;

  std::vector<char16_t> FOwnTexts;
  std::vector<TEntry> FOwnEntries;
  std::vector<TRunSlot> FOwnRuns;
  std::vector<std::uint64_t> FOwnFilter;
  TCompiledBytes FCompiled;
  bool FFromCompiledForm = false;
};

}  // namespace qv
