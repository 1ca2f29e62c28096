/*
 * Draws into small in-memory images through QtDc and compares single pixels, whole regions or text
 * extents with what GDI would give. Most tests paint inside an inner scope, so that the QtDc is
 * gone before the image is read. Blank supplies the white ground, Face the fonts, and InkBox finds
 * where text landed. DrawScene and DrawFeedback belong together: the first paints a picture, the
 * second draws over it in a raster mode and must vanish when repeated. TestPicture saves an image
 * to be looked at.
 */
#include "platform/qt/qt_dc.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFontInfo>
#include <QImage>
#include <QString>
#include <utility>
#include <vector>

#include "platform/core/measuring_dc.h"
#include "platform/qt/testing/screenshot.h"
#include "platform/testing/test_paths.h"

namespace platform {
namespace {

// Values as QImage::pixel returns them, 0xAARRGGBB with full alpha: a pen of RGB(0, 0, 255) reads
// back as 0xFF0000FF.
constexpr QRgb kWhitePx = 0xFFFFFFFF;
constexpr QRgb kBlackPx = 0xFF000000;
constexpr QRgb kRedPx = 0xFFFF0000;
constexpr QRgb kBluePx = 0xFF0000FF;
constexpr QRgb kCyanPx = 0xFF00FFFF;

// RGB32 keeps no alpha of its own, so each pixel reads as opaque and can be compared with the
// constants above as a whole. Several tests place their figures by the default size of 200 by 150.
QImage Blank(int w = 200, int h = 150) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// A negative height sets the em size and a positive one the height of the whole cell: -20 gives
// Arial a cell of about 22 pixels, and so does 22.
Font Face(const char* face, std::int32_t height) {
  Font f;
  f.face = face;
  f.height = height;
  return f;
}

// The smallest box holding every pixel darker than light grey.
QRect InkBox(const QImage& image) {
  // A default QRect is null, and uniting it with another gives just the other, so the first dark
  // pixel starts the box. An image without ink returns the null box, which callers detect with
  // isEmpty().
  QRect box;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) < 160) box = box.united(QRect(x, y, 1, 1));
    }
  }
  return box;
}

// A line paints its start but not its end, so joined lines touch the shared corner once. Here (50,
// 10) is black only thanks to the second line, and (50, 40), where nothing follows, stays white.
TEST(QtDc, LinesLeaveOutTheirLastPixel) {
  QImage image = Blank();
  {
    QtDc dc(image);
    dc.MoveTo({10, 10});
    dc.LineTo({50, 10});
    dc.LineTo({50, 40});
    // Five pixels centred on y = 60 cover rows 58 to 62. The white checks at 56 and 64 leave one
    // row of slack on either side.
    dc.SelectPen(Pen::Solid(5, RGB(0, 0, 255)));
    dc.MoveTo({10, 60});
    dc.LineTo({100, 60});
  }
  EXPECT_EQ(image.pixel(10, 10), kBlackPx);
  EXPECT_EQ(image.pixel(49, 10), kBlackPx);
  EXPECT_EQ(image.pixel(50, 10), kBlackPx);  // drawn as the first pixel of the next line
  EXPECT_EQ(image.pixel(50, 39), kBlackPx);
  EXPECT_EQ(image.pixel(50, 40), kWhitePx);
  EXPECT_EQ(image.pixel(51, 10), kWhitePx);
  EXPECT_EQ(image.pixel(50, 58), kBluePx);  // five pixels wide
  EXPECT_EQ(image.pixel(50, 62), kBluePx);
  EXPECT_EQ(image.pixel(50, 64), kWhitePx);
  EXPECT_EQ(image.pixel(50, 56), kWhitePx);
}

