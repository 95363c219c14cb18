// Unknown words kept in key order (the platform's locale collation, case-sensitive),
// one entry per key. The list owns its words.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/unknown_word.h"

namespace qv {

class TUnknownWordList {
 public:
  TUnknownWordList();
  ~TUnknownWordList();
  TUnknownWordList(const TUnknownWordList&) = delete;
  TUnknownWordList& operator=(const TUnknownWordList&) = delete;

  std::int32_t Count() const { return FCount; }

  // The entry's string, which is the key at insertion time (not the word's Text).
  const std::u16string& GetText(std::int32_t aIndex) const;
  TUnknownWord* GetUnknownWord(std::int32_t aIndex) const;

  // Binary search for aWord taken unchanged as a key: true with its index, or false
  // with the index where it would be inserted.
  bool Find(std::u16string_view aWord, std::int32_t& aIndex) const;

  // Records one occurrence of aWord (no instance without segment data); returns the
  // word it was filed under.
  TUnknownWord* Add(std::u16string_view aWord, const TSegmentData* aSegmentData);

  // Takes ownership of the word under its key and returns true; when the key is there
  // already the list is unchanged and the word stays with the caller.
  bool Add(std::unique_ptr<TUnknownWord>& aUnknownWord);

  void Delete(std::int32_t aIndex);
  bool Delete(std::u16string_view aWord);
  std::unique_ptr<TUnknownWord> Extract(std::int32_t aIndex);
  void Clear();

  // While bulk insertion is on, new entries are appended unsorted and lookups are not
  // reliable; the last EndBulkInsert sorts.
  void BeginBulkInsert();
  void EndBulkInsert();

 private:
  struct Entry {
    std::u16string key;
    std::unique_ptr<TUnknownWord> word;
  };
  // Entries live in blocks of bounded size, so an insertion moves at most one block's
  // entries instead of half the list.
  using Block = std::vector<Entry>;

  struct Position {
    std::size_t block;
    std::size_t offset;
  };

  Position Locate(std::int32_t aIndex) const;
  const Entry& At(std::int32_t aIndex) const;
  std::int32_t LowerBound(std::u16string_view aKey, bool& aFound) const;
  void InsertAt(std::int32_t aIndex, Entry aEntry);
  Entry RemoveAt(std::int32_t aIndex);
  void CheckIndex(std::int32_t aIndex) const;
  void Resort();

  std::vector<Block> FBlocks;
  // First index of each block; rebuilt lazily after a change.
  mutable std::vector<std::int32_t> FBlockStarts;
  mutable bool FStartsValid = true;
  std::int32_t FCount = 0;
  std::int32_t FBulkInsertCount = 0;
};

}  // namespace qv
