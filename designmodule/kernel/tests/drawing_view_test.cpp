/*
 * Drives a view that owns one drawing and the canvas that maps it, and checks that the two stay in
 * step. Setting a drawing computes its box and fits it into the client area; zooming, the wheel,
 * panning and resizing then change the box, the mapping or both, and zooming also adjusts the line
 * scale. Painting and copying go to recording devices. The last tests cover the size of a copied
 * picture and the rules that decide when a mouse button pans.
 */
#include "designmodule/kernel/drawing_view.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/recording_dc.h"

namespace designmodule {
namespace {

// A line from (0, 0) to (10, 5): with the margin its box is (-1, 11, 5.5, -0.5).
std::unique_ptr<TRysunek> LineDrawing(double x2 = 10, double y2 = 5) {
  // The view takes ownership of its drawing, so each call builds a fresh one.
  auto r = std::make_unique<TRysunek>();
  r->Add(TLinia::Create({0, 0}, {x2, y2}));
  return r;
}

void ExpectBox(const TModelBox& b, double xMin, double xMax, double yMax, double yMin) {
  EXPECT_NEAR(b.XMin, xMin, 1e-9);
  EXPECT_NEAR(b.XMax, xMax, 1e-9);
  EXPECT_NEAR(b.YMax, yMax, 1e-9);
  EXPECT_NEAR(b.YMin, yMin, 1e-9);
}

TEST(DrawingView, FirstDrawingIsFittedIntoTheClient) {
  TRysunekView v;
  // The client area is set before the drawing, since the fit made by SetRysunek uses it. Both
  // directions agree here: 240 / 12 and 120 / 6 are 20.
  v.Client = {0, 0, 240, 120};
  v.SetRysunek(LineDrawing());
  ASSERT_NE(v.Rysunek(), nullptr);
  ExpectBox(v.Rysunek()->Box, -1, 11, 5.5, -0.5);
  EXPECT_DOUBLE_EQ(v.RysCanvas.ScaleX, 20);  // 240 px over 12 units
  EXPECT_EQ(v.RysCanvas.WorldXYToScreen(5, 2.5), (platform::Point{120, 60}));
}

TEST(DrawingView, WheelNotchScalesTheBoxAboutTheMousePoint) {
  struct Case {
    bool reversed;
    int delta;
    double boxFactor;
    double lineScale;
  };
  // Forward with the reversed wheel (the default) zooms out by 6 %, the
  // line scale shrinking by 4.5 %; without the option it zooms in.
  for (const Case c : {Case{true, 120, 1.06, 1 / 1.045}, Case{false, 120, 0.94, 1 / 0.955},
                       Case{true, -120, 0.94, 1 / 0.955}}) {
    TRysunekView v;
    v.SetRysunek(LineDrawing(10, 10));
    const TModelBox before = v.Rysunek()->Box;
    // The point is off the centre on purpose, so scaling about the middle of the view would fail.
    // The default client is 200 by 200 and the box 12 wide, so this pixel is the model point (2,
    // 2).
    const platform::Point mouse{50, 150};
    // Taken before the wheel turns, because the canvas changes with it.
    const TModelPoint m = v.RysCanvas.ScreenToWorld(mouse);
    ASSERT_TRUE(v.Wheel(c.delta, mouse, c.reversed));
    const TModelBox& b = v.Rysunek()->Box;
    EXPECT_NEAR(b.XMax - b.XMin, (before.XMax - before.XMin) * c.boxFactor, 1e-9);
    // Each edge keeps its side of the mouse point and its distance is multiplied: with 1.06 the
    // left edge goes from -1 to 2 - 3 * 1.06 = -1.18.
    EXPECT_NEAR(b.XMin, m.X - (m.X - before.XMin) * c.boxFactor, 1e-9);
    EXPECT_NEAR(b.YMax, m.Y + (before.YMax - m.Y) * c.boxFactor, 1e-9);
    EXPECT_NEAR(v.Rysunek()->LineScale, c.lineScale, 1e-12);
    // the model point under the mouse stays under it
    EXPECT_EQ(v.RysCanvas.WorldToScreen(m), mouse);
  }
}

TEST(DrawingView, WheelOutsideTheClientOrWithoutDrawingIsNotHandled) {
  TRysunekView v;
  // The return value tells the caller whether the wheel message was used; without a drawing it is
  // false even inside the client area.
  EXPECT_FALSE(v.Wheel(120, {10, 10}, true));
  v.SetRysunek(LineDrawing());
  EXPECT_FALSE(v.Wheel(120, {200, 10}, true));  // the client's right edge lies outside
  EXPECT_TRUE(v.Wheel(120, {199, 10}, true));
}

TEST(DrawingView, ZoomInThenOutRestoresBoxAndLineScale) {
  TRysunekView v;
  v.SetRysunek(LineDrawing());
  const TModelBox before = v.Rysunek()->Box;
  v.ZoomIn();
  EXPECT_DOUBLE_EQ(v.Rysunek()->LineScale, 1.5);
  // The box is halved about its centre (5, 2.5): 12 by 6 becomes 6 by 3. Lines grow by half of the
  // magnification only, from 1 to 1.5.
  ExpectBox(v.Rysunek()->Box, 2, 8, 4, 1);
  v.ZoomOut();
  // ZoomOut has to undo exactly this factor, or lines would grow or thin out with repeated
  // zooming.
  EXPECT_NEAR(v.Rysunek()->LineScale, 1, 1e-12);
  ExpectBox(v.Rysunek()->Box, before.XMin, before.XMax, before.YMax, before.YMin);
}

TEST(DrawingView, ZoomWindowScalesLinesByHalfTheMagnification) {
  TRysunekView v;
  v.SetRysunek(LineDrawing(10, 10));  // box (-1, 11, 11, -1) in 200 x 200
  const double s0 = v.RysCanvas.ScaleX;
  // dragged from the bottom right to the top left: the edges are ordered
  v.ZoomToWindow({150, 150, 50, 50});
  // The window is 100 of 200 pixels wide, so the scale doubles and the line scale becomes (2 - 1)
  // * 0.5 + 1 = 1.5. At 12 / 200 units a pixel, 50 pixels are 3 units, which moves the left edge
  // from -1 to 2.
  EXPECT_DOUBLE_EQ(v.RysCanvas.ScaleX, 2 * s0);
  EXPECT_DOUBLE_EQ(v.Rysunek()->LineScale, 1.5);
  ExpectBox(v.Rysunek()->Box, 2, 8, 8, 2);
}

TEST(DrawingView, DegenerateZoomWindowFallsBackToTheUnitMapping) {
  TRysunekView v;
  v.SetRysunek(LineDrawing(10, 10));
  const double s0 = v.RysCanvas.ScaleX;
  // A click without dragging gives a window of no size. No scale can be derived from it, but the
  // line scale still follows the ratio of new to old scale: with 200 / 12 before, it is about
  // 0.53.
  v.ZoomToWindow({80, 40, 80, 40});
  EXPECT_EQ(v.RysCanvas.ScaleX, 1);
  EXPECT_EQ(v.RysCanvas.OriginX, 0);
  EXPECT_EQ(v.RysCanvas.OriginY, 0);
  EXPECT_DOUBLE_EQ(v.Rysunek()->LineScale, (1 / s0 - 1) * 0.5 + 1);
}

TEST(DrawingView, NewDrawingKeepsTheViewOnlyWithoutAutoZoom) {
  for (const bool autoZoom : {false, true}) {
    TRysunekView v;
    v.AutoZoom = autoZoom;
    v.SetRysunek(LineDrawing());
    v.ZoomIn();
    // Zoomed and shifted, the view differs from a fresh fit in every value compared below.
    v.Pan(10, -20);
    const TModelBox box = v.Rysunek()->Box;
    const double scaleX = v.RysCanvas.ScaleX;
    // Ten times larger than the first drawing, so a kept box and a refitted one cannot be
    // confused.
    v.SetRysunek(LineDrawing(100, 50));
    if (autoZoom) {
      EXPECT_EQ(v.Rysunek()->LineScale, 1);
      ExpectBox(v.Rysunek()->Box, -10, 110, 55, -5);
    } else {
      EXPECT_EQ(v.Rysunek()->LineScale, 1.5);
      ExpectBox(v.Rysunek()->Box, box.XMin, box.XMax, box.YMax, box.YMin);
      EXPECT_EQ(v.RysCanvas.ScaleX, scaleX);
    }
  }
}

TEST(DrawingView, PanMovesTheBoxWithTheMouse) {
  TRysunekView v;
  v.SetRysunek(LineDrawing(10, 10));
  const TModelPoint under = v.RysCanvas.ScreenToWorld({60, 70});
  v.Pan(25, -15);
  // The shift is given in pixels, with y down: (60, 70) plus (25, -15).
  EXPECT_EQ(v.RysCanvas.WorldToScreen(under), (platform::Point{85, 55}));
}

TEST(DrawingView, ResizeKeepsTheBox) {
  TRysunekView v;
  v.SetRysunek(LineDrawing(10, 10));
  v.ZoomIn();
  const TModelBox box = v.Rysunek()->Box;
  v.Resize({0, 0, 400, 400});
  ExpectBox(v.Rysunek()->Box, box.XMin, box.XMax, box.YMax, box.YMin);
  // The box is square after the zoom, like the new client area, so it fills it to the corner and
  // no centring gap appears.
  EXPECT_EQ(v.RysCanvas.WorldXYToScreen(box.XMax, box.YMin), (platform::Point{400, 400}));
}

TEST(DrawingView, WithoutDrawingNothingMovesOrPaints) {
  TRysunekView v;
  // Each of these calls must return quietly without a drawing, and Paint may not even record a
  // change of state.
  v.ZoomIn();
  v.ZoomOut();
  v.ZoomToFit();
  v.ZoomToWindow({0, 0, 10, 10});
  v.Pan(3, 4);
  platform::RecordingDc dc;
  v.Paint(dc);
  EXPECT_TRUE(dc.Records().empty());
  v.SetRysunek(LineDrawing());
  // A null drawing removes the current one and brings the view back to its empty state.
  v.SetRysunek(nullptr);
  EXPECT_EQ(v.Rysunek(), nullptr);
  v.Paint(dc);
  EXPECT_TRUE(dc.Records().empty());
}

TEST(DrawingView, CopyShowsTextsOnceAndKeepsTheSetting) {
  TRysunekView v;
  auto r = LineDrawing();
  r->ShowTexts = false;
  r->Add(TNapis::Create({5, 2}, "Tx", 0, 12, true, 0, 0, 0, 0));
  v.SetRysunek(std::move(r));
  platform::RecordingDc dc;
  v.Paint(dc);
  int texts = 0;
  for (const auto& rec : dc.Drawings()) texts += rec.call == platform::DcCall::TextOut;
  EXPECT_EQ(texts, 0);
  platform::RecordingDc copy;
  // Texts are switched on for the copy alone. The setting belongs to the drawing, so it has to be
  // restored afterwards, or the next Paint would show texts the user has hidden.
  v.DrawCopy(copy, copy);
  texts = 0;
  for (const auto& rec : copy.Drawings()) texts += rec.call == platform::DcCall::TextOut;
  EXPECT_EQ(texts, 1);
  EXPECT_FALSE(v.Rysunek()->ShowTexts);
}

TEST(DrawingView, CopyIsTheViewBoxInHundredthsOfAMillimetre) {
  EXPECT_EQ(CopyPhysicalSize({0, 200, 100, 0}), (platform::Size{20000, 10000}));
  // One model unit is one millimetre. The width 0.62345 gives 62.345 and the height 0.004 gives
  // 0.4; both lose their fraction, so a very flat box ends up with height 0.
  EXPECT_EQ(CopyPhysicalSize({-0.5, 0.12345, 1, 0.996}), (platform::Size{62, 0}));  // truncated
  // the metafile's frame: hundredths of a millimetre while 16 bits hold them
  TMetafileFrame f = CopyMetafileFrame({20000, 10000});
  EXPECT_EQ(f.UnitsPerInch, 2540);
  EXPECT_EQ(f.Bounds, (platform::Rect{0, 0, 20000, 10000}));
  f = CopyMetafileFrame({100000, 50000});  // 1 m: coarser units, the same size
  // 100000 does not fit into a signed 16-bit coordinate. The resolution is lowered until the
  // longer side does: 32767 * 25.4 / 1000 = 832.28, cut to 832. The shorter side uses the same
  // value, which keeps the proportions.
  EXPECT_EQ(f.UnitsPerInch, 832);
  EXPECT_NEAR(f.Bounds.right * 25.4 / f.UnitsPerInch, 1000, 0.05);
  EXPECT_NEAR(f.Bounds.bottom * 25.4 / f.UnitsPerInch, 500, 0.05);
  EXPECT_LE(f.Bounds.right, 32767);
}

TEST(DrawingView, PanningStartsOnlyWithAPanningButtonAndNeverWithShift) {
  struct Case {
    TPanSettings s;
    TMouseButton button;
    bool shift, ctrl, pans;
  };
  // With the default settings the left button pans without any key held; the other settings each
  // change one flag of it.
  const TPanSettings def;
  TPanSettings rmb;
  rmb.PrzesuwanieZawartosciRMB = true;
  TPanSettings needCtrl;
  needCtrl.PrzesuwanieZawartoscizCTRL = true;
  TPanSettings off;
  off.PrzesuwanieZawartosci = false;
  // Shift blocks panning even together with Ctrl. The right button needs its own flag, and the
  // Ctrl flag makes the key a condition for the left button.
  for (const Case& c : {Case{def, TMouseButton::Left, false, false, true},
                        Case{def, TMouseButton::Left, true, false, false},
                        Case{def, TMouseButton::Left, true, true, false},
                        Case{def, TMouseButton::Right, false, false, false},
                        Case{rmb, TMouseButton::Right, false, false, true},
                        Case{rmb, TMouseButton::Right, true, false, false},
                        Case{def, TMouseButton::Middle, false, false, false},
                        Case{needCtrl, TMouseButton::Left, false, false, false},
                        Case{needCtrl, TMouseButton::Left, false, true, true},
                        Case{off, TMouseButton::Left, false, false, false}})
    EXPECT_EQ(StartsPanning(c.s, c.button, c.shift, c.ctrl), c.pans)
        << static_cast<int>(c.button) << c.shift << c.ctrl;
  // Once the mouse moves, only the settings and the held buttons count; Shift and Ctrl are not
  // passed, so they matter at the start only.
  EXPECT_TRUE(PansOnMove(def, true, false));
  EXPECT_FALSE(PansOnMove(def, false, true));
  EXPECT_TRUE(PansOnMove(rmb, false, true));
  EXPECT_FALSE(PansOnMove(off, true, true));
}

}  // namespace
}  // namespace designmodule
