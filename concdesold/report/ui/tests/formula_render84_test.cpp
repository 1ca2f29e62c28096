// The formula pictures measured on the report's reference device and played
// through the Qt device with real fonts, one twip a pixel, saved for a look:
// the pieces must not run into each other and the signs must show.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QString>

#include <functional>
#include <string>
#include <vector>

#include "concdesold/report/formula_pictures84.h"
#include "concdesold/report/testing/picture_probe.h"
#include "platform/core/wmf_player.h"
#include "platform/qt/qt_dc.h"
#include "platform/testing/test_paths.h"

namespace concdesold::report {
namespace {

TEST(FormulaRender84, PicturesPlayWithRealFonts) {
  const PictureContext ctx{nullptr, 2};
  struct Case {
    const char* Name;
    std::string Picture;
  };
  const std::vector<Case> cases{
      {"nkr", FormulaPictureNkr(27000, 6, 0.0054, 1.5, 0.2, 7.8, 0.000123, 1234.5, ctx)},
      {"w45u", FormulaPictureW45u(0.2, 0.1, 150, 0.9, 1.1, 0.3, ctx)},
      {"w47", FormulaPictureW47(0.9, 1.1, 0.3, 0.46, 12, 45, 1.2, 300, ctx)},
      {"war83", FormulaPictureWar83(10, 20, 1.5, 2, 3, 4, 5, 6, ctx)},
      {"z5_24", FormulaPictureZ5_24(1, 2, 3, 4, 5, 6, 7, 8, -1, 0.5, ctx)},
      {"z5_9", FormulaPictureZ5_9(300, 10, 0.5, 20, 0.25, -0.25, 150, ctx)},
  };
  const QString dir = QString::fromStdString(platform::testing::ScreenshotDir());
  QDir().mkpath(dir);
  for (const Case& c : cases) {
    const long w = testing::ControlNumber(c.Picture, "picwgoal"), h = testing::ControlNumber(c.Picture, "pichgoal");
    ASSERT_GT(w, 0) << c.Name;
    QImage image(static_cast<int>(w), static_cast<int>(h), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      platform::QtDc dc(image);
      ASSERT_TRUE(platform::PlayWmf(testing::PictureBytes(c.Picture), dc)) << c.Name;
    }
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(dark, 1000) << c.Name;
    EXPECT_TRUE(image.scaled(image.width() / 3, image.height() / 3, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                    .save(dir + "/concdesold_formula84_" + c.Name + ".png"));
  }
}

}  // namespace
}  // namespace concdesold::report
