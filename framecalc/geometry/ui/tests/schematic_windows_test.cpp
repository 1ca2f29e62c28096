/*
 * Tests the schematic windows that show the frame and let the user pick bars or nodes, group them
 * and zoom. Most tests place one window on the screen without a main window, turn world
 * coordinates into client points with the window's own mapping, and send it mouse, key or message
 * input. The results are read from the window's public fields, the shared model or the painted
 * buffer. The last tests put windows into an MDI area, where size and view depend on the
 * surroundings.
 */
#include "framecalc/geometry/ui/schematic_windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>
#include <deque>
#include <functional>

#include "framecalc/geometry/testing/drawing_fixture.h"
#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/kernel/ui/group_dialogs.h"
#include "platform/qt/testing/screenshot.h"

namespace framecalc::geometry {
namespace {

// Rebuilds the frame and resets the globals shared by the schematic windows, such as the last
// current bar, so that one test's picks do not reach the next.
class SchematicWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::BuildFixtureFrame();
    ResetSchematicGlobals();
  }
};

// The client point of a world point in a window.
QPoint ClientPoint(const kernel::TWindowWorld& w, double x, double y) {
  return {static_cast<int>(std::lround((x - w.WorldLeft) * w.ScaleX)),
          static_cast<int>(std::lround((w.WorldTop - y) * w.ScaleY))};
}

// The flag is cleared only after the events have run, because gaining the focus may set it, and
// the first click of a test would then pick nothing.
template <class W>
void ShowFocused(W& w) {
  w.resize(600, 400);
  w.show();
  w.activateWindow();
  w.setFocus();
  QApplication::processEvents();
  w.IgnoreNextClick = false;
}

template <class W>
void ClickAt(W& w, double x, double y, Qt::KeyboardModifiers mods = {}) {
  const QPoint p = ClientPoint(w, x, y);
  QTest::mouseMove(&w, p);
  QTest::mouseClick(&w, Qt::LeftButton, mods, p);
}

TEST_F(SchematicWindowTest, BarPickingTakesTheNearestBarWithinTheTolerance) {
  TOknoSchPr w(nullptr, "Pręty");
  ShowFocused(w);
  ClickAt(w, 6.2, 2.0);  // 0.2 beside the middle column
  EXPECT_EQ(w.CurrentBar, 5);
  ClickAt(w, 0.1, 1.0);
  EXPECT_EQ(w.CurrentBar, 1);
  // Beyond the column's foot, however close to its line: nothing changes.
  ClickAt(w, 6.0, -0.3);
  EXPECT_EQ(w.CurrentBar, 1);
  // Far from every bar.
  ClickAt(w, 3.0, 1.0);
  EXPECT_EQ(w.CurrentBar, 1);
  // The click that brings the focus picks nothing.
  w.IgnoreNextClick = true;
  QTest::mouseClick(&w, Qt::LeftButton, {}, ClientPoint(w, 6.2, 2.0));
  EXPECT_EQ(w.CurrentBar, 1);
  platform::testing::SaveScreenshot(&w, "schematic_bars");
}

TEST_F(SchematicWindowTest, PlusAndMinusWrapAndRequestsAreClamped) {
  TOknoSchPr w(nullptr, "Pręty");
  ShowFocused(w);
  w.CurrentBar = 5;
  // With five bars, one step on from 5 gives 1 and one step back from 1 gives 5.
  QTest::keyClick(&w, '+');
  EXPECT_EQ(w.CurrentBar, 1);
  QTest::keyClick(&w, '-');
  EXPECT_EQ(w.CurrentBar, 5);
  QTest::keyClick(&w, '-');
  EXPECT_EQ(w.CurrentBar, 4);
  // The last argument marks the character as a request for a bar number and not as a typed key. 0
  // ends at the last bar, 2 is taken as it is, and 99 is cut down to 5.
  platform::SendWindowMessage(&w, platform::kWmChar, 0, platform::kSelectElementKeyData);
  EXPECT_EQ(w.CurrentBar, 5);
  platform::SendWindowMessage(&w, platform::kWmChar, 2, platform::kSelectElementKeyData);
  EXPECT_EQ(w.CurrentBar, 2);
  platform::SendWindowMessage(&w, platform::kWmChar, 99, platform::kSelectElementKeyData);
  EXPECT_EQ(w.CurrentBar, 5);
  // Changing the current bar redraws only the two bars, not the model.
  const int paints = w.FullPaints();
  QTest::keyClick(&w, '+');
  EXPECT_EQ(w.FullPaints(), paints);
}

