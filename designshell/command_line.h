#pragma once
// The command line of a design program that framecalc starts: two decimal
// numbers, the instance number (the number in the service names) and
// framecalc's main window (HostWindow), each in 0..4294967295.
#include <cstdint>
#include <string>
#include <vector>

namespace designshell {

enum class TArgumentsResult {
  kOk,
  kTooFew,     // fewer than two: the caller shows text 121 and ends with kExitStandalone
  kBadNumber,  // not a decimal number in range: the caller shows Error and ends with exit code 1
};

struct TStartArguments {
  TArgumentsResult Result = TArgumentsResult::kTooFew;
  std::uint32_t InstanceNumber = 0;
  std::uint32_t HostWindow = 0;
  std::string Error;  // kBadNumber: the message naming the argument
};

// `arguments` without the program's own name; arguments after the second
// are ignored.
TStartArguments ParseStartArguments(const std::vector<std::string>& arguments);

// A decimal number in 0..4294967295 (an optional '+', no blanks); nothing
// else.
bool ParseWindowNumber(const std::string& text, std::uint32_t& value);

}  // namespace designshell
