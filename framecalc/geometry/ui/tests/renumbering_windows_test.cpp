/*
 * Tests the two windows that give bars and nodes new numbers, by exchanging two numbers, by moving
 * a typed list and by clicking bars in sequence. Before each test every bar and node is marked
 * with its own number, and the mark travels with it. Reading the marks in order therefore shows
 * which old element holds each new number. The steps within a test build on one another, so each
 * expected order starts from the one before.
 */
#include "framecalc/geometry/ui/renumbering_windows.h"

#include <gtest/gtest.h>

#include <QTest>
#include <set>
#include <string>

#include "framecalc/geometry/testing/drawing_fixture.h"
#include "framecalc/geometry/ui/testing/geometry_main_window.h"
#include "framecalc/kernel/string_routines.h"
#include "platform/core/recording_dc.h"
#include "platform/qt/testing/screenshot.h"

namespace framecalc::geometry {
namespace {

using testing::GeometryMainWindow;
using testing::GeometryModalDriver;

class RenumberingWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::BuildFixtureFrame();
    ResetSchematicGlobals();
    model::TModelTables& m = model::Model();
    // The design data serves as a label: one byte with the element's number at the start. It also
    // proves that renumbering carries this data along.
    for (int n = 1; n <= m.BarCount; ++n) m.BarDesignBlob(n) = {static_cast<std::uint8_t>(n)};
    for (int n = 1; n <= m.NodeCount; ++n) m.NodeDesignBlob(n) = {static_cast<std::uint8_t>(n)};
    main = std::make_unique<GeometryMainWindow>();
    main->show();
  }
  void TearDown() override { main.reset(); }

  // Turns a world point into a client point of the window. The y axis is reversed because pixels
  // count downwards: with WorldTop 7 and ScaleY 40, y = 2 lands at (7 - 2) * 40 = 200.
  // EnsureCreated() comes first so that the mapping is there to read.
  template <class W>
  QPoint At(W* w, double x, double y) {
    w->EnsureCreated();
    return {static_cast<int>(std::lround((x - w->WorldLeft) * w->ScaleX)),
            static_cast<int>(std::lround((w->WorldTop - y) * w->ScaleY))};
  }
  // Lists the old bar numbers in the order of the new ones: {1, 5, 3, 4, 2} means that the old bar
  // 5 is now number 2.
  std::vector<int> BarMarks() {
    std::vector<int> marks;
    for (int n = 1; n <= model::Model().BarCount; ++n) marks.push_back(model::Model().BarDesignBlob(n)[0]);
    return marks;
  }

  std::unique_ptr<GeometryMainWindow> main;
};

TEST_F(RenumberingWindowTest, BarExchangeAndRunMove) {
  TOknoGeoNrPr* w = CmRenumberBars(main->area);
  ASSERT_NE(w, nullptr);
  GeometryMainWindow::Pump();
  EXPECT_EQ(w->windowTitle(), "Geometria - numeracja prętów");
  EXPECT_EQ(main->palette->ResName(), platform::ResourceName("TOOLBAR_GRB"));
  w->CurrentBar = 2;
  GeometryModalDriver driver;
  driver.Expect([](kernel::TResDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Zmiana numeracji");
    EXPECT_EQ(kernel::TrimStr(d.ItemText(101)), "2");
    d.SetItemText(101, "5");
    QTest::mouseClick(d.Item(1), Qt::LeftButton);
  });
  QTest::keyClick(w, Qt::Key_Return);
  // Giving bar 2 the number 5 exchanges the two, and the others keep their numbers. CurrentBar
  // keeps the number 2, which now belongs to the old bar 5.
  EXPECT_EQ(BarMarks(), (std::vector<int>{1, 5, 3, 4, 2}));
  EXPECT_EQ(w->CurrentBar, 2);

  // A bad list is refused with text 20 and the dialog comes again.
  driver.Expect([](kernel::TResDialog& d) {
    d.SetItemText(113, "5-3");
    QTest::mouseClick(d.Item(1), Qt::LeftButton);
  });
  driver.Expect([](kernel::TResDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Zmiana numeracji prętów");
    d.SetItemText(113, "4,1");
    platform::testing::SaveScreenshot(&d, "3701");
    QTest::mouseClick(d.Item(1), Qt::LeftButton);
  });
  QTest::keyClick(w, '4');
  EXPECT_TRUE(driver.Done());
  EXPECT_EQ(main->Boxes, std::vector<std::string>{"Zła specyfikacja prętów."});
  // The listed bars are taken out and put back as a run at the place of the first one listed. From
  // {1, 5, 3, 4, 2}, bars 4 and 1 carry the marks 4 and 1; the rest is 5, 3, 2, and the run goes
  // in after 3.
  EXPECT_EQ(BarMarks(), (std::vector<int>{5, 3, 4, 1, 2}));
  GeometryMainWindow::Pump();
  // One message for the exchange and one for the move; the refused list posts none.
  EXPECT_EQ(main->Flags, (std::vector<std::intptr_t>{4, 4}));
  platform::testing::SaveScreenshot(main.get(), "geometry_renumber_bars");
}