// Answers the modal dialogs that come up, one action each, in order.
class SchematicModalDriver {
 public:
  using Action = std::function<void(kernel::TResDialog&)>;
  void Expect(Action action) {
    actions_.push_back(std::move(action));
    Arm();
  }
  int Seen = 0;

 private:
  void Arm() {
    QTimer::singleShot(0, [this] {
      auto* d = qobject_cast<kernel::TResDialog*>(QApplication::activeModalWidget());
      // If no such dialog is up when the timer fires, the action stays in the queue and the timer
      // is not set again.
      if (d == nullptr || actions_.empty()) return;
      Action a = std::move(actions_.front());
      actions_.pop_front();
      ++Seen;
      // The next timer is set before the action runs, because the action may close this dialog and
      // bring up the next one before it returns.
      if (!actions_.empty()) Arm();
      a(*d);
    });
  }
  std::deque<Action> actions_;
};

TEST_F(SchematicWindowTest, DigitsOpenTheBarGroupDialogWithTheCharacter) {
  testing::QuietMessageBoxes quiet;
  TOknoSchPr w(nullptr, "Pręty");
  ShowFocused(w);
  std::string shown;
  SchematicModalDriver driver;
  driver.Expect([&](kernel::TResDialog& d) {
    shown = d.ItemText(kernel::kItemGroupText);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Grupa prętów"));
    // The frame has five bars, so accepting "7" gives the error and opens the dialog a second
    // time. Both visits are counted in Seen.
    d.ItemCommand(kernel::kMrOk, 0);
  });
  // Bar 7 does not exist: the error, the dialog again, then Cancel.
  driver.Expect([&](kernel::TResDialog& d) { d.ItemCommand(kernel::kMrCancel, 0); });
  QTest::keyClick(&w, '7');
  EXPECT_EQ(driver.Seen, 2);
  EXPECT_EQ(shown, "7");
  EXPECT_NE(quiet.Shown.find("Zła specyfikacja prętów."), std::string::npos);
  for (const char c : {'0', 'N'}) {
    SchematicModalDriver none;
    none.Expect([](kernel::TResDialog& d) { d.ItemCommand(kernel::kMrCancel, 0); });
    QTest::keyClick(&w, c);
    // Lets the timer fire now, with no dialog up. This gives the count of 0 its meaning, and the
    // timer uses the driver, which is gone at the end of this pass.
    QApplication::processEvents();
    EXPECT_EQ(none.Seen, 0) << c;
  }
  SchematicModalDriver ok;
  ok.Expect([](kernel::TResDialog& d) {
    platform::testing::SaveScreenshot(&d, "group_bars_from_window");
    d.ItemCommand(kernel::kMrOk, 0);
  });
  QTest::keyClick(&w, '3');
  EXPECT_EQ(ok.Seen, 1);
  // BarSelected counts from 0, so index 2 is bar 3.
  EXPECT_EQ(model::Model().BarSelected[2], 1);
  EXPECT_EQ(model::Model().BarSelected[0], 0);
}

TEST_F(SchematicWindowTest, ShiftClickTogglesAndShiftDragSelectsOnlyDownRight) {
  TOknoSchPrMs w(nullptr, "Pręty");
  ShowFocused(w);
  ClickAt(w, 12.1, 2.0, Qt::ShiftModifier);
  EXPECT_TRUE(w.HasSelection);
  // Unlike the model's BarSelected, this array is indexed by the bar number itself: entry 4 is bar
  // 4.
  EXPECT_EQ(w.Selected[4], 1);
  EXPECT_EQ(w.CurrentBar, 4);
  // Deselecting the only selected bar leaves the current bar.
  ClickAt(w, 12.1, 2.0, Qt::ShiftModifier);
  EXPECT_EQ(w.Selected[4], 0);
  EXPECT_EQ(w.CurrentBar, 4);
  // A plain click clears the selection.
  ClickAt(w, 12.1, 2.0, Qt::ShiftModifier);
  ClickAt(w, 0.1, 2.0);
  EXPECT_FALSE(w.HasSelection);
  EXPECT_EQ(w.CurrentBar, 1);

  // Calls the three mouse handlers directly, so press, move and release arrive in this order with
  // Shift held and no other events between them.
  auto drag = [&](QPoint from, QPoint to) {
    w.LButtonDown(from, Qt::ShiftModifier);
    w.MouseMove(to, Qt::LeftButton, Qt::ShiftModifier);
    w.LButtonUp(to, Qt::ShiftModifier);
  };
  // The rectangle runs from x = 5 to 7 and from y = 6 down to -1, so the middle column at x = 6
  // lies wholly inside. Bar 2 passes x = 3 and reaches out of it, so it is not selected.
  const QPoint topLeft = ClientPoint(w, 5, 6);
  const QPoint bottomRight = ClientPoint(w, 7, -1);
  drag(bottomRight, topLeft);  // up and to the left
  EXPECT_FALSE(w.HasSelection);
  drag(QPoint(bottomRight.x(), topLeft.y()), QPoint(topLeft.x(), bottomRight.y()));  // to the left
  EXPECT_FALSE(w.HasSelection);
  drag(topLeft, bottomRight);
  EXPECT_TRUE(w.HasSelection);
  EXPECT_EQ(w.Selected[5], 1);
  EXPECT_EQ(w.Selected[2], 0);
  EXPECT_EQ(w.CurrentBar, 5);
  platform::testing::SaveScreenshot(&w, "schematic_bars_selection");
  // A new task clears the selection.
  platform::SendWindowMessage(&w, platform::kMsgModelChanged, 0, kernel::kChangeNewTask);
  EXPECT_FALSE(w.HasSelection);
}

