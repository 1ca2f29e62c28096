// The column-base sketch windows: fitted to the plate, a plate beyond the
// limits leaves the view, and pictures of both kinds with and without the
// strips (build/screenshots/base_sketch_*.png).
#include "jointdes/drawing/ui/base_sketch_windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "jointdes/checks/column_base.h"
#include "jointdes/checks/column_base_1985.h"
#include "jointdes/checks/testing/column_base_drawing_fixtures.h"
#include "platform/testing/test_paths.h"

namespace jointdes::drawing {
namespace {

// Joins the column-base fixture, which supplies the connections and the context, with helpers that
// show, measure and save a sketch window.
class BaseSketchWindowTest : public ::testing::Test, public checks::testing::ColumnBaseDrawingFixture {
 public:
  // Delivers the key straight to the widget, so Qt asks its focusNextPrevChild whatever window is
  // active; the queued events then run before the caller looks at the focus.
  static void SendTab(QWidget* w) {
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(w, &tab);
    QApplication::processEvents();
  }

 protected:
  // The size is set before the fit, and RepaintNow comes last so that the back buffer shows the
  // fitted view.
  static void ShowSketch(TBaseSketchWindow& w) {
    w.resize(360, 340);
    w.show();
    QApplication::processEvents();
    w.EnsureCreated();
    w.ZoomFit();
    w.RepaintNow();
  }
  // X1 and X2 may come in either order, hence min and max, while world y grows upwards, so the top
  // must be the larger value. Only the plate itself has to be inside; the margin is not checked.
  static bool Holds(const TBaseSketchWindow& w, const drawing::BaseSketchPlate& p) {
    return w.WorldLeft <= std::min(p.X1, p.X2) && w.WorldRight >= std::max(p.X1, p.X2) && w.WorldTop >= p.Ytop &&
           w.WorldBottom <= p.Ybottom;
  }
  static void SaveSketch(TBaseSketchWindow& w, const std::string& name) {
    // QImage::save does not create directories, so the path is made first.
    QDir().mkpath(QString::fromStdString(platform::testing::ScreenshotDir()));
    EXPECT_TRUE(w.BackBuffer().save(
        QString::fromStdString(platform::testing::ScreenshotDir() + "/base_sketch_" + name + ".png")));
  }
};

TEST_F(BaseSketchWindowTest, FitsThePlateAndRefusesOneBeyondTheLimits) {
  checks::TPolaczPS& b = Kind7();
  b.CalculateIn(context);
  TRysPS w(nullptr, b);
  ShowSketch(w);
  EXPECT_EQ(w.Zoom, 1);
  EXPECT_TRUE(Holds(w, drawing::BaseSketchPlateOf(b)));
  SaveSketch(w, "kind7");

  // The view and the paint count of the accepted fit are the baseline for both refusals below.
  const framecalc::kernel::WorldBox before = w.Shown();
  const int paints = w.FullPaints();
  // 30000 is over the 20000 limit even before the margin is added.
  b.PlateA = 30000.0;
  w.ZoomFit();
  w.RepaintNow();
  // RepaintNow was called, so an unchanged count shows that the refused fit had invalidated
  // nothing.
  EXPECT_EQ(w.FullPaints(), paints);
  EXPECT_EQ(w.WorldTop, before.Top);
  EXPECT_EQ(w.WorldLeft, before.Left);
  // Both sides below 20 mm: refused too.
  b.PlateA = 10.0;
  // A fifth added on each side brings 10 to no more than 14, still under the minimum of 20.
  b.PlateB = 10.0;
  w.ZoomFit();
  EXPECT_EQ(w.WorldTop, before.Top);
}

TEST_F(BaseSketchWindowTest, StripsShowWhenTheSplitDialogAsks) {
  checks::TPolaczPS& b = Kind7();
  Check(b, 40, -300, 20);
  // Without strips the colour search below would prove nothing.
  ASSERT_FALSE(b.BearingStrips.empty());
  TRysPS w(nullptr, b);
  // DrawSketch reads the flag while painting, so it is set before ShowSketch paints.
  w.ShowStrips = 1;
  ShowSketch(w);
  const QImage image = w.BackBuffer();
  bool red = false, blue = false;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      // Only the pure colour counts; a pixel blended with its neighbours does not.
      red = red || p == qRgb(255, 0, 0);
      blue = blue || p == qRgb(0, 0, 255);
    }
  }
  EXPECT_TRUE(blue);
  // A negative GoverningStrip means that no strip is marked red; index 0 is a real strip.
  EXPECT_EQ(red, b.GoverningStrip >= 0);
  SaveSketch(w, "kind7_strips");

  checks::TPolaczPSo& o = Kind6();
  o.CalculateIn(context);
  TRysPSU u(nullptr, o);
  u.ShowStrips = 1;
  ShowSketch(u);
  EXPECT_TRUE(Holds(u, drawing::BaseSketchPlateOf(o)));
  SaveSketch(u, "kind6_fields");
}

TEST_F(BaseSketchWindowTest, TabLeavesTheSketchUnlessAZoomWindowIsPicked) {
  checks::TPolaczPS& b = Kind7();
  QWidget dialog;
  auto* layout = new QVBoxLayout(&dialog);
  // The dialog owns the sketch and the edit and deletes them. The edit is created second, which
  // makes it the next stop for Tab.
  auto* sketch = new TRysPS(&dialog, b);
  sketch->setMinimumSize(200, 200);
  auto* edit = new QLineEdit(&dialog);
  layout->addWidget(sketch);
  layout->addWidget(edit);
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  sketch->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
  if (!sketch->hasFocus()) GTEST_SKIP() << "the platform gives no focus";
  sketch->ZoomWindowMode = true;
  SendTab(sketch);
  EXPECT_TRUE(sketch->hasFocus());
  sketch->ZoomWindowMode = false;
  SendTab(sketch);
  EXPECT_TRUE(edit->hasFocus());
  // Shows that focusOutEvent ran, not just that Qt moved the focus.
  EXPECT_EQ(sketch->Focused, 0);
}

}  // namespace
}  // namespace jointdes::drawing