TEST(QtDc, DashedPensAndTheBackgroundMode) {
  QImage image = Blank();
  {
    QtDc dc(image);
    dc.SelectPen(Pen::Styled(PenStyle::Dash, 0, kBlack));
    dc.SetBkMode(BkMode::Transparent);
    dc.MoveTo({0, 10});
    dc.LineTo({100, 10});
    dc.SetBkMode(BkMode::Opaque);
    dc.SetBkColor(RGB(255, 0, 0));
    dc.MoveTo({0, 20});
    dc.LineTo({100, 20});
    dc.SelectPen(Pen::Styled(PenStyle::Dash, 3, kBlack));  // wide: solid
    dc.MoveTo({0, 30});
    dc.LineTo({100, 30});
  }
  // GDI's dash: 18 on, 6 off.
  EXPECT_EQ(image.pixel(5, 10), kBlackPx);
  // The pattern repeats every 24 pixels: x = 5 lies in the first dash (0 to 17), x = 20 in the gap
  // (18 to 23) and x = 26 in the second dash.
  EXPECT_EQ(image.pixel(20, 10), kWhitePx);
  EXPECT_EQ(image.pixel(26, 10), kBlackPx);
  // The same gap as at (20, 10), but in opaque mode the background colour fills it.
  EXPECT_EQ(image.pixel(20, 20), kRedPx);
  for (int x = 2; x < 95; ++x) ASSERT_EQ(image.pixel(x, 30), kBlackPx) << x;
}

TEST(QtDc, RectanglesKeepInsideTheirRightAndBottomEdges) {
  QImage image = Blank();
  {
    QtDc dc(image);
    dc.SelectBrush(Brush::Solid(RGB(255, 0, 0)));
    // With a pen, {20, 20, 60, 50} covers columns 20 to 59 and rows 20 to 49, border included. The
    // one-pixel border leaves columns 21 to 58 and rows 21 to 48 to the brush.
    dc.Rectangle({20, 20, 60, 50});
    dc.SelectPen(Pen::Null());
    dc.Rectangle({100, 20, 140, 50});
  }
  EXPECT_EQ(image.pixel(20, 20), kBlackPx);
  EXPECT_EQ(image.pixel(59, 49), kBlackPx);
  EXPECT_EQ(image.pixel(59, 30), kBlackPx);
  EXPECT_EQ(image.pixel(60, 30), kWhitePx);
  EXPECT_EQ(image.pixel(40, 50), kWhitePx);
  EXPECT_EQ(image.pixel(21, 21), kRedPx);
  EXPECT_EQ(image.pixel(58, 48), kRedPx);
  // Without a pen the fill stops one pixel short, as GDI's does.
  EXPECT_EQ(image.pixel(100, 20), kRedPx);
  // The brush covers columns 100 to 138 and rows 20 to 48. Column 139 and row 49, where a pen
  // would have drawn the border, stay white.
  EXPECT_EQ(image.pixel(138, 48), kRedPx);
  EXPECT_EQ(image.pixel(139, 30), kWhitePx);
  EXPECT_EQ(image.pixel(120, 49), kWhitePx);
}

// The hollow square is a single outline whose two loops are joined by a seam from (10, 10) to (30,
// 30). The seam is run once each way and so cancels out, leaving no mark in either mode.
TEST(QtDc, PolygonFillModes) {
  // A hollow square drawn as one outline, outer loop then inner loop.
  const PointList hollow = {{10, 10}, {70, 10}, {70, 70}, {10, 70}, {10, 10},
                            {30, 30}, {50, 30}, {50, 50}, {30, 50}, {30, 30}};
  const std::vector<PointList> rings = {{{110, 10}, {170, 10}, {170, 70}, {110, 70}},
                                        {{130, 30}, {150, 30}, {150, 50}, {130, 50}}};
  for (const PolyFillMode mode : {PolyFillMode::Alternate, PolyFillMode::Winding}) {
    QImage image = Blank();
    {
      QtDc dc(image);
      dc.SelectPen(Pen::Null());
      dc.SelectBrush(Brush::Solid(RGB(0, 0, 255)));
      dc.SetPolyFillMode(mode);
      dc.Polygon(hollow);
      dc.PolyPolygon(rings);
    }
    const bool winding = mode == PolyFillMode::Winding;
    EXPECT_EQ(image.pixel(20, 40), kBluePx);
    // A ray from (40, 40) crosses both loops. Two crossings are even, so the alternate mode leaves
    // the point out; both loops turn the same way, so the winding number is 2, not zero, and the
    // winding mode fills it.
    EXPECT_EQ(image.pixel(40, 40), winding ? kBluePx : kWhitePx) << "the inner loop";
    EXPECT_EQ(image.pixel(120, 40), kBluePx);
    // The inner ring runs the same way round: a hole only when alternating.
    EXPECT_EQ(image.pixel(140, 40), winding ? kBluePx : kWhitePx) << "the inner ring";
    EXPECT_EQ(image.pixel(80, 40), kWhitePx);
    // The fill matches the region hit test pixel for pixel.
    const Region region = Region::FromPolygon(hollow, mode);
    // Only the hollow square reaches into this 80 by 80 window, as the rings start at x = 110.
    // Each blue pixel in it therefore belongs to the outline that the region was built from.
    for (int y = 0; y < 80; ++y) {
      for (int x = 0; x < 80; ++x) {
        ASSERT_EQ(image.pixel(x, y) == kBluePx, region.Contains({x, y})) << x << "," << y;
      }
    }
  }
}

