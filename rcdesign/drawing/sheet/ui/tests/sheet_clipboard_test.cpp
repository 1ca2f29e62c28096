// The sheet on the clipboard: our metafile with the sheet's extents, the
// SVG and the pixels, kept when the window that copied it closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMimeData>
#include <QWidget>

#include "framecalc/kernel/ui/picture_clipboard.h"
#include "platform/core/wmf_player.h"
#include "platform/qt/clipboard_viewer.h"
#include "platform/testing/test_paths.h"
#include "rcdesign/drawing/sheet/ui/sheet_clipboard.h"

using platform::testing::ScreenshotDir;
namespace rcdesign::drawing {
namespace {

// A beam of constant section with one bar group and two stirrup zones, enough to give the
// elevation and the cuts something to draw.
SheetMember Beam() {
  SheetMember m;
  m.Length = 6;
  m.TopStart = m.TopEnd = m.BottomStart = m.BottomEnd = 0.25;
  m.LeftStart = m.LeftEnd = m.RightStart = m.RightEnd = 0.15;
  m.BeyondA = m.BeyondB = 0.15;
  m.StirrupsOn = true;
  SheetBarGroup g;
  g.Diameter = 16;
  // Points 0 to 2 lie at x = 0 and points 3 to 5 at x = 6, all 0.2 below the axis, which makes a
  // straight bar over the whole length.
  for (int i = 0; i < 6; ++i) g.Shape[static_cast<std::size_t>(i)] = {i < 3 ? 0.0 : 6.0, -0.2};
  m.Groups = {g};
  m.Zones = {{0, 0.25, 0.1, 0.05}, {0.25, 1, 0.2, 0.05}};
  // The cuts: the rectangle with the group's two bottom bars.
  m.SectionAt = [](double) {
    // The cut is the same at any position, as the argument is ignored. The stirrup line runs 25
    // inside the 300 by 500 outline.
    SheetSection c;
    c.Outlines.push_back({{-150, 250}, {150, 250}, {150, -250}, {-150, -250}});
    c.StirrupLine = {{-125, 225}, {125, 225}, {125, -225}, {-125, -225}};
    c.Bars = {{{-100, -200}, 16, 0}, {{100, -200}, 16, 0}};
    return std::optional<SheetSection>(c);
  };
  return m;
}

TEST(SheetClipboard, PictureStaysAfterThePanelCloses) {
  SheetSettings s;
  s.Sheet = 3;
  s.Scale = 25;
  s.Positions = "1 3";
  {
    // The inner block destroys the widget before the clipboard is read, so the data must not
    // depend on it.
    QWidget panel;
    panel.show();
    CopyReinforcementSheetToClipboard(Beam(), s);
  }
  // Lets events still pending from the closed window run first.
  QApplication::processEvents();
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(mime, nullptr);
  QByteArray wmf = mime->data(platform::PrivateMimeType(framecalc::kernel::kMetafileFormatName));
  ASSERT_GT(wmf.size(), 22);
  // Fixed 0.1 mm units: the A3 sheet's box counted upwards.
  const platform::WmfInfo info = platform::ReadWmfInfo(std::string_view(wmf.constData(), static_cast<std::size_t>(wmf.size())));
  EXPECT_EQ(info.MapMode, static_cast<std::uint16_t>(platform::WmfMapMode::LoMetric));
  // The y axis points up in this mode, so the sheet's top is 0 and its bottom -297 · 10 = -2970.
  EXPECT_EQ(info.Bounds, (platform::Rect{0, -2970, 4200, 0}));
  QByteArray svg = mime->data(QStringLiteral("image/svg+xml"));
  EXPECT_TRUE(svg.contains("420.00mm"));
  EXPECT_TRUE(svg.contains("297.00mm"));
  EXPECT_TRUE(mime->hasImage());
  // Drawn afresh at the default five units a pixel, as a picture for looking at; the clipboard's
  // own image is tested just for presence.
  QImage image = SheetImage(Beam(), s);
  const QString dir = QString::fromStdString(ScreenshotDir());
  QDir().mkpath(dir);
  EXPECT_TRUE(image.save(dir + QStringLiteral("/concdes_reinforcement_sheet.png")));
}

}  // namespace
}  // namespace rcdesign::drawing
