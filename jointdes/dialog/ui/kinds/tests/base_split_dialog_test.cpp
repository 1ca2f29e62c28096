// The column bases' split dialog: the picture's extents on the clipboard
// for a square and an oblong plate, the strips drawn without the input
// dialog, and "D&o Worda" clicked as a user would (build/screenshots/10620.png).
#include "jointdes/dialog/ui/kinds/base_split_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/ui/picture_clipboard.h"
#include "jointdes/checks/column_base.h"
#include "jointdes/checks/column_base_1985.h"
#include "jointdes/checks/testing/column_base_drawing_fixtures.h"
#include "jointdes/drawing/ui/base_sketch_windows.h"
#include "platform/core/wmf_player.h"
#include "platform/qt/clipboard_viewer.h"
#include "platform/qt/testing/screenshot.h"

namespace jointdes::dialog {
namespace {

namespace fk = framecalc::kernel;

// Builds the value from the highest byte down, so each shift makes room for the next lower one: C0
// 21 00 00 gives 0x21C0, 8640. The cast to an unsigned byte stops bytes of 0x80 and above from
// spreading their sign. The caller checks the length first.
std::int32_t Le32(const QByteArray& b, int at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(b[at + i]);
  return static_cast<std::int32_t>(v);
}

class BaseSplitDialogTest : public ::testing::Test, public checks::testing::ColumnBaseDrawingFixture {
 protected:
  BaseSplitDialogTest() {
    // Messages are recorded instead of shown, so no box waits for a user; the 1 returned stands
    // for the answer.
    previous_ = fk::SetMessageBoxPresenter([this](const std::string&, const std::string& text, unsigned) {
      messages.push_back(text);
      return 1;
    });
  }
  // The presenter captures this fixture, so it must be gone before the fixture is.
  ~BaseSplitDialogTest() override { fk::SetMessageBoxPresenter(previous_); }

  static QByteArray Clip(const char* name) {
    return QGuiApplication::clipboard()->mimeData()->data(platform::PrivateMimeType(name));
  }

  std::vector<std::string> messages;

 private:
  fk::MessageBoxPresenter previous_;
};

TEST_F(BaseSplitDialogTest, ExtentsOfASquareAndAnOblongPlate) {
  checks::TPolaczPS& b = Kind7();
  Check(b, 40, -300, 20);
  struct Case {
    double b, L;
    std::int32_t x, y;
  };
  // The longer side takes 8640 and the other follows in proportion: 300 by 600 gives 8640 * 300 /
  // 600 = 4320 across. PlateB runs along x and PlateA along y.
  for (const Case& c : {Case{400, 400, 8640, 8640}, Case{300, 600, 4320, 8640}}) {
    b.PlateB = c.b;
    b.PlateA = c.L;
    drawing::TRysPS sketch(nullptr, b);
    const BaseSplitPicture picture = DrawBaseSplitPicture(sketch, b);
    PutBaseSplitPicture(picture);
    const QByteArray pict = Clip(kMetafilePictFormat);
    // Fatal, because Le32 reads up to byte 11 without a bounds check.
    ASSERT_EQ(pict.size(), 16);
    EXPECT_EQ(Le32(pict, 0), 8);
    EXPECT_EQ(Le32(pict, 4), c.x);
    EXPECT_EQ(Le32(pict, 8), c.y);
    const QByteArray wmf = Clip(std::string(fk::kMetafileFormatName).c_str());
    EXPECT_GT(wmf.size(), 22);
    EXPECT_EQ(static_cast<std::uint8_t>(wmf[0]), 0xD7) << "a placeable metafile";
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->data("image/svg+xml").isEmpty());
    // The picture is drawn with its strips through this same sketch, so drawing must not leave the
    // flag switched on.
    EXPECT_EQ(sketch.ShowStrips, 0) << "the window's own setting is kept";
  }
}

TEST_F(BaseSplitDialogTest, ThePictureShowsTheStripsRedAndBlue) {
  checks::TPolaczPS& b = Kind7();
  Check(b, 40, -300, 20);
  ASSERT_GE(b.GoverningStrip, 0);
  drawing::TRysPS sketch(nullptr, b);
  const QImage png = DrawBaseSplitPicture(sketch, b).Png;
  bool red = false, blue = false;
  for (int y = 0; y < png.height(); ++y) {
    for (int x = 0; x < png.width(); ++x) {
      // The match is exact, so a shade blended at an edge does not count; one pure pixel of the
      // colour is enough.
      red = red || png.pixel(x, y) == qRgb(255, 0, 0);
      blue = blue || png.pixel(x, y) == qRgb(0, 0, 255);
    }
  }
  EXPECT_TRUE(red);
  EXPECT_TRUE(blue);
}

TEST_F(BaseSplitDialogTest, CopiedForADocumentFromTheDialog) {
  checks::TPolaczPSo& o = Kind6();
  o.CalculateIn(context);
  TDialogPPS d(nullptr, o);
  d.show();
  QApplication::processEvents();
  ASSERT_NE(d.Sketch(), nullptr);
  EXPECT_EQ(d.Sketch()->ShowStrips, 1);
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Podział podstawa słupa"));
  platform::testing::SaveScreenshot(&d, "10620");
  auto* word = qobject_cast<QAbstractButton*>(d.Item(kItemSplitToWord));
  ASSERT_NE(word, nullptr);
  // Emptied first, so that the 16 bytes found below can come from this click alone and not from a
  // picture an earlier test copied.
  QGuiApplication::clipboard()->clear();
  word->click();
  QApplication::processEvents();
  EXPECT_EQ(Clip(kMetafilePictFormat).size(), 16);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Rysunek jest w schowku; wklej go w edytorze tekstu.");
}

}  // namespace
}  // namespace jointdes::dialog
