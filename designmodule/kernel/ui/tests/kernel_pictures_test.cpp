/*
 * Plays the sketch of each listed kind with its fill recoloured blue and paints the results side
 * by side on one sheet. It then checks a few icons and saves the sheet as a PNG.
 */
#include "designmodule/kernel/ui/kernel_pictures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>

#include "designmodule/kernel/profile_picker_rules.h"
#include "platform/testing/test_paths.h"

namespace designmodule {
namespace {

// Every kind sketch plays, and its fill can take the material's colour.
TEST(KernelPicturesTest, KindSketchesPlayAndTheirFillIsRecoloured) {
  const std::string letters = "BDHILRSTUZ";
  // One 120-pixel cell per letter: ten letters make a sheet 1200 pixels wide.
  QImage sheet(120 * static_cast<int>(letters.size()), 120, QImage::Format_ARGB32);
  sheet.fill(Qt::white);
  // Declared after the sheet, so a failed ASSERT that returns early still destroys the painter
  // before its image.
  QPainter painter(&sheet);
  int x = 0;
  for (char letter : letters) {
    SCOPED_TRACE(letter);
    const std::string bytes = KernelPictureBytes(std::string(1, letter) + "_wmf");
    ASSERT_FALSE(bytes.empty());
    const std::string blue = RecolourFirstBrush(bytes, kSketchFill, platform::RGB(0, 0, 255));
    EXPECT_NE(blue, bytes);
    const QImage image = PlayPicture(blue, QSize(120, 120));
    ASSERT_FALSE(image.isNull());
    painter.drawImage(x, 0, image);
    x += 120;
  }
  // Painting must end before the sheet is saved.
  painter.end();
  // No sketch for the hat profile.
  EXPECT_TRUE(KernelPictureBytes("K_WMF").empty());
  for (const char* name : {"kind_K", "layout_24", "tool_new", "tool_position"})
    EXPECT_FALSE(KernelPictureIcon(name, QSize(24, 24)).isNull()) << name;
  const QString dir = QString::fromStdString(platform::testing::ScreenshotDir());
  QDir().mkpath(dir);
  sheet.save(dir + "/kernel_kind_sketches.png");
}

}  // namespace
}  // namespace designmodule
