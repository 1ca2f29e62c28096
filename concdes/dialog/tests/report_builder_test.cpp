/*
 * Runs the report builder over a small template with panels that only bracket their block, so the
 * expected text shows which chapters were filled and in what order. ReportRun supplies the
 * environment's callbacks and collects the errors. The kernel's picture mode is recorded once
 * while a panel is prepared and once while it is filled, which shows where the mode begins and
 * ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "concdes/dialog/report_builder.h"
#include "framecalc/kernel/kernel_state.h"

namespace concdes {
namespace {

// Fills its block with its index; the label reads "*" once the panel was
// prepared when `fails` says so.
class ChapterPanel : public TDialogWewCore {
 public:
  ChapterPanel(int index, const PanelHostLinks& links, bool fails)
      : TDialogWewCore(index, links), fails_(fails) {}
  // The star appears only after Prepare has set prepared_, so the builder's first look at the
  // label passes and its second one rejects the panel.
  std::string PageLabel() const override {
    return prepared_ && fails_ ? "*" : TDialogWewCore::PageLabel();
  }
  std::string FillText(const std::string& block) override {
    pictureModes_.push_back(framecalc::kernel::Kernel().ReportPicture);
    return "[" + block + "]";
  }
  bool prepared_ = false;
  // The kernel's picture mode as each chapter was filled.
  static inline std::vector<int> pictureModes_;

 private:
  bool fails_;
};

// Chapter 0 opens with the <0> of the head, the others with their own marker, giving
// "<0>c0X<0><1>c1X<1>" and so on. The X before each closing marker is missing from the expected
// texts, because the cut block ends one character earlier.
std::string FixtureTemplate() {
  std::string t = "{\\rtf head <0>";
  for (int i = 0; i <= 10; ++i) {
    if (i > 0) t += "<" + std::to_string(i) + ">";
    t += "c" + std::to_string(i) + "X<" + std::to_string(i) + ">";
  }
  return t + " tail}";
}

// The kernel's picture mode as each panel was prepared.
std::vector<int> preparedModes_;

struct ReportRun {
  PanelFacts facts;
  std::vector<int> failing;
  std::vector<std::uint16_t> errors;
  std::vector<std::string> shown;
  // The callbacks capture this run, so the environment must not outlive it; the lists of failing
  // panels and facts are read when a panel is made or asked.
  ReportEnvironment Env(bool stirrups) {
    PanelHostLinks links;
    links.Facts = [this] { return facts; };
    ReportEnvironment env;
    env.CreatePanel = [this, links](int index) {
      const bool fails = std::find(failing.begin(), failing.end(), index) != failing.end();
      return std::make_unique<ChapterPanel>(index, links, fails);
    };
    env.Prepare = [](TDialogWewCore& panel) {
      // The cast holds because CreatePanel above makes nothing but ChapterPanel objects.
      static_cast<ChapterPanel&>(panel).prepared_ = true;
      preparedModes_.push_back(framecalc::kernel::Kernel().ReportPicture);
    };
    env.Error = [this](std::uint16_t text, const std::string& message) {
      errors.push_back(text);
      shown.push_back(message);
    };
    env.StirrupsOn = stirrups;
    return env;
  }
};

PanelFacts ReportColumn() {
  PanelFacts f;
  f.Compressed = true;
  f.HasM1 = true;
  f.As1 = 8;
  return f;
}

TEST(ReportBuilder, ChaptersInPanelOrderAtTheInsertionPoint) {
  ReportRun run;
  run.facts = ReportColumn();
  EXPECT_EQ(FillReportTemplate(FixtureTemplate(), run.Env(true)),
            "{\\rtf head [c0][c1][c2][c3][c4][c5][c6][c7][c8][c9][c10] tail}");
  EXPECT_TRUE(run.errors.empty());
  // Without stirrups no stirrup chapter; panels that do not apply have none.
  run.facts.Compressed = false;
  // Panel 6 goes with the stirrups, 3 and 4 with the compression.
  EXPECT_EQ(FillReportTemplate(FixtureTemplate(), run.Env(false)),
            "{\\rtf head [c0][c1][c2][c5][c7][c8][c9][c10] tail}");
}

// Pictures are drawn at the report's sizes; the panels' preparation (its
// searches, message boxes and the windows painting behind them) is not.
TEST(ReportBuilder, ChaptersAreFilledInReportPictureModeWhichEndsWithTheReport) {
  ReportRun run;
  run.facts = ReportColumn();
  // Both records are shared by the whole test program, so what earlier tests left has to go first.
  ChapterPanel::pictureModes_.clear();
  preparedModes_.clear();
  framecalc::kernel::Kernel().ReportPicture = 0;
  static_cast<void>(FillReportTemplate(FixtureTemplate(), run.Env(false)));
  // Ten entries: panels 0 to 10 without 6, all of which apply to this column.
  EXPECT_EQ(ChapterPanel::pictureModes_, std::vector<int>(10, 1));
  EXPECT_EQ(preparedModes_, std::vector<int>(10, 0));
  EXPECT_EQ(framecalc::kernel::Kernel().ReportPicture, 0);
}

TEST(ReportBuilder, APanelWithoutSolutionIsSkippedWithMessage803) {
  ReportRun run;
  run.facts = ReportColumn();
  // Both panels are prepared before they fail, so each raises its own message, and the chapters
  // after them still follow.
  run.failing = {2, 5};
  EXPECT_EQ(FillReportTemplate(FixtureTemplate(), run.Env(false)),
            "{\\rtf head [c0][c1][c3][c4][c7][c8][c9][c10] tail}");
  EXPECT_EQ(run.errors, (std::vector<std::uint16_t>{803, 803}));
}

TEST(ReportBuilder, ATemplateWithoutItsMarkersStaysAsItIs) {
  ReportRun run;
  run.facts = ReportColumn();
  // The second text has one <10> only; the end of the chapters is the second one, so nothing is
  // cut and no panel is made.
  for (const std::string t : {"{\\rtf no markers}", "{\\rtf <0>x<0> one <10> only}"})
    EXPECT_EQ(FillReportTemplate(t, run.Env(false)), t);
}

TEST(ReportBuilder, TemplateNamePerLanguage) {
  EXPECT_EQ(ReportTemplatePath("/data/arkusze", 3), "/data/arkusze/zb02_g.rtf");
  EXPECT_EQ(ReportTemplatePath("/data/arkusze/", 0), "/data/arkusze/zb02_p.rtf");
  EXPECT_EQ(ReportTemplatePath("a/", 1), "a/zb02_e.rtf");
  EXPECT_EQ(ReportTemplatePath("a/", 2), "a/zb02_f.rtf");
  EXPECT_EQ(ReportTemplatePath("a/", 4), "a/zb02_r.rtf");
}

TEST(ReportBuilder, ReadsTheTemplateFileOrReportsItsName) {
  // The process number keeps test programs that run at the same time out of each other's folder.
  const auto folder = std::filesystem::temp_directory_path() / ("concdes_report_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = ReportTemplatePath(folder.string(), 3);
  ReportRun run;
  run.facts = ReportColumn();
  // The folder exists but the template does not yet, so opening it fails.
  EXPECT_EQ(BuildReportText(path, run.Env(false)), "");
  // An assertion that ends the test, since the next lines read shown[0].
  ASSERT_EQ(run.errors, (std::vector<std::uint16_t>{4}));
  EXPECT_NE(run.shown[0].find(path), std::string::npos);
  // The last occurrence of the path ends where the message ends: the name follows the text and
  // nothing follows the name.
  EXPECT_EQ(run.shown[0].rfind(path), run.shown[0].size() - path.size());

  // The temporary stream is destroyed at the end of this statement, which closes the file before
  // it is read.
  std::ofstream(path, std::ios::binary) << FixtureTemplate();
  run.errors.clear();
  EXPECT_EQ(BuildReportText(path, run.Env(true)),
            "{\\rtf head [c0][c1][c2][c3][c4][c5][c6][c7][c8][c9][c10] tail}");
  EXPECT_TRUE(run.errors.empty());
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace concdes
