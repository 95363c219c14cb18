// Reading a command's arguments: each command declares its options and operands on its own
// CLI11 subcommand, and its values come back as the arguments they were (arguments.h).
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qv::tools {

// What runs a command once its arguments are parsed; the exit code.
using CommandRunner = std::function<int()>;

// An option or operand with one value; given more than once, the last one counts.
class ValueArg {
 public:
  // aName: "--dict" for an option, "FILE" for an operand; aValueName names the value in
  // the parser's messages.
  void Add(CLI::App& aCommand, const std::string& aName, const std::string& aValueName);
  bool Given() const { return FOption != nullptr && FOption->count() > 0; }
  std::u16string Argument() const;

 private:
  CLI::Option* FOption = nullptr;
  std::string FValue;
};

// An option or operand that may be given many times, each time with one value.
class ListArg {
 public:
  void Add(CLI::App& aCommand, const std::string& aName, const std::string& aValueName);
  std::vector<std::u16string> Arguments() const;

 private:
  CLI::Option* FOption = nullptr;
};

// A decimal number from aMin to aMax written with digits only.
std::optional<std::uint32_t> ParseDecimal(const std::u16string& aText, std::uint32_t aMin,
                                          std::uint32_t aMax);

}  // namespace qv::tools