TEST(QtDc, EllipsesArcsAndPies) {
  QImage image = Blank();
  {
    QtDc dc(image);
    dc.SelectBrush(Brush::Solid(RGB(255, 0, 0)));
    // The box covers columns 10 to 70 and rows 10 to 50. Both counts are odd, so the centre falls
    // on the pixel (40, 30), and the border touches columns 10 and 70 in that row.
    dc.Ellipse({10, 10, 71, 51});
    // Arcs run anticlockwise on the screen from the first point to the second, here about the
    // centre (130, 40) from the right end to the top. Swapping the points would fill the other
    // three quarters. By the same rule the arc below goes from the left end through the bottom to
    // the right end.
    dc.Pie({100, 10, 161, 71}, {160, 40}, {130, 10});  // the upper right quarter
    dc.Arc({100, 80, 161, 141}, {100, 110}, {160, 110});  // the lower half, no fill
  }
  EXPECT_EQ(image.pixel(40, 30), kRedPx);
  EXPECT_EQ(image.pixel(10, 30), kBlackPx);
  EXPECT_EQ(image.pixel(70, 30), kBlackPx);
  EXPECT_EQ(image.pixel(71, 30), kWhitePx);
  EXPECT_EQ(image.pixel(12, 12), kWhitePx);
  EXPECT_EQ(image.pixel(145, 25), kRedPx);
  EXPECT_EQ(image.pixel(115, 25), kWhitePx);
  EXPECT_EQ(image.pixel(145, 55), kWhitePx);
  EXPECT_EQ(image.pixel(130, 140), kBlackPx);  // bottom of the arc
  EXPECT_EQ(image.pixel(130, 80), kWhitePx);   // no upper half
  EXPECT_EQ(image.pixel(130, 120), kWhitePx);  // no fill
}

TEST(QtDc, TubeRegionFillsExactlyItsPixels) {
  QImage image = Blank();
  const Region tube = Region::FromEllipse({10, 10, 90, 90}).Difference(Region::FromEllipse({30, 30, 70, 70}));
  {
    QtDc dc(image);
    dc.FillRegion(tube, Brush::Solid(RGB(0, 0, 255)));
  }
  // Asks for equality at every pixel, not at samples, so a rim pixel that is painted but not
  // contained, or contained but not painted, fails the test.
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      ASSERT_EQ(image.pixel(x, y) == kBluePx, tube.Contains({x, y})) << x << "," << y;
    }
  }
  EXPECT_EQ(image.pixel(50, 50), kWhitePx);
}

TEST(QtDc, ClipKeepsDrawingInsideAndSaveRestoresIt) {
  QImage image = Blank();
  {
    QtDc dc(image);
    // The save has to come before the clip is set, as RestoreDC goes back to the state at the
    // save. The rectangle is half open: it lets through columns 20 to 39.
    dc.SaveDC();
    dc.SetClipRect({20, 0, 40, 150});
    dc.MoveTo({0, 10});
    dc.LineTo({100, 10});
    dc.RestoreDC();
    dc.MoveTo({0, 20});
    dc.LineTo({100, 20});
  }
  EXPECT_EQ(image.pixel(19, 10), kWhitePx);
  EXPECT_EQ(image.pixel(20, 10), kBlackPx);
  EXPECT_EQ(image.pixel(39, 10), kBlackPx);
  EXPECT_EQ(image.pixel(40, 10), kWhitePx);
  EXPECT_EQ(image.pixel(5, 20), kBlackPx);
  EXPECT_EQ(image.pixel(60, 20), kBlackPx);
}

