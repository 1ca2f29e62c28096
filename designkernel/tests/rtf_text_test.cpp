/*
 * Feeds UTF-8 strings to RtfUserText and compares the exact RTF bytes returned.
 */
#include <gtest/gtest.h>

#include "designkernel/rtf_text.h"

namespace designkernel {
namespace {

TEST(RtfUserText, NothingTypedActsAsRtf) {
  struct Case {
    const char* utf8;
    const char* rtf;
  };
  const Case cases[] = {
      {"Hala {A}\\B", "Hala \\{A\\}\\\\B"},
      {"Łódź", "\xA3\xF3" "d\x9F"},
      {"a\tb\nc", "a\\u9?b\\u10?c"},
      {"Ж€", "\\u1046?\x80"},
      {"\xF0\x9F\x98\x80", "\\u-10179?\\u-8704?"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(RtfUserText(c.utf8), c.rtf) << c.utf8;
}

}  // namespace
}  // namespace designkernel
