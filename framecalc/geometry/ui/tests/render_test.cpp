// Offscreen renders of the fixture frame through the Qt device, saved as
// PNGs, and the extent pass checked against the pixels the device paints.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QString>
#include <functional>

#include "framecalc/geometry/envelope_drawing.h"
#include "framecalc/geometry/force_diagrams.h"
#include "framecalc/geometry/model_drawing.h"
#include "framecalc/geometry/result_drawing.h"
#include "framecalc/geometry/testing/drawing_fixture.h"
#include "platform/qt/qt_dc.h"
#include "platform/testing/test_paths.h"

namespace framecalc::geometry {
namespace {

// At 50 pixels a metre the 12 m frame takes 600 of the 900 pixels across and its 5.5 m take 275 of
// the 640 down. The rest is room for dimension lines, loads and diagrams.
constexpr int kImageWidth = 900;
constexpr int kImageHeight = 640;

// Solves the frame before each test and gives the tests a fixed mapping, a blank image, a renderer
// and a pixel scan. A failed assertion in SetUp keeps the test body from running, so nothing is
// drawn from missing results.
class FrameRender : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::BuildFixtureFrame();
    ASSERT_EQ(testing::SolveFixture(true), "");
  }
  void TearDown() override { testing::ResetDrawingState(); }

  // 50 device units a metre, the frame's 12 × 5.5 m in the middle.
  static void Map(DrawingContext& ctx) { ctx.Mapping = {-3.5, 50, 8.5, 50, 1}; }

