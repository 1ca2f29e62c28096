/*
 * Checks the µ labels drawn beside the bars, and the window that shows buckling lengths with its
 * status panel. Everything reads one process-wide table behind DlugosciWyboczeniowe(): a test
 * either fills its records by hand or lets the command or a model change work them out. The
 * fixture builds a frame and a main window with an MDI area for the children. At the end the
 * children go first, then the main form and the drawing state.
 */
#include "framecalc/app/ui/buckling_lengths_window.h"
#include "framecalc/kernel/ui/testing/text_fit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <string>
#include <vector>

#include "framecalc/analysis/buckling_records.h"
#include "framecalc/analysis/testing/process_state.h"
#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/testing/drawing_fixture.h"
#include "framecalc/geometry/testing/fixed_text_measure.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/kernel/world_mapping.h"
#include "platform/core/recording_dc.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/testing/screenshot.h"
#include "platform/qt/window_messages.h"

namespace framecalc::app {
namespace {

class BucklingLengthsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    geometry::testing::BuildFixtureFrame();
    main_.setCentralWidget(area_);
    // The status panel is a child of this bar, so the bar is given height for it.
    main_.statusBar()->setMinimumHeight(40);
    main_.resize(900, 600);
    kernel::SetApplicationMainForm(&main_);
    main_.show();
    QApplication::processEvents();
  }
  void TearDown() override {
    // subWindowList() returns a list of its own, so deleting the children does not disturb the
    // loop.
    for (QMdiSubWindow* sub : area_->subWindowList()) delete sub;
    kernel::SetApplicationMainForm(nullptr);
    geometry::testing::ResetDrawingState();
  }

  // Makes the table if there is none, so a record can be written before any analysis. Bars are
  // counted from 1.
  static analysis::TBucklingRec& Record(int bar) {
    return analysis::BucklingRecord(analysis::EnsureBucklingTable(analysis::DlugosciWyboczeniowe()), bar);
  }

  QMainWindow main_;
  // Owned by main_ once SetUp makes it the central widget, so the fixture never deletes it.
  QMdiArea* area_ = new QMdiArea;
  geometry::testing::QuietMessageBoxes quiet_;
};

TEST_F(BucklingLengthsWindowTest, LabelsNameValidRecordsOnly) {
  // Has to stand before the first Record() call, which makes the table.
  EXPECT_EQ(BucklingLabel(1), "") << "no table yet";
  Record(1) = {};
  // Shown with three decimals and a decimal comma: 1.2346 becomes "1,235".
  Record(1).mu = 1.2346;
  Record(1).valid = 1;
  Record(2).mu = 2.0;  // not valid
  EXPECT_EQ(BucklingLabel(1), "µ=1,235");
  EXPECT_EQ(BucklingLabel(2), "");
  EXPECT_EQ(BucklingLabel(0), "");
  EXPECT_EQ(BucklingLabel(6), "") << "past the last bar";
}

TEST_F(BucklingLengthsWindowTest, MuStandsBesideEachBarOppositeItsNumber) {
  Record(1).mu = 0.7;
  Record(1).valid = 1;  // the left column, upwards
  Record(2).mu = 1.5;
  Record(2).valid = 1;  // the left rafter
  // With these numbers the column's middle, world (0, 2), falls at (0 + 1) * 50 = 50 and (10 - 2)
  // * 50 = 400. Device y grows downwards, so "above" means a smaller y.
  kernel::WorldMapping() = {-1, 50, 10, 50, 1};
  geometry::testing::FixedTextMeasure metrics{7};
  platform::RecordingDc dc{metrics};
  DrawBucklingLabels(dc);
  std::vector<platform::DcRecord> texts;
  for (const platform::DcRecord& r : dc.Drawings()) {
    if (r.call == platform::DcCall::TextOut) texts.push_back(r);
  }
  // Exactly two: the other bars have no valid record and must draw no text. The texts come in bar
  // order, the column before the rafter.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "µ=0,700");
  EXPECT_EQ(texts[1].text, "µ=1,500");
  // The column's middle is at device (50, 400); its number stands to the
  // right of an upward bar, µ to the left.
  EXPECT_LT(texts[0].points[0].x, 50);
  // The rafter rises to the right: µ above its line, left of the middle.
  const double midX = (0 + 6) / 2.0, midY = (4 + 5.5) / 2.0;
  EXPECT_LT(texts[1].points[0].x, kernel::WorldToDevX(midX));
  EXPECT_LT(texts[1].points[0].y, kernel::WorldToDevY(midY));
}

