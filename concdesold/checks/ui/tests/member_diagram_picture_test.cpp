// The member's shear diagram with its limit line, drawn through the Qt
// device as the member view draws it, saved as a picture.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QString>

#include "concdesold/checks/member_shear84.h"
#include "concdesold/checks/oblique_section84.h"
#include "concdesold/checks/testing/shear_fixture84.h"
#include "framecalc/kernel/world_mapping.h"
#include "platform/qt/qt_dc.h"
#include "platform/testing/test_paths.h"

namespace concdesold {
namespace {

namespace fk = framecalc::kernel;

int CountPixels(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++n;
    }
  }
  return n;
}

TEST(MemberDiagramPicture84, ShearDiagramWithItsLimitLine) {
  // V = 150 − 50x on 6 m: above the limit 91.125 kN near both supports.
  testing::ShearFixture84 f;
  f.SimplySupported(50);
  f.BottomBars();
  f.Zones({{0, 0.2}, {0.2, 0.8}, {0.8, 1}});
  FindCriticalObliqueSection(f.context(), f.rec(), f.record());

  QImage image(800, 360, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    platform::QtDc dc(image);
    // 100 px a metre, the axis at mid-height; 1 kN is 5 mm of the view.
    fk::SetWorldMapping(dc, -1, 100, 1.8, 100, 1);
    dc.SelectPen(platform::Pen::Solid(1, platform::kBlack));
    fk::WorldMoveTo(dc, 0, 0);
    fk::WorldLineTo(dc, 6, 0);
    DrawMemberDiagram(dc, f.context(), f.record(), 0x00C00000, 1, 0.005);
    for (std::size_t i = 0; i < f.context().ObliqueSections.size(); ++i) {
      DrawObliqueSection(f.context(), *f.context().ObliqueSections[i], dc, i == 0, false);
    }
  }
  // The diagram's blue (0x00BBGGRR) is on the picture.
  EXPECT_GT(CountPixels(image, qRgb(0, 0, 0xC0)), 200);
  const QString dir = QString::fromStdString(platform::testing::ScreenshotDir());
  QDir().mkpath(dir);
  EXPECT_TRUE(image.save(dir + "/concdesold_member_shear_diagram.png"));
}

}  // namespace
}  // namespace concdesold