  // A new QImage holds undefined pixels, so it has to be filled before use. The 32-bit format lets
  // PaintedBox read a scan line as an array of QRgb.
  static QImage Blank() {
    QImage image(kImageWidth, kImageHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
  }

  // Creates the folder when it is missing. A failed save is reported but does not stop the test,
  // so the remaining pictures are still written.
  static void Save(const QImage& image, const char* name) {
    QDir().mkpath(QString::fromStdString(platform::testing::ScreenshotDir()));
    EXPECT_TRUE(image.save(QString::fromStdString(platform::testing::ScreenshotDir()) + "/" + name + ".png"));
  }

  // Draws on a fresh image: the structure under whatever `over` adds.
  static QImage Render(const StructureFlags& flags, const std::function<void(DrawingContext&, platform::Dc&)>& over) {
    // The inner block ends the device context before the image is returned, so nothing is still
    // painting on it. The same context goes to `over`, which therefore draws with the same
    // mapping. An empty `over` leaves the bare structure.
    QImage image = Blank();
    {
      platform::QtDc dc(image);
      DrawingContext ctx;
      Map(ctx);
      DrawStructure(ctx, &dc, dc, flags);
      if (over) over(ctx, dc);
    }
    return image;
  }

  // The box of every pixel that is not white.
  static QRect PaintedBox(const QImage& image) {
    // The box starts inside out, with left at 900 and right at -1 for this image size. If no pixel
    // is found it stays that way and the QRect is invalid, which the caller tests.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
      const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        // The mask drops the top byte, which holds no colour.
        if ((row[x] & 0xFFFFFF) == 0xFFFFFF) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
  }
};

TEST_F(FrameRender, StructureWithSupportsNumbersSectionsDimensionsAndLoads) {
  StructureFlags flags;
  flags.Nodes = true;
  flags.DimensionLines = true;
  flags.NodeNumbers = true;
  flags.BarNumbers = true;
  flags.Loads = true;
  flags.LoadValues = true;
  const QImage image = Render(flags, [](DrawingContext& ctx, platform::Dc& dc) {
    DrawBarSectionLabels(ctx, &dc, dc);
  });
  Save(image, "geometry_structure");

  // The extent pass over the same drawing, measured as the Qt device measures.
  QImage scratch = Blank();
  platform::QtDc measure(scratch);
  DrawingContext ctx;
  Map(ctx);
  // Has to come before the first draw call, since the box grows with each item drawn.
  ctx.ResetExtent();
  DrawStructure(ctx, nullptr, measure, flags);
  DrawBarSectionLabels(ctx, nullptr, measure);
  const platform::Rect e = ctx.DrawnExtent;
  const QRect painted = PaintedBox(image);
  ASSERT_TRUE(painted.isValid());
  // Lines two units wide reach a pixel beyond their points; text cells are a
  // little larger than their ink.
  EXPECT_LE(e.left, painted.left() + 1);
  EXPECT_LE(e.top, painted.top() + 1);
  EXPECT_GE(e.right, painted.right() - 1);
  EXPECT_GE(e.bottom, painted.bottom() - 1);
  EXPECT_GE(e.left, painted.left() - 4);
  EXPECT_GE(e.top, painted.top() - 4);
  EXPECT_LE(e.right, painted.right() + 4);
  EXPECT_LE(e.bottom, painted.bottom() + 4);
}

TEST_F(FrameRender, ForceDiagrams) {
  StructureFlags flags;
  const char* names[] = {"geometry_diagram_m", "geometry_diagram_t", "geometry_diagram_n"};
  // The kind is also the index into the file names, so their order has to follow the order of the
  // force kinds. Apart from the scale nothing is judged here; the pictures are for looking at.
  for (int kind = 0; kind < 3; ++kind) {
    DrawingContext probe;
    const double scale = CalcForceDiagramScale(probe, kind);
    EXPECT_GT(scale, 0) << kind;
    const QImage image = Render(flags, [&](DrawingContext& ctx, platform::Dc& dc) {
      DrawForceDiagrams(ctx, &dc, dc, kind, kind != kForceM, scale, true);
    });
    Save(image, names[kind]);
  }
}

TEST_F(FrameRender, StressesReactionsAndDeformedShape) {
  StructureFlags flags;
  // The scales are worked out on a context of their own, before any image exists, and handed to
  // the drawing calls.
  DrawingContext probe;
  const double stress = CalcStressDiagramScale(probe, 0);
  const double reaction = CalcReactionScale(probe);
  const double displacement = CalcDisplacementScale(probe);
  EXPECT_GT(stress, 0);
  EXPECT_GT(reaction, 0);
  EXPECT_GT(displacement, 0);
  Save(Render(flags, [&](DrawingContext& ctx, platform::Dc& dc) { DrawStressDiagrams(ctx, &dc, 0, stress, 0.5); }),
       "geometry_stresses");
  Save(Render(flags,
              [&](DrawingContext& ctx, platform::Dc& dc) {
                // Nodes count from 1, so the range 1 to NodeCount takes in the whole frame.
                DrawReactions(ctx, &dc, dc, 1, ctx.Model->NodeCount, reaction, true);
              }),
       "geometry_reactions");
  Save(Render(flags, [&](DrawingContext& ctx, platform::Dc& dc) { DrawDeformedShape(ctx, &dc, displacement); }),
       "geometry_deformed");
}

TEST_F(FrameRender, Envelopes) {
  // The envelopes are drawn from combination results. Without them the scales below would mean
  // nothing, so the test stops here.
  ASSERT_FALSE(model::CombinationArrays().Przedz.empty());
  StructureFlags flags;
  DrawingContext probe;
  const double scale = CalcEnvelopeForceScale(probe, kForceM);
  EXPECT_GT(scale, 0);
  Save(Render(flags,
              [&](DrawingContext& ctx, platform::Dc& dc) {
                DrawForceEnvelopes(ctx, &dc, dc, kForceM, false, scale, true);
              }),
       "geometry_envelope_m");
  // CalcEnvelopeStressScale returns the scale and also writes the largest stress into this
  // variable. Half of it is passed to the drawing, so the value follows the fixture's results and
  // is not a fixed number.
  double largest = 0;
  const double stressScale = CalcEnvelopeStressScale(probe, largest);
  EXPECT_GT(largest, 0);
  Save(Render(flags,
              [&](DrawingContext& ctx, platform::Dc& dc) {
                DrawStressEnvelopes(ctx, &dc, stressScale, 0.5 * largest);
              }),
       "geometry_envelope_stress");
}

}  // namespace
}  // namespace framecalc::geometry
