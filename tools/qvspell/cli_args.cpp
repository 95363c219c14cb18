/*
 * Binds options and operands to CLI11 and reads them back after parsing: single values from a
 * bound string, lists from the parser's own option, which must therefore still exist.
 */
#include "tools/qvspell/cli_args.h"

#include "tools/qvspell/arguments.h"

namespace qv::tools {

// CLI11 keeps a reference to FValue and writes it while parsing, so this object must not move or
// die between Add and the parse.
void ValueArg::Add(CLI::App& aCommand, const std::string& aName, const std::string& aValueName) {
  FOption = aCommand.add_option(aName, FValue)
                ->type_name(aValueName)
                ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

std::u16string ValueArg::Argument() const {
  return ArgumentFromParser(FValue);
}

void ListArg::Add(CLI::App& aCommand, const std::string& aName, const std::string& aValueName) {
  // One value each time, so that an option never swallows the operands after it.
  FOption = aCommand.add_option(aName)
                ->type_name(aValueName)
                ->type_size(1)
                ->expected(aName.starts_with("-") ? 1 : -1)
                ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

std::vector<std::u16string> ListArg::Arguments() const {
  std::vector<std::u16string> out;
  if (FOption != nullptr) {
    for (const std::string& value : FOption->results())
      out.push_back(ArgumentFromParser(value));
  }
  return out;
}

std::optional<std::uint32_t> ParseDecimal(const std::u16string& aText, std::uint32_t aMin,
                                          std::uint32_t aMax) {
  // Nine digits give at most 999999999, which fits 32 bits; a tenth could wrap, as 4294967296
  // would to 0. Leading zeros count towards the nine.
  if (aText.empty() || aText.size() > 9)
    return std::nullopt;
  std::uint32_t value = 0;
  for (char16_t c : aText) {
    if (c < u'0' || c > u'9')
      return std::nullopt;
    value = value * 10 + static_cast<std::uint32_t>(c - u'0');
  }
  if (value < aMin || value > aMax)
    return std::nullopt;
  return value;
}

}  // namespace qv::tools
