// The engine's answers per exact UTF-8 word, so a word that recurs throughout a project is
// looked up once. Only the engine's own answer is kept, never a decision that depends on
// options or on other texts. Memory is bounded: when a limit is reached the memo starts
// afresh.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qv {

class TEngineAnswerMemo {
 public:
  struct TLimits {
    std::size_t MaxEntries = 131072;
    std::size_t MaxTextBytes = 4 * 1024 * 1024;  // all remembered words together
    std::size_t MaxWordBytes = 256;              // longer words are not remembered
  };

  TEngineAnswerMemo() = default;
  explicit TEngineAnswerMemo(TLimits aLimits) : FLimits(aLimits) {}

  std::optional<bool> Find(std::string_view aWord) const;
  void Remember(std::string_view aWord, bool aAnswer);
  void Clear();

  std::size_t Count() const { return FAnswers.size(); }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view aText) const noexcept {
      return std::hash<std::string_view>()(aText);
    }
  };

  TLimits FLimits;
  std::unordered_map<std::string, bool, Hash, std::equal_to<>> FAnswers;
  std::size_t FTextBytes = 0;
};

}  // namespace qv
