/*
 * Draws the schemes, the escarpment and the chart into memory images and judges them by their
 * pixels. ScreenScheme prepares the canvas for the scheme tests, with EmbeddedPicture as the
 * source of pictures, and CountColour tells whether enough of a colour has arrived. The images are
 * also saved as PNG files through ShotPath, to be looked at. The test over the sample types draws
 * each scheme a second way, by playing its stored metafile back.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>

#include "loadcat/wind/exposure_pictures.h"
#include "loadcat/wind/scheme_drawing.h"
#include "loadcat/wind/testing/sample_models.h"
#include "platform/core/wmf_player.h"
#include "platform/qt/embedded_resources.h"
#include "platform/qt/qt_dc.h"
#include "platform/testing/test_paths.h"

namespace loadcat::wind {
namespace {

std::optional<std::string> EmbeddedPicture(std::string_view name) {
  const QString path = platform::ResourceFilePath("WMF", platform::ResourceName(name));
  QFile file(path);
  if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  // The length is passed explicitly because a metafile holds zero bytes, at which a C string would
  // end.
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The mask drops the alpha byte. Otherwise the match is exact, so a pixel blended at the edge of a
// line does not count.
int CountColour(const QImage& image, QRgb colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++count;
  return count;
}

QString ShotPath(const QString& name) {
  const QString dir = QString::fromStdString(platform::testing::ScreenshotDir());
  QDir().mkpath(dir);
  return dir + "/" + name + ".png";
}

// The scheme as the form shows it, in a 400 × 300 box on a grey form.
QImage ScreenScheme(const WindModel& m, SchemeResult* result = nullptr) {
  QImage screen(400, 300, QImage::Format_RGB32);
  screen.fill(QColor(240, 240, 240));
  {
    // The inner block ends the device context before the image is handed back and its pixels are
    // read.
    platform::QtDc dc(screen);
    SchemeCanvas canvas;
    canvas.Width = 400;
    canvas.Height = 300;
    canvas.BackColor = platform::RGB(240, 240, 240);
    canvas.LoadPicture = EmbeddedPicture;
    const SchemeResult r = DrawScheme(dc, m, canvas);
    if (result) *result = r;
  }
  return screen;
}

TEST(SchemeRender, EveryTypeOnScreenAndStored) {
  platform::LoadEmbeddedResources();
  for (const auto& type : testing::SampleTypes()) {
    SCOPED_TRACE(type.Id);
    const WindModel m = testing::SampleModel(type.Id);
    SchemeResult r;
    const QImage screen = ScreenScheme(m, &r);
    EXPECT_FALSE(r.PictureMissing);
    // The counts are loose lower bounds: they show that lines were drawn without fixing their
    // exact shape.
    EXPECT_GT(CountColour(screen, qRgb(0, 0, 0)), 50);
    // Every scheme but the rear girders and the flag shows the wind in blue.
    if (type.Id != 820 && type.Id != 1030) {
      EXPECT_GT(CountColour(screen, qRgb(0, 0, 255)), 20);
    }
    EXPECT_TRUE(screen.save(ShotPath(QString("wind_scheme_%1").arg(type.Id))));

    // The stored picture played back: white, no frame, values for letters.
    const std::string wmf = StoredSchemePicture(m, 400, 300, EmbeddedPicture);
    QImage stored(400, 300, QImage::Format_RGB32);
    stored.fill(Qt::white);
    {
      platform::QtDc dc(stored);
      ASSERT_TRUE(platform::PlayWmf(wmf, dc));
    }
    // No frame: the corners stay white.
    EXPECT_EQ(stored.pixel(1, 1) & 0xFFFFFF, 0xFFFFFFu);
    // (398, 298) is one pixel in from the far corner of a 400 × 300 image, as (1, 1) is from the
    // near one.
    EXPECT_EQ(stored.pixel(398, 298) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_TRUE(stored.save(ShotPath(QString("wind_scheme_%1_stored").arg(type.Id))));
  }
}

// A half-disc element keeps to its band: its flat side windward (second
// variant) or leeward (third), the bulge on the other side.
TEST(SchemeRender, RoundElementBulgesFromItsFlatSide) {
  for (int variant : {1, 2}) {
    SCOPED_TRACE(variant);
    WindModel m = testing::SampleModel(930);
    m.VariantIndex = variant;
    const QImage image = ScreenScheme(m);
    // In whole numbers 300 / 8 is 37, so the band runs from x = 163 to 237. The second variant is
    // probed at 173 and 153, the third at 227 and 247, at half height.
    const int left = 400 / 2 - 300 / 8;
    const int right = 400 / 2 + 300 / 8;
    const int y = 300 / 2;
    // Inside the band, next to the flat side: white; outside the band: background.
    const int inside = variant == 1 ? left + 10 : right - 10;
    const int outside = variant == 1 ? left - 10 : right + 10;
    EXPECT_EQ(image.pixel(inside, y) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(image.pixel(outside, y) & 0xFFFFFF, qRgb(240, 240, 240) & 0xFFFFFFu);
  }
}

}  // namespace
}  // namespace loadcat::wind

namespace loadcat::wind {
namespace {

TEST(ExposureRender, EscarpmentAndChart) {
  WindModel m;
  m.B = 10;
  m.L = 5;
  m.H = 25;
  m.Z = 15;
  m.OnEscarpment = true;
  m.TanAlfaEscarpment = 0.5;
  m.EscarpmentHeight = 10;
  m.EscarpmentX = 5;
  QImage picture(500, 220, QImage::Format_RGB32);
  {
    platform::QtDc dc(picture);
    ExposureCanvas canvas;
    canvas.Width = 500;
    canvas.Height = 220;
    canvas.BackColor = platform::RGB(240, 240, 240);
    DrawEscarpment(dc, m, canvas);
  }
  // The test never sets Dz: the drawing call leaves it in the model, 3.75 for a slope of 0.5, a
  // height of 10 and x = 5.
  EXPECT_FLOAT_EQ(m.Dz, 3.75f);
  EXPECT_GT(CountColour(picture, qRgb(0, 0, 255)), 20);
  EXPECT_TRUE(picture.save(ShotPath("wind_escarpment")));

  for (int kind = 1; kind <= 3; ++kind) {
    WindModel covering = testing::SampleModel(1040);
    // Kinds count from 1 in the file names, variants from 0 in the model.
    covering.VariantIndex = kind - 1;
    QImage image(400, 300, QImage::Format_RGB32);
    {
      platform::QtDc dc(image);
      SchemeCanvas canvas;
      canvas.Width = 400;
      canvas.Height = 300;
      canvas.BackColor = platform::RGB(240, 240, 240);
      canvas.LoadPicture = EmbeddedPicture;
      EXPECT_FALSE(DrawScheme(dc, covering, canvas).PictureMissing);
    }
    EXPECT_TRUE(image.save(ShotPath(QString("wind_covering_%1").arg(kind))));
  }

  QImage chart(420, 320, QImage::Format_RGB32);
  {
    platform::QtDc dc(chart);
    DrawDeltaVsTChart(dc, 420, 320, 1.0, 0.05, platform::RGB(240, 240, 240));
  }
  // 1000 pixels of 420 × 320 call for a sizeable red part and a sizeable green one; a thin line
  // alone would hardly reach that.
  EXPECT_GT(CountColour(chart, qRgb(255, 0, 0)), 1000);
  EXPECT_GT(CountColour(chart, qRgb(0, 128, 0)), 1000);
  EXPECT_TRUE(chart.save(ShotPath("wind_delta_t_chart")));
}

}  // namespace
}  // namespace loadcat::wind
