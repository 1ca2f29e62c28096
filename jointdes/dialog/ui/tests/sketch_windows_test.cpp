// The connection sketch's dragging of labels and dimension lines.
#include "jointdes/dialog/ui/sketch_windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <cmath>

#include "designkernel/drawing_objects.h"
#include "jointdes/model/connection_base.h"

namespace jointdes {
namespace {

// Widget pixels with y growing downwards, the form in which the mouse handlers take their points.
QPoint Centre(const platform::Rect& r) {
  const platform::Rect n = r.Normalized();
  return {(n.left + n.right) / 2, (n.top + n.bottom) / 2};
}

class ConnectionSketchTest : public ::testing::Test {
 protected:
  // The window is shown, activated and given the focus, and then the queued events run so that the
  // focus can really arrive. A platform without a window manager may still refuse it, so each test
  // asks Focused() first and skips.
  void SetUp() override {
    sketch_.resize(400, 300);
    sketch_.show();
    QApplication::setActiveWindow(&sketch_);
    sketch_.setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
  }
  // Declared before the sketch, which is constructed with it, so it is also destroyed after the
  // sketch.
  ConnectionNode node_;
  TRysPol sketch_{nullptr, node_};
};

TEST_F(ConnectionSketchTest, ADimensionLineMovesOnlyAcrossItselfAndFitBringsItBack) {
  if (!sketch_.Focused()) GTEST_SKIP() << "the platform gives no focus";
  auto& dim = node_.Drawing.Add<designkernel::TLiniaWym>(Point2{0, 0}, Point2{400, 0});
  sketch_.ZoomFit();
  // Fit and repaint come before TextRect is read, because the press below has to hit the text at
  // its place on the screen.
  sketch_.RepaintNow();
  ASSERT_FALSE(dim.TextRect.Normalized().IsEmpty());
  const QPoint start = Centre(dim.TextRect);
  sketch_.LButtonDown(start, Qt::NoModifier);
  ASSERT_EQ(sketch_.Dragged(), &dim);
  // The move is slanted on purpose: 40 pixels right lie along the line and must be lost, 30 pixels
  // up lie across it and must count.
  sketch_.MouseMove(start + QPoint(40, -30), Qt::LeftButton, Qt::NoModifier);
  sketch_.LButtonUp(start + QPoint(40, -30), Qt::NoModifier);
  EXPECT_EQ(sketch_.Dragged(), nullptr);
  // Horizontal line: only y changes, both ends alike; the length stays.
  EXPECT_NEAR(dim.P1.x, 0, 1e-9);
  EXPECT_NEAR(dim.P2.x, 400, 1e-9);
  EXPECT_GT(dim.P1.y, 0);
  EXPECT_DOUBLE_EQ(dim.P1.y, dim.P2.y);
  // Pixels become world units by division by the scale. The sign turns, since screen y grows
  // downwards and world y upwards: -30 pixels give +30 / ScaleY.
  EXPECT_NEAR(dim.P1.y, 30 / sketch_.ScaleY, 1e-9);

  // Dragged far out of the view, the fit shows it again.
  dim.P1.y = dim.P2.y = dim.Position.y = 5000;
  sketch_.ZoomFit();
  EXPECT_LE(sketch_.WorldBottom, 5000);
  EXPECT_GE(sketch_.WorldTop, 5000);
}

TEST_F(ConnectionSketchTest, ALabelMovesWithTheMouseAndItsAnchorStays) {
  if (!sketch_.Focused()) GTEST_SKIP() << "the platform gives no focus";
  auto& label = node_.Drawing.Add<designkernel::TOpis>('P', Point2{100, 100}, Point2{0, 0}, "IPE 300", "");
  // This line spans 500 units both ways, so the extent to fit doesn't hang on the label alone.
  node_.Drawing.Add<designkernel::TLinia>(Point2{-200, -200}, Point2{300, 300}, 1, designkernel::kPsSolid,
                                          platform::kBlack);
  sketch_.ZoomFit();
  sketch_.RepaintNow();
  ASSERT_FALSE(label.TextRect.Normalized().IsEmpty());
  const QPoint start = Centre(label.TextRect);
  const Point2 before = label.Position;
  sketch_.LButtonDown(start, Qt::NoModifier);
  ASSERT_EQ(sketch_.Dragged(), &label);
  sketch_.MouseMove(start + QPoint(20, 10), Qt::LeftButton, Qt::NoModifier);
  sketch_.LButtonUp(start + QPoint(20, 10), Qt::NoModifier);
  EXPECT_NEAR(label.Position.x - before.x, 20 / sketch_.ScaleX, 1e-9);
  // Ten pixels down the screen lower the world y, hence the minus; x keeps its sign.
  EXPECT_NEAR(label.Position.y - before.y, -10 / sketch_.ScaleY, 1e-9);
  EXPECT_EQ(label.Anchor, (Point2{0, 0}));
}

}  // namespace
}  // namespace jointdes