// A picture with colours, lines and text to draw over.
void DrawScene(Dc& dc) {
  // Without a pen the rectangles stop a pixel short, so column 99 and row 149 keep the white
  // ground wherever the line and the text miss them.
  dc.SelectPen(Pen::Null());
  dc.SelectBrush(Brush::Solid(RGB(230, 200, 60)));
  dc.Rectangle({0, 0, 100, 150});
  dc.SelectBrush(Brush::Hatched(HatchStyle::DiagCross, RGB(0, 120, 0)));
  dc.Rectangle({100, 0, 200, 150});
  dc.SelectPen(Pen::Solid(3, RGB(20, 40, 200)));
  dc.MoveTo({0, 75});
  dc.LineTo({200, 75});
  dc.SelectFont(Face("Arial", -20));
  dc.SetBkMode(BkMode::Transparent);
  dc.TextOut({10, 100}, "Rama 2D");
}

// Every raster-mode figure drawn by the operations a rubber band or a highlight uses.
void DrawFeedback(Dc& dc) {
  // The raster mode is left to the caller, so the same calls serve to draw the figures and to
  // remove them. There is no text among them: it is painted without mixing and would stay after
  // the second pass.
  dc.SelectPen(Pen::Solid(0, RGB(255, 0, 0)));
  dc.SelectBrush(Brush::Null());
  dc.Rectangle({15, 15, 120, 90});
  dc.MoveTo({5, 5});
  dc.LineTo({190, 140});
  dc.SelectPen(Pen::Solid(4, RGB(0, 200, 255)));
  const PointList zigzag = {{10, 140}, {40, 100}, {70, 140}, {100, 100}, {130, 140}};
  dc.Polyline(zigzag);
  dc.SelectPen(Pen::Styled(PenStyle::DashDot, 1, RGB(90, 0, 90)));
  dc.SetBkMode(BkMode::Opaque);
  dc.SetBkColor(RGB(0, 255, 0));
  dc.Ellipse({120, 20, 190, 70});
  // Pen and brush meet on the border.
  dc.SelectPen(Pen::Solid(1, RGB(255, 255, 0)));
  dc.SelectBrush(Brush::Solid(RGB(0, 0, 255)));
  dc.Rectangle({60, 30, 110, 60});
  const PointList tri = {{140, 80}, {190, 140}, {120, 140}};
  dc.Polygon(tri);
  dc.Pie({20, 20, 80, 80}, {80, 50}, {50, 20});
  dc.SelectPen(Pen::Null());
  dc.Ellipse({150, 90, 180, 120});
  dc.FillRegion(Region::FromEllipse({0, 60, 60, 120}).Difference(Region::FromEllipse({15, 75, 45, 105})),
                Brush::Hatched(HatchStyle::Cross, RGB(255, 0, 255)));
  dc.DrawFocusRect({30, 10, 170, 130});
}

TEST(QtDc, XorAndNotDrawnTwiceRestoreThePictureBitForBit) {
  for (const auto& [op, format] : {std::pair{RasterOp::XorPen, QImage::Format_RGB32},
                                  std::pair{RasterOp::Not, QImage::Format_RGB32},
                                  std::pair{RasterOp::XorPen, QImage::Format_ARGB32_Premultiplied},
                                  std::pair{RasterOp::Not, QImage::Format_ARGB32_Premultiplied}}) {
    // The premultiplied format stores a real alpha byte. A mix that reached it would turn 255 into
    // something else, which RGB32 would hide by reading as opaque anyway.
    QImage image = Blank().convertToFormat(format);
    {
      QtDc dc(image);
      DrawScene(dc);
    }
    // A deep copy, which the painting that follows cannot reach.
    const QImage before = image.copy();
    {
      QtDc dc(image);
      dc.SetRasterOp(op);
      DrawFeedback(dc);
    }
    // Without this check a QtDc that drew nothing in these modes would pass the comparison at the
    // end.
    EXPECT_NE(image, before);
    int transparent = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) transparent += qAlpha(image.pixel(x, y)) != 255;
    }
    EXPECT_EQ(transparent, 0) << "the picture stays opaque";
    {
      // The second pass begins with a new QtDc in its starting state, like the first, so both draw
      // the same figures. The raster mode is part of that state and has to be set again.
      QtDc dc(image);
      dc.SetRasterOp(op);
      DrawFeedback(dc);
    }
    EXPECT_EQ(image, before) << (op == RasterOp::Not ? "NOT" : "XOR") << " on format " << format;
  }
}

