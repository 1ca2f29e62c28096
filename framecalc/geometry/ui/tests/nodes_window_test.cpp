/*
 * Drives the node properties window of a small fixture frame as a user would, with keys, clicks
 * and typed dialog text, and checks what reaches the model, the status panel and the main window.
 * Each test starts from a rebuilt frame and a new main window. Answers to modal dialogs are queued
 * before the key or call that opens the dialog. Messages the window posts show up in the main
 * window's Flags after Pump().
 */
#include "framecalc/geometry/ui/nodes_window.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTest>
#include <cmath>
#include <numbers>

#include "framecalc/geometry/testing/drawing_fixture.h"
#include "framecalc/geometry/ui/support_dialog.h"
#include "framecalc/geometry/ui/testing/geometry_main_window.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/kernel/string_routines.h"
#include "platform/qt/testing/screenshot.h"

namespace framecalc::geometry {
namespace {

using testing::GeometryMainWindow;
using testing::GeometryModalDriver;

class NodesWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::BuildFixtureFrame();
    ResetSchematicGlobals();
    main = std::make_unique<GeometryMainWindow>();
    main->show();
  }
  void TearDown() override { main.reset(); }

  // Opens the window through its menu command and lets pending events run. The flag is cleared
  // afterwards because a window ignores the click that brings it the focus, and a test's first
  // click has to count.
  TOknoGeoWz* Open() {
    TOknoGeoWz* w = CmGeometryNodes(main->area);
    GeometryMainWindow::Pump();
    w->IgnoreNextClick = false;
    return w;
  }
  static std::string PanelText(TOknoGeoWz* w, int id) { return kernel::TrimStr(w->StatusPanel->ItemText(id)); }

  std::unique_ptr<GeometryMainWindow> main;
};

TEST_F(NodesWindowTest, OpensOnceWithItsPanelAndDisplayItems) {
  // With no bars the command returns null and opens nothing, so the frame is built again before
  // the real opening.
  model::Model().BarCount = 0;
  EXPECT_EQ(CmGeometryNodes(main->area), nullptr);
  testing::BuildFixtureFrame();
  TOknoGeoWz* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Geometria - własności węzłów");
  // A second call returns the window that is already open, and the area still holds one subwindow.
  EXPECT_EQ(CmGeometryNodes(main->area), w);
  EXPECT_EQ(main->area->subWindowList().size(), 1);
  ASSERT_NE(w->StatusPanel, nullptr);
  EXPECT_TRUE(main->ParameterItems().contains("&Linie wymiarowe"));
  EXPECT_EQ(main->palette->ResName(), platform::ResourceName("TOOLBAR_GN"));
  EXPECT_EQ(PanelText(w, 110), "1");
  platform::testing::SaveScreenshot(main.get(), "geometry_nodes_window");
}

