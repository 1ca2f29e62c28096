// The drawing export: its dialog's settings and the picture's paper size.
#include "jointdes/dialog/ui/export_dialog.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QRegularExpression>
#include <filesystem>

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/ui/picture_clipboard.h"
#include "jointdes/model/connection_base.h"
#include "platform/qt/clipboard_viewer.h"
#include "platform/testing/test_paths.h"

namespace jointdes {
namespace {

namespace fk = framecalc::kernel;

class ExportTest : public ::testing::Test {
 protected:
  // The settings are global to the process. Without the reset, the values one test stores would
  // reach the next, and the first test's expected "10" and "3,0" would depend on the order of the
  // tests.
  void TearDown() override { fk::ResetParametry2D(); }
  ConnectionNode node_;
};

// Reads the first attribute of this name given in mm, for example 52 from height="52mm". Without a
// match the result is -1, which no expected size comes near, so the comparison fails.
double SvgMillimetres(const QByteArray& svg, const char* attribute) {
  const QRegularExpression re(QString::fromLatin1(attribute) + QStringLiteral("=\"([0-9.]+)mm\""));
  const QRegularExpressionMatch m = re.match(QString::fromUtf8(svg));
  return m.hasMatch() ? m.captured(1).toDouble() : -1;
}

// Closing with item 2 must store the inputs just as an export button does; a second dialog then
// shows what was stored.
TEST_F(ExportTest, EveryButtonStoresTheSettingsZamknijToo) {
  fk::Parametry2D().EdytorPrzycisk = "Do Wo&rda";
  designkernel::TDialogExpRys dialog(nullptr, kExportDialogTemplate);
  dialog.show();
  EXPECT_EQ(dialog.ItemText(101), "10");
  EXPECT_EQ(dialog.ItemText(110), "3,0");
  EXPECT_EQ(dialog.ItemText(designkernel::kExportToWordProcessor), "Do Wo&rda");
  dialog.SetItemText(101, "25");
  dialog.SetItemText(110, "4,5");
  dialog.CheckItem(121, 0);
  dialog.ItemCommand(2, fk::kBnClicked);
  EXPECT_EQ(dialog.result(), 2);
  EXPECT_DOUBLE_EQ(fk::Parametry2D().SkalaEksportu, 25);
  // Item 110 shows three times the stored factor: 4,5 is kept as 4.5 / 3 = 1.5.
  EXPECT_DOUBLE_EQ(fk::Parametry2D().wspSkaliEksportu, 1.5);
  EXPECT_FALSE(fk::Parametry2D().RysLinieWymiar.Checked());

  // A new dialog fills its items from Parametry2D, so "4,5" here proves the way back from 1.5 as
  // well.
  designkernel::TDialogExpRys again(nullptr, kExportDialogTemplate);
  again.show();
  EXPECT_EQ(again.ItemText(110), "4,5");
  const std::string dir = platform::testing::ScreenshotDir();
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(again.grab().save(QString::fromStdString(dir + "/10005.png")));
  // An export button closes the dialog with its own number as the result, which tells the caller
  // which export was chosen.
  again.ItemCommand(designkernel::kExportToClipboard, fk::kBnClicked);
  EXPECT_EQ(again.result(), designkernel::kExportToClipboard);
}

TEST_F(ExportTest, ThePictureMeasuresInPaperMillimetres) {
  fk::Parametry2D().SkalaEksportu = 10;
  DrawingList& list = node_.Drawing;
  list.Add<designkernel::TLinia>(Point2{0, 0}, Point2{4000, 500}, 1, designkernel::kPsSolid, platform::kBlack);
  designkernel::ExportPicture picture = designkernel::DrawExportPicture(list, false);
  EXPECT_EQ(picture.Mapping.UnitsPerMm, 10);
  // At scale 10 the height of 500 gives 50 mm, and 2 mm are added. The same sum would give 402 mm
  // for the width of 4000, but the picture is held to 320.
  EXPECT_EQ(picture.Mapping.WidthMm, 320);
  EXPECT_EQ(picture.Mapping.HeightMm, 52);
  EXPECT_NEAR(SvgMillimetres(picture.Svg, "width"), 320, 0.01);
  EXPECT_NEAR(SvgMillimetres(picture.Svg, "height"), 52, 0.01);
  EXPECT_FALSE(picture.Png.isNull());
  // The placeable header takes 22 bytes; the assertion also protects the read of the first byte
  // below.
  ASSERT_GE(picture.Wmf.size(), 22u);
  EXPECT_EQ(static_cast<unsigned char>(picture.Wmf[0]), 0xD7);  // the placeable header

  // The long line has to go, or it would still set the size of the second picture.
  list.Clear();
  list.Add<designkernel::TLinia>(Point2{0, 0}, Point2{1000, 600}, 1, designkernel::kPsSolid, platform::kBlack);
  picture = designkernel::DrawExportPicture(list, true);
  EXPECT_EQ(picture.Mapping.MapMode, designkernel::kMmAnisotropic);
  EXPECT_EQ(picture.Mapping.UnitsPerMm, 100);
  // The anisotropic picture has 100 units to the millimetre instead of 10, yet its paper size
  // follows the same sum: 1000 / 10 + 2 = 102 mm.
  EXPECT_NEAR(SvgMillimetres(picture.Svg, "width"), 102, 0.01);
  designkernel::PutExportPictureOnClipboard(picture);
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(mime, nullptr);
  EXPECT_TRUE(mime->hasFormat("image/svg+xml"));
  EXPECT_TRUE(mime->hasImage());
  // The metafile travels under the private type of its format name; equal sizes show that it was
  // not cut short.
  EXPECT_EQ(mime->data(platform::PrivateMimeType(fk::kMetafileFormatName)).size(),
            static_cast<qsizetype>(picture.Wmf.size()));
}

}  // namespace
}  // namespace jointdes