TEST(QtDc, XorMixesThePenColourAndNotInvertsOnce) {
  QImage image = Blank();
  {
    QtDc dc(image);
    dc.SetRasterOp(RasterOp::XorPen);
    dc.SelectPen(Pen::Solid(0, RGB(255, 0, 0)));
    dc.SelectBrush(Brush::Solid(RGB(0, 0, 255)));
    dc.Rectangle({10, 10, 50, 50});
    const PointList tri = {{60, 10}, {90, 50}, {60, 50}};
    dc.Polygon(tri);
    dc.SetRasterOp(RasterOp::Not);
    dc.SelectPen(Pen::Null());
    // Not takes no notice of the brush colour: the blue brush turns white into black, where XOR
    // would have given yellow.
    dc.Ellipse({100, 10, 140, 50});  // a disc inverted through its brush
    dc.SetRasterOp(RasterOp::XorPen);
    dc.SelectFont(Face("Arial", -30));
    // Black is the telling colour here: x ^ 0 = x, so mixed black text would leave the white
    // ground as it was and no ink would be found.
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkMode(BkMode::Transparent);
    dc.TextOut({10, 80}, "XOR");  // text is not mixed
  }
  // FFFFFF ^ FF0000 = 00FFFF, cyan. Had the blue fill been mixed in under the frame as well, the
  // pixel would be 00FF00, green.
  EXPECT_EQ(image.pixel(10, 10), kCyanPx);  // white ^ red, once where fill and frame meet
  EXPECT_EQ(image.pixel(10, 30), kCyanPx);
  EXPECT_EQ(image.pixel(30, 30), 0xFFFFFF00);  // white ^ blue
  EXPECT_EQ(image.pixel(60, 30), kCyanPx);
  EXPECT_EQ(image.pixel(62, 45), 0xFFFFFF00);
  EXPECT_EQ(image.pixel(120, 30), kBlackPx);
  EXPECT_EQ(image.pixel(100, 12), kWhitePx);
  // The other figures end above row 70, so the cut-out strip holds only the text.
  const QRect ink = InkBox(image.copy(0, 70, 200, 80));
  EXPECT_FALSE(ink.isEmpty()) << "black text survives the XOR mode";
}

TEST(QtDc, FocusRectInvertsEveryOtherFramePixel) {
  QImage image = Blank();
  {
    QtDc dc(image);
    dc.SelectPen(Pen::Solid(5, RGB(255, 0, 0)));
    dc.SetRasterOp(RasterOp::XorPen);  // the focus frame ignores both
    // The frame covers columns 10 to 19 and rows 10 to 15, and of its pixels those with an even x
    // + y are inverted: 10 + 10 is even and turns black, 11 + 10 is odd and stays white.
    dc.DrawFocusRect({10, 10, 20, 16});
  }
  EXPECT_EQ(image.pixel(10, 10), kBlackPx);
  EXPECT_EQ(image.pixel(11, 10), kWhitePx);
  EXPECT_EQ(image.pixel(12, 10), kBlackPx);
  EXPECT_EQ(image.pixel(19, 15), kBlackPx);  // (19 + 15) is even
  // 20 + 16 is even as well, so this pixel stays white only because it lies outside the frame. The
  // same goes for (14, 12), which lies within it.
  EXPECT_EQ(image.pixel(20, 16), kWhitePx);
  EXPECT_EQ(image.pixel(10, 12), kBlackPx);
  EXPECT_EQ(image.pixel(14, 12), kWhitePx);  // inside
}

TEST(QtDc, FontsMapToTheMetricTwins) {
  struct Case {
    const char* face;
    const char* family;
  };
  const Case cases[] = {
      {"Arial", "Liberation Sans"},        {"ARIAL", "Liberation Sans"},
      {"ARIAL CE", "Liberation Sans"},     {"Times New Roman", "Liberation Serif"},
      {"Courier New", "Liberation Mono"},  {"MS Sans Serif", "DejaVu Sans"},
      {"Small Fonts", "DejaVu Sans"},      {"KV Sans Serif", "DejaVu Sans"},
      {"Symbol", "DejaVu Sans"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QtFontFamily(c.face), QString(c.family)) << c.face;
    // QFontInfo names the font that was really found. Qt replaces a missing family without an
    // error, so comparing only the requested name would not show that the font is absent.
    EXPECT_EQ(QFontInfo(ToQFont(Face(c.face, -12))).family(), QString(c.family)) << c.face << " is installed";
  }
  Font bold = Face("Arial", -12);
  bold.weight = kFwBold;
  EXPECT_TRUE(QFontInfo(ToQFont(bold)).bold());
}

