/*
 * Checks deletion by file mask, the packed 32-bit file date with its text, and the version text of
 * a file. The deletion tests work on real files in a temporary folder, so the outcome is read back
 * from the disk. The date tests pack a date and compare the text made from it, or build the bit
 * fields by hand to reach values that no valid date packs to.
 */
#include "framecalc/kernel/file_routines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>

#include "platform/testing/temp_dir.h"

namespace framecalc::kernel {
namespace {

namespace fs = std::filesystem;

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

void Touch(const fs::path& p) { std::ofstream(p) << "x"; }

TEST(DeleteFilesByMaskTest, DeletesMatchingOrdinaryFilesOnly) {
  platform::testing::TempDir dir;
  for (const char* name : {"awaryjny12.kvt", "awaryjny12.kvs", "awaryjny123.kvt", "Temp12.kvk", "temp12.kvk",
                           "zadanie.kvt", "łódź1.kvt", "łódź22.kvt"}) {
    Touch(dir / name);
  }
  fs::create_directory(dir / "awaryjny12.dir");
  Touch(dir / "awaryjny12.dir" / "awaryjny12.kvt");

  // awaryjny123.kvt stays because the point must follow "12" at once; awaryjny12.dir fits the mask
  // but is a folder.
  DeleteFilesByMask(dir / "awaryjny12.*");
  EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"awaryjny123.kvt", "Temp12.kvk", "temp12.kvk", "zadanie.kvt",
                                                      "łódź1.kvt", "łódź22.kvt", "awaryjny12.dir"}));
  EXPECT_TRUE(fs::exists(dir / "awaryjny12.dir" / "awaryjny12.kvt"));  // not recursive

  // The mask's capital T spares temp12.kvk, so the test needs a file system that tells the two
  // names apart.
  DeleteFilesByMask(dir / "Temp?2.kvk");
  EXPECT_FALSE(fs::exists(dir / "Temp12.kvk"));
  EXPECT_TRUE(fs::exists(dir / "temp12.kvk"));

  DeleteFilesByMask(dir / "łódź?.kvt");  // '?' is one character, not one byte
  EXPECT_FALSE(fs::exists(dir / "łódź1.kvt"));
  EXPECT_TRUE(fs::exists(dir / "łódź22.kvt"));

  DeleteFilesByMask(dir / "*.*");
  EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"awaryjny12.dir"}));
}

TEST(DeleteFilesByMaskTest, MissingFolderIsIgnored) {
  platform::testing::TempDir dir;
  EXPECT_NO_THROW(DeleteFilesByMask(dir / "nowhere" / "*.kvt"));
  EXPECT_FALSE(std::filesystem::exists(dir / "nowhere")) << "nothing is made on the way";
}

TEST(FileDateTest, PackAndText) {
  const std::uint32_t packed = PackDosDateTime(2003, 2, 1, 14, 5, 59);
  // The year counts from 1980 (2003 gives 23) and the second is halved, so 59 is stored as 29 and
  // stands for 58.
  EXPECT_EQ(packed, (23u << 25) | (2u << 21) | (1u << 16) | (14u << 11) | (5u << 5) | 29u);
  EXPECT_EQ(FileDateToText(packed), "01.02.2003 14:05");
  EXPECT_EQ(FileDateToText(PackDosDateTime(2024, 2, 29, 0, 0, 0)), "29.02.2024");  // midnight: no time
  // Two seconds are the smallest step the fields hold, and enough to make the time non-zero and
  // shown.
  EXPECT_EQ(FileDateToText(PackDosDateTime(2024, 2, 29, 0, 0, 2)), "29.02.2024 00:00");
  EXPECT_EQ(FileDateToText(PackDosDateTime(1980, 1, 1, 23, 59, 58)), "01.01.1980 23:59");
  EXPECT_EQ(FileDateToText(PackDosDateTime(2107, 12, 31, 12, 0, 0)), "31.12.2107 12:00");

  std::tm local{};
  // std::tm counts years from 1900 and months from 0, so month 6 is July.
  local.tm_year = 2010 - 1900;
  local.tm_mon = 6;
  local.tm_mday = 15;
  local.tm_hour = 8;
  local.tm_min = 30;
  EXPECT_EQ(FileDateToText(PackDosDateTime(local)), "15.07.2010 08:30");
  EXPECT_NE(PackDosDateTime(std::chrono::system_clock::now()), 0u);
}

TEST(FileDateTest, InvalidValues) {
  EXPECT_EQ(FileDateToText(0), "");  // month 0
  EXPECT_EQ(FileDateToText((1u << 21) | (0u << 16)), "");                // day 0
  EXPECT_EQ(FileDateToText((13u << 21) | (1u << 16)), "");               // month 13
  EXPECT_EQ(FileDateToText((23u << 25) | (2u << 21) | (29u << 16)), "");  // 29.02.2003
  EXPECT_EQ(FileDateToText((1u << 21) | (1u << 16) | (24u << 11)), "");   // hour 24
  EXPECT_EQ(FileDateToText((1u << 21) | (1u << 16) | (60u << 5)), "");    // minute 60
  EXPECT_EQ(FileDateToText((1u << 21) | (1u << 16) | 30u), "");           // second 60
  // Seven bits of year reach from 1980 to 2107; dates outside, or days that do not exist, pack to
  // 0, which reads back as an empty text.
  EXPECT_EQ(PackDosDateTime(1979, 12, 31, 0, 0, 0), 0u);
  EXPECT_EQ(PackDosDateTime(2108, 1, 1, 0, 0, 0), 0u);
  EXPECT_EQ(PackDosDateTime(2023, 2, 29, 0, 0, 0), 0u);
}

TEST(FileVersionTextTest, BuildVersionForAnExistingFile) {
  platform::testing::TempDir dir;
  Touch(dir / "steeldes");
  // The file holds just one letter, so this text cannot come from its content.
  EXPECT_EQ(FileVersionText(dir / "steeldes"), "10.9.0.0");
  EXPECT_EQ(FileVersionText(dir / "missing"), "");
  EXPECT_EQ(FileVersionText(dir.Path()), "");
  EXPECT_EQ(FileVersionText(""), "");
}

}  // namespace
}  // namespace framecalc::kernel
