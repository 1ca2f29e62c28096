// Pictures of the column-base plans and elevations as the sketches paint
// them, for both kinds and the anchor layouts that change the drawing.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "designkernel/drawing_objects.h"
#include "framecalc/kernel/world_mapping.h"
#include "jointdes/checks/column_base.h"
#include "jointdes/checks/column_base_1985.h"
#include "jointdes/checks/testing/column_base_drawing_fixtures.h"
#include "jointdes/drawing/connection_views.h"
#include "platform/core/recording_dc.h"
#include "platform/qt/qt_dc.h"
#include "platform/testing/test_paths.h"

namespace jointdes::drawing {
namespace {

namespace fk = framecalc::kernel;

// Builds a connection's views into the node's drawing list and turns that list into image files,
// checking that each holds ink of at least two colours.
class ColumnBaseRender : public ::testing::Test, public checks::testing::ColumnBaseDrawingFixture {
 protected:
  // The node's drawing list fitted into a picture 900 pixels on its longer
  // side with a margin, saved as build/screenshots/<name>.png.
  void Save(const std::string& name) {
    const DrawingList& list = Node.Drawing;
    // This small image is never saved; it only gives DrawingExtent a device to measure on, mapped
    // one to one with its origin at zero.
    QImage probe(8, 8, QImage::Format_RGB32);
    platform::QtDc measure(probe);
    fk::SetWorldMapping(measure, 0, 1, 0, 1, 1);
    double xmin = 0, xmax = 0, ymax = 0, ymin = 0;
    designkernel::DrawingExtent(&list, measure, xmin, xmax, ymax, ymin);
    // A value that is not finite would spoil the scale and the conversion to pixel counts below. A
    // failed ASSERT leaves only Save, so the calling test goes on to its next picture.
    ASSERT_TRUE(std::isfinite(xmin) && std::isfinite(ymax));
    const double margin = 0.05 * std::max(xmax - xmin, ymax - ymin);
    xmin -= margin;
    xmax += margin;
    ymin -= margin;
    ymax += margin;
    // The longer side becomes 900 pixels. An extent of 800 by 400 gets a margin of 40 all round,
    // so 880 by 480, and a scale of about 1.023, which gives an image of 900 by 490.
    const double scale = 900 / std::max(xmax - xmin, ymax - ymin);
    // The cut to whole pixels could give 0 for a very thin drawing, and an image without width or
    // height is null, so each side is at least 1.
    QImage image(std::max(1, static_cast<int>((xmax - xmin) * scale)),
                 std::max(1, static_cast<int>((ymax - ymin) * scale)), QImage::Format_RGB32);
    // A new QImage has undefined pixels; the ink count below relies on untouched ones being
    // exactly white.
    image.fill(Qt::white);
    {
      // The block ends the painting device before the pixels are read. This dc hides the recording
      // member of the same name.
      platform::QtDc dc(image);
      // xmin falls on the left edge and ymax on the top one, since world y grows upwards and pixel
      // rows go down.
      fk::SetWorldMapping(dc, xmin, scale, ymax, scale, 1);
      designkernel::DrawDrawingList(&list, dc, dc);
    }
    // Something was drawn, and in more than one colour of ink.
    EXPECT_GT(list.Count(), 0u) << name;
    std::set<QRgb> inks;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) != qRgb(255, 255, 255)) inks.insert(image.pixel(x, y));
    EXPECT_GE(inks.size(), 2u) << name;
    QDir().mkpath(QString::fromStdString(platform::testing::ScreenshotDir()));
    EXPECT_TRUE(image.save(QString::fromStdString(platform::testing::ScreenshotDir() + "/" + name + ".png")));
  }

  // Both views go through the node's one drawing list, so it is cleared before each; otherwise the
  // elevation would be drawn over the plan.
  void SavePlanAndElevation(TPolacz0& c, const std::string& name) {
    DrawingList& list = Node.Drawing;
    list.Clear();
    BuildSectionView(c, dc, 0);
    Save(name + "_plan");
    list.Clear();
    BuildConnectionView(c);
    Save(name + "_elevation");
  }

  // Passed to BuildSectionView while the plan is built; the pictures themselves are painted on
  // Save's own device.
  platform::RecordingDc dc;
};

// The changes add up from picture to picture: a field not set again keeps its value, so
// TrapezTopLength stays 834 in the later ones. Nothing is recalculated in the test body between
// pictures.
TEST_F(ColumnBaseRender, Kind7Pictures) {
  checks::TPolaczPS& b = Kind7();
  SavePlanAndElevation(b, "column_base_trapez");
  b.AnchorEdge = -40;
  b.AnchorHalfSpacing = 167;
  b.TrapezTopLength = 834;
  SavePlanAndElevation(b, "column_base_brackets");
  b.AnchorEdge = 50;
  b.AnchorHalfSpacing = 120;
  b.TrapezT = 0;
  b.RibT = 12;
  b.RibLength = 140;
  b.RibH = 180;
  b.AnchorType = 1;
  SavePlanAndElevation(b, "column_base_ribs_anchor_plate");
  // TrapezT is still 0 from the picture before, so this one has neither trapeze plates nor ribs.
  b.RibT = 0;
  b.AnchorType = 2;
  b.Pinned = 1;
  SavePlanAndElevation(b, "column_base_pinned_hammer");
}

TEST_F(ColumnBaseRender, Kind6Pictures) {
  checks::TPolaczPSo& b = Kind6();
  SavePlanAndElevation(b, "column_base_1985_trapez");
  b.AnchorEdge = -40;
  b.AnchorHalfSpacing = 167;
  b.TrapezTopLength = 834;
  b.AnchorIndex = 22;
  SavePlanAndElevation(b, "column_base_1985_brackets_hammer");
  // The half spacing of 167 and the top length of 834 carry over here, unlike in the other kind's
  // test, which sets the spacing back to 120.
  b.AnchorEdge = 50;
  b.TrapezT = 0;
  b.AnchorIndex = 12;
  SavePlanAndElevation(b, "column_base_1985_anchor_plate");
}

}  // namespace
}  // namespace jointdes::drawing