TEST(QtDc, TextExtentFollowsLogfontHeights) {
  QImage image = Blank();
  // This QtDc lives to the end of the test: only measurements are read, never the image's pixels.
  QtDc dc(image);
  dc.SelectFont(Face("Arial", -20));
  const TextMetrics em20 = dc.GetTextMetrics();
  EXPECT_NEAR(em20.ascent, 18, 1);  // 0.905 em
  EXPECT_NEAR(em20.height, 22, 1);
  const Size hello = dc.GetTextExtent("Hello");
  EXPECT_GT(hello.cx, 40);
  EXPECT_LT(hello.cx, 60);
  // The height of an extent is that of the font's cell, whichever letters the text holds.
  EXPECT_EQ(hello.cy, em20.height);
  EXPECT_EQ(dc.GetTextExtent("").cx, 0);
  // Positive: the cell height.
  dc.SelectFont(Face("Arial", 22));
  EXPECT_NEAR(dc.GetTextMetrics().height, 22, 1);
  dc.SelectFont(Face("Times New Roman", -40));
  // Three W against six i: each W has to be more than twice as wide as an i, which a fixed-width
  // substitute font would fail.
  EXPECT_GT(dc.GetTextExtent("WWW").cx, 3 * dc.GetTextExtent("i").cx * 2);
  // Symbol text is measured as the Greek it shows.
  dc.SelectFont(Face("Symbol", -20));
  const Size symbol = dc.GetTextExtent("abc");
  dc.SelectFont(Face("MS Sans Serif", -20));
  // Symbol and MS Sans Serif both map to DejaVu Sans, so equal extents mean equal letters. The c
  // stands for chi, not gamma, as in the Symbol font's own layout.
  EXPECT_EQ(symbol, dc.GetTextExtent("αβχ"));
  // A set character width narrows the text.
  Font narrow = Face("Arial", -20);
  narrow.width = 5;
  dc.SelectFont(narrow);
  // Integer arithmetic: with the plain width between 41 and 59, the limit lies between 28 and 41
  // pixels.
  EXPECT_LT(dc.GetTextExtent("Hello").cx, hello.cx * 7 / 10);
}

TEST(QtDc, TextSitsInItsAlignedAndTurnedCell) {
  struct Case {
    const char* name;
    TextAlign align;
    std::int32_t escapement;
  };
  const Case cases[] = {
      {"left top", kTaLeft | kTaTop, 0},
      {"centre baseline", kTaCenter | kTaBaseline, 0},
      {"right bottom", kTaRight | kTaBottom, 0},
      {"turned upwards", kTaCenter | kTaBaseline, 900},
      {"turned 30 degrees", kTaLeft | kTaBaseline, 300},
  };
  for (const Case& c : cases) {
    QImage image = Blank();
    // Takes the same calls as the QtDc but only measures, so its extent is the cell in which the
    // drawn glyphs are expected.
    MeasuringDc cell(QtTextMeasuring());
    {
      QtDc dc(image);
      Font f = Face("Arial", -24);
      f.escapement = c.escapement;
      // One loop over both, so that font, alignment and text cannot drift apart between the
      // drawing and the measuring.
      for (Dc* d : std::initializer_list<Dc*>{&dc, &cell}) {
        d->SelectFont(f);
        d->SetTextAlign(c.align);
        d->SetBkMode(BkMode::Transparent);
        d->TextOut({100, 75}, "Wymiar");
      }
    }
    const QRect ink = InkBox(image);
    const Rect e = cell.Extent();
    ASSERT_FALSE(ink.isEmpty()) << c.name;
    // The glyphs stay inside the cell (a pixel of slack for rounding) and fill most of its width.
    EXPECT_GE(ink.left(), e.left - 1) << c.name;
    EXPECT_GE(ink.top(), e.top - 1) << c.name;
    EXPECT_LE(ink.right(), e.right + 1) << c.name;
    EXPECT_LE(ink.bottom(), e.bottom + 1) << c.name;
    // Escapement counts tenths of a degree, so 900 is a quarter turn and the ink must be taller
    // than wide. At 30 degrees the shape of the box says little, and only its place is checked.
    if (c.escapement == 900) {
      EXPECT_GT(ink.height(), ink.width() * 2) << c.name;
    } else if (c.escapement == 0) {
      EXPECT_GT(ink.width(), (e.right - e.left) * 8 / 10) << c.name;
    }
  }
}

