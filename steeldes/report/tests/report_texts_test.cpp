/*
 * Parses the texts file of each of the five languages and checks that no text number in a fixed
 * list is absent or empty. A chapter that starts to read a new text needs its number added to the
 * list by hand.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "framecalc/results/report_text.h"
#include "platform/testing/test_paths.h"
#include "steeldes/report/print_driver.h"

namespace steeldes::report {
namespace {

// Every text the steel chapters read is in each shipped texts file, and
// framecalc's own texts are still there beside them.
TEST(SteelReportTexts, EveryLanguageHoldsTheChaptersTexts) {
  std::vector<int> numbers = {662, 663, 734, 934};
  for (int n = 736; n <= 757; ++n) numbers.push_back(n);
  for (int n = 768; n <= 781; ++n) numbers.push_back(n);
  for (int n = 816; n <= 860; ++n) numbers.push_back(n);
  for (int n = 936; n <= 957; ++n) numbers.push_back(n);
  for (int n : {1016, 1017, 1018, 1019, 1020, 1021, 1022, 1023, 1024, 1025, 1026, 1027, 1028, 1029, 1032, 1039, 1040,
                1041, 1042, 1043, 1046, 1047, 1048, 1049, 1050, 1051, 1052, 1053, 1054, 1055, 1056})
    numbers.push_back(n);
  // The language code is part of the file name: 4 gives ru and so kv-ruw.rs.
  for (int language = 0; language < 5; ++language) {
    const std::string path = platform::testing::TestPath("SHEETS") + "/kv-" + SteelLanguageCode(language) + "w.rs";
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::string> texts;
    ASSERT_TRUE(framecalc::results::ParseReportTexts(bytes, texts)) << path;
    // Number 415 is outside the list above and stands for framecalc's texts. A file too short to
    // hold it makes at() throw, which fails the test.
    EXPECT_FALSE(texts.at(415).empty()) << path;
    for (int n : numbers) {
      // Checked first, because the index below has no bounds check.
      ASSERT_LT(static_cast<std::size_t>(n), texts.size()) << path;
      EXPECT_FALSE(texts[static_cast<std::size_t>(n)].empty()) << path << " " << n;
    }
  }
}

}  // namespace
}  // namespace steeldes::report