TEST_F(RenumberingWindowTest, ClickSequenceOnBars) {
  TOknoGeoNrPr* w = CmRenumberBars(main->area);
  GeometryMainWindow::Pump();
  w->IgnoreNextClick = false;
  platform::SendWindowMessage(w, platform::CommandMessage(kCmStampOrSequence));
  ASSERT_TRUE(w->SequenceMode);
  // Old bar 5 (the middle column) first, then old bar 2 (its number is 2 still).
  QTest::mouseClick(w, Qt::LeftButton, {}, At(w, 6, 2));
  // The first bar clicked gets number 1 by an exchange, so the old bar 1 takes the 5 it gives up.
  EXPECT_EQ(BarMarks(), (std::vector<int>{5, 2, 3, 4, 1}));
  QTest::mouseClick(w, Qt::LeftButton, {}, At(w, 3, 4.75));
  EXPECT_EQ(BarMarks(), (std::vector<int>{5, 2, 3, 4, 1}));
  // A bar that already has the number due still uses it up, so the count goes on to 3.
  EXPECT_EQ(w->NextNumber, 3);
  EXPECT_EQ(model::Model().BarSelected[1], 0);
  // Typing a digit in the mode opens nothing.
  QTest::keyClick(w, '3');
  platform::testing::SaveScreenshot(main.get(), "geometry_renumber_sequence");
  QTest::keyClick(w, Qt::Key_Escape);
  EXPECT_FALSE(w->SequenceMode);
  EXPECT_EQ(model::Model().BarSelected[2], 0);
}

TEST_F(RenumberingWindowTest, NodeNumbersCarryBarEndsAndSupports) {
  TOknoGeoNrWz* w = CmRenumberNodes(main->area);
  ASSERT_NE(w, nullptr);
  GeometryMainWindow::Pump();
  model::TModelTables& m = model::Model();
  w->CurrentNode = 1;
  GeometryModalDriver driver;
  driver.Expect([](kernel::TResDialog& d) {
    d.SetItemText(101, "6");
    QTest::mouseClick(d.Item(1), Qt::LeftButton);
  });
  w->RenumberDialog();
  // Old node 1 (pinned, foot of bar 1) is node 6 now.
  EXPECT_EQ(m.Node(6).X, 0);
  EXPECT_EQ(m.Node(6).Support->Kind, model::kSupportPin);
  // The bars store node numbers, so both ends of the exchange have to be followed: bar 1 started
  // at node 1 and now says 6, while bar 5 started at node 6 and now says 1.
  EXPECT_EQ(m.Bar(1).NodeA, 6);
  EXPECT_EQ(m.Bar(5).NodeA, 1);
  EXPECT_EQ(m.NodeDesignBlob(6)[0], 1);

  driver.Expect([](kernel::TResDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Zmiana numeracji węzłów");
    d.SetItemText(113, "6,1");
    platform::testing::SaveScreenshot(&d, "3801");
    QTest::mouseClick(d.Item(1), Qt::LeftButton);
  });
  QTest::keyClick(w, '6');
  EXPECT_TRUE(driver.Done());
  // Nodes 1..5 then 6 → 1..5 with 6 and then 1 at the place of 6.
  EXPECT_EQ(m.Node(5).X, 0);
  EXPECT_EQ(m.Node(6).X, 6);
  EXPECT_EQ(m.Bar(1).NodeA, 5);
  EXPECT_EQ(m.Bar(5).NodeA, 6);
  platform::testing::SaveScreenshot(main.get(), "geometry_renumber_nodes");
}

// The node window labels every node, and the highlighted current one, in bold.
TEST_F(RenumberingWindowTest, NodeNumbersAreBold) {
  TOknoGeoNrWz* w = CmRenumberNodes(main->area);
  ASSERT_NE(w, nullptr);
  GeometryMainWindow::Pump();
  w->EnsureCreated();
  // The recording device keeps each drawing call with its state, so the font weight can be read
  // from the call and not judged from pixels.
  platform::RecordingDc dc;
  w->PaintWindow(dc);
  std::set<std::string> labels;
  for (const platform::DcRecord& r : dc.Drawings()) {
    if (r.call != platform::DcCall::TextOut) continue;
    labels.insert(r.text);
    EXPECT_EQ(r.state.font.weight, platform::kFwBold) << r.text;
  }
  // Makes sure that every node was labelled; with no text recorded the weight check above would
  // have passed unnoticed. In a set, a label drawn twice still counts once.
  for (int n = 1; n <= model::Model().NodeCount; ++n) EXPECT_TRUE(labels.count(std::to_string(n)) == 1) << n;
}

}  // namespace
}  // namespace framecalc::geometry
