/*
 * Runs the report driver in a scratch folder with a recording host and checks what the print data
 * file holds after success, a stop or a failure. The fixture writes a texts file and a settings
 * file there, and the driver later overwrites that same settings file with the report body, so a
 * test that prints twice has to put the settings back in between. The host counts begin and end
 * calls, which must balance even when a step throws. Further suites cover the page position
 * arithmetic and the request bytes that framecalc builds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/results/report_text.h"
#include "steeldes/report/print_driver.h"
#include "steeldes/report/report_format.h"

namespace steeldes::report {
namespace {

namespace fs = std::filesystem;
namespace res = framecalc::results;

// A file that cannot be opened gives an empty string, the same as an empty file. Binary mode keeps
// CR LF and zero bytes as they are.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
// The temporary stream is destroyed at the end of the statement, so the bytes are on disk before
// the next line reads them.
void Put(const fs::path& p, const std::string& b) { std::ofstream(p, std::ios::binary) << b; }

struct FakeHost : PrintHost {
  std::vector<int> chapters;
  int begun = 0, ended = 0;
  int cancelAt = -1;  // the stop is confirmed inside this chapter
  bool throwIn = false;
  bool throwInBegin = false;
  void BeginRun() override {
    // Counted before the throw, so that a failed start still needs its matching EndRun.
    ++begun;
    if (throwInBegin) throw std::runtime_error("no progress dialog");
  }
  void EndRun() override { ++ended; }
  void WriteChapter(SteelReportRun& run, int k, int, int) override {
    chapters.push_back(k);
    res::RtfAddLine(res::GetReportString(842), false);
    // Raised after the chapter has been recorded and written, so chapter k itself stays in the
    // report.
    if (k == cancelAt) run.PrintCancelled = true;
    if (throwIn) throw std::runtime_error("chapter");
  }
};

class PrintDriver : public ::testing::Test {
 protected:
  void SetUp() override {
    // Texts and buffer live in shared state behind res::Report() and would otherwise carry over
    // from one test to the next.
    res::ResetReportState();
    dir = fs::temp_directory_path() / ("steel_report_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted earlier run may have left under the same name.
    fs::remove_all(dir);
    fs::create_directories(dir);
    Put(dir / "kv-plw.rs", "842, \"Nosnosc\"\r\n");
    ReportSettings s;
    s.BarCount = 2;
    // Languages run from 0 to 4. With 5 the driver has to fall back to Polish, which is why the
    // texts go into kv-plw.rs.
    s.ReportLanguage = 5;
    s.ReportHeader1 = "H1";
    Put(dir / kPrintDataFile, ReportSettingsBytes(s));
  }
  void TearDown() override { fs::remove_all(dir); }
  PrintResult Run() { return PrintReport(dir.string(), dir.string(), host); }
  fs::path dir;
  FakeHost host;
};

TEST_F(PrintDriver, NoRangeFileGivesOnlyTheSummaryInPolish) {
  EXPECT_EQ(Run(), PrintResult::Written);
  EXPECT_EQ(host.chapters, std::vector<int>{0});
  // The body is the text, its paragraph end and one closing zero byte.
  EXPECT_EQ(Slurp(dir / kPrintDataFile), "Nosnosc\r\n\\par " + std::string(1, '\0'));
  EXPECT_EQ(host.begun, 1);
  EXPECT_EQ(host.ended, 1);
  EXPECT_EQ(SteelLanguageCode(-1), "pl");
  EXPECT_EQ(SteelLanguageCode(4), "ru");
}

TEST_F(PrintDriver, AllFlagsOffGiveOneZeroByte) {
  ASSERT_TRUE(WritePrintRange((dir / kPrintRangeFile).string(), PrintRangeFlags{}));
  EXPECT_EQ(Run(), PrintResult::Written);
  EXPECT_TRUE(host.chapters.empty());
  // Written does not imply any text: with no chapter chosen the body is just the closing zero
  // byte.
  EXPECT_EQ(Slurp(dir / kPrintDataFile), std::string(1, '\0'));
}

TEST_F(PrintDriver, StopAddsNoFurtherChapters) {
  PrintRangeFlags f{};
  f.fill(1);
  ASSERT_TRUE(WritePrintRange((dir / kPrintRangeFile).string(), f));
  host.cancelAt = 2;
  // A stop counts as Written, and the chapters finished up to then are kept.
  EXPECT_EQ(Run(), PrintResult::Written);
  EXPECT_EQ(host.chapters, (std::vector<int>{0, 1, 2}));
}

TEST_F(PrintDriver, ShortRangeFileSetsOnlyItsFlags) {
  // The length is given because the literal starts with a zero byte and would otherwise make an
  // empty string.
  Put(dir / kPrintRangeFile, std::string("\0\1", 2));
  const PrintRangeFlags f = ReadPrintRange((dir / kPrintRangeFile).string());
  EXPECT_EQ(f[0], 0);
  EXPECT_EQ(f[1], 1);
  EXPECT_EQ(f[2], 0);
}

TEST_F(PrintDriver, FailuresLeaveOneZeroByteAndTheWindowEnabled) {
  fs::remove(dir / "kv-plw.rs");
  EXPECT_EQ(Run(), PrintResult::NoTexts);
  EXPECT_EQ(Slurp(dir / kPrintDataFile), std::string(1, '\0'));
  EXPECT_EQ(host.begun, host.ended);

  Put(dir / "kv-plw.rs", "x, \"bad\"\r\n");
  // The failed run before this replaced the settings with a zero byte, so they are written again
  // before each further attempt.
  Put(dir / kPrintDataFile, ReportSettingsBytes({}));
  EXPECT_EQ(Run(), PrintResult::BadTexts);
  EXPECT_EQ(Slurp(dir / kPrintDataFile), std::string(1, '\0'));

  Put(dir / "kv-plw.rs", "842, \"x\"\r\n");
  Put(dir / kPrintDataFile, ReportSettingsBytes({}));
  host.throwIn = true;
  EXPECT_EQ(Run(), PrintResult::WriteFailed);
  // Still 1 after three runs: the two that failed on their texts ended before BeginRun was called.
  EXPECT_EQ(host.begun, 1);
  EXPECT_EQ(host.ended, 1);
  EXPECT_EQ(Slurp(dir / kPrintDataFile), std::string(1, '\0'));

  // The progress dialog cannot be built: the window is enabled all the same.
  Put(dir / kPrintDataFile, ReportSettingsBytes({}));
  host.throwIn = false;
  host.throwInBegin = true;
  EXPECT_EQ(Run(), PrintResult::WriteFailed);
  EXPECT_EQ(host.begun, 2);
  EXPECT_EQ(host.ended, 2);
  EXPECT_EQ(Slurp(dir / kPrintDataFile), std::string(1, '\0'));

  Put(dir / kPrintDataFile, "short");
  EXPECT_EQ(Run(), PrintResult::NoSettings);
  EXPECT_EQ(Slurp(dir / kPrintDataFile), std::string(1, '\0'));
}

TEST_F(PrintDriver, TheDataFileIsWrittenAsideWithoutFollowingALinkAtItsOldName) {
  // A link planted where the file used to be written aside points elsewhere.
  const fs::path elsewhere = dir / "elsewhere.dat";
  Put(elsewhere, "keep");
  fs::create_symlink(elsewhere, dir / (std::string(kPrintDataFile) + ".new"));
  EXPECT_EQ(Run(), PrintResult::Written);
  EXPECT_EQ(Slurp(elsewhere), "keep");
  EXPECT_FALSE(fs::is_symlink(dir / kPrintDataFile));
  EXPECT_FALSE(Slurp(dir / kPrintDataFile).empty());
  EXPECT_EQ(fs::status(dir / kPrintDataFile).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  // Nothing is left beside it but the planted link.
  int beside = 0;
  // Finding the prefix at position 0 makes this a starts-with test; the data file itself has no
  // dot after its name and is not counted.
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().rfind(std::string(kPrintDataFile) + ".", 0) == 0) ++beside;
  EXPECT_EQ(beside, 1);
}

TEST_F(PrintDriver, TextsWithGapsAndMissingTextIsEmpty) {
  std::vector<std::string> t;
  ASSERT_TRUE(res::ParseReportTexts("3, \"c\"\r\n10, \"j\"\r\n", t));
  // Texts are indexed by their number, so the highest number, 10, gives 11 entries and the gaps
  // stay empty.
  ASSERT_EQ(t.size(), 11u);
  EXPECT_EQ(t[3], "c");
  EXPECT_EQ(t[4], "");
  res::Report().Texts = t;
  EXPECT_EQ(res::GetReportString(900), "");
}

TEST_F(PrintDriver, SettingsRoundTrip) {
  ReportSettings s;
  s.BarCount = 200;
  s.ChapterVariant = 1;
  s.ReportHeader1 = std::string(120, 'a');
  s.ReportHeader2 = "Zadanie";
  s.RtfFontSelector = "f2";
  const std::string b = ReportSettingsBytes(s);
  ASSERT_EQ(b.size(), 374u + 3);
  const auto r = ParseReportSettings(b);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->BarCount, 200);
  // A header is cut to 100 characters when the settings are written and read back, so 20 of the
  // 120 are lost.
  EXPECT_EQ(r->ReportHeader1, std::string(100, 'a'));
  EXPECT_EQ(r->ReportHeader2, "Zadanie");
  EXPECT_EQ(r->RtfFontSelector, "f2");
}

}  // namespace
}  // namespace steeldes::report

#include "steeldes/report/page_position.h"

namespace steeldes::report {
namespace {

TEST(PagePosition, HeightFollowsWidthByTheChosenRatio) {
  PagePositionModel m;
  m.Ratios = {0.5, 0.75};
  m.WidthTyped("10");
  EXPECT_EQ(PageNumberText(m.Height), "5,00");
  // The width stays and the height is worked out again: 10 · 0.75 = 7.5. A typed height works the
  // other way, 15 / 0.75 = 20.
  m.HeaderChanged(true);
  EXPECT_EQ(PageNumberText(m.Height), "7,50");
  m.HeightTyped("15");
  EXPECT_EQ(PageNumberText(m.Width), "20,00");
  // Pixels over dots per inch, in centimetres: 4960 / 600 · 2.54 = 20.997.
  EXPECT_NEAR(PageExtentCm(4960, 600), 20.997, 1e-3);
}

}  // namespace
}  // namespace steeldes::report

#include "framecalc/design/design_programs.h"

namespace steeldes::report {
namespace {

// What framecalc writes before "Drukuj" reads back as it meant it.
TEST(PrintDriverCaller, FramecalcsRequestParses) {
  framecalc::design::SteelReportRequest r;
  r.BarCount = 12;
  r.Language = 3;
  r.Variant = 1;
  r.Header1 = "Rama";
  r.Header2 = "Hala";
  r.BodyFont = "f1";
  // The bytes are built by framecalc and parsed by steeldes, so a change of layout on one side
  // must be matched on the other.
  const auto s = ParseReportSettings(framecalc::design::SteelReportRequestBytes(r));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->BarCount, 12);
  EXPECT_EQ(s->ReportLanguage, 3);
  EXPECT_EQ(s->ChapterVariant, 1);
  EXPECT_EQ(s->ReportHeader1, "Rama");
  EXPECT_EQ(s->ReportHeader2, "Hala");
  EXPECT_EQ(s->RtfFontSelector, "f1");
  EXPECT_EQ(framecalc::design::SteelReportBody(std::string("ab\0", 3)), "ab");
  EXPECT_EQ(framecalc::design::PrintCommand(5, 5, "Rama"), "Drukuj 5 5 Rama");
}

}  // namespace
}  // namespace steeldes::report