TEST_F(BucklingLengthsWindowTest, CommandWorksTheLengthsOutOpensOneWindowAndShowsTheCurrentBar) {
  TOknoDlugosci* window = CmBucklingLengths(area_);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(analysis::DlugosciWyboczeniowe());
  EXPECT_TRUE(analysis::BucklingRecordsValid(analysis::DlugosciWyboczeniowe(), 1, 4));
  ASSERT_EQ(area_->subWindowList().size(), 1);
  EXPECT_TRUE(area_->subWindowList()[0]->isMaximized()) << "maximised when no child was open";
  EXPECT_EQ(platform::ToUtf8(window->windowTitle()), kBucklingLengthsCaption);

  // Again: the same window comes to the top.
  EXPECT_EQ(CmBucklingLengths(area_), window);
  EXPECT_EQ(area_->subWindowList().size(), 1);

  window->CurrentBar = 2;
  window->MdiActivate(true);
  ASSERT_NE(window->StatusPanel, nullptr);
  auto* panel = dynamic_cast<TStatusDlugosci*>(window->StatusPanel);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->parentWidget(), main_.statusBar());
  // The expected texts are made from the table just worked out, so they follow the analysis and
  // hold no fixed results.
  const analysis::TBucklingRec& rec = analysis::BucklingRecord(*analysis::DlugosciWyboczeniowe(), 2);
  EXPECT_EQ(panel->ItemText(101), "2");
  EXPECT_EQ(panel->ItemText(103), kernel::TrimStr(kernel::FloatToText(12, 3, rec.mu)));
  EXPECT_EQ(panel->ItemText(104),
            kernel::TrimStr(kernel::FloatToText(12, 3, rec.mu * model::Model().Bar(2).Length)));
  // A fixed end's restraint, 10^20, whole in its item.
  analysis::BucklingRecord(*analysis::DlugosciWyboczeniowe(), 2).ma = 1e20;
  // The record was changed directly in the table, which tells the window nothing, so the panel is
  // filled again by hand.
  window->UpdatePanel();
  EXPECT_EQ(panel->ItemText(105), "1,000E+20");
  panel->show();
  EXPECT_EQ(kernel::testing::UnfittedTexts(*panel), std::vector<std::string>{});
  QApplication::processEvents();
  EXPECT_TRUE(platform::testing::SaveScreenshot(&main_, QStringLiteral("TOknoDlugosci")));
}

TEST_F(BucklingLengthsWindowTest, ModelChangeWorksTheFreedTableOutAgainButNotAfterAFailedRun) {
  TOknoDlugosci window(nullptr);
  // Frees the table, so that its presence afterwards shows whether a change started a new
  // calculation.
  analysis::DlugosciWyboczeniowe().reset();
  // A failed run itself reports this flag; answering it with another run could repeat the failure
  // without end.
  window.ModelChanged(kernel::kChangeAnalysisFailed);
  EXPECT_FALSE(analysis::DlugosciWyboczeniowe()) << "a failed run does not start another";
  platform::SendWindowMessage(&window, platform::kMsgModelChanged, 0, 4);
  ASSERT_TRUE(analysis::DlugosciWyboczeniowe());
  EXPECT_TRUE(analysis::BucklingRecordsValid(analysis::DlugosciWyboczeniowe(), 1, 4));
}

TEST_F(BucklingLengthsWindowTest, CommandDoesNothingWithoutBars) {
  model::ResetModel();
  // The command must give up before it opens a child window or makes the table, hence the three
  // checks.
  EXPECT_EQ(CmBucklingLengths(area_), nullptr);
  EXPECT_TRUE(area_->subWindowList().isEmpty());
  EXPECT_FALSE(analysis::DlugosciWyboczeniowe());
}

}  // namespace
}  // namespace framecalc::app