TEST_F(NodesWindowTest, ReferencePointAndSteps) {
  TOknoGeoWz* w = Open();
  const model::TModelTables& m = model::Model();
  // The fields are set directly, so UpdatePanel() has to be called before the panel is read. Item
  // 101 shows x measured from the reference point, which starts at node 1.
  w->CurrentNode = 2;
  w->UpdatePanel();
  const double dx = m.Node(2).X - m.Node(1).X;
  EXPECT_EQ(PanelText(w, 101), kernel::TrimStr(kernel::FloatToText(9, 3, dx)));
  // Shift+Right on the largest x keeps it.
  double maxX = -1e9;
  for (int n = 1; n <= m.NodeCount; ++n) maxX = std::max(maxX, m.Node(n).X);
  w->SetReferencePoint(maxX, 0);
  QTest::keyClick(w, Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(w->RefX, maxX);
  QTest::keyClick(w, Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_LT(w->RefX, maxX);
  // '<' at index 1 gives 6; '>' at 6 gives 1.
  w->StepIndex = 1;
  QTest::keyClick(w, '<');
  EXPECT_EQ(w->StepIndex, 6);
  EXPECT_EQ(PanelText(w, 105), "1,000");
  QTest::keyClick(w, '>');
  EXPECT_EQ(w->StepIndex, 1);
  EXPECT_EQ(PanelText(w, 105), "0,005");
}

TEST_F(NodesWindowTest, SupportDialogGivesANewPinAndTurnsItsAngle) {
  TOknoGeoWz* w = Open();
  model::TModelTables& m = model::Model();
  // Nodes are numbered from 1, so 0 can mean that none was found. The loop stops at the first node
  // without a support and with Joint 0, and the assertion keeps the test from going on with node
  // 0.
  int bare = 0;
  for (int n = 1; n <= m.NodeCount && bare == 0; ++n)
    if (!m.Node(n).Support && m.Node(n).Joint == 0) bare = n;
  ASSERT_NE(bare, 0);
  w->CurrentNode = bare;
  GeometryModalDriver driver;
  driver.Expect([](kernel::TResDialog& d) {
    auto& p = dynamic_cast<TDialogPodp&>(d);
    EXPECT_EQ(p.Work.Kind, model::kSupportPin);
    EXPECT_TRUE(p.Item(411)->isEnabled());
    EXPECT_FALSE(p.Item(413)->isEnabled());
    // One turn adds 90 degrees and the result is brought back below 180: 120 + 90 = 210, and 210 -
    // 360 = -150.
    p.SetItemText(104, "120");
    p.TurnAngle(true);
    EXPECT_EQ(kernel::TrimStr(p.ItemText(104)), "-150,00");
    platform::testing::SaveScreenshot(&p, "3301");
    p.SetItemText(414, "30");  // Fi is not used by a pin: dropped
    p.SetItemText(412, "-0,01");
    QTest::mouseClick(p.Item(1), Qt::LeftButton);
  });
  QTest::keyClick(w, Qt::Key_Return);
  ASSERT_TRUE(m.Node(bare).Support);
  EXPECT_EQ(m.Node(bare).Support->Kind, model::kSupportPin);
  EXPECT_EQ(m.Node(bare).Support->FI, 0);
  EXPECT_EQ(m.Node(bare).Support->Wy, -0.01);
  EXPECT_EQ(m.Node(bare).Support->HasSettlement, 1);
  // The change is posted, not sent, so Flags is read only after the events have run.
  GeometryMainWindow::Pump();
  EXPECT_EQ(main->Flags, std::vector<std::intptr_t>{kernel::kChangeGeometry});
  EXPECT_EQ(PanelText(w, 401), "Stała");
  EXPECT_EQ(PanelText(w, 113), "Wymusz.");

  // OK without a change posts nothing; a click on the panel's support frame opens the dialog.
  main->Flags.clear();
  driver.Expect([](kernel::TResDialog& d) { QTest::mouseClick(d.Item(1), Qt::LeftButton); });
  QWidget* frame = w->StatusPanel->FindControlByTag(1002);
  ASSERT_NE(frame, nullptr);
  // The click goes to the panel itself, at the centre of the frame's rectangle, so the panel has
  // to work out which frame was hit.
  QTest::mouseClick(w->StatusPanel, Qt::LeftButton, {}, frame->geometry().center());
  // Without this check the empty Flags below would also pass if the click had opened no dialog at
  // all.
  EXPECT_TRUE(driver.Done());
  GeometryMainWindow::Pump();
  EXPECT_TRUE(main->Flags.empty());
}

TEST_F(NodesWindowTest, FixedSupportFiInDegreesAndHingeNodeKinds) {
  TOknoGeoWz* w = Open();
  model::TModelTables& m = model::Model();
  w->CurrentNode = 1;
  GeometryModalDriver driver;
  driver.Expect([](kernel::TResDialog& d) {
    auto& p = dynamic_cast<TDialogPodp&>(d);
    p.KindButtons[model::kSupportFixed]->click();
    EXPECT_EQ(p.Work.Kind, model::kSupportFixed);
    p.SetItemText(414, "30");
    // A spring value counts as given as soon as it is not zero, however small, so 1e-20 still has
    // to set HasSpring.
    p.SetItemText(424, "1e-20");
    QTest::mouseClick(p.Item(1), Qt::LeftButton);
  });
  w->EditSupport();
  ASSERT_TRUE(m.Node(1).Support);
  // The dialog takes degrees and the model keeps radians: 30 * pi / 180 = pi / 6. The next dialog
  // has to turn it back into 30,000.
  EXPECT_DOUBLE_EQ(m.Node(1).Support->FI, std::numbers::pi / 6);
  EXPECT_EQ(m.Node(1).Support->HasSpring, 1);
  driver.Expect([](kernel::TResDialog& d) {
    EXPECT_EQ(kernel::TrimStr(d.ItemText(414)), "30,000");
    d.reject();
  });
  w->EditSupport();

  // A node with no rigid bar end offers only the first two kinds.
  m.Node(1).Joint = 1;
  driver.Expect([](kernel::TResDialog& d) {
    auto& p = dynamic_cast<TDialogPodp&>(d);
    // Visibility is checked inside the action because a button counts as visible only while its
    // dialog is shown.
    EXPECT_TRUE(p.KindButtons[model::kSupportPin]->isVisible());
    EXPECT_FALSE(p.KindButtons[model::kSupportFixed]->isVisible());
    EXPECT_FALSE(p.KindButtons[model::kSupportSlidingClamp]->isVisible());
    d.reject();
  });
  w->EditSupport();
  EXPECT_TRUE(driver.Done());
}

TEST_F(NodesWindowTest, TypedListCopiesTheFirstNodesSupport) {
  TOknoGeoWz* w = Open();
  model::TModelTables& m = model::Model();
  ASSERT_GE(m.NodeCount, 5);
  // All supports are removed first, so whatever is found later came from the typed list.
  for (int n = 1; n <= m.NodeCount; ++n) m.Node(n).Support.reset();
  GeometryModalDriver driver;
  // A bad text first: refused with text 21, and the dialog comes again.
  driver.Expect([](kernel::TResDialog& d) {
    d.SetItemText(113, "5-3");
    QTest::mouseClick(d.Item(1), Qt::LeftButton);
  });
  driver.Expect([](kernel::TResDialog& d) {
    // The list means nodes 5, 2 and 3. The dialog opens for 5 because it is listed first, though
    // it is not the lowest, and its support is then copied to 2 and 3. Node 4 is not listed and
    // stays bare.
    d.SetItemText(113, "5,2-3");
    QTest::mouseClick(d.Item(1), Qt::LeftButton);
  });
  driver.Expect([](kernel::TResDialog& d) {
    auto& p = dynamic_cast<TDialogPodp&>(d);
    EXPECT_EQ(p.Node, 5);
    p.KindButtons[model::kSupportRoller]->click();
    p.SetItemText(104, "30");
    QTest::mouseClick(p.Item(1), Qt::LeftButton);
  });
  QTest::keyClick(w, '5');
  EXPECT_EQ(main->Boxes, std::vector<std::string>{"Zła specyfikacja węzłów."});
  for (int n : {2, 3, 5}) {
    ASSERT_TRUE(m.Node(n).Support) << n;
    EXPECT_EQ(m.Node(n).Support->Kind, model::kSupportRoller);
    EXPECT_EQ(m.Node(n).Support->Angle, 30);
  }
  EXPECT_FALSE(m.Node(4).Support);
  GeometryMainWindow::Pump();
  EXPECT_EQ(main->Flags.size(), 2u);  // the dialog's and the copy's

  // Deleting: a group without supports asks nothing.
  main->Boxes.clear();
  // Node 4 has no support, so the command ends without a question. Once node 5 joins the group
  // there is something to delete and the question comes. Node 2 lies outside the group and keeps
  // its support.
  w->Selected[4] = 1;
  w->HasSelection = true;
  w->DeleteSupportsCommand();
  EXPECT_TRUE(main->Boxes.empty());
  w->Selected[5] = 1;
  QTest::keyClick(w, Qt::Key_Delete);
  EXPECT_EQ(main->Boxes, std::vector<std::string>{"Usunąć podpory ?"});
  EXPECT_FALSE(m.Node(5).Support);
  EXPECT_TRUE(m.Node(2).Support);
}

TEST_F(NodesWindowTest, ClosesWhenNoBarsAreLeft) {
  Open();
  model::Model().BarCount = 0;
  // Setting BarCount alone closes nothing: the window looks at the model again when the change
  // message arrives, and Pump() delivers it.
  platform::PostWindowMessage(main->area->subWindowList().front()->widget(), platform::kMsgModelChanged, 0, 4);
  GeometryMainWindow::Pump();
  EXPECT_TRUE(main->area->subWindowList().isEmpty());
}

}  // namespace
}  // namespace framecalc::geometry
