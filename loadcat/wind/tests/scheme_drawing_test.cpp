/*
 * Draws the wind schemes on a recording device context and reads the records back: the call, its
 * points, and the pen, brush and font in force at that moment. A scheme test takes a model, often
 * a sample one with a few fields changed, runs DrawScheme and finds a shape by its call, colour
 * and number of points. On the usual canvas of 400 by 300 the plan lies in the upper half, about y
 * = 75, and the elevation or side view in the lower half, about y = 225. Y grows downwards, and
 * font escapements are in tenths of a degree, positive anticlockwise.
 */
#include "loadcat/wind/scheme_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "loadcat/wind/covering_pictures.h"
#include "loadcat/wind/drawing_routines.h"
#include "loadcat/wind/exposure_pictures.h"
#include "loadcat/wind/testing/sample_models.h"
#include "platform/core/recording_dc.h"
#include "platform/core/resources.h"
#include "platform/core/wmf_player.h"

namespace loadcat::wind {
namespace {

using platform::DcCall;
using platform::Point;

SchemeCanvas SizedCanvas(int width, int height) {
  SchemeCanvas canvas;
  canvas.Width = width;
  canvas.Height = height;
  return canvas;
}

// A LineTo record holds its start in points[0] and its end in points[1]. Keeping the ends alone
// turns a connected outline into a list of corners, in drawing order, with the starting corner
// last when the outline closes.
std::vector<Point> LineEnds(const platform::RecordingDc& dc) {
  std::vector<Point> ends;
  for (const auto& r : dc.Drawings())
    if (r.call == DcCall::LineTo) ends.push_back(r.points[1]);
  return ends;
}

TEST(DrawingRoutines, WindArrowOutline) {
  platform::RecordingDc dc;
  DrawWindArrow(dc, 100, 50, "Wiatr", 0, 4, 4);
  // At scale 4 the tip stays at (100, 50), the tail lies 16 * 4 = 64 to its left at x = 36 and the
  // head's base 8 * 4 = 32 to its left at x = 68. The head reaches 4 * 4 = 16 and the shaft 2 * 4
  // = 8 to each side of the axis. The seventh end is the tip, so the outline is closed.
  const std::vector<Point> expected{{68, 66}, {68, 58}, {36, 58}, {36, 42}, {68, 42}, {68, 34}, {100, 50}};
  EXPECT_EQ(LineEnds(dc), expected);
  const auto drawings = dc.Drawings();
  const auto text = std::find_if(drawings.begin(), drawings.end(), [](const auto& r) { return r.call == DcCall::TextOut; });
  ASSERT_NE(text, drawings.end());
  // The text starts at the tail's x and at the y of the head's lower corner, 50 + 16 = 66, which
  // puts it clear of the shaft.
  EXPECT_EQ(text->points[0], (Point{36, 66}));
  EXPECT_EQ(text->state.font.escapement, 0);
  // Pointing up: the tail 16 units below the tip, the text turned to read upwards.
  platform::RecordingDc up;
  DrawWindArrow(up, 100, 50, "Wiatr", -90, 1, 1);
  // The third end is the tail corner that lies at (-16, 2) from the tip in an arrow pointing
  // right. Turned by -90 degrees it becomes (2, 16), so with the tip at (100, 50) it stands at
  // (102, 66).
  EXPECT_EQ(LineEnds(up)[2], (Point{102, 66}));
  for (const auto& r : up.Drawings()) {
    if (r.call == DcCall::TextOut) {
      EXPECT_EQ(r.state.font.escapement, 900);
    }
  }
  // The turned font holds for the text alone. If the routine left it selected, whatever is drawn
  // next on the same context would be turned too.
  EXPECT_EQ(up.State().font.escapement, 0);
}

TEST(DrawingRoutines, LineEndMarksAndPolygonsAndColours) {
  struct Case {
    int kind;
    std::vector<Point> corners;
  };
  // The line runs from (0, 0) to (20, 0) and the mark is 4 long and 2 wide, so its corners lie 1
  // off the axis. The first corner is the tip. Kinds 0 and 1 lie within the line, between 16 and
  // 20, and kinds 2 and 3 beyond its end, between 20 and 24; in each pair the tip points first
  // along the line, then back.
  const Case cases[] = {
      {0, {{20, 0}, {16, 1}, {16, -1}}},
      {1, {{16, 0}, {20, 1}, {20, -1}}},
      {2, {{24, 0}, {20, 1}, {20, -1}}},
      {3, {{20, 0}, {24, 1}, {24, -1}}},
  };
  for (const auto& c : cases) {
    platform::RecordingDc dc;
    DrawLineEndMark(dc, {0, 0}, {20, 0}, false, c.kind, 2, 4);
    const auto drawings = dc.Drawings();
    ASSERT_EQ(drawings.size(), 1u) << c.kind;
    EXPECT_EQ(drawings[0].points, c.corners) << c.kind;
  }
  platform::RecordingDc none;
  // A line whose ends coincide has no direction to turn the mark to, so nothing at all may be
  // drawn.
  DrawLineEndMark(none, {5, 5}, {5, 5}, true, 0, 2, 4);
  EXPECT_TRUE(none.Drawings().empty());

  platform::RecordingDc poly;
  DrawRegularPolygon(poly, 0, 0, 0, 4, 10);
  ASSERT_EQ(poly.Drawings().size(), 1u);
  // Four corners at radius 10 start straight below the centre, at (0, 10), and go on to the left
  // one, (-10, 0), which is clockwise on a screen where y grows downwards. The order matters, as
  // the points are compared one by one.
  EXPECT_EQ(poly.Drawings()[0].points, (std::vector<Point>{{0, 10}, {-10, 0}, {0, -10}, {10, 0}}));
  platform::RecordingDc two;
  DrawRegularPolygon(two, 0, 0, 0, 2, 10);
  // Two corners enclose no area, so no record is expected.
  EXPECT_TRUE(two.Drawings().empty());

  // The percentage is the share of the original colour that is kept, the rest being white. At 50
  // the green 100 becomes 100 + 155 / 2 = 177.5, rounded to 178, and red 0 becomes 127.5, rounded
  // to 128. The next two checks fix the ends of the range: above 100 the colour stays as it is,
  // and below 0 it turns white.
  EXPECT_EQ(LightenColor(platform::RGB(0, 100, 255), 50), platform::RGB(128, 178, 255));
  EXPECT_EQ(LightenColor(platform::RGB(10, 20, 30), 150), platform::RGB(10, 20, 30));
  EXPECT_EQ(LightenColor(platform::RGB(10, 20, 30), -5), platform::kWhite);
}

TEST(DrawingRoutines, DimensionPlacement) {
  const DimensionStyle style = SchemeDimensionStyle(1, 10);
  // Horizontal, P2 right of P1: the line 10 above the topmost point.
  platform::RecordingDc dc;
  DrawDimension(dc, {0, 50}, {200, 40}, 5, "B", style, DimensionOrientation::Horizontal);
  const auto lines = dc.Drawings();
  ASSERT_GE(lines.size(), 3u);
  // The first extension line starts 2 short of the measured point, at 50 - 2 = 48, and runs 2 past
  // the dimension line, to 30 - 2 = 28.
  EXPECT_EQ(lines[0].points, (std::vector<Point>{{0, 48}, {0, 28}}));
  // The dimension line is the third record. Its height comes from the upper of the two points,
  // min(50, 40) - 10 = 30, so it stays level although the points lie at different heights.
  EXPECT_EQ(lines[2].points, (std::vector<Point>{{0, 30}, {200, 30}}));
  // Nothing for a zero distance in the chosen direction.
  platform::RecordingDc flat;
  // The points are 100 apart, but only vertically. A horizontal dimension measures x alone, finds
  // 0 and must leave out its extension lines as well.
  DrawDimension(flat, {0, 0}, {0, 100}, 5, "B", style, DimensionOrientation::Horizontal);
  EXPECT_TRUE(flat.Drawings().empty());
  // Vertical, P2 above P1: left of the leftmost point; text read upwards.
  platform::RecordingDc v;
  DrawDimension(v, {50, 100}, {60, 0}, 5, "H", style, DimensionOrientation::Vertical);
  const auto vl = v.Drawings();
  ASSERT_GE(vl.size(), 3u);
  // The line stands at min(50, 60) - 10 = 40 and keeps the order of the points, from y = 100 up to
  // y = 0.
  EXPECT_EQ(vl[2].points, (std::vector<Point>{{40, 100}, {40, 0}}));
  for (const auto& r : vl) {
    if (r.call == DcCall::TextOut) {
      EXPECT_EQ(r.state.font.escapement, 900);
    }
  }
}

TEST(Schemes, Unit) {
  EXPECT_EQ(SchemeUnit(166, 253), 1);
  // Several tests below rely on this value: on a canvas of 400 by 300 one unit u is 2 pixels, so a
  // length of 24u is 48 pixels.
  EXPECT_EQ(SchemeUnit(400, 300), 2);
  platform::RecordingDc dc;
  SchemeCanvas canvas = SizedCanvas(166, 253);
  EXPECT_EQ(DrawScheme(dc, testing::SampleModel(100), canvas).Unit, 1);
}

TEST(Schemes, BuildingPlanCornersAndArrows) {
  WindModel m = testing::SampleModel(100);
  m.B = 10;
  m.L = 20;
  m.H = 10;
  platform::RecordingDc dc;
  SchemeCanvas canvas = SizedCanvas(400, 300);
  const SchemeResult r = DrawScheme(dc, m, canvas);
  // The plan's scale depends on the room left for the dimension texts. The sample text is measured
  // with the context's own font after drawing, so the expected numbers follow the font metrics in
  // use and hold no fixed text size.
  const int tw = dc.Measure().Extent(dc.State().font, "9999.99").cx;
  const int th = dc.Measure().Extent(dc.State().font, "9999.99").cy;
  // The longer side, L = 20, must fit both the width left beside the text and the left margin of
  // 100, and the upper half of 150 less four text heights. The smaller of the two gives the pixels
  // per metre.
  const double k = std::min(400 - tw - 100, 150 - 4 * th) / 20.0;
  const int cx = (400 - tw - 100) / 2 + 100;
  const int left = cx - static_cast<int>(std::lround(k * 5));
  const int top = 75 - static_cast<int>(std::lround(k * 10));
  EXPECT_EQ(r.PlanTopLeft, (Point{left, top}));
  // The far corner is the near corner plus the whole rounded size, not plus twice the rounded
  // half. With k = 3.3 the half of B is 16.5, rounded to 17, while the whole is 33 and not 34;
  // adding up halves would miss the corner by a pixel.
  EXPECT_EQ(r.PlanBottomRight, (Point{left + static_cast<int>(std::lround(k * 10)), top + static_cast<int>(std::lround(k * 20))}));
  // The two wind arrows start 24u left of the plan, at h/4 and 3h/4.
  int arrows = 0;
  for (const auto& rec : dc.Drawings()) {
    if (rec.call == DcCall::Polyline && rec.points.size() == 8) {
      // 24u is 48 pixels here. A wide plan may leave less room than that, and the arrow then
      // starts at the canvas edge instead of at a negative x.
      EXPECT_EQ(rec.points[0].x, std::max(left - 48, 0));
      // The heights are a quarter and three quarters of 300, the middles of the plan's half and of
      // the elevation's half.
      EXPECT_TRUE(rec.points[3].y == 75 || rec.points[3].y == 225);
      ++arrows;
    }
  }
  EXPECT_EQ(arrows, 2);
}

TEST(Schemes, OpenSidesAreDotted) {
  WindModel m = testing::SampleModel(100);
  // 14 is binary 1110, so bit 0 is clear and bits 1 to 3 are set. The loop counts only dotted
  // lines that start at the plan's top-left corner; an open side drawn from another corner does
  // not enter the count.
  m.Openings = 14;
  platform::RecordingDc dc;
  SchemeCanvas canvas = SizedCanvas(400, 300);
  const SchemeResult r = DrawScheme(dc, m, canvas);
  int dotted = 0;
  for (const auto& rec : dc.Drawings())
    if (rec.call == DcCall::LineTo && rec.state.pen.style == platform::PenStyle::Dot &&
        rec.points[0] == r.PlanTopLeft)
      ++dotted;
  EXPECT_EQ(dotted, 1);  // the top side only
}

TEST(Schemes, TallBuildingIsCutWithABreakBand) {
  WindModel m = testing::SampleModel(100);
  m.B = 10;
  m.L = 10;
  m.H = 200;
  platform::RecordingDc dc;
  SchemeCanvas canvas = SizedCanvas(400, 300);
  // A back colour other than white lets the band be told from the white fillings: it is found as a
  // rectangle in exactly this colour.
  canvas.BackColor = platform::RGB(240, 240, 240);
  DrawScheme(dc, m, canvas);
  const int th = dc.Measure().Extent(dc.State().font, "9999.99").cy;
  const int usable = 150 - 4 * th;
  // The band is centred a quarter of the usable height below the middle of the lower half, and it
  // is 4u = 8 pixels high, so its top is 2u = 4 above that centre. With a text height of 13 the
  // usable height is 150 - 52 = 98, the integer quarter is 24, and the band runs from 225 + 24 - 4
  // = 245 to 253.
  const int bandTop = 225 + usable / 4 - 2 * 2;
  bool band = false;
  int breakLines = 0;
  for (const auto& r : dc.Drawings()) {
    if (r.call == DcCall::Rectangle && r.rect.top == bandTop && r.rect.bottom == bandTop + 8 &&
        r.state.brush.color == canvas.BackColor)
      band = true;
    // The cut edges are dotted lines exactly along the band's top and bottom. Finding both shows
    // that neither was lost under the band's filling order or drawn at another height.
    if (r.call == DcCall::LineTo && r.state.pen.style == platform::PenStyle::Dot &&
        (r.points[0].y == bandTop || r.points[0].y == bandTop + 8))
      ++breakLines;
  }
  EXPECT_TRUE(band);
  EXPECT_EQ(breakLines, 2);
}

TEST(Schemes, SteppedRoofIsMirroredByTheDirection) {
  // Returns the section, the first polygon of eight corners, together with the plan corners of the
  // same drawing. If there is no such polygon the points are empty, and the size checks stop the
  // test before it indexes them.
  auto section = [](int direction) {
    WindModel m = testing::SampleModel(250);
    m.Direction = direction;
    platform::RecordingDc dc;
    SchemeCanvas canvas = SizedCanvas(400, 300);
    const SchemeResult r = DrawScheme(dc, m, canvas);
    for (const auto& rec : dc.Drawings())
      if (rec.call == DcCall::Polygon && rec.points.size() == 8) return std::make_pair(rec.points, r);
    return std::make_pair(std::vector<Point>{}, r);
  };
  const auto [right, rRight] = section(1);
  const auto [left, rLeft] = section(-1);
  ASSERT_EQ(right.size(), 8u);
  ASSERT_EQ(left.size(), 8u);
  // The same building turned about the middle: every point mirrored, the heights kept.
  const int sum = right[0].x + left[0].x;
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_NEAR(right[i].x + left[i].x, sum, 1) << i;
    EXPECT_EQ(right[i].y, left[i].y) << i;
  }
  EXPECT_GT(right[3].x, right[0].x);  // the higher part leeward
  EXPECT_LT(left[3].x, left[0].x);    // windward when mirrored
  // The direction turns the section only. The plan is the same rectangle for both, so its corners
  // must agree exactly.
  EXPECT_EQ(rRight.PlanTopLeft, rLeft.PlanTopLeft);
  EXPECT_EQ(rRight.PlanBottomRight, rLeft.PlanBottomRight);
}

// The skylight roof letters each of its surfaces: five with the skylight's
// walls, four without them.
TEST(Schemes, SkylightRoofLettersEverySurface) {
  for (int variant : {0, 1}) {
    SCOPED_TRACE(variant);
    WindModel m = testing::SampleModel(240);
    m.VariantIndex = variant;
    platform::RecordingDc dc;
    SchemeCanvas canvas = SizedCanvas(400, 300);
    DrawScheme(dc, m, canvas);
    std::string letters;  // after the section: the plan's dimension "b" comes before it
    bool section = false;
    for (const auto& rec : dc.Drawings()) {
      // The nine-cornered polygon is the section, and it serves as a marker: letters are collected
      // only from the records that follow it. The letters are joined in drawing order, so the
      // comparison below checks their sequence as well as their number.
      if (rec.call == DcCall::Polygon && rec.points.size() == 9) section = true;
      if (section && rec.call == DcCall::TextOut && rec.text.size() == 1 && rec.text[0] >= 'a' && rec.text[0] <= 'e')
        letters += rec.text;
    }
    EXPECT_EQ(letters, variant == 0 ? "abcde" : "abcd");
  }
}

// The arched roof dimensions its windward and leeward zones, names the
// middle band Cz and letters the zones along the roof.
TEST(Schemes, ArchedRoofZonesAreDimensionedAndNamed) {
  WindModel m = testing::SampleModel(230);
  m.B = 20;
  m.F = 4;
  m.H = 12;
  platform::RecordingDc dc;
  SchemeCanvas canvas = SizedCanvas(400, 300);
  DrawScheme(dc, m, canvas);
  // Keeps one escapement for each text, that of its last record. Reading an absent text through
  // operator[] would create it with 0, so the count of texts and the check for "a" and "c" come
  // before the angles are read.
  std::map<std::string, int> escapement;
  int texts = 0;
  for (const auto& rec : dc.Drawings()) {
    if (rec.call != DcCall::TextOut) continue;
    escapement[rec.text] = rec.state.font.escapement;
    if (rec.text == "0,2*B" || rec.text == "0,4*B" || rec.text == "Cz") ++texts;
  }
  EXPECT_EQ(texts, 3);
  EXPECT_EQ(escapement["Cz"], 0);
  ASSERT_TRUE(escapement.count("a") && escapement.count("c"));
  EXPECT_GT(escapement["a"], 0);  // the windward side rises: turned anticlockwise
  EXPECT_LT(escapement["c"], 0);
}

// The mono-pitch roof's halves "a" and "b" stand under the middle of each
// half, turned along the roof whichever way it rises.
TEST(Schemes, MonoPitchHalvesAreLetteredAlongTheRoof) {
  for (int direction : {1, -1}) {
    SCOPED_TRACE(direction);
    WindModel m = testing::SampleModel(210);
    m.Direction = direction;
    m.Alfa = 15;
    platform::RecordingDc dc;
    SchemeCanvas canvas = SizedCanvas(400, 300);
    DrawScheme(dc, m, canvas);
    std::vector<Point> outline;
    // The roof is the first side of the section's four-cornered polygon: corner 0 is its left end
    // and corner 1 its right end, whichever of them is higher.
    for (const auto& rec : dc.Drawings())
      if (rec.call == DcCall::Polygon && rec.points.size() == 4) outline = rec.points;
    ASSERT_EQ(outline.size(), 4u);
    const Point left = outline[0];
    const Point right = outline[1];
    const Point mid{(left.x + right.x) / 2, (left.y + right.y) / 2};
    int found = 0;
    for (const auto& rec : dc.Drawings()) {
      if (rec.call != DcCall::TextOut || (rec.text != "a" && rec.text != "b")) continue;
      const Point eave = rec.text == "a" ? left : right;
      const platform::Size extent = dc.GetTextExtent(rec.text);
      // The letter is centred under the middle of its half, which is the average of eave and roof
      // middle. For an eave at (100, 60), a roof middle at (150, 47) and a text of 6 by 12, x is
      // (100 + 150 - 6) / 2 = 122. The halving must stay a single integer division over the whole
      // sum, or the result may be a pixel off.
      EXPECT_EQ(rec.points[0].x, (eave.x + mid.x - extent.cx) / 2) << rec.text;
      // With the same numbers y is (60 + 47 + 12 / 2) / 2 = 56, about a quarter of the text height
      // under the roof line.
      EXPECT_EQ(rec.points[0].y, (eave.y + mid.y + extent.cy / 2) / 2) << rec.text;
      // 15 degrees are 150 tenths. Direction 1 rises to the right and turns the text
      // anticlockwise; direction -1 falls to the right and gives -150.
      EXPECT_EQ(rec.state.font.escapement, direction * 150) << rec.text;
      ++found;
    }
    EXPECT_EQ(found, 2);
  }
}

// The roofs name their windward coefficient band "Cz", turned along the
// slope; a roof whose windward coefficient is 0 draws neither band nor name.
TEST(Schemes, RoofBandsAreNamedCz) {
  struct Case {
    int type;
    int variant;
    float alpha;
    bool named;
  };
  for (const Case& c : {Case{210, 0, 15, true}, Case{220, 0, 15, true}, Case{220, 1, 30, true},
                        Case{220, 1, 10, false}}) {
    // The trace packs the case into one number: type 220, variant 1 and 30 degrees give 22000 + 10
    // + 30 = 22040. The four sums are 21015, 22015, 22040 and 22020, so a failure still points to
    // one case.
    SCOPED_TRACE(c.type * 100 + c.variant * 10 + static_cast<int>(c.alpha));
    WindModel m = testing::SampleModel(c.type);
    m.VariantIndex = c.variant;
    m.Alfa = c.alpha;
    platform::RecordingDc dc;
    SchemeCanvas canvas = SizedCanvas(400, 300);
    DrawScheme(dc, m, canvas);
    int named = 0;
    for (const auto& rec : dc.Drawings())
      if (rec.call == DcCall::TextOut && rec.text == "Cz") {
        ++named;
        // The name follows the slope, for example 300 for a roof of 30 degrees. The case without a
        // band never gets here and is judged by the count alone.
        EXPECT_EQ(rec.state.font.escapement, static_cast<int>(std::lround(c.alpha * 10)));
      }
    EXPECT_EQ(named, c.named ? 1 : 0);
  }
}

// The step wall's letter stands beside the wall on the higher part's side,
// centred between the two eaves.
TEST(Schemes, SteppedRoofStepLetterIsCentredOnTheStep) {
  for (int direction : {1, -1}) {
    SCOPED_TRACE(direction);
    WindModel m = testing::SampleModel(250);
    m.Direction = direction;
    m.H2 = 4;
    platform::RecordingDc dc;
    SchemeCanvas canvas = SizedCanvas(400, 300);
    DrawScheme(dc, m, canvas);
    std::vector<Point> section;
    for (const auto& rec : dc.Drawings())
      if (rec.call == DcCall::Polygon && rec.points.size() == 8) section = rec.points;
    ASSERT_EQ(section.size(), 8u);
    const Point step = section[1];     // the lower roof meets the step wall at h1
    const Point eaves = section[2];    // the higher part's eaves at h1 + h2
    const int height = dc.GetTextExtent("b").cy;
    bool found = false;
    for (const auto& rec : dc.Drawings()) {
      if (rec.call != DcCall::TextOut || rec.text != "b") continue;
      const int x = rec.points[0].x;
      // Two different texts read "b", the wall's letter and a dimension. Only a text exactly 2
      // pixels beside the step is taken as the wall's letter.
      if (x != step.x + 2 && x != step.x - 2) continue;  // the dimension's "b" stands elsewhere
      found = true;
      EXPECT_EQ(x, direction == 1 ? step.x + 2 : step.x - 2);
      // The record holds the top of the text, so half its height is added to get its middle. One
      // pixel is allowed for rounding.
      EXPECT_NEAR(rec.points[0].y + height / 2.0, (step.y + eaves.y) / 2.0, 1.0);
    }
    EXPECT_TRUE(found);
  }
}

// The roof band of a cylinder follows its roof: an arc over a dome, a band
// parallel to both slopes over a cone, a flat band with heads at its upper
// corners over a flat roof; each is named "Cz".
TEST(Schemes, CylinderRoofBandFollowsTheRoof) {
  for (int variant : {0, 1, 2}) {
    SCOPED_TRACE(variant);
    WindModel m = testing::SampleModel(600);
    m.VariantIndex = variant;
    m.SurfaceIndex = 1;
    platform::RecordingDc dc;
    SchemeCanvas canvas = SizedCanvas(400, 300);
    DrawScheme(dc, m, canvas);
    int arcs = 0;
    int heads = 0;
    std::vector<Point> band;
    bool named = false;
    for (const auto& rec : dc.Drawings()) {
      if (rec.call == DcCall::Arc && rec.state.pen.color == kSchemeBlue) ++arcs;
      if (rec.call == DcCall::Polyline && rec.state.pen.color == kSchemeBlue && band.empty()) band = rec.points;
      // Arrow heads are blue triangles. The limit 3 * 300 / 4 = 225 is the middle of the lower
      // half and keeps out heads that stand lower down, away from the roof.
      if (rec.call == DcCall::Polygon && rec.points.size() == 3 && rec.state.brush.color == kSchemeBlue &&
          rec.points[0].y < 3 * 300 / 4)
        ++heads;
      if (rec.call == DcCall::TextOut && (rec.text == "Cz " || rec.text == " Cz")) named = true;
    }
    EXPECT_TRUE(named);
    EXPECT_EQ(heads, variant == 2 ? 4 : 5);
    if (variant == 0) {
      EXPECT_EQ(arcs, 0);
      ASSERT_EQ(band.size(), 4u);
      // The two middle points are the band's upper corners, and equal heights mean a flat top
      // parallel to the flat roof.
      EXPECT_EQ(band[1].y, band[2].y);
    } else if (variant == 1) {
      EXPECT_EQ(arcs, 1);
    } else {
      EXPECT_EQ(arcs, 0);
      ASSERT_EQ(band.size(), 5u);  // eave, out, over the apex, out, eave
      // Smaller y is higher. The band steps out from the eave, climbs to its highest point over
      // the apex and comes down through a point level with the second one, so both slopes are
      // covered alike.
      EXPECT_LT(band[1].y, band[0].y);
      EXPECT_LT(band[2].y, band[1].y);
      EXPECT_EQ(band[1].y, band[3].y);
    }
  }
}

// The roof's resultant stands on the roof surface 0.1 D off the axis: on a
// dome that is just under the apex, on a cone 0.2 f under it.
TEST(Schemes, CylinderResultantStandsOnTheRoof) {
  for (int variant : {1, 2}) {
    SCOPED_TRACE(variant);
    WindModel m = testing::SampleModel(600);
    m.VariantIndex = variant;
    m.SurfaceIndex = 3;
    m.L = 16;
    m.F = 8;
    platform::RecordingDc dc;
    SchemeCanvas canvas = SizedCanvas(400, 300);
    const SchemeResult r = DrawScheme(dc, m, canvas);
    // Starts below any possible picture, so that the first corner found replaces it. A cone gives
    // its apex as the highest corner of the white triangle, a dome as the top of the rectangle
    // that bounds its chord.
    int apex = 1 << 20;
    int foot = -1;
    for (const auto& rec : dc.Drawings()) {
      if (rec.call == DcCall::Polygon && rec.points.size() == 3 && rec.state.brush.color == platform::kWhite)
        apex = std::min({apex, rec.points[0].y, rec.points[1].y, rec.points[2].y});
      if (rec.call == DcCall::Chord) apex = rec.rect.top;
      // The resultant is a vertical blue line drawn downwards, whose lower end touches the roof.
      // Lines of 10 pixels or less are passed over, so that short blue strokes are not taken for
      // it.
      if (rec.call == DcCall::LineTo && rec.state.pen.color == kSchemeBlue && rec.points[0].x == rec.points[1].x &&
          rec.points[1].y - rec.points[0].y > 10)
        foot = rec.points[1].y;
    }
    const double s = (r.PlanBottomRight.x - r.PlanTopLeft.x) / m.L;  // pixels per metre
    // Radius of the sphere through the eaves and the apex. With L = 16 and F = 8 it is (8 + 256 /
    // 32) / 2 = 8, so the dome is a half sphere.
    const double Rd = (m.F + m.L * m.L / (4 * m.F)) / 2;
    // At 1.6 m off the axis the half sphere has dropped by (1 - cos(asin(0.2))) * 8, about 0.16 m.
    // The cone falls evenly by F over half the diameter, so 0.1 of the diameter costs a fifth of
    // F, 1.6 m. The tenfold difference shows whether the resultant uses the right roof shape.
    const double drop = variant == 1 ? (1 - std::cos(std::asin(0.1 * m.L / Rd))) * Rd : 0.2 * m.F;
    ASSERT_GT(foot, 0);
    EXPECT_NEAR(foot - apex, drop * s, 1.5);
  }
}

// A flat plate held at both ends (first variant) shows its two supports in
// the plan and stands between two walls in the elevation; a free-standing
// one stands on the ground.
TEST(Schemes, FlatPlateHeldAtBothEndsShowsItsSupports) {
  for (int variant : {0, 1}) {
    SCOPED_TRACE(variant);
    WindModel m = testing::SampleModel(910);
    m.VariantIndex = variant;
    platform::RecordingDc dc;
    SchemeCanvas canvas = SizedCanvas(400, 300);
    DrawScheme(dc, m, canvas);
    int planStrips = 0;
    int walls = 0;
    for (const auto& rec : dc.Drawings()) {
      const bool hatched = rec.state.brush.style == platform::BrushStyle::Hatched;
      // A hatched rectangle counts as a support only when it ends above y = 150, in the plan's
      // half. Hatching in the elevation, such as a polygon of eight corners for the walls, is
      // counted separately.
      if (hatched && rec.call == DcCall::Rectangle && rec.rect.bottom < 150) ++planStrips;
      if (hatched && rec.call == DcCall::Polygon && rec.points.size() == 8) ++walls;
    }
    EXPECT_EQ(planStrips, variant == 0 ? 2 : 0);
    EXPECT_EQ(walls, variant == 0 ? 1 : 0);
  }
}

// Each section is dimensioned where its d and multiples of d lie: a wide
// box below, a tall one at the right, a slanting side along it; and its side
// view shows the section's edges.
TEST(Schemes, SectionsAreDimensionedWhereTheirSizesLie) {
  enum class Where { Right, Below, Along };
  struct Case {
    int kind;
    int direction;
    std::vector<std::pair<std::string, Where>> dims;
    int solidEdges;
    int dottedEdges;
  };
  // Each row gives the section's number, the direction, the place of every dimension to look for,
  // and the solid and dotted edges of the side view. Turning a section can change both: section 2
  // has d below and two solid edges for -1, but d at the right and two dotted edges for 1.
  const std::vector<Case> cases{
      {1, -1, {{"d", Where::Along}}, 1, 0},
      {1, 1, {{"d", Where::Right}}, 0, 0},
      {2, -1, {{"d", Where::Below}}, 2, 0},
      {2, 1, {{"d", Where::Right}}, 0, 2},
      {3, -1, {{"d", Where::Below}}, 0, 2},
      {3, 1, {{"d", Where::Right}}, 0, 1},
      {4, -1, {{"d", Where::Below}, {"1,6*d", Where::Right}}, 4, 0},
      {4, 1, {{"d", Where::Right}, {"1,6*d", Where::Below}}, 0, 2},
      {5, 1, {{"d", Where::Right}}, 0, 0},
      {6, 1, {{"d", Where::Along}}, 0, 0},
      {7, -1, {{"d", Where::Below}, {"d/2", Where::Right}}, 0, 0},
      {7, 1, {{"d", Where::Right}, {"d/2", Where::Below}}, 0, 0},
      {9, 1, {{"d", Where::Right}}, 3, 0},  // the corners at both sides and at the top and bottom
  };
  for (const Case& c : cases) {
    // The direction is added to ten times the number, so section 4 shows as 39 for -1 and as 41
    // for 1.
    SCOPED_TRACE(c.kind * 10 + c.direction);
    WindModel m = testing::SampleModel(1020);
    m.SurfaceIndex = c.kind - 1;
    m.Direction = c.direction;
    platform::RecordingDc dc;
    SchemeCanvas canvas = SizedCanvas(400, 300);
    DrawScheme(dc, m, canvas);
    std::map<std::string, int> escapement;
    int solid = 0;
    int dotted = 0;
    int sideTop = 0;
    for (const auto& rec : dc.Drawings()) {
      // Texts of the lower half are left out, because the side view may carry dimensions of its
      // own that would overwrite the escapement of an equal text in the map.
      if (rec.call == DcCall::TextOut && rec.points[0].y < 150) escapement[rec.text] = rec.state.font.escapement;
      // The side view is the white rectangle in the lower half, and its top is remembered. An edge
      // counts only after this record and only if it starts at that very height. The rectangle's
      // own sides are no LineTo records, so they are not counted.
      if (rec.call == DcCall::Rectangle && rec.rect.top > 150 && rec.state.brush.color == platform::kWhite &&
          rec.state.brush.style == platform::BrushStyle::Solid)
        sideTop = rec.rect.top;
      // Edges: black vertical lines from the side view's top.
      if (rec.call == DcCall::LineTo && sideTop > 0 && rec.state.pen.color == platform::kBlack &&
          rec.points[0].x == rec.points[1].x && rec.points[0].y == sideTop) {
        if (rec.state.pen.style == platform::PenStyle::Dot) ++dotted;
        else ++solid;
      }
    }
    for (const auto& [text, where] : c.dims) {
      ASSERT_TRUE(escapement.count(text)) << text;
      const int e = escapement[text];
      // The place of a dimension is read from the angle of its text: upright at 900 beside the
      // section, level at 0 below it, and any other angle along a slanting side.
      if (where == Where::Right) {
        EXPECT_EQ(e, 900) << text;
      } else if (where == Where::Below) {
        EXPECT_EQ(e, 0) << text;
      } else {
        EXPECT_TRUE(e != 0 && e != 900) << text << " " << e;
      }
    }
    EXPECT_EQ(solid, c.solidEdges);
    EXPECT_EQ(dotted, c.dottedEdges);
  }
}

// The structure's height stands beside it, right of it on the plateau and
// left of it on the slope, never across it.
TEST(EscarpmentPicture, HeightStandsBesideTheStructure) {
  // 5 lies beyond the crest on the plateau and -8 before it. With a height of 10 and a tangent of
  // 0.5 the slope is 20 long, so -8 is still on it.
  for (double x : {5.0, -8.0}) {
    SCOPED_TRACE(x);
    WindModel m;
    m.B = 10;
    m.L = 5;
    m.H = 25;
    m.Z = 15;
    m.OnEscarpment = true;
    m.TanAlfaEscarpment = 0.5;
    m.EscarpmentHeight = 10;
    m.EscarpmentX = x;
    platform::RecordingDc dc;
    ExposureCanvas canvas;
    canvas.Width = 500;
    canvas.Height = 220;
    DrawEscarpment(dc, m, canvas);
    platform::Rect structure{};
    for (const auto& rec : dc.Drawings())
      if (rec.call == DcCall::Rectangle && rec.state.brush.color == platform::kWhite &&
          rec.state.brush.style == platform::BrushStyle::Solid && rec.rect.left > 0)
        structure = rec.rect;
    ASSERT_GT(structure.Width(), 0);
    // The dimension line: the longest vertical green line.
    int lineX = -1;
    int longest = 0;
    for (const auto& rec : dc.Drawings())
      if (rec.call == DcCall::LineTo && rec.state.pen.color == kSchemeGreen && rec.points[0].x == rec.points[1].x &&
          std::abs(rec.points[1].y - rec.points[0].y) > longest) {
        longest = std::abs(rec.points[1].y - rec.points[0].y);
        lineX = rec.points[0].x;
      }
    if (x > 0) {
      EXPECT_GT(lineX, structure.right);
    } else {
      EXPECT_LT(lineX, structure.left);
    }
  }
}

// The angle mark of the round schemes: "Cz" centred on the mark's point,
// the dotted green line running from there through the centre.
TEST(Schemes, AngleMarkIsCentredOnItsPoint) {
  for (int type : {600, 700}) {
    SCOPED_TRACE(type);
    WindModel m = testing::SampleModel(type);
    m.SurfaceIndex = 0;
    m.Alfa = 60;
    platform::RecordingDc dc;
    SchemeCanvas canvas = SizedCanvas(400, 300);
    DrawScheme(dc, m, canvas);
    std::optional<platform::DcRecord> text;
    std::optional<platform::DcRecord> line;
    for (const auto& rec : dc.Drawings()) {
      // Only the first "Cz" and the first dotted green line belong to the mark; later ones are
      // ignored.
      if (rec.call == DcCall::TextOut && rec.text == "Cz" && !text) text = rec;
      if (rec.call == DcCall::LineTo && rec.state.pen.color == kSchemeGreen &&
          rec.state.pen.style == platform::PenStyle::Dot && !line)
        line = rec;
    }
    ASSERT_TRUE(text && line);
    const Point g = line->points[0];
    // In GDI the centre flag is 6 and contains the bit of the right flag, 2. The masked value is
    // therefore compared with the whole constant, as a test for non-zero would accept right
    // alignment too.
    EXPECT_EQ(text->state.textAlign & platform::kTaCenter, platform::kTaCenter);
    EXPECT_EQ(text->points[0].x, g.x);
    // The alignment centres the text in x only. In y the record holds the top of the text, so it
    // stands half a text height above the point.
    EXPECT_EQ(text->points[0].y, g.y - dc.GetTextExtent("Cz").cy / 2);
  }
}

// The gallery's bands stand |Cz| times a whole-pixel depth off their sides:
// the top band (Cz = -1.6) at 1.6 × ((W - right) div 8).
TEST(Schemes, GalleryBandDepthIsWholePixels) {
  for (int width = 2; width <= 12; ++width) {
    SCOPED_TRACE(width);
    WindModel m = testing::SampleModel(500);
    m.B = static_cast<float>(width);
    m.L = 20;
    m.H = 12;
    m.F = 3;
    platform::RecordingDc dc;
    SchemeCanvas canvas = SizedCanvas(400, 300);
    const SchemeResult r = DrawScheme(dc, m, canvas);
    std::optional<platform::DcRecord> band;
    for (const auto& rec : dc.Drawings())
      if (rec.call == DcCall::Polyline && rec.state.pen.color == kSchemeBlue && !band) band = rec;
    ASSERT_TRUE(band);
    ASSERT_EQ(band->points.size(), 4u);
    // The division drops the fraction before Cz is applied. If the plan ends at x = 305, the depth
    // is 95 / 8 = 11 and the band stands 1.6 * 11 = 17.6, rounded to 18 pixels, off its side; with
    // the fraction kept it would be 19.
    const int d = (400 - r.PlanBottomRight.x) / 8;
    EXPECT_EQ(band->points[0].y - band->points[1].y, static_cast<int>(std::lround(1.6 * d)));
  }
}

TEST(Schemes, StoredPictureHasValuesNoFrameNoTitle) {
  WindModel m = testing::SampleModel(100);
  m.B = 12.5f;
  m.TypeText = "Budynki i przegrody";
  // The picture goes through its stored form and back: it is written as a metafile, then played on
  // a recording context, so the checks see what a reader of the file would draw.
  const std::string wmf = StoredSchemePicture(m, 400, 300);
  platform::RecordingDc played;
  ASSERT_TRUE(platform::PlayWmf(wmf, played));
  std::vector<std::string> texts;
  bool gray = false;
  bool nonWhiteBack = false;
  for (const auto& r : played.Drawings()) {
    if (r.call == DcCall::TextOut) texts.push_back(r.text);
    if (r.call == DcCall::LineTo && r.state.pen.color == platform::RGB(128, 128, 128)) gray = true;
    // A background over the whole picture is allowed as long as it is white, so that the picture
    // doesn't carry a window colour with it.
    if (r.call == DcCall::Rectangle && r.rect == platform::Rect{0, 0, 400, 300} &&
        r.state.brush.color != platform::kWhite)
      nonWhiteBack = true;
  }
  // The stored picture shows the size itself, with a decimal comma, where the screen shows the
  // letter B.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "12,5"), texts.end());
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "B"), texts.end());
  EXPECT_EQ(std::find(texts.begin(), texts.end(), " Budynki i przegrody"), texts.end());
  EXPECT_FALSE(gray);
  EXPECT_FALSE(nonWhiteBack);

  // The same model drawn for the screen must show the letter "B". This proves that its absence
  // above comes from the stored form and not from the model.
  platform::RecordingDc screen;
  SchemeCanvas canvas = SizedCanvas(400, 300);
  canvas.BackColor = platform::RGB(240, 240, 240);
  DrawScheme(screen, m, canvas);
  bool letterB = false;
  for (const auto& r : screen.Drawings()) letterB |= r.call == DcCall::TextOut && r.text == "B";
  EXPECT_TRUE(letterB);
}

