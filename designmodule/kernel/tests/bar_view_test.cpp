/*
 * Checks the bar view by setting its fields directly and reading back what it computes: distances,
 * key and click results, and drawings. The bar is centred on the origin, runs from A to B along
 * its direction, and Polozenie is the marker's place as a fraction of LL counted from A. Methods
 * such as Key, NextStop and ClickPosition only return a proposed place, so the tests assign
 * Polozenie themselves. Drawing is checked either through the calls a RecordingDc keeps or through
 * the items placed in a TRysunek.
 */
#include "designmodule/kernel/bar_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/recording_dc.h"

namespace designmodule {
namespace {

// lx and ly are the cosines of the bar's direction, so their squares add up to 1, as in Bar(0.6,
// 0.8, 5). A negative lx turns A to the right-hand end.
TPretView Bar(double lx, double ly, double ll) {
  TPretView v;
  v.LL = ll;
  v.SetLx(lx);
  v.SetLy(ly);
  return v;
}

// The two distance texts the marker writes, in drawing order.
std::vector<std::string> MeasureTexts(const TPretView& v, const TRysCanvas& c, bool show = true) {
  platform::RecordingDc dc;
  v.DrawMarker(c, dc, show, true);
  std::vector<std::string> texts;
  for (const auto& r : dc.Drawings())
    if (r.call == platform::DcCall::TextOut) texts.push_back(r.text);
  return texts;
}

// A quarter of 6 is 1.5 from A, which leaves 4.5 to B. On a horizontal bar the x measure and the
// measure along the bar must agree.
TEST(BarView, EditsShowTheDistancesOfTheMeasure) {
  TPretView v = Bar(1, 0, 6);
  v.Polozenie = 0.25;
  for (const std::uint8_t m : {kMeasureX, kMeasureBar}) {
    v.Measure = m;
    EXPECT_DOUBLE_EQ(v.EditAValue(), 1.5);
    EXPECT_DOUBLE_EQ(v.EditBValue(), 4.5);
  }
  // the button skips y on a horizontal bar: s -> x -> s
  v.Measure = kMeasureBar;
  EXPECT_EQ(v.NextMeasure(), kMeasureX);
  v.Measure = kMeasureX;
  EXPECT_EQ(v.NextMeasure(), kMeasureBar);
}

TEST(BarView, VerticalBarMeasuresAlongItselfAndSkipsX) {
  TPretView v;
  v.Measure = kMeasureX;
  // An upright bar has no x extent, so SetLx falls back to the measure along the bar and returns
  // true for that change. The SetLy call below leaves Measure alone and returns false.
  EXPECT_TRUE(v.SetLx(0));
  EXPECT_EQ(v.Measure, kMeasureBar);
  EXPECT_STREQ(TPretView::MeasureCaption(v.Measure), "s:");
  EXPECT_FALSE(v.SetLy(1));
  EXPECT_EQ(v.NextMeasure(), kMeasureY);
  v.Measure = v.NextMeasure();
  EXPECT_STREQ(TPretView::MeasureCaption(v.Measure), "y:");
  EXPECT_EQ(v.NextMeasure(), kMeasureBar);
  // an inclined bar visits all three
  TPretView w = Bar(0.6, 0.8, 5);
  EXPECT_EQ(w.NextMeasure(), kMeasureX);
  w.Measure = kMeasureX;
  EXPECT_EQ(w.NextMeasure(), kMeasureY);
  w.Measure = kMeasureY;
  // The y measure is the bar's projection: 0.8 * 5 = 4.
  EXPECT_DOUBLE_EQ(w.MeasureLength(), 4);
}

TEST(BarView, TypedPositionsAreClampedToTheBar) {
  TPretView v = Bar(1, 0, 6);
  // 7 from A on a bar of 6 gives 7/6, cut to 1; 7 from B gives 1 - 7/6, which is negative and cut
  // to 0.
  v.Polozenie = TPretView::ClampPolozenie(v.PositionFromA(7));
  EXPECT_EQ(v.Polozenie, 1);
  EXPECT_DOUBLE_EQ(v.EditAValue(), 6);
  EXPECT_DOUBLE_EQ(v.EditBValue(), 0);
  v.Polozenie = TPretView::ClampPolozenie(v.PositionFromB(7));
  EXPECT_EQ(v.Polozenie, 0);
  v.Polozenie = TPretView::ClampPolozenie(v.PositionFromB(1.5));
  EXPECT_DOUBLE_EQ(v.Polozenie, 0.75);
  // NaN fails every ordered comparison, so a plain minimum and maximum could let it through; it
  // has to end as 0.
  EXPECT_EQ(TPretView::ClampPolozenie(std::nan("")), 0);
  EXPECT_EQ(TPretView::ClampPolozenie(-0.1), 0);
}

TEST(BarView, TheLastQualifyingStopInArrayOrderWins) {
  TPretView v = Bar(1, 0, 10);
  // Stops are distances from A in the units of LL, so on this bar of 10 they stand at 0.2 and
  // 0.21. The key's step is 0.05, from 0.18 to 0.23, and passes both.
  v.Stops = {2.0, 2.1};
  v.Polozenie = 0.18;
  const TPretKeyAction a = v.Key(TPretKey::Right);
  EXPECT_EQ(a.What, TPretKeyAction::Kind::Move);
  EXPECT_DOUBLE_EQ(a.Value, 0.21);  // not the nearer 2.0, and not 0.23
  // stops in the other order give the nearer one
  v.Stops = {2.1, 2.0};
  EXPECT_DOUBLE_EQ(v.NextStop(0.18, 0.23), 0.2);
  // moving back, and without a stop between
  v.Stops = {2.0, 2.1};
  // The range is open at the target when moving back too: the stop at 0.2 is the target itself, so
  // 0.21 is taken.
  EXPECT_DOUBLE_EQ(v.NextStop(0.25, 0.2), 0.21);
  EXPECT_DOUBLE_EQ(v.NextStop(0.5, 0.55), 0.55);
  // a stop on the target itself is not between
  EXPECT_DOUBLE_EQ(v.NextStop(0.15, 0.2), 0.2);
}

TEST(BarView, ArrowsTurnTheSymbolFirstThenMove) {
  using K = TPretKeyAction::Kind;
  TPretView v = Bar(-1, 0, 10);  // pointing left: Right moves towards A
  v.Polozenie = 0.5;
  v.Strona = 1;
  // The symbol faces the other way, so the first press only turns it and Polozenie is kept. The
  // second press, with Strona already -1, moves by 0.05 towards A, from 0.5 to 0.45.
  TPretKeyAction a = v.Key(TPretKey::Right);
  EXPECT_EQ(a.What, K::Turn);
  EXPECT_EQ(a.Value, -1);
  v.Strona = -1;
  a = v.Key(TPretKey::Right);
  EXPECT_EQ(a.What, K::Move);
  EXPECT_DOUBLE_EQ(a.Value, 0.45);
  a = v.Key(TPretKey::Space);
  EXPECT_EQ(a.What, K::Turn);
  EXPECT_EQ(a.Value, 1);
  // no extent upwards on a horizontal bar
  EXPECT_EQ(v.Key(TPretKey::Up).What, K::None);
  v.Znacznik = TZnacznik::zBrak;
  EXPECT_EQ(v.Key(TPretKey::Space).What, K::None);
}

TEST(BarView, ClicksMoveTheMarkerOnlyNearTheAxis) {
  TPretView v = Bar(1, 0, 6);
  const double scale = 20;  // pixels per metre
  for (const auto& [pixels, moves] : {std::pair{20.0, false}, std::pair{15.0, true}, std::pair{-15.0, true},
                                      std::pair{-20.0, false}}) {
    // The click's distance from the axis is judged in pixels: 15 at either side is accepted and 20
    // is not. Along the bar, x = 1.5 lies 4.5 from A at -3, and 4.5 / 6 = 0.75.
    const auto p = v.ClickPosition({1.5, pixels / scale}, scale);
    EXPECT_EQ(p.has_value(), moves) << pixels;
    if (p) {
      EXPECT_DOUBLE_EQ(*p, 0.75);
    }
  }
  // a click snaps to a stop within the pick tolerance
  v.Stops = {4.6};
  // At 20 pixels per metre the stop is 2 pixels from the first click and catches it. The second
  // click, at 4.4, is 4 pixels away and keeps its own place.
  EXPECT_DOUBLE_EQ(*v.ClickPosition({1.5, 0}, scale), 4.6 / 6);
  EXPECT_DOUBLE_EQ(*v.ClickPosition({1.4, 0}, scale), 4.4 / 6);
}

TEST(BarView, LeftPointingBarReadsItsDistancesFromTheRight) {
  TPretView v = Bar(-1, 0, 6);
  v.Polozenie = 0.25;
  double e1 = 0;
  double e2 = 0;
  // The distances are given from left to right, not from A to B. The marker is 1.5 from A, but A
  // is on the right, so e1 is the 4.5 on B's side.
  v.MeasureDistances(e1, e2);
  EXPECT_DOUBLE_EQ(e1, 4.5);
  EXPECT_DOUBLE_EQ(e2, 1.5);
  TRysCanvas c;
  c.FitBox({-4, 4, 4, -4}, {0, 0, 200, 200});
  const TMeasureLine m = v.MeasureLineEnds();
  EXPECT_LT(m.DimStart.X, m.DimEnd.X);
  EXPECT_EQ(MeasureTexts(v, c), (std::vector<std::string>{"4,50", "1,50"}));
  // a right-pointing bar reads them the other way round
  TPretView r = Bar(1, 0, 6);
  r.Polozenie = 0.25;
  EXPECT_EQ(MeasureTexts(r, c), (std::vector<std::string>{"1,50", "4,50"}));
}

TEST(BarView, MarkerTextsTurnWithTheMeasureLineAndHideInTheBackground) {
  TPretView v = Bar(0, 1, 4);  // vertical: the line runs upwards right of the bar
  v.Polozenie = 0.25;
  TRysCanvas c;
  c.FitBox({-4, 4, 4, -4}, {0, 0, 200, 200});
  const TMeasureLine m = v.MeasureLineEnds();
  EXPECT_DOUBLE_EQ(m.DimStart.X, 1.8);
  EXPECT_DOUBLE_EQ(m.DimStart.Y, -2);
  EXPECT_DOUBLE_EQ(m.DimEnd.Y, 2);
  platform::RecordingDc dc;
  const platform::Rect marker = v.DrawMarker(c, dc, true, true);
  EXPECT_FALSE(marker.IsEmpty());
  bool xorTick = false;
  for (const auto& r : dc.Drawings()) {
    if (r.call == platform::DcCall::TextOut) {
      // Font escapement counts tenths of a degree, so 900 is text turned by 90 degrees to run
      // along the upright line.
      EXPECT_EQ(r.state.font.escapement, 900);
      EXPECT_EQ(r.state.font.face, "Arial");
      EXPECT_EQ(r.state.textAlign, platform::kTaBottom | platform::kTaCenter);
    }
    if (r.call == platform::DcCall::LineTo && r.state.rasterOp == platform::RasterOp::XorPen) xorTick = true;
  }
  EXPECT_TRUE(xorTick);
  // a view zoomed far beyond the bar keeps the marker's rectangle in range
  TRysCanvas far;
  // At this scale a bar only 4 long reaches about 1e12 pixels, far more than a 32-bit coordinate
  // can hold.
  far.ScaleX = far.ScaleY = 1e12;
  platform::RecordingDc farDc;
  const platform::Rect farRect = v.DrawMarker(far, farDc, true, true);
  EXPECT_LE(farRect.right, 2147483647);
  EXPECT_GE(farRect.left, -2147483647);
  platform::RecordingDc hide;
  // Hiding writes the same texts in white over the old ones and returns an empty rectangle.
  EXPECT_TRUE(v.DrawMarker(c, hide, false, true).IsEmpty());
  for (const auto& r : hide.Drawings()) {
    EXPECT_NE(r.call, platform::DcCall::Polyline);  // the marker itself goes with a repaint
    if (r.call == platform::DcCall::TextOut) {
      EXPECT_EQ(r.state.textColor, platform::kWhite);
    }
  }
}

TEST(BarView, BarPictureHasOffsetSidesHingesAndLabelsBeyondTheEnds) {
  TPretView v = Bar(1, 0, 6);
  v.PrzegubB = true;
  TRysunek r;
  v.AddPretDrawing(r);
  // The items are reached by index below, so their order is part of what is tested. A cast to a
  // reference throws when another type stands in that place.
  ASSERT_EQ(r.Count(), 13);
  auto& thick = dynamic_cast<TLinia&>(r[1]);
  // Offsets are in pixels and screen y grows downwards, hence -1 for the side above the axis.
  EXPECT_EQ(thick.Offset1, (TIntPoint{0, -1}));  // one pixel above the axis
  auto& dotted = dynamic_cast<TLinia&>(r[3]);
  EXPECT_EQ(dotted.Offset1, (TIntPoint{0, 1}));
  EXPECT_EQ(dynamic_cast<TPioro&>(r[2]).PenStyle, kPenDot);
  EXPECT_EQ(dynamic_cast<TPedzel&>(r[5]).Colour, framecalc::kernel::clBlack);
  EXPECT_EQ(dynamic_cast<TPedzel&>(r[7]).Colour, framecalc::kernel::clWindow);
  auto& a = dynamic_cast<TNapis&>(r[11]);
  EXPECT_EQ(a.Text, "A");
  // The label is anchored at the bar's end, x = -6 / 2, and pushed 16 pixels outwards; B mirrors
  // it with +16.
  EXPECT_EQ(a.DX, -16);
  EXPECT_EQ(a.DY, 0);
  EXPECT_DOUBLE_EQ(a.Pos.X, -3);
  auto& b = dynamic_cast<TNapis&>(r[12]);
  EXPECT_EQ(b.DX, 16);
}

TEST(BarView, RelationColours) {
  EXPECT_EQ(RelationColour("12,3 < 20,0"), 0xC00000);
  // Equality shares its colour with "greater than"; the "<" texts get the other one.
  EXPECT_EQ(RelationColour("12,3 = 12,3"), 0x0000F0);
  EXPECT_EQ(RelationColour("22,3 > 20,0"), 0x0000F0);
  EXPECT_EQ(RelationColour(RelationText(2, 1.0, 2.0)), 0xC00000);
  EXPECT_EQ(RelationColour(RelationText(2, 1.02, 1.0)), 0x0000F0);
}

}  // namespace
}  // namespace designmodule