TEST(QtDc, OpaqueTextFillsItsCell) {
  QImage image = Blank();
  Size extent;
  {
    QtDc dc(image);
    dc.SelectFont(Face("Arial", -16));
    // No background mode is set here: a new QtDc starts in opaque mode, and the red cell depends
    // on it.
    dc.SetBkColor(RGB(255, 0, 0));
    dc.SetTextColor(RGB(0, 0, 255));
    dc.TextOut({20, 30}, "ab");
    // Measured while the font is still selected. The cell starts at (20, 30) and is half open, so
    // its last column is 20 + cx - 1 and column 20 + cx is white again.
    extent = dc.GetTextExtent("ab");
  }
  EXPECT_EQ(image.pixel(20, 30), kRedPx);
  EXPECT_EQ(image.pixel(20 + extent.cx - 1, 30 + extent.cy - 1), kRedPx);
  EXPECT_EQ(image.pixel(20 + extent.cx, 30), kWhitePx);
  EXPECT_EQ(image.pixel(20, 30 + extent.cy), kWhitePx);
}

// Brings together the figures, hatches, pens and texts in one picture for a person to judge. The
// only thing checked is that the image could be saved.
TEST(QtDc, TestPicture) {
  QImage image = Blank(400, 300);
  {
    QtDc dc(image);
    dc.SelectBrush(Brush::Solid(RGB(255, 255, 225)));
    dc.Rectangle({0, 0, 400, 300});
    // A hollow section filled through one outline with the alternate mode.
    dc.SelectPen(Pen::Solid(2, kBlack));
    dc.SelectBrush(Brush::Solid(RGB(150, 170, 220)));
    const PointList hollow = {{20, 20}, {120, 20}, {120, 120}, {20, 120}, {20, 20},
                              {35, 35}, {105, 35}, {105, 105}, {35, 105}, {35, 35}};
    dc.Polygon(hollow);
    // A tube: outer circle minus inner circle.
    dc.FillRegion(Region::FromEllipse({150, 20, 250, 120}).Difference(Region::FromEllipse({165, 35, 235, 105})),
                  Brush::Solid(RGB(150, 170, 220)));
    dc.SelectBrush(Brush::Null());
    dc.Ellipse({150, 20, 250, 120});
    dc.Ellipse({165, 35, 235, 105});
    // Hatches, dashes, a pie and a chord.
    int x = 270;
    for (HatchStyle h : {HatchStyle::Horizontal, HatchStyle::Vertical, HatchStyle::FDiagonal, HatchStyle::BDiagonal,
                         HatchStyle::Cross, HatchStyle::DiagCross}) {
      dc.SelectPen(Pen::Solid(0, kBlack));
      dc.SelectBrush(Brush::Hatched(h, RGB(0, 100, 0)));
      dc.SetBkMode(BkMode::Transparent);
      dc.Rectangle({x, 20, x + 18, 60});
      x += 20;
    }
    int y = 75;
    for (PenStyle s : {PenStyle::Solid, PenStyle::Dash, PenStyle::Dot, PenStyle::DashDot}) {
      dc.SelectPen(Pen::Styled(s, 0, RGB(120, 0, 0)));
      dc.MoveTo({270, y});
      dc.LineTo({390, y});
      y += 8;
    }
    dc.SelectPen(Pen::Solid(0, kBlack));
    dc.SelectBrush(Brush::Solid(RGB(250, 180, 120)));
    dc.Pie({270, 110, 330, 170}, {330, 140}, {300, 110});
    // From the right end anticlockwise to the left end: the upper half, closed by a straight line.
    dc.Chord({335, 110, 395, 170}, {395, 140}, {335, 140});
    // Text: aligned, turned, Symbol.
    dc.SelectPen(Pen::Solid(0, RGB(200, 0, 0)));
    // The two red lines cross at (200, 200), the anchor of the centred text below, so a shift of
    // its baseline or its middle shows in the picture.
    dc.MoveTo({20, 200});
    dc.LineTo({380, 200});
    dc.MoveTo({200, 140});
    dc.LineTo({200, 290});
    dc.SetBkMode(BkMode::Transparent);
    dc.SelectFont(Face("Arial", -18));
    dc.SetTextAlign(kTaCenter | kTaBaseline);
    dc.TextOut({200, 200}, "Zażółć gęślą jaźń");
    Font bold = Face("Times New Roman", 20);
    bold.weight = kFwBold;
    dc.SelectFont(bold);
    dc.SetTextAlign(kTaLeft | kTaTop);
    dc.TextOut({20, 210}, "Times 20 bold");
    dc.SelectFont(Face("Courier New", -14));
    dc.TextOut({20, 240}, "Courier -14");
    dc.SelectFont(Face("Symbol", -20));
    // The escapes are UTF-8 for Ł, ł and °. In code page 1250 these are the bytes A3, B3 and B0,
    // the places where the Symbol font has ≤, ≥ and °.
    dc.TextOut({20, 260}, "a b l s w D \xC5\x81 \xC5\x82 \xC2\xB0");  // α β λ σ ω Δ ≤ ≥ °
    Font turned = Face("Arial", -14);
    turned.escapement = 900;
    dc.SelectFont(turned);
    dc.SetTextAlign(kTaLeft | kTaBaseline);
    dc.TextOut({215, 290}, "900");
    turned.escapement = 300;
    dc.SelectFont(turned);
    dc.TextOut({240, 290}, "30 stopni");
    // A rubber band.
    dc.SetRasterOp(RasterOp::XorPen);
    // XOR with white inverts what lies beneath, as x ^ 255 = 255 - x, so the band shows on light
    // and dark parts alike. It comes last because the raster mode stays set for the figures after
    // it.
    dc.SelectPen(Pen::Styled(PenStyle::Dot, 0, kWhite));
    dc.SelectBrush(Brush::Null());
    dc.Rectangle({10, 10, 260, 130});
    dc.DrawFocusRect({5, 5, 395, 295});
  }
  // QImage::save does not create directories, so the folder has to be there first.
  QDir().mkpath(QString::fromStdString(platform::testing::ScreenshotDir()));
  EXPECT_TRUE(image.save(QString::fromStdString(platform::testing::ScreenshotDir() + "/qt_dc.png")));
}