TEST_F(SchematicWindowTest, NodePickingAndKeys) {
  TOknoSchWzMs w(nullptr, "Węzły");
  ShowFocused(w);
  ClickAt(w, 6.1, 5.4);
  EXPECT_EQ(w.CurrentNode, 3);
  ClickAt(w, 3.0, 2.0);  // far from every node
  EXPECT_EQ(w.CurrentNode, 3);
  w.CurrentNode = 6;
  QTest::keyClick(&w, '+');
  EXPECT_EQ(w.CurrentNode, 1);
  QTest::keyClick(&w, '-');
  EXPECT_EQ(w.CurrentNode, 6);
  ClickAt(w, 0, 0, Qt::ShiftModifier);
  ClickAt(w, 12, 0, Qt::ShiftModifier);
  // The last node added to the selection becomes the current one. A plain step with '+' then drops
  // the whole selection.
  EXPECT_EQ(w.CurrentNode, 5);
  EXPECT_TRUE(w.HasSelection);
  platform::testing::SaveScreenshot(&w, "schematic_nodes");
  QTest::keyClick(&w, '+');
  EXPECT_FALSE(w.HasSelection);
}

TEST_F(SchematicWindowTest, FitZoomAndWheelWithTheirRefusals) {
  TOknoSchPr w(nullptr, "Pręty");
  ShowFocused(w);
  w.ShowLoads = true;
  w.Command(kernel::kCmZoomFit);
  EXPECT_DOUBLE_EQ(w.Zoom, kernel::Parametry2D().SkalaSchematu);
  // The whole structure is in view, with its supports and loads.
  EXPECT_LT(w.WorldLeft, 0);
  EXPECT_GT(w.WorldRight, 12);
  EXPECT_LT(w.WorldBottom, 0);
  EXPECT_GT(w.WorldTop, 5.5);
  // Zoom out until the span passes 400: the last step is refused and Zoom stays.
  double zoom = w.Zoom;
  // The bound only keeps the loop from running on; it normally ends when a step leaves Zoom
  // unchanged. The last accepted value is kept to show that the refusal did not alter it.
  for (int i = 0; i < 8; ++i) {
    const double before = w.Zoom;
    w.Command(kernel::kCmZoomOut);
    if (w.Zoom == before) break;
    zoom = w.Zoom;
  }
  EXPECT_EQ(w.Zoom, zoom);
  EXPECT_LE(w.WorldRight - w.WorldLeft, 400);
  // Fitting again gives a known start, so that one step in has to end at exactly twice the fitted
  // zoom.
  w.Command(kernel::kCmZoomFit);
  w.MenuPoint = w.mapToGlobal(ClientPoint(w, 6, 2));
  w.Command(kernel::kCmZoomIn);
  EXPECT_DOUBLE_EQ(w.Zoom, 2 * kernel::Parametry2D().SkalaSchematu);
  // The wheel's direction is a user setting. It is fixed here so that a backward turn means
  // zooming out.
  kernel::Parametry2D().OdwrotneDzialanieKolka.SetChecked(false);
  const double beforeWheel = w.Zoom;
  w.WheelZoom(-120, QPoint(100, 100));  // the wheel turned backwards
  EXPECT_LT(w.Zoom, beforeWheel);
  platform::testing::SaveScreenshot(&w, "schematic_loads");
}

