/*
 * Tests the imperfections window on the fixture frame, for one bar and for a group given as a
 * list. Dialog steps are queued in a GeometryModalDriver before the key that opens the dialog,
 * since the call blocks until it closes. The tests then compare the ratios stored in the model and
 * the flags posted to the main window.
 */
#include "framecalc/geometry/ui/imperfections_window.h"

#include <gtest/gtest.h>

#include <QTest>

#include "framecalc/geometry/testing/drawing_fixture.h"
#include "framecalc/geometry/ui/testing/geometry_main_window.h"
#include "framecalc/kernel/string_routines.h"
#include "platform/qt/testing/screenshot.h"

namespace framecalc::geometry {
namespace {

using testing::GeometryMainWindow;
using testing::GeometryModalDriver;

class ImperfectionsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::BuildFixtureFrame();
    ResetSchematicGlobals();
    main = std::make_unique<GeometryMainWindow>();
    main->show();
  }
  void TearDown() override { main.reset(); }
  // Pumps first so that posted flags have arrived, then empties the list, so a call reports what
  // came since the previous one.
  std::vector<std::intptr_t> Flags() {
    GeometryMainWindow::Pump();
    std::vector<std::intptr_t> f = main->Flags;
    main->Flags.clear();
    return f;
  }
  std::unique_ptr<GeometryMainWindow> main;
};

TEST_F(ImperfectionsWindowTest, OneBarDialogShowsAndStoresTheRatios) {
  model::TModelTables& m = model::Model();
  m.Bar(2).BowImperfection = 0.003333;
  TOknoImper* w = CmImperfections(main->area);
  ASSERT_NE(w, nullptr);
  GeometryMainWindow::Pump();
  EXPECT_EQ(w->windowTitle(), "Geometria - Imperfekcje");
  w->CurrentBar = 2;
  w->UpdatePanel();
  // The panel shows three decimals and the dialog six, so 0.003333 reads 0,003 here.
  EXPECT_EQ(kernel::TrimStr(w->StatusPanel->ItemText(413)), "0,003");
  platform::testing::SaveScreenshot(main.get(), "geometry_imperfections_window");

  GeometryModalDriver driver;
  driver.Expect([](kernel::TResDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Imperfekcje pręta nr:    2");
    EXPECT_EQ(kernel::TrimStr(d.ItemText(413)), "0,003333");
    // Typing a negative bow turns the sketch's bow to the other side.
    d.SetItemText(413, "-0,005");
    // The working copy changes while typing, before OK; the model bar is written only on OK.
    EXPECT_EQ(ImperfectionWork().Bow, -0.005);
    d.SetItemText(414, "0,002");
    platform::testing::SaveScreenshot(&d, "3401");
    QTest::mouseClick(d.Item(1), Qt::LeftButton);
  });
  QTest::keyClick(w, Qt::Key_Return);
  EXPECT_TRUE(driver.Done());
  EXPECT_EQ(m.Bar(2).BowImperfection, -0.005);
  EXPECT_EQ(m.Bar(2).SwayImperfection, 0.002);
  EXPECT_EQ(Flags(), std::vector<std::intptr_t>{512});

  // OK without a change posts nothing.
  driver.Expect([](kernel::TResDialog& d) { QTest::mouseClick(d.Item(1), Qt::LeftButton); });
  w->EditImperfection();
  EXPECT_TRUE(Flags().empty());
}

TEST_F(ImperfectionsWindowTest, GroupStartsFromZeroAndOverwritesBoth) {
  model::TModelTables& m = model::Model();
  m.Bar(1).SwayImperfection = 0.004;
  m.Bar(3).BowImperfection = 0.001;
  TOknoImper* w = CmImperfections(main->area);
  GeometryMainWindow::Pump();
  GeometryModalDriver driver;
  driver.Expect([](kernel::TResDialog& d) {
    // The list names bars 1 and 3 alone, so bar 2 must stay at zero.
    d.SetItemText(113, "1,3");
    QTest::mouseClick(d.Item(1), Qt::LeftButton);
  });
  driver.Expect([](kernel::TResDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Imperfekcje");
    EXPECT_EQ(kernel::TrimStr(d.ItemText(413)), "0,000000");
    d.SetItemText(413, "0,002");
    platform::testing::SaveScreenshot(&d, "3402");
    QTest::mouseClick(d.Item(1), Qt::LeftButton);
  });
  QTest::keyClick(w, '1');
  EXPECT_TRUE(driver.Done());
  EXPECT_EQ(m.Bar(1).BowImperfection, 0.002);
  // The group dialog starts from zeros, not from the bars' own values, and OK writes both ratios.
  // The sway of 0.004 on bar 1 is therefore replaced by the untouched 0.
  EXPECT_EQ(m.Bar(1).SwayImperfection, 0);
  EXPECT_EQ(m.Bar(3).BowImperfection, 0.002);
  EXPECT_EQ(m.Bar(2).BowImperfection, 0);
  EXPECT_EQ(Flags(), std::vector<std::intptr_t>{512});

  // In group mode typing opens nothing.
  w->HasSelection = true;
  std::string text = "2";
  EXPECT_EQ(w->SelectGroup(text, 10001), 0);
}

}  // namespace
}  // namespace framecalc::geometry
