// "Drukuj" against framecalc's own design service over the three-bar
// fixture (the design host in a process of its own): this process plays
// steeldes with the real engine and writes every chapter.
#include <gtest/gtest.h>

#include <QTextDocument>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framecalc/kernel/parametry2d.h"
#include "platform/qt/rtf_reader.h"
#include "platform/testing/test_paths.h"
#include "steeldes/link/ui/host_tests/steel_over_host.h"
#include "steeldes/report/print_driver.h"
#include "steeldes/report/report_format.h"
#include "steeldes/report/ui/report_commands.h"

namespace steeldes::report {
namespace {

namespace fk = framecalc::kernel;
namespace fm = framecalc::model;

class PrintOverHost : public SteelOverHost {
 protected:
  void SetUp() override {
    SteelOverHost::SetUp();
    fk::Parametry2D().FolderArkuszy = platform::testing::TestPath("SHEETS") + "/";
    StartHost();
    run_.SetReportCommands(&commands_);
    window_.SetHandle(7);
  }
  std::string Data() {
    std::ifstream in(folder_ / kPrintDataFile, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Settings(std::uint8_t variant, int language) {
    ReportSettings s;
    s.BarCount = 3;
    s.ReportLanguage = language;
    s.ChapterVariant = variant;
    s.ReportHeader1 = "Hala {A}";
    s.ReportHeader2 = "Projekt";
    std::ofstream(folder_ / kPrintDataFile, std::ios::binary) << ReportSettingsBytes(s);
    PrintRangeFlags all{};
    all.fill(1);
    ASSERT_TRUE(WritePrintRange((folder_ / kPrintRangeFile).string(), all));
  }
  bool Print() { return run_.SteelDdeServerCallback("Drukuj " + n_ + " " + n_ + " Hala"); }

  SteelReportCommands commands_{[] { return false; }};
};

TEST_F(PrintOverHost, EveryChapterInBothVariantsAndEveryLanguage) {
  for (std::uint8_t variant : {0, 1}) {
    for (int language : {0, 1, 2, 3, 4}) {
      Settings(variant, language);
      ASSERT_TRUE(Print());
      EXPECT_TRUE(commands_.LastWritten());
      const std::string body = Data();
      ASSERT_GT(body.size(), 1u);
      EXPECT_EQ(body.back(), '\0');
      EXPECT_EQ(body.find('\0'), body.size() - 1);
      EXPECT_NE(body.find("Hala \\{A\\}"), std::string::npos);
      if (variant == 0) {
        EXPECT_NE(body.find("\\wmetafile8"), std::string::npos);  // the summary's bars
      } else {
        // The fixture's task has no combination results: no combination
        // governs any bar, so the summary says "not checked", with no bars.
        EXPECT_EQ(body.find("\\wmetafile8"), std::string::npos) << language;
        if (language == 0) {
          EXPECT_NE(body.find("Nie sprawdzono"), std::string::npos);
        }
        if (language == 1) {
          EXPECT_NE(body.find("Not checked"), std::string::npos);
        }
      }
      EXPECT_EQ(body.find('\x01'), std::string::npos);
      // Every \uN? escape of the Russian texts stays whole.
      for (std::size_t at = body.find("\\u"); at != std::string::npos; at = body.find("\\u", at + 2)) {
        std::size_t end = at + 2;
        if (end < body.size() && body[end] == '-') ++end;
        while (end < body.size() && body[end] >= '0' && body[end] <= '9') ++end;
        ASSERT_TRUE(end > at + 2 && end < body.size() && body[end] == '?') << language << " at " << at;
      }
    }
  }
  for (const auto& m : notifier_.Messages) ADD_FAILURE() << m.Text;
  // The caller's window disabled and enabled again by every run.
  int disabled = 0, enabled = 0;
  for (const std::string& j : window_.Journal()) disabled += j == "disable", enabled += j == "enable";
  EXPECT_EQ(disabled, 10);
  EXPECT_EQ(enabled, 10);
}

// The fixture's plates are S235 over 40 mm thick (fd 195 MPa): the 200 × 100
// plate has A 200 cm², NRt = 200 · 19,5 = 3900 kN, MRx = 100 · 200² / 6 ·
// 195 = 130 kNm and MRy = 200 · 100² / 6 · 195 = 65 kNm; the 3 m column
// under L/250 may deflect 12 mm, the 5 m beam 20 mm and the 4 m one 16 mm.
TEST_F(PrintOverHost, TheBodyReadBackShowsTheFixturesResistances) {
  fk::Parametry2D().IloscCyfr = 3;
  Settings(0, 0);
  ASSERT_TRUE(Print());
  std::string body = Data();
  ASSERT_FALSE(body.empty());
  body.pop_back();
  QTextDocument document;
  ASSERT_TRUE(platform::ReadRtf("{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0 Courier New;}{\\f1 Courier New;}}" + body + "}",
                                document));
  const std::string text = document.toPlainText().toStdString();
  // Tension: the column's row, N next to nothing.
  EXPECT_NE(text.find("  1" + std::string(24, ' ') + "200,00   200,00    0,003 3900,000     0,000"), std::string::npos) << text;
  // Bending: every bar with both resistances.
  std::size_t rows = 0;
  for (std::size_t at = text.find(" 130,000   0,000  65,000"); at != std::string::npos;
       at = text.find(" 130,000   0,000  65,000", at + 1))
    ++rows;
  EXPECT_EQ(rows, 3u) << text;
  for (const char* row : {"L/250     3000,0     12,0", "L/250     5000,0     20,0", "L/250     4000,0     16,0"})
    EXPECT_NE(text.find(row), std::string::npos) << row;
}

// The fixture's plates bend with no restraint spacing and no row of the
// lateral buckling table: the summary, bending and compression-with-bending
// chapters name the bars whose lateral-torsional buckling went unchecked.
TEST_F(PrintOverHost, ChaptersNameTheBarsWithoutALateralBucklingCheck) {
  const struct {
    int Language;
    const char* Note;
  } cases[] = {{0, "Zwichrzenia nie sprawdzono (nie wybrano wiersza tablicy Z1-2) dla prętów: "},
               {1, "Lateral torsional buckling not checked (no row of Table Z1-2 chosen) for bars: "}};
  for (const auto& c : cases) {
    Settings(0, c.Language);
    ASSERT_TRUE(Print());
    std::string body = Data();
    ASSERT_FALSE(body.empty());
    body.pop_back();
    QTextDocument document;
    ASSERT_TRUE(platform::ReadRtf(
        "{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0 Courier New;}{\\f1 Courier New;}}" + body + "}", document));
    const QString text = document.toPlainText();
    // The summary and the bending chapter (54) name every bar of the frame;
    // compression with bending (58) those in compression.
    EXPECT_GE(text.count(QString::fromUtf8(c.Note)), 2) << c.Language;
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.Note) + QStringLiteral("1, 2, 3."))) << c.Language;
  }
}

TEST_F(PrintOverHost, OverTheCombinationsABarWithNoneToTryGetsNoRow) {
  // The task has no combination results: over the combinations nothing is
  // evaluated, so the chapters print no rows of zeros (the deflection and
  // the hole chapters, which have rows for every bar with a record, left
  // none) and the summary says "not checked".
  Settings(1, 0);
  PrintRangeFlags flags{};
  flags[0] = flags[9] = flags[13] = 1;
  ASSERT_TRUE(WritePrintRange((folder_ / kPrintRangeFile).string(), flags));
  ASSERT_TRUE(Print());
  std::string body = Data();
  body.pop_back();
  QTextDocument document;
  ASSERT_TRUE(platform::ReadRtf(
      "{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0 Courier New;}{\\f1 Courier New;}}" + body + "}", document));
  const QString text = document.toPlainText();
  EXPECT_FALSE(text.contains(QStringLiteral("L/250"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("0,000"))) << text.toStdString();
  EXPECT_EQ(text.count(QStringLiteral("Nie sprawdzono")), 4) << text.toStdString();  // bar 2 tapers: listed twice
}

TEST_F(PrintOverHost, AMissingTextsFileLeavesOneZeroByte) {
  Settings(0, 1);
  fk::Parametry2D().FolderArkuszy = folder_.Path().string() + "/";
  ASSERT_TRUE(Print());
  EXPECT_FALSE(commands_.LastWritten());
  EXPECT_EQ(Data(), std::string(1, '\0'));
}

}  // namespace
}  // namespace steeldes::report