TEST(Schemes, EveryTypeDrawsAndUnknownDrawsNothingButTheFrame) {
  for (const auto& t : testing::SampleTypes()) {
    platform::RecordingDc dc;
    SchemeCanvas canvas = SizedCanvas(400, 300);
    DrawScheme(dc, testing::SampleModel(t.Id), canvas);
    // The limit is only a floor: it tells a real scheme from a bare background without fixing the
    // number of records for each type.
    EXPECT_GT(dc.Drawings().size(), 12u) << t.Id;
  }
  WindModel m;
  // No scheme belongs to this number, so DrawScheme has to end after the background without
  // failing.
  m.TypeId = 4711;
  platform::RecordingDc dc;
  SchemeCanvas canvas = SizedCanvas(400, 300);
  canvas.Values = true;
  DrawScheme(dc, m, canvas);
  EXPECT_EQ(dc.Drawings().size(), 1u);  // the background
}

TEST(CoveringPictures, ResourcesAreTheGeneratorsOutput) {
  for (int kind = 1; kind <= 3; ++kind) {
    const std::string name = "WMF_" + std::to_string(kind);
    const auto file = platform::ResourceSet::Program().FileReference("WMF", name);
    ASSERT_TRUE(file.has_value()) << name;
    // Binary mode keeps the bytes as they are. Text mode would translate line ends on some
    // platforms and the comparison with the generated picture would fail.
    std::ifstream in(file->ResolvedPath(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(bytes.str(), CoveringPicture(kind)) << name << ": run wind_pictures to write the files again";
    const platform::WmfInfo info = platform::ReadWmfInfo(bytes.str());
    EXPECT_TRUE(info.Valid && info.Placeable);
    EXPECT_EQ(info.UnitsPerInch, 1000);
  }
  // The kinds end at 3, and a number outside them gives an empty string rather than an error.
  EXPECT_TRUE(CoveringPicture(4).empty());
}

TEST(CoveringPictures, MissingPictureIsReportedAfterThePlan) {
  WindModel m = testing::SampleModel(1040);
  platform::RecordingDc dc;
  SchemeCanvas canvas = SizedCanvas(400, 300);
  const SchemeResult r = DrawScheme(dc, m, canvas);
  EXPECT_TRUE(r.PictureMissing);
  // Different corners show that the plan was laid out although the picture was not found, so a
  // caller can still use the result.
  EXPECT_NE(r.PlanTopLeft, r.PlanBottomRight);
}

}  // namespace
}  // namespace loadcat::wind
