/*
 * Runs ParseStartArguments over a table of argument lists and checks the result and the numbers or
 * error text that go with it.
 */
#include "designshell/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace designshell {
namespace {

TEST(StartArguments, CountsAndNumbers) {
  struct Case {
    std::vector<std::string> Args;
    TArgumentsResult Result;
    std::uint32_t Instance, Host;
  };
  // 4294967295 is the greatest 32-bit number, so 4294967296 is the first one too large. A third
  // argument is ignored, while a leading blank spoils a number.
  const Case cases[] = {
      {{}, TArgumentsResult::kTooFew, 0, 0},
      {{"5"}, TArgumentsResult::kTooFew, 0, 0},
      {{"0", "0"}, TArgumentsResult::kOk, 0, 0},
      {{"4294967295", "17"}, TArgumentsResult::kOk, 4294967295u, 17},
      {{"12", "34", "extra"}, TArgumentsResult::kOk, 12, 34},
      {{"4294967296", "1"}, TArgumentsResult::kBadNumber, 0, 0},
      {{"1", "-1"}, TArgumentsResult::kBadNumber, 0, 0},
      {{"1", "x"}, TArgumentsResult::kBadNumber, 0, 0},
      {{"1", ""}, TArgumentsResult::kBadNumber, 0, 0},
      {{" 1", "2"}, TArgumentsResult::kBadNumber, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.Args));
    const TStartArguments a = ParseStartArguments(c.Args);
    EXPECT_EQ(a.Result, c.Result);
    // The zeros in the rows that are not kOk are fillers and are not compared.
    if (c.Result == TArgumentsResult::kOk) {
      EXPECT_EQ(a.InstanceNumber, c.Instance);
      EXPECT_EQ(a.HostWindow, c.Host);
    }
    if (c.Result == TArgumentsResult::kBadNumber) {
      EXPECT_FALSE(a.Error.empty());
    }
  }
}

}  // namespace
}  // namespace designshell