TEST(QtDc, EllipticClipLeavesTheCornersOfItsBox) {
  QImage image = Blank();
  {
    QtDc dc(image);
    dc.SelectPen(Pen::Null());
    dc.SelectBrush(Brush::Solid(kBlack));
    // Pen and brush were selected before the save, so they outlast the restore and only the clip
    // is undone. The small rectangle drawn afterwards lies outside the ellipse's box and would not
    // show if the clip remained.
    dc.SaveDC();
    dc.SetClipEllipse({20, 20, 120, 100});
    dc.Rectangle({0, 0, 200, 150});
    dc.RestoreDC();
    dc.Rectangle({150, 120, 160, 130});  // the restore lifts the clip
  }
  EXPECT_EQ(image.pixel(70, 60), kBlackPx);    // centre
  EXPECT_EQ(image.pixel(22, 60), kBlackPx);    // left end of the axis
  EXPECT_EQ(image.pixel(70, 22), kBlackPx);    // top end of the axis
  // Centre (70, 60), half axes 50 and 40: for (23, 23) the sum (47/50)² + (37/40)² is about 1.74,
  // above 1 and so outside. For (22, 60) it is about 0.92, inside.
  EXPECT_EQ(image.pixel(23, 23), kWhitePx);    // corners of the box
  EXPECT_EQ(image.pixel(117, 97), kWhitePx);
  EXPECT_EQ(image.pixel(10, 60), kWhitePx);    // outside the box
  EXPECT_EQ(image.pixel(155, 125), kBlackPx);
}

}  // namespace
}  // namespace platform
