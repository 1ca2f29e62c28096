// The report assembly over a fixture template holding every report key:
// blocks in panel order, the stirrups block only with stirrups, a failed
// design's message and no block, the dialog's panel and cursor as before
// on every way out, and a missing template's message.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "concdesold/report/report_build84.h"
#include "concdesold/report/testing/report_files84.h"

namespace concdesold::report {
namespace {

// The fifteen block keys a template holds. With its default page labels Host picks ten of them;
// 20, 5r, 5b, 7 and 9z are the alternatives a panel's label can name instead.
const std::vector<std::string> kKeys{"0", "1", "2", "20", "3", "4", "5g", "5r", "5b", "6", "7", "7o", "8", "9", "9z"};

// Every block is its key and an "X" the cut drops ("<5g>b5gX<5g>").
std::string FixtureTemplate() {
  // The blocks sit between head and tail, so with all of them cut out the frame is "{\rtf head "
  // followed by " tail}", the text the tests expect around the written blocks.
  std::string t = "{\\rtf head ";
  for (const std::string& k : kKeys) t += "<" + k + ">b" + k + "X<" + k + ">";
  return t + " tail}";
}

// Declared ahead because FixturePanel stores a Host reference; the panel methods that read Host's
// fields are defined after it, where the type is complete.
struct Host;

class FixturePanel : public ReportPanel84 {
 public:
  FixturePanel(Host& host, int index) : host_(host), index_(index) {}
  bool IsApplicable() override;
  std::string PageLabel() override;
  void Recompute() override;
  bool Search() override;
  void Design() override;
  void FillText(std::string& block) override;

 private:
  Host& host_;
  int index_;
  // Set by Design and read by PageLabel, which lets a failing panel give its usual key before the
  // design and "*" after it.
  bool designed_ = false;
};

struct Host : ReportHost84 {
  int panel = 3;
  double x = 2.5;
  int side = 1;
  bool reportMode = false;
  bool stirrups = true;
  bool searchOn = false;
  std::map<int, std::string> keys{{0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},
                                  {5, "5g"}, {6, "6"}, {7, "7o"}, {8, "8"}, {9, "9"}};
  std::vector<int> notApplicable;
  std::vector<int> failing;  // key "*" after the design
  int throwing = -1;         // the writer of this panel throws
  std::string fillAppend;    // what every writer adds to its block
  std::vector<std::string> log;
  std::vector<std::uint16_t> errors;
  std::vector<std::string> shown;
  int refreshes = 0;

