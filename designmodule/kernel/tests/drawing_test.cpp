/*
 * Checks drawing objects against recording devices: a drawing is filled with objects, mapped to
 * pixels by ToScreen with a canvas, then replayed by Draw, and the recorded calls and device state
 * are compared with numbers worked out by hand. Objects with a position need ToScreen before Draw,
 * because Draw takes no canvas. Style objects such as pens and brushes leave their effect in the
 * device state, where later objects of the same drawing find it. Model y points up and pixel y
 * points down, so signs flip between the two.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "designmodule/kernel/drawing.h"
#include "platform/core/recording_dc.h"
#include "platform/core/wmf_player.h"
#include "platform/core/wmf_writer.h"

namespace designmodule {
namespace {

using platform::DcCall;
using platform::Point;

// Maps, draws and returns what was drawn; moves and changes of state are recorded by the device
// but do not appear in this list.
std::vector<platform::DcRecord> DrawingsOf(TRysunek& r, const TRysCanvas& canvas) {
  platform::RecordingDc dc;
  r.ToScreen(canvas);
  r.Draw(dc, dc);
  return dc.Drawings();
}

TEST(RysCanvas, MappingRoundsSaturatesAndInverts) {
  TRysCanvas c;
  // Values beyond 32 bits are held at plus or minus 2147483647, so the lower limit is one short of
  // the smallest integer. Y is negated on the way, which is why a large positive y ends at the
  // negative limit.
  EXPECT_EQ(c.WorldToScreenX(1e12), 2147483647);
  EXPECT_EQ(c.WorldToScreenX(-1e12), -2147483647);
  EXPECT_EQ(c.WorldToScreenY(1e12), -2147483647);
  EXPECT_EQ(c.WorldToScreenX(2.5), 2);  // halves to even
  EXPECT_EQ(c.WorldToScreenX(3.5), 4);

  // The box lists XMin, XMax, YMax, YMin. The scale is the smaller of 200 / 10 and 100 / 10, so
  // 10. The box then takes 100 of the 200 pixels in width and is centred, which puts x = 0 at 50
  // and y = 0 at the bottom edge, 100.
  c.FitBox({0, 10, 10, 0}, {0, 0, 200, 100});
  EXPECT_DOUBLE_EQ(c.ScaleX, 10);
  EXPECT_DOUBLE_EQ(c.ScaleY, 10);
  EXPECT_EQ(c.WorldXYToScreen(0, 0), (Point{50, 100}));
  EXPECT_EQ(c.WorldXYToScreen(10, 10), (Point{150, 0}));
  const TModelPoint back = c.ScreenToWorld({150, 0});
  EXPECT_DOUBLE_EQ(back.X, 10);
  EXPECT_DOUBLE_EQ(back.Y, 10);

  // a wide box in a tall rectangle with an offset corner
  c.FitBox({0, 20, 5, 0}, {10, 20, 110, 220});
  // Here the width decides: 100 / 20 = 5 against 200 / 5 = 40. The box is 25 pixels high, which
  // leaves (200 - 25) / 2 = 87.5 above it, and the corner adds 20.
  EXPECT_DOUBLE_EQ(c.ScaleX, 5);
  EXPECT_EQ(c.WorldXYToScreen(0, 5), (Point{10, 108}));
  EXPECT_EQ(c.WorldXYToScreen(20, 0), (Point{110, 132}));  // 107.5 and 132.5, halves to even

  // Neither a box without size nor an inverted one, as a drawing without points leaves it, can
  // give a scale. Both fall back to origin 0 and scale 1.
  for (const TModelBox& box : {TModelBox{3, 3, 4, 4}, TModelBox{1e30, -1e30, -1e30, 1e30}}) {
    c.FitBox(box, {0, 0, 200, 100});
    EXPECT_EQ(c.OriginX, 0);
    EXPECT_EQ(c.OriginY, 0);
    EXPECT_EQ(c.ScaleX, 1);
    EXPECT_EQ(c.ScaleY, 1);
  }
}

TEST(Rysunek, PixelOffsetsBeyond32BitsAreAnError) {
  TRysunek r;
  r.Add(TLinia::CreateWithOffsets({1e12, 0}, {0, 0}, {5, 0}, {0, 0}));
  TRysCanvas c;
  r.ToScreen(c);
  platform::RecordingDc dc;
  // ToScreen above must pass and the error must come from Draw. A model coordinate of this size
  // would instead be held at the limit by the canvas.
  EXPECT_THROW(r.Draw(dc, dc), std::overflow_error);  // not a wrapped coordinate
}

TEST(Rysunek, ComputeExtentWidensByTheMargin) {
  struct Case {
    TModelPoint p1, p2;
    TModelBox expected;
  };
  // The margin is a tenth of the extent, taken for each direction on its own: 10 wide gives 1, 5
  // high gives 0.5. A single point has no extent and gets 0.1 on every side, so its box can still
  // be fitted.
  const Case cases[] = {{{3, 4}, {3, 4}, {2.9, 3.1, 4.1, 3.9}}, {{0, 0}, {10, 5}, {-1, 11, 5.5, -0.5}}};
  for (const Case& k : cases) {
    TRysunek r;
    r.Add(TLinia::Create(k.p1, k.p2));
    r.ComputeExtent(TRysCanvas{});
    EXPECT_NEAR(r.Box.XMin, k.expected.XMin, 1e-12);
    EXPECT_NEAR(r.Box.XMax, k.expected.XMax, 1e-12);
    EXPECT_NEAR(r.Box.YMax, k.expected.YMax, 1e-12);
    EXPECT_NEAR(r.Box.YMin, k.expected.YMin, 1e-12);
  }
  // hidden dimensions and texts add nothing; a drawing without points stays inverted
  TRysunek r;
  r.ShowDimensions = false;
  r.ShowTexts = false;
  r.Add(TLiniaWym::Create({0, 0}, {5, 0}, "", 0, 12, true, 0, 0));
  r.Add(TOpis::Create(0, {1, 1}, {2, 2}, "a", "b", 0, 12, true, 0, 0));
  r.ComputeExtent(TRysCanvas{});
  // Inverted limits are the sign that nothing has widened the box; FitBox answers such a box with
  // the unit mapping.
  EXPECT_GT(r.Box.XMin, r.Box.XMax);
}

TEST(Napis, AngleIsKeptReadable) {
  struct Case {
    double angle;
    int tenths;
  };
  // Angles end up above -90 and at most 90 degrees, in tenths, so text is never upside down. 100
  // turns by 180 to -80; -90 itself becomes 90, while -89.9 is still inside the range and stays.
  const Case cases[] = {{-90, 900}, {270, 900}, {100, -800}, {90, 900}, {-89.9, -899}, {180, 0}, {45, 450}};
  for (const Case& c : cases) EXPECT_EQ(TNapis::Create({}, "x", c.angle, 10, true, 0, 0, 0, 0)->Angle10, c.tenths);
}

TEST(Napis, DrawsWithEscapedFontCentredAndShifted) {
  TRysunek r;
  // The line scale multiplies the height and the shift as well: 7 becomes 14, and the shift of (3,
  // 4) becomes 6 right and 8 up.
  r.LineScale = 2;
  r.Add(TNapis::Create({0, 0}, std::string(300, 'a'), 30, 7, false, 0, 3, 4, kFontBold | kFontItalic));
  TRysCanvas c;
  platform::RecordingDc dc;
  r.ToScreen(c);
  r.Draw(dc, dc);
  const auto d = dc.Drawings();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].call, DcCall::TextOut);
  EXPECT_EQ(d[0].points[0], (Point{6, 7 - 8}));  // centred by 14 div 2, then 8 up
  // Of the 300 characters given, 255 reach the device.
  EXPECT_EQ(d[0].text.size(), 255u);
  EXPECT_EQ(d[0].state.font.escapement, 300);
  EXPECT_EQ(d[0].state.font.height, 14);
  EXPECT_EQ(d[0].state.font.weight, platform::kFwBold);
  EXPECT_TRUE(d[0].state.font.italic);
  EXPECT_EQ(d[0].state.textAlign, platform::kTaBottom);

  r.ShowTexts = false;
  EXPECT_TRUE(DrawingsOf(r, c).empty());
}

// What a device shows for each text drawn: the text as its font reads it.
std::vector<std::string> ShownTexts(const std::vector<platform::DcRecord>& drawings) {
  std::vector<std::string> out;
  // Lines and other shapes are skipped, so the result has one entry for each text, in drawing
  // order.
  for (const auto& d : drawings)
    if (d.call == DcCall::TextOut) out.push_back(platform::FontText(d.state.font, d.text));
  return out;
}

TEST(Napis, PolishLettersStayPolishOnScreenAndInAMetafile) {
  // Plain, captioned and dimension texts share one font choice; a Western
  // reading would show "p³ytka" for "płytka".
  TRysunek r;
  r.Add(TNapis::Create({0, 0}, "2x płytka łóżĄĘ", 0, 10, false, 0, 0, 0, kFontBold));
  r.Add(TOpis::Create(1, {5, 5}, {0, 0}, "Gwoździe łóżĄĘ", "P", 0, 12, true, 0, 0));
  r.Add(TLiniaWym::Create({0, 0}, {5, 0}, "Wkręty łóżĄĘ", 0, 10, true, 0, 0));
  // A caption is drawn as its prefix, two blanks and its text in one call, hence the joined second
  // entry. The order is that in which the objects were added.
  const std::vector<std::string> expected{"2x płytka łóżĄĘ", "P  Gwoździe łóżĄĘ", "Wkręty łóżĄĘ"};
  TRysCanvas c;
  platform::RecordingDc screen;
  r.ToScreen(c);
  r.Draw(screen, screen);
  EXPECT_EQ(ShownTexts(screen.Drawings()), expected);

  // The clipboard's and the report's metafiles: written, then played back.
  platform::RecordingDc reference;
  platform::WmfWriter wmf;
  wmf.SetWindowOrg(0, 0);
  wmf.SetWindowExt(100, 100);
  // The same mapped drawing goes to the metafile without a second ToScreen, so both outputs are
  // drawn from the same pixel positions.
  r.Draw(wmf, reference);
  platform::RecordingDc played;
  ASSERT_TRUE(platform::PlayWmf(wmf.Bytes(), played));
  EXPECT_EQ(ShownTexts(played.Drawings()), expected);
  // The readings above depend on the font, so the character set itself must survive the writing
  // and playing back.
  for (const auto& d : played.Drawings()) {
    if (d.call == DcCall::TextOut) {
      EXPECT_EQ(d.state.font.charSet, platform::kEastEuropeCharset);
    }
  }
}

TEST(LiniaWym, MeasuresAndStandsBesideThePoints) {
  TRysunek r;
  // The drawing owns the object once it is added, so the test gets it back through the index that
  // Add returns. An empty text is replaced by the measured length, 5.4 rounded to 5.
  auto* dim = static_cast<TLiniaWym*>(&r[r.Add(TLiniaWym::Create({0, 0}, {5.4, 0}, "", 0, 10, true, 0, 0))]);
  EXPECT_EQ(dim->Text, "5");
  EXPECT_EQ(dim->Kind, 15);
  TRysCanvas c;
  c.ScaleX = c.ScaleY = 10;
  const auto d = DrawingsOf(r, c);
  ASSERT_EQ(d.size(), 4u);
  // The dimension line stands 15 pixels below the points, from x = 0 to 5.4 * 10 = 54, and the
  // text sits at its middle, 27.
  EXPECT_EQ(d[0].points, (platform::PointList{{0, 15}, {54, 15}}));
  EXPECT_EQ(d[1].points, (platform::PointList{{0, 5}, {0, 20}}));  // tick 10 towards the points, 5 beyond
  EXPECT_EQ(d[2].points, (platform::PointList{{54, 5}, {54, 20}}));
  EXPECT_EQ(d[3].call, DcCall::TextOut);
  EXPECT_EQ(d[3].points[0], (Point{27, 15}));

  // The points lie one above the other, yet the given text keeps its angle of 0 and does not turn
  // with the line.
  EXPECT_EQ(TLiniaWym::Create({0, 0}, {0, 2}, "h", 0, 10, true, 0, 0)->Angle10, 0);  // own text: own angle
  r.ShowDimensions = false;
  EXPECT_TRUE(DrawingsOf(r, c).empty());
}

TEST(Okrag, AxisParallelAndTurnedForms) {
  TRysunek r;
  // A quarter turn is expressed by swapping the radii and dropping the angle, so the plain ellipse
  // call, which knows only upright shapes, can be used.
  auto* e = static_cast<TOkrag*>(&r[r.Add(TOkrag::Create({0, 0}, {2, 1}, 90))]);
  TRysCanvas c;
  c.ScaleX = c.ScaleY = 10;
  auto d = DrawingsOf(r, c);
  EXPECT_EQ(e->Angle, 0);
  EXPECT_EQ(e->RadiusX, 1);
  EXPECT_EQ(e->RadiusY, 2);
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].call, DcCall::Ellipse);
  EXPECT_EQ(d[0].rect, (platform::Rect{-10, -20, 10, 20}));

  TRysunek t;
  auto* turned = static_cast<TOkrag*>(&t[t.Add(TOkrag::Create({0, 0}, {2, 1}, 30))]);
  d = DrawingsOf(t, c);
  // A turned ellipse is drawn as a chain of 40 chords; the first point is repeated as the 41st so
  // that the chain closes exactly.
  ASSERT_EQ(turned->Screen.size(), 41u);
  EXPECT_EQ(turned->Screen.front(), turned->Screen.back());
  EXPECT_EQ(d.size(), 40u);  // a move and 40 lines, no ellipse

  // a pixel circle grows with the line scale and moves right and up
  TRysunek p;
  p.LineScale = 2;
  // The radius of 3 is in pixels, so the canvas scale of 10 does not touch it; only the line scale
  // doubles it, and the offset too. The centre (1, 1) is a model point and lands on (10, -10).
  auto circle = TOkrag::CreatePix({1, 1}, 3);
  circle->PixelOffset = {1, 1};
  p.Add(std::move(circle));
  d = DrawingsOf(p, c);
  EXPECT_EQ(d[0].rect, (platform::Rect{10 - 6 + 2, -10 - 6 - 2, 10 + 6 + 2, -10 + 6 - 2}));
}

TEST(StyleObjects, PenWidthScalesOnlyWhenSolidAndXorUsesTheRasterMode) {
  TRysunek r;
  // A solid pen of 2 becomes 2 * 1.5 = 3 wide, while the dotted one below stays at 2. Red is the
  // lowest byte of the colour number, so 255 is pure red.
  r.LineScale = 1.5;
  platform::RecordingDc dc;
  r.Add(TPioro::Create(2, 255, kPenSolid, kPenModeCopy));
  r.Draw(dc, dc);
  EXPECT_EQ(dc.State().pen, platform::Pen::Solid(3, platform::RGB(255, 0, 0)));
  EXPECT_EQ(dc.State().rasterOp, platform::RasterOp::CopyPen);

  // The same device is used again and still holds the first pen, so each value checked below must
  // really have been set by this second drawing.
  TRysunek dotted;
  dotted.LineScale = 1.5;
  dotted.Add(TPioro::Create(2, 0, kPenDot, kPenModeXor));
  dotted.Add(TPedzel::Create(framecalc::kernel::clWindow, kBrushClear));
  dotted.Add(TCnvStyl::Create(kBkTransparent, framecalc::kernel::clWindow));
  dotted.Add(TCzcionka::Create("Arial", 0x00C000));
  dotted.Draw(dc, dc);
  EXPECT_EQ(dc.State().pen.width, 2);
  EXPECT_EQ(dc.State().pen.style, platform::PenStyle::Dot);
  EXPECT_EQ(dc.State().rasterOp, platform::RasterOp::XorPen);
  EXPECT_EQ(dc.State().brush.style, platform::BrushStyle::Null);
  EXPECT_EQ(dc.State().bkMode, platform::BkMode::Transparent);
  EXPECT_EQ(dc.State().bkColor, framecalc::kernel::ColorRGB(framecalc::kernel::clWindow));
  EXPECT_EQ(dc.State().textColor, platform::RGB(0, 0xC0, 0));
  EXPECT_EQ(dc.State().font.face, "Arial");
}

TEST(Pick, LineEndsWithinThreePixels) {
  TRysCanvas c;
  c.ScaleX = c.ScaleY = 10;
  struct Case {
    TModelPoint p;
    bool hit;
    double hitX;
  };
  // At 10 pixels per unit the limit is strict: 2.9 pixels from the end is a hit, 3 is not. The
  // last point lies on the line but far from both ends, and only ends count.
  const Case cases[] = {{{0.29, 0}, true, 0}, {{0.3, 0}, false, 0}, {{5, 0.2}, true, 5}, {{2.5, 0}, false, 0}};
  auto line = TLinia::Create({0, 0}, {5, 0});
  auto poly = TPoliLine::Create(std::vector<TModelPoint>{{0, 0}, {5, 0}});
  for (const Case& k : cases) {
    for (TRysObject* o : {static_cast<TRysObject*>(line.get()), static_cast<TRysObject*>(poly.get())}) {
      // Starts at a value no case expects, so a hit that forgot to write the point would be
      // noticed.
      TModelPoint hit{-1, -1};
      EXPECT_EQ(o->PickVertex(c, k.p, hit), k.hit) << k.p.X << "," << k.p.Y;
      if (k.hit) {
        EXPECT_EQ(hit.X, k.hitX);
      }
    }
  }
  TModelPoint hit;
  // The centre of a circle is not a vertex that can be picked.
  EXPECT_FALSE(TOkrag::CreateCircle({0, 0}, 1, 0)->PickVertex(c, {0, 0}, hit));
}

TEST(Pierscien, FillsTheRingOrTheWholeDiscWhenTheHoleIsTiny) {
  TRysCanvas c;
  c.ScaleX = c.ScaleY = 10;
  struct Case {
    const char* what;
    TModelPoint centre;
    double inner;
    bool drawn;
    Point probe;  // the hole's first pixel
    bool filled;
  };
  // The outer radius is 20 pixels throughout. In the second case the centre falls on (0.5, -0.5)
  // with a hole radius of 0.5, so the hole would cover just the pixel (0, -1), which is filled
  // instead. With an inner radius equal to the outer one no wall is left.
  const Case cases[] = {
      {"a ring", {0, 0}, 1, true, {0, 0}, false},
      {"a hole 1 px wide: the whole disc", {0.05, 0.05}, 0.05, true, {0, -1}, true},
      {"a hole 2 px wide is cut out", {0, 0}, 0.1, true, {0, 0}, false},
      {"no wall: nothing", {0, 0}, 2, false, {}, false},
  };
  for (const Case& k : cases) {
    TRysunek r;
    // The brush goes in first, because the ring is filled with the brush current at that moment.
    r.Add(TPedzel::Create(0, kBrushSolid));
    r.Add(TPierscien::Create(k.centre, 2, k.inner));
    const auto d = DrawingsOf(r, c);
    ASSERT_EQ(d.size(), k.drawn ? 1u : 0u) << k.what;
    if (!k.drawn) continue;
    EXPECT_EQ(d[0].call, DcCall::FillRegion);
    EXPECT_EQ(d[0].brush, platform::Brush::Solid(platform::kBlack));
    EXPECT_EQ(d[0].region.Contains(k.probe), k.filled) << k.what;
    // 15 pixels left of the centre lies in the wall of the first ring, between 10 and 20, and
    // inside the others as well.
    EXPECT_TRUE(d[0].region.Contains({-15, 0})) << k.what;
  }
}

TEST(Opis, LeaderRunsFromTheAnchorUnderTheCaption) {
  TRysunek r;
  auto* o = static_cast<TOpis*>(&r[r.Add(TOpis::Create(1, {5, 5}, {0, 0}, "Text", "P", 0, 12, true, 0, 0))]);
  EXPECT_EQ(o->Align, 6);
  TRysCanvas c;
  platform::RecordingDc dc;
  r.ToScreen(c);
  r.Draw(dc, dc);
  const auto d = dc.Drawings();
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].text, "P  Text");
  // The expected line is built from the width the device itself reports, not from a fixed number.
  // It runs from the anchor to the left end of the caption and on to its right end; the check for
  // a positive width keeps those two ends apart.
  const std::int32_t half = dc.GetTextExtent("P  Text").cx / 2;
  EXPECT_GT(half, 0);
  EXPECT_EQ(d[1].points, (platform::PointList{{0, 0}, {5 - half, -5}, {5 + half, -5}}));
}

TEST(Grot, ClosedSolidTriangleBehindTheTip) {
  TRysunek r;
  // A dashed pen is set on purpose: the arrow has to switch to a solid one for its short sides and
  // put the dashed one back for whatever follows.
  r.Add(TPioro::Create(1, 0, kPenDash, kPenModeCopy));
  r.Add(TGrot::Create({10, 0}, {1, 0}, 8));
  TRysCanvas c;
  platform::RecordingDc dc;
  r.ToScreen(c);
  r.Draw(dc, dc);
  const auto d = dc.Drawings();
  ASSERT_EQ(d.size(), 1u);
  // The base lies 8 pixels behind the tip, at x = 2, and reaches 2 to each side, a quarter of the
  // length. The tip is repeated to close the outline.
  EXPECT_EQ(d[0].points, (platform::PointList{{10, 0}, {2, 2}, {2, -2}, {10, 0}}));
  EXPECT_EQ(d[0].state.pen.style, platform::PenStyle::Solid);
  EXPECT_EQ(dc.State().pen.style, platform::PenStyle::Dash);  // restored
}

}  // namespace
}  // namespace designmodule
