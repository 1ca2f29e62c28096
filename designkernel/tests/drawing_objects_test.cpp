/*
 * Draws objects and whole lists into a RecordingDc and checks the calls it recorded: points,
 * rectangles, fonts, pens and order. The mapping is one device unit per world unit with device y
 * downwards, so expected points can be worked out by hand: a world point (100, 40) lands on device
 * (100, -40). Draw takes two contexts; the first receives the output, and the rubber band test
 * shows that the raster operation is looked up on the second. Options and mapping are shared
 * global state, so they are reset around each test. Where a test draws more than once, dc.Clear()
 * keeps the records of one drawing out of the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "designkernel/drawing_objects.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/world_mapping.h"
#include "platform/core/recording_dc.h"

namespace designkernel {
namespace {

namespace fk = framecalc::kernel;
using platform::DcCall;
using platform::DcRecord;

// Returns copies in recording order, so a result stays usable after dc.Clear() and its first and
// last elements are the first and last such calls drawn.
std::vector<DcRecord> CallsOf(const platform::RecordingDc& dc, DcCall call) {
  std::vector<DcRecord> out;
  for (const DcRecord& r : dc.Records()) {
    if (r.call == call) out.push_back(r);
  }
  return out;
}

// The options and the world mapping as a program starts with them; put back
// after the test.
struct DrawingState {
  // Resetting at the start as well as at the end keeps a test independent of whatever ran before
  // it in the same process.
  DrawingState() { Reset(); }
  ~DrawingState() { Reset(); }
  // A copy would reset the global options and mapping when it is destroyed, in the middle of a
  // test, so copying is ruled out.
  DrawingState(const DrawingState&) = delete;
  DrawingState& operator=(const DrawingState&) = delete;
  static void Reset() {
    fk::ResetParametry2D();
    fk::ResetWorldMapping();
  }
};

// The state member is constructed before the constructor body runs, so its reset comes first and
// the mapping set in the body survives it. Setting the mapping in an earlier member's initialiser
// would lose it again.
class DrawingObjects : public ::testing::Test {
 protected:
  DrawingObjects() {
    // Device y downwards, 1 device unit per world unit; paper unit 10.
    fk::SetWorldMapping(dc, 0, 1, 0, 1, 1);
  }
  DrawingState state;
  platform::RecordingDc dc;
};

// An option that is off removes its objects both from the drawing and from the extent, so hidden
// objects do not enlarge the picture.
TEST_F(DrawingObjects, OptionsOffKeepTextsLabelsAndDimensionsOut) {
  fk::Parametry2D().RysOpisy.SetChecked(false);
  fk::Parametry2D().RysLinieWymiar.SetChecked(false);
  DrawingList list;
  list.Add<TNapis>(Point2{0, 0}, "A", 3, 0, 0, platform::kBlack);
  list.Add<TOpis>('P', Point2{10, 10}, Point2{0, 0}, "B", "C");
  list.Add<TLiniaWym>(Point2{0, 0}, Point2{100, 0});
  DrawDrawingList(&list, dc, dc);
  EXPECT_TRUE(dc.Drawings().empty());
  double xmin, xmax, ymax, ymin;
  DrawingExtent(&list, dc, xmin, xmax, ymax, ymin);
  // With nothing to measure the bounds keep their inverted start values, minimum +∞ and maximum
  // -∞. A caller has to expect this before it computes a width from them.
  EXPECT_EQ(xmin, std::numeric_limits<double>::infinity());
  EXPECT_EQ(ymax, -std::numeric_limits<double>::infinity());

  // Only dimensions are switched back on, so the text and the label still add nothing. The line
  // from (0, 0) to (100, 0) reaches 30 units further on all four sides, which is 3 paper units of
  // 10: x from -30 to 130 and y from -30 to 30.
  fk::Parametry2D().RysLinieWymiar.SetChecked(true);
  DrawingExtent(&list, dc, xmin, xmax, ymax, ymin);
  EXPECT_EQ(std::vector<double>({xmin, xmax, ymax, ymin}), std::vector<double>({-30, 130, 30, -30}));
}

// A text that would stand on its head is turned by 180 degrees, and left and right alignment
// change places so that it still covers the same stretch. 120 becomes 120 - 180 = -60 degrees, an
// escapement of -600 tenths, while -90 becomes 90. At 100 degrees the text is left alone, so the
// limit is not at 90 but somewhere from 100 up to 120. Centred text needs no swap.
TEST_F(DrawingObjects, TextsTurnUprightAndSwapTheirAlignment) {
  struct Case {
    double angle;
    std::uint16_t align;
    std::int32_t escapement;
    platform::TextAlign drawnAlign;
  };
  for (const Case& c : {Case{120, platform::kTaLeft, -600, platform::kTaRight},
                        Case{-90, platform::kTaRight, 900, platform::kTaLeft},
                        Case{100, platform::kTaLeft, 1000, platform::kTaLeft},
                        Case{120, platform::kTaCenter, -600, platform::kTaCenter}}) {
    dc.Clear();
    TNapis text({0, 0}, "x", 3, c.angle, c.align, platform::kBlack);
    text.Draw(dc, dc);
    const std::vector<DcRecord> out = CallsOf(dc, DcCall::TextOut);
    ASSERT_EQ(out.size(), 1u) << c.angle;
    EXPECT_EQ(out[0].state.font.escapement, c.escapement) << c.angle;
    EXPECT_EQ(out[0].state.textAlign, c.drawnAlign) << c.angle;
    EXPECT_EQ(out[0].state.font.face, "ARIAL CE");
    EXPECT_TRUE(out[0].state.font.italic);
    EXPECT_EQ(out[0].state.font.height, -30);  // 3 paper mm of 10 world units, 1 unit per pixel
    EXPECT_EQ(out[0].state.bkMode, platform::BkMode::Transparent);
  }
  // The device keeps its own state afterwards.
  EXPECT_EQ(dc.State().bkMode, platform::BkMode::Opaque);
  // Draw has to restore what it changes on the context, or the next object would inherit its
  // alignment and background mode.
  EXPECT_EQ(dc.State().textAlign, platform::kTaLeft);
}

// The height is 3 paper units of 10, so 30 device units. The text is moved by that amount up the
// screen, which is towards negative y here: from (100, 0) to (100, -30).
TEST_F(DrawingObjects, TextStandsOneHeightOffItsPosition) {
  TNapis text({100, 0}, "x", 3, 0, 0, platform::kBlack);
  text.Draw(dc, dc);
  const std::vector<DcRecord> out = CallsOf(dc, DcCall::TextOut);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].points[0], (platform::Point{100, -30}));
}

// A right-angled turn is folded into the radii so that one Ellipse call is enough. Draw writes
// this back into the object: radii 10 and 5 at 90 degrees become 5 and 10 at 0, and later code
// sees the changed fields.
TEST_F(DrawingObjects, EllipseTurnedBy90IsTheUnturnedOneWithSwappedRadii) {
  TOkrag turned({0, 0}, 10, 5, 90, 1, kPsSolid, platform::kBlack);
  turned.Draw(dc, dc);
  const std::vector<DcRecord> ellipses = CallsOf(dc, DcCall::Ellipse);
  ASSERT_EQ(ellipses.size(), 1u);
  EXPECT_EQ(ellipses[0].rect, (platform::Rect{-5, -10, 5, 10}));
  EXPECT_EQ(ellipses[0].state.brush.style, platform::BrushStyle::Null);
  EXPECT_EQ(turned.Rx, 5);
  EXPECT_EQ(turned.Ry, 10);
  EXPECT_EQ(turned.Angle, 0);

  dc.Clear();
  // Equal radii look the same at any angle, so 45 degrees does not force the polyline path.
  TOkrag circle({0, 0}, 8, 8, 45, 1, kPsSolid, platform::kBlack);
  circle.Draw(dc, dc);
  EXPECT_EQ(CallsOf(dc, DcCall::Ellipse).size(), 1u);

  dc.Clear();
  // Ellipse can only draw axis-parallel shapes, so an oblique one is drawn as four polylines of 11
  // points, ten chords to a quarter. The first point lies at 100·cos 30° = 86.6, rounded to 87,
  // and 100·sin 30° = 50.
  TOkrag oblique({0, 0}, 100, 50, 30, 1, kPsSolid, platform::kBlack);
  oblique.Draw(dc, dc);
  const std::vector<DcRecord> quarters = CallsOf(dc, DcCall::Polyline);
  ASSERT_EQ(quarters.size(), 4u);
  for (const DcRecord& q : quarters) EXPECT_EQ(q.points.size(), 11u);
  // Each quarter starts on the turned major axis.
  EXPECT_EQ(quarters[0].points[0], (platform::Point{87, 50}));
}

// The end angle -170 is numerically below the start angle 170, yet the arc must cover 20 degrees
// through 180 and not the remaining 340.
TEST_F(DrawingObjects, ArcAcross180DrawsTheShortWay) {
  TLuk arc({0, 0}, 100, 100, 170, -170, 1, kPsSolid, platform::kBlack);
  arc.Draw(dc, dc);
  const std::vector<DcRecord> arcs = CallsOf(dc, DcCall::Arc);
  ASSERT_EQ(arcs.size(), 1u);
  // From 170 to 190 degrees: start above the axis on the left, end below it.
  EXPECT_EQ(arcs[0].points[0], (platform::Point{-98, -17}));
  // 100·cos 170° is about -98.5 and 100·sin 170° about 17.4, giving -98 and 17 in whole device
  // units; the upper point has the negative y.
  EXPECT_EQ(arcs[0].points[1], (platform::Point{-98, 17}));
  const platform::ArcAngles angles = platform::ComputeArcAngles(arcs[0].rect, arcs[0].points[0], arcs[0].points[1]);
  // The one degree of tolerance covers that rounding: the whole-number points give 2·atan(17/98),
  // about 19.7 degrees.
  EXPECT_NEAR(angles.sweepDeg, 20, 1.0);
}

// The second argument is the label's position and the third its anchor. Text and the final leader
// stretch run away from the anchor, so that they do not cover the leader. An empty second text
// produces no TextOut of its own.
TEST_F(DrawingObjects, LabelWithTheAnchorOnItsRightIsLaidOutToTheLeft) {
  TOpis label('P', {0, 0}, {50, -20}, "IPE 200", "");
  label.Draw(dc, dc);
  const std::vector<DcRecord> lines = CallsOf(dc, DcCall::LineTo);
  ASSERT_FALSE(lines.empty());
  // The leader: anchor, label position, then on to the left.
  const DcRecord& last = lines.back();
  EXPECT_EQ(last.points[0], (platform::Point{0, 0}));
  EXPECT_LT(last.points[1].x, 0);
  EXPECT_EQ(last.points[1].y, 0);
  const std::vector<DcRecord> texts = CallsOf(dc, DcCall::TextOut);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_LT(texts[0].points[0].x, 0);
  EXPECT_EQ(texts[0].state.font.face, "ARIAL");
  EXPECT_LT(label.TextRect.left, 0);

  dc.Clear();
  TOpis right('P', {0, 0}, {-50, -20}, "IPE 200", "");
  right.Draw(dc, dc);
  EXPECT_GT(CallsOf(dc, DcCall::LineTo).back().points[1].x, 0);
}

// The text is the length without a sign, so both directions read "1000". The backward line points
// to 180 degrees; drawing it sets Angle to 0 so that the text is not upside down.
TEST_F(DrawingObjects, DimensionLineReadsItsLengthUpright) {
  TLiniaWym forward({0, 0}, {1000, 0});
  EXPECT_EQ(forward.Text, "1000");
  TLiniaWym backward({0, 0}, {-1000, 0});
  EXPECT_EQ(backward.Text, "1000");
  backward.Draw(dc, dc);
  EXPECT_EQ(backward.Angle, 0);
  const std::vector<DcRecord> texts = CallsOf(dc, DcCall::TextOut);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "1000");
  EXPECT_EQ(texts[0].state.font.escapement, 0);
  EXPECT_EQ(texts[0].points[0], (platform::Point{-500, -30}));  // above the line
  EXPECT_EQ(CallsOf(dc, DcCall::LineTo).size(), 5u);
  // TextRect is a square of 30 units centred on the middle of the line at (-500, 0), not on the
  // point 30 units higher where the text is written.
  EXPECT_EQ(backward.TextRect, (platform::Rect{-515, -15, -485, 15}));
}

TEST_F(DrawingObjects, RubberBandDrawsLinesWithoutTexts) {
  platform::RecordingDc measuring;
  // The Not raster operation is set on the second context only, and that alone must suppress the
  // texts while the lines still go to dc.
  measuring.SetRasterOp(platform::RasterOp::Not);
  TOpis label('D', {0, 0}, {-50, 0}, "A", "B");
  TLiniaWym dimension({0, 0}, {100, 0});
  label.Draw(dc, measuring);
  dimension.Draw(dc, measuring);
  EXPECT_TRUE(CallsOf(dc, DcCall::TextOut).empty());
  EXPECT_FALSE(CallsOf(dc, DcCall::LineTo).empty());
}

// The solid line is added first but must come out second: the list is drawn by pen style before
// order of insertion.
TEST_F(DrawingObjects, DashedObjectsAreDrawnBeforeSolidOnes) {
  DrawingList list;
  list.Add<TLinia>(Point2{0, 0}, Point2{10, 0}, 1, kPsSolid, platform::kBlack);
  list.Add<TLinia>(Point2{0, 5}, Point2{10, 5}, 1, kPsDash, platform::kBlack);
  DrawDrawingList(&list, dc, dc);
  const std::vector<DcRecord> lines = CallsOf(dc, DcCall::LineTo);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].state.pen.style, platform::PenStyle::Dash);
  EXPECT_EQ(lines[1].state.pen.style, platform::PenStyle::Solid);
  DrawDrawingList(nullptr, dc, dc);  // a missing list draws nothing
}

TEST_F(DrawingObjects, RectangleSkipsHiddenSidesAndCountsThem) {
  // Two bits of the mask 0b0101 are set, so Draw leaves out two of the four sides. DrawSides
  // ignores the mask for the lines, draws all four and adds the number as a text.
  TProstokat plate({0, 0}, {0, 1}, 40, 20, 0b0101, 1, kPsSolid, platform::kBlack);
  plate.Draw(dc, dc);
  EXPECT_EQ(CallsOf(dc, DcCall::LineTo).size(), 2u);
  dc.Clear();
  plate.DrawSides(dc, dc);
  EXPECT_EQ(CallsOf(dc, DcCall::LineTo).size(), 4u);
  ASSERT_EQ(CallsOf(dc, DcCall::TextOut).size(), 1u);
  EXPECT_EQ(CallsOf(dc, DcCall::TextOut)[0].text, "2");
  // Extent is handed bounds to widen, so they start inverted here, unlike those of DrawingExtent,
  // which are passed in unset. The plate is centred on the origin, so 20 by 40 gives maxima of 10
  // and 20.
  double xmin = 1e9, xmax = -1e9, ymax = -1e9, ymin = 1e9;
  plate.Extent(dc, xmin, xmax, ymax, ymin);
  EXPECT_NEAR(xmax, 10, 1e-9);  // turned upright: 20 wide, 40 high
  EXPECT_NEAR(ymax, 20, 1e-9);
}

TEST_F(DrawingObjects, LongTextsAreCutToTheirBuffers) {
  const std::string forty(40, 'x');
  TNapis text({0, 0}, forty, 3, 0, 0, platform::kBlack);
  EXPECT_EQ(text.Text.size(), kRysTextCapacity);
  // The second text has 34 letters of two bytes each in UTF-8. Cutting by bytes would leave 15
  // letters; the expected 30 letters take 60 bytes.
  TOpis label('P', {0, 0}, {0, 0}, forty, "ąęłńóśźżąęłńóśźżąęłńóśźżąęłńóśźżąę");
  EXPECT_EQ(label.Text.size(), kRysTextCapacity);
  EXPECT_EQ(label.Text2, "ąęłńóśźżąęłńóśźżąęłńóśźżąęłńóś");  // 30 characters, not 30 bytes
}

// World (100, -40) is device (100, 40) with y downwards, and the swap makes it (40, 100). It acts
// on device coordinates, after the mapping.
TEST_F(DrawingObjects, SwappedTextCoordinatesExchangeDeviceXAndY) {
  DrawWorldText(dc, "t", 100, -40, {.SwapTextCoordinates = true});
  ASSERT_EQ(CallsOf(dc, DcCall::TextOut).size(), 1u);
  EXPECT_EQ(CallsOf(dc, DcCall::TextOut)[0].points[0], (platform::Point{40, 100}));

  // A list drawn in a swapping pass hands the swap to each of its texts;
  // the next plain pass writes them where they stand.
  DrawingList list;
  list.Add<TNapis>(Point2{100, -40}, "A", 3, 0, 0, platform::kBlack);
  list.Add<TOpis>('P', Point2{60, -20}, Point2{0, 0}, "B", "C");
  list.Add<TLiniaWym>(Point2{0, -10}, Point2{100, -10});
  const auto textPoints = [&](const DrawingPass& pass) {
    dc.Clear();
    DrawDrawingList(&list, dc, dc, pass);
    std::vector<platform::Point> points;
    for (const DcRecord& r : CallsOf(dc, DcCall::TextOut)) points.push_back(r.points[0]);
    return points;
  };
  // The swapping pass runs first on purpose: if it left its setting behind in the objects, the
  // plain pass after it would return the same points and the comparison below would fail.
  const std::vector<platform::Point> swapped = textPoints({.SwapTextCoordinates = true});
  const std::vector<platform::Point> plain = textPoints({});
  ASSERT_EQ(swapped.size(), plain.size());
  ASSERT_GE(plain.size(), 3u);
  for (std::size_t i = 0; i < plain.size(); ++i) {
    EXPECT_EQ(swapped[i], (platform::Point{plain[i].y, plain[i].x})) << i;
  }
}

}  // namespace
}  // namespace designkernel