TEST_F(SchematicWindowTest, FitOfOneNodeDoesNothing) {
  // Replaces the fixture by a model with a single node, which has no width or height to fit a view
  // to. The command has to leave the view as it was.
  model::ResetModel();
  model::testing::FrameNode(1, 1);
  TOknoSch w(nullptr, "Schemat");
  w.resize(300, 300);
  w.show();
  const kernel::WorldBox before = w.Shown();
  w.CmZoomFitTwoStages();
  EXPECT_EQ(w.Shown(), before);
}

TEST_F(SchematicWindowTest, PixelProbeFindsABarWhereTheMappingPutsIt) {
  TOknoSchPr w(nullptr, "Pręty");
  // Set before the first painting, so that no number drawn in dark text lies near the probed
  // points.
  w.ShowNumbers = false;
  ShowFocused(w);
  const QImage& img = w.BackBuffer();
  // Looks at the pixel and its eight neighbours, since rounding to whole pixels may put the line
  // one pixel beside the computed point.
  auto dark = [&](QPoint p) {
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (img.pixelColor(p + QPoint(dx, dy)).lightness() < 60) return true;
    return false;
  };
  EXPECT_TRUE(dark(ClientPoint(w, 12, 1)));   // bar 4 in the text colour
  EXPECT_FALSE(dark(ClientPoint(w, 3, 1)));   // empty bay
  const QColor red = img.pixelColor(ClientPoint(w, 0, 1));  // the current bar 1, highlighted
  EXPECT_GT(red.red(), 150);
}

TEST_F(SchematicWindowTest, SizeFactorInSmallMdiWindows) {
  QMdiArea area;
  area.resize(1000, 700);
  auto* w = new TOknoSch(nullptr, "Schemat");
  QMdiSubWindow* sub = area.addSubWindow(w);
  area.show();
  sub->show();
  sub->resize(600, 500);
  QApplication::processEvents();
  EXPECT_DOUBLE_EQ(w->SizeFactor, 1.0);
  sub->resize(250, 500);
  QApplication::processEvents();
  // The expected factor comes from the real widths, because the subwindow's frame takes a part of
  // the 250 pixels. It is the window's share of the area's width, roughly a quarter here.
  const double ratio = static_cast<double>(w->width()) / area.viewport()->width();
  EXPECT_NEAR(w->SizeFactor, ratio, 1e-9);
}

}  // namespace
}  // namespace framecalc::geometry

namespace framecalc::geometry {
namespace {

TEST_F(SchematicWindowTest, NewPickingWindowTakesTheActiveWindowsViewUnlessItsZoomIsOne) {
  QMainWindow main;
  auto* area = new QMdiArea;
  main.setCentralWidget(area);
  main.resize(900, 700);
  main.show();
  // Makes this window the application's main form, through which a new schematic window can find
  // the active one.
  kernel::SetApplicationMainForm(&main);
  auto* first = new TOknoSchPr(nullptr, "Pręty 1");
  QMdiSubWindow* sub1 = area->addSubWindow(first);
  sub1->resize(400, 300);
  sub1->show();
  area->setActiveSubWindow(sub1);
  QApplication::processEvents();
  // Zoom exactly 1: the new window fits its own picture.
  first->Zoom = 1.0;
  auto* fitted = new TOknoSchWz(nullptr, "Węzły");
  // The window is never shown: the inherited values are already set by the constructor, so it can
  // be deleted at once.
  EXPECT_EQ(fitted->InheritedZoom, 1.0);
  delete fitted;
  // The first window gets a view and a zoom other than 1 before the second is created, because the
  // second copies them while it is being built.
  first->SetWorldWindow(2, 4, 3, 1, 0);
  first->Zoom = 3.0;
  first->CurrentBar = 4;
  auto* second = new TOknoSchPr(nullptr, "Pręty 2");
  EXPECT_EQ(second->InheritedZoom, 3.0);
  EXPECT_EQ(second->InheritedLeft, first->ReqLeft);
  QMdiSubWindow* sub2 = area->addSubWindow(second);
  sub2->resize(400, 300);
  sub2->show();
  area->setActiveSubWindow(sub2);
  QApplication::processEvents();
  // The copied values have to survive showing and resizing, when a window without an inherited
  // view would fit its own picture.
  EXPECT_EQ(second->Zoom, 3.0);
  EXPECT_NEAR(second->ReqLeft, first->ReqLeft, 1e-9);
  // The deactivated window leaves its current bar for the next one.
  EXPECT_EQ(Schematic().LastCurrentBar, 4);
  // The main window is a local object, so the global pointer to it is cleared before it goes out
  // of scope.
  kernel::SetApplicationMainForm(nullptr);
}

}  // namespace
}  // namespace framecalc::geometry
