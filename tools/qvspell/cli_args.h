// Reading a command's arguments in order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv::tools {

class ArgReader {
 public:
  explicit ArgReader(const std::vector<std::u16string>& aArgs) : FArgs(aArgs) {}

  bool AtEnd() const { return FNext >= FArgs.size(); }
  bool IsLast() const { return FNext + 1 == FArgs.size(); }
  const std::u16string& Next() { return FArgs[FNext++]; }
  // The value after an option; nothing when the arguments end.
  std::optional<std::u16string> Value() {
    if (AtEnd())
      return std::nullopt;
    return Next();
  }

 private:
  const std::vector<std::u16string>& FArgs;
  std::size_t FNext = 0;
};

// A decimal number from aMin to aMax written with digits only.
std::optional<std::uint32_t> ParseDecimal(const std::u16string& aText, std::uint32_t aMin,
                                          std::uint32_t aMax);

}  // namespace qv::tools