  int Panel() const override { return panel; }
  void SetPanel(int index) override { panel = index; }
  double CursorX() const override { return x; }
  int CursorSide() const override { return side; }
  void MoveCursor(double at, int on) override {
    x = at;
    side = on;
  }
  void SetReportMode(bool on) override { reportMode = on; }
  bool StirrupsUsed() const override { return stirrups; }
  bool SearchBeforeWriting() const override { return searchOn; }
  std::unique_ptr<ReportPanel84> MakePanel(int index) override { return std::make_unique<FixturePanel>(*this, index); }
  void SearchMoved(int index) override { log.push_back("moved" + std::to_string(index)); }
  void RefreshDialog() override { ++refreshes; }
  void Error(std::uint16_t text, const std::string& what) override {
    errors.push_back(text);
    shown.push_back(what);
  }
  bool In(const std::vector<int>& list, int i) const { return std::find(list.begin(), list.end(), i) != list.end(); }
};

bool FixturePanel::IsApplicable() { return !host_.In(host_.notApplicable, index_); }
std::string FixturePanel::PageLabel() { return designed_ && host_.In(host_.failing, index_) ? "*" : host_.keys[index_]; }
// The expectations run inside the call, so they prove an order: the report must have switched the
// dialog to this panel and turned report mode on before it asks for a recompute.
void FixturePanel::Recompute() {
  EXPECT_EQ(host_.panel, index_);
  EXPECT_TRUE(host_.reportMode);
  host_.log.push_back("recompute" + std::to_string(index_));
}
bool FixturePanel::Search() {
  host_.x = 0.5 * index_;
  host_.side = -1;
  return true;
}
void FixturePanel::Design() { designed_ = true; }
// Throws before touching the block. Otherwise the brackets show what the writer was handed: "b5g"
// becomes "[b5g]", and a surviving "X" would be visible inside them.
void FixturePanel::FillText(std::string& block) {
  if (index_ == host_.throwing) throw std::runtime_error("writer");
  block = "[" + block + host_.fillAppend + "]";
}

TEST(Report84, BlocksInPanelOrderIntoTheFrameWhereTheLibraryStood) {
  Host host;
  const std::string report = FillReport84(FixtureTemplate(), host);
  EXPECT_EQ(report, "{\\rtf head [b0][b1][b2][b3][b4][b5g][b6][b7o][b8][b9] tail}");
  EXPECT_TRUE(host.errors.empty());
}

// Three different ways for a panel to write nothing meet here: stirrups off for panel 6, an empty
// key for 3 and not applicable for 1. The other changed labels choose the alternative blocks.
TEST(Report84, KeysPickTheirBlocksAndStirrupsOffLeavesPanel6Out) {
  Host host;
  host.stirrups = false;
  host.keys[2] = "20";
  host.keys[5] = "5b";
  host.keys[7] = "7";
  host.keys[9] = "9z";
  host.keys[3] = "";  // an empty key writes nothing
  host.notApplicable = {1};
  const std::string report = FillReport84(FixtureTemplate(), host);
  EXPECT_EQ(report, "{\\rtf head [b0][b20][b4][b5b][b7][b8][b9z] tail}");
  // The missing block alone would not show whether panel 6 was still recomputed; the log does.
  for (const std::string& line : host.log) EXPECT_NE(line, "recompute6");
}

// Panels 2 and 5 turn their label to "*" once designed. Each gives one message, and the panels
// after them are still written.
TEST(Report84, AFailingDesignShowsItsMessageAndWritesNoBlock) {
  Host host;
  host.failing = {2, 5};
  const std::string report = FillReport84(FixtureTemplate(), host);
  EXPECT_EQ(report, "{\\rtf head [b0][b1][b3][b4][b6][b7o][b8][b9] tail}");
  EXPECT_EQ(host.errors, (std::vector<std::uint16_t>{kTextNoSolution84, kTextNoSolution84}));
}

TEST(Report84, PanelCursorAndReportModeAsBeforeEvenAfterSearchesAndAThrowingWriter) {
  // No panel has index -1, so the first pass runs to the end; in the second the writer of panel 4
  // throws halfway through. The checks after the branch hold for both ways out.
  for (const int throwing : {-1, 4}) {
    Host host;
    host.searchOn = true;
    host.throwing = throwing;
    if (throwing < 0) {
      const std::string report = FillReport84(FixtureTemplate(), host);
      EXPECT_NE(report.find("[b9]"), std::string::npos);
      // One log entry comes before it, so the move of the first panel is reported second.
      EXPECT_EQ(host.log[1], "moved0");
    } else {
      EXPECT_THROW(FillReport84(FixtureTemplate(), host), std::runtime_error);
    }
    EXPECT_EQ(host.panel, 3);
    EXPECT_DOUBLE_EQ(host.x, 2.5);
    EXPECT_EQ(host.side, 1);
    EXPECT_FALSE(host.reportMode);
    EXPECT_EQ(host.refreshes, 1);
  }
}

TEST(Report84, ABlockGrowsPastTheOldWorkBufferWhole) {
  Host host;
  host.fillAppend = std::string(300000, 'w');
  const std::string report = FillReport84(FixtureTemplate(), host);
  // Matching up to the tail shows that the last block kept its full length and that the frame
  // closes directly behind it.
  EXPECT_NE(report.find("[b9" + std::string(300000, 'w') + "] tail}"), std::string::npos);
  EXPECT_GT(report.size(), 10u * 300000u);
}

TEST(Report84, MissingTemplateShowsText4WithItsPathAndGivesNoText) {
  Host host;
  // The directory has no trailing slash and gets one; the language test below passes "a/" and gets
  // no second one.
  const std::string path = ReportTemplatePath84("/nonexistent-dir", 3);
  EXPECT_EQ(path, "/nonexistent-dir/zb84_g.rtf");
  EXPECT_EQ(BuildReport84(path, host), "");
  ASSERT_EQ(host.errors, std::vector<std::uint16_t>{kTextFileError84});
  EXPECT_NE(host.shown[0].find(path), std::string::npos);
  // The message must end with the path: its last occurrence starts exactly one path length before
  // the end.
  EXPECT_EQ(host.shown[0].rfind(path), host.shown[0].size() - path.size());
  EXPECT_EQ(host.panel, 3);
}

TEST(Report84, TemplateFileNameByPrintLanguage) {
  // Language 7 has no letter of its own and falls back to the same file as 0.
  const std::vector<std::pair<int, std::string>> cases{{0, "a/zb84_p.rtf"}, {1, "a/zb84_e.rtf"}, {2, "a/zb84_f.rtf"},
                                                       {3, "a/zb84_g.rtf"}, {4, "a/zb84_r.rtf"}, {7, "a/zb84_p.rtf"}};
  for (const auto& [language, name] : cases) EXPECT_EQ(ReportTemplatePath84("a/", language), name) << language;
}

TEST(Report84, ReadsTheTemplateFileWhole) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("report84_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = ReportTemplatePath84(dir.string(), 1);
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before BuildReport84 opens it.
  std::ofstream(path, std::ios::binary) << FixtureTemplate();
  Host host;
  EXPECT_EQ(BuildReport84(path, host), "{\\rtf head [b0][b1][b2][b3][b4][b5g][b6][b7o][b8][b9] tail}");
  std::filesystem::remove_all(dir);
}

TEST(Report84, EveryLanguagesTemplateGivesItsBlocksInOrderWithinTheFrame) {
  for (const char* language : testing::kLanguages) {
    const std::string text = testing::SheetTemplate84(language);
    ASSERT_FALSE(text.empty()) << language;
    testing::SplitTemplate split = testing::Split(text);
    Host host;
    host.keys[2] = "20";
    host.keys[7] = "7";
    const std::string report = FillReport84(text, host);
    EXPECT_EQ(report.rfind(split.Frame.substr(0, split.At), 0), 0u) << language;
    std::size_t at = split.At;
    // Each search starts where the previous block ended, so a block in the wrong place is not
    // found. What remains after the last one must equal the frame's tail.
    for (const char* key : {"0", "1", "20", "3", "4", "5g", "6", "7", "8", "9"}) {
      const std::string block = "[" + testing::Block(split, key) + "]";
      const std::size_t found = report.find(block, at);
      ASSERT_NE(found, std::string::npos) << language << " " << key;
      at = found + block.size();
    }
    EXPECT_EQ(report.substr(at), split.Frame.substr(split.At)) << language;
    EXPECT_TRUE(host.errors.empty());
  }
}

}  // namespace
}  // namespace concdesold::report
