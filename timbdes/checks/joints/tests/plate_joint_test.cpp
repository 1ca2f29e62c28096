/*
 * Checks the punched metal plate joint from its parts up to the whole: strength tables, polygon
 * clipping and section properties, then plate sizing, stresses, the governing condition, the
 * drawing and the stream. The fixture tests bind a joint to a tie beam and its strut; the bind
 * sizes the plate and lays out the two anchorage areas, and the check turns the forces into
 * ratios, of which the largest is the utilisation. The joint keeps areas, stresses and ratios,
 * while the shared state holds the angles, the forces and the governing check. The pure helper
 * functions are tested without a frame.
 */
#include "timbdes/checks/joints/plate_joint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "framecalc/kernel/message_box.h"
#include "timbdes/checks/joints/joint_readers.h"
#include "timbdes/checks/joints/tests/joint_fixture.h"

namespace timbdes {

namespace dm = designmodule;
namespace {

TEST(PlateTables, CellsAsPublishedAndTheInterpolation) {
  // The columns are plate kind, beta, alpha and strength, on a grid of 15° steps. Between cells
  // the value is linear both ways, so kind 2 at 7.5° and 7.5° is the mean of four cells, 157. At
  // exactly 90° there is no next cell to read.
  const struct {
    int kind;
    double beta, alpha, value;
  } anchorage[] = {
      {0, 0, 0, 272},   {0, 0, 15, 234},  {0, 0, 30, 236},  // uneven: 234 < 236
      {0, 30, 75, 151}, {0, 30, 90, 156},                   // uneven: 151 < 156
      {0, 75, 30, 150}, {0, 90, 90, 136}, {1, 90, 90, 128}, {2, 0, 0, 160}, {2, 90, 0, 135},
      {1, 0, 90, 154},  {1, 90, 0, 128},                    // exactly 90: the last column or row alone
      {0, 0, 7.5, 253},                                     // halfway along a row
      {1, 7.5, 0, 245},                                     // halfway down a column
      {2, 7.5, 7.5, (160 + 158 + 156 + 154) / 4.0},
      {0, 82.5, 82.5, (138 + 138 + 136 + 136) / 4.0},
  };
  for (const auto& c : anchorage)
    EXPECT_NEAR(PlateAnchorageStrength(c.kind, c.beta, c.alpha), c.value, 1e-9) << c.kind << " " << c.beta << " " << c.alpha;
  // These strengths depend on a single angle. Shear runs on to 180°, so 142.5° lies halfway
  // between the cells at 135° and 150°.
  const struct {
    double (*f)(int, double);
    int kind;
    double angle, value;
  } lines[] = {
      {PlateTensionStrength, 0, 0, 1664},     {PlateTensionStrength, 0, 60, 1120},
      {PlateTensionStrength, 0, 75, 1160},    {PlateTensionStrength, 1, 90, 1440},
      {PlateTensionStrength, 2, 7.5, 946},    {PlateCompressionStrength, 2, 0, 1730},
      {PlateCompressionStrength, 2, 90, 2300}, {PlateCompressionStrength, 1, 45, 1520},
      {PlateShearStrength, 0, 0, 1008},       {PlateShearStrength, 0, 90, 1480},
      {PlateShearStrength, 1, 120, 2144},     {PlateShearStrength, 1, 180, 1376},
      {PlateShearStrength, 2, 90, 600},       {PlateShearStrength, 0, 142.5, 1396},
      {PlateTensionStrength, 0, -30, 1392},  // the angle's size counts
  };
  for (const auto& c : lines) EXPECT_NEAR(c.f(c.kind, c.angle), c.value, 1e-9) << c.kind << " " << c.angle;
}

std::vector<dm::TModelPoint> Square() { return {{0, 0}, {10, 0}, {10, 10}, {0, 10}}; }

TEST(ClipPolygonAtX, Cases) {
  // Points are listed in order, so the result also pins where the polygon starts and that no point
  // is doubled. Casting to int is enough because these corners are whole numbers.
  const auto xs = [](const std::vector<dm::TModelPoint>& p) {
    std::string s;
    for (const dm::TModelPoint& q : p)
      s += "(" + std::to_string(static_cast<int>(q.X)) + "," + std::to_string(static_cast<int>(q.Y)) + ")";
    return s;
  };
  // Side +1 keeps x up to c and side −1 keeps x from c on. With −1 at 4 the corner (0,0) goes and
  // the crossing (4,0) takes its place, so the order round the outline holds.
  const struct {
    int side;
    double c;
    const char* result;
  } cases[] = {
      {+1, 4, "(0,0)(4,0)(4,10)(0,10)"},           // the left part kept
      {-1, 4, "(4,0)(10,0)(10,10)(4,10)"},         // the right part kept
      {+1, 20, "(0,0)(10,0)(10,10)(0,10)"},        // beyond it: unchanged
      {-1, 20, ""},                                // nothing on the kept side
      {+1, 10, "(0,0)(10,0)(10,10)(0,10)"},        // points on the line stay
      {-1, 0, "(0,0)(10,0)(10,10)(0,10)"},
  };
  for (const auto& c : cases) {
    std::vector<dm::TModelPoint> p = Square();
    ClipPolygonAtX(p, c.side, c.c);
    EXPECT_EQ(xs(p), c.result) << c.side << " " << c.c;
  }
  // A slanted edge is cut where it crosses.
  std::vector<dm::TModelPoint> t = {{0, 0}, {10, 10}, {0, 10}};
  ClipPolygonAtX(t, +1, 5);
  // The edge to (10,10) is cut at (5,5) and the top edge at (5,10); with the two corners at x = 0
  // that makes four points.
  ASSERT_EQ(t.size(), 4u);
  EXPECT_NEAR(t[1].X, 5, 1e-12);
  EXPECT_NEAR(t[1].Y, 5, 1e-12);
  std::vector<dm::TModelPoint> empty;
  ClipPolygonAtX(empty, 1, 0);
  EXPECT_TRUE(empty.empty());
}

TEST(PolygonProperties, RectangleAboutItsCentroid) {
  // 40 × 20 mm: A 800, Ip = 40·20·(40² + 20²)/12, corner at √(20² + 10²).
  for (const double shift : {0.0, 55.0}) {
    // The shift moves the centroid but must leave the polar moment at 133333 and the radius at
    // 22.4; a moment taken about the origin would change with it.
    const std::vector<dm::TModelPoint> r = {{shift, 0}, {shift + 40, 0}, {shift + 40, 20}, {shift, 20}};
    const TPolygonProperties p = PolygonProperties(r);
    EXPECT_NEAR(p.Area, 800, 1e-9);
    EXPECT_NEAR(p.Centroid.X, shift + 20, 1e-9);
    EXPECT_NEAR(p.Centroid.Y, 10, 1e-9);
    EXPECT_NEAR(p.PolarMoment, 40.0 * 20 * (1600 + 400) / 12, 1e-6);
    EXPECT_NEAR(p.Radius, std::hypot(20, 10), 1e-9);
  }
  // Clockwise gives the same.
  const TPolygonProperties cw = PolygonProperties({{0, 0}, {0, 20}, {40, 20}, {40, 0}});
  EXPECT_NEAR(cw.Area, 800, 1e-9);
  EXPECT_NEAR(cw.PolarMoment, 40.0 * 20 * 2000 / 12, 1e-6);
}

class PlateJoint : public testing::JointFixture {
 protected:
  // A tie beam 200 deep (bar 0, end A at node 0) and a strut 120 deep at
  // `degrees` from it, both 40 thick; each frame apart from the earlier ones.
  void Frame(double degrees) {
    const double x0 = 100.0 * frames_++;
    const int beam = Rectangle(200, 40);
    const int strut = Rectangle(120, 40);
    const int n0 = Node(x0, 0);
    // Here the tie beam is the designed bar and the strut the joined one, the other way round from
    // the notch joint's frame.
    ctx_.BarIndex = Bar(n0, Node(x0 + 3, 0), beam, beam);
    BarAt(n0, degrees, 3, strut);
    state_ = TJointState{};
  }
  TJointState state_;
  int frames_ = 0;
};

TEST_F(PlateJoint, AlongTheAxisByTheAngle) {
  // The direction is free from 5° to 175°, both ends included. Outside that range the bind leaves
  // AlongAxis at 0 for 4° and 176° but sets it for 179°, where the bars are almost in line.
  const struct {
    double degrees;
    bool free, setByCalculate;
  } cases[] = {{4, false, false}, {5, true, false}, {90, true, false}, {175, true, false},
               {176, false, false}, {179, false, true}};
  for (const auto& c : cases) {
    Frame(c.degrees);
    TPolaczPlytkiKol j(1);
    JointBindToBar(ctx_, j, state_);
    EXPECT_NEAR(std::fabs(state_.Angle), c.degrees, 1e-6);
    EXPECT_EQ(TPolaczPlytkiKol::AlongAxisFree(state_.Angle), c.free) << c.degrees;
    EXPECT_EQ(j.AlongAxis != 0, c.setByCalculate) << c.degrees;
    // The plates lie on both faces: both bars show where they overlap.
    EXPECT_EQ(state_.DesignedInFront, 1) << c.degrees;
    EXPECT_EQ(state_.JoinedInFront, 1) << c.degrees;
  }
}

TEST_F(PlateJoint, ThePlateIsSizedUpToTheBars) {
  Frame(60);
  // Across: B below d2 + 70 is raised and stays raised.
  TPolaczPlytkiKol across(1);
  across.PlateWidth = 50;
  across.PlateLength = 200;
  JointBindToBar(ctx_, across, state_);
  // The depth is held by both bars: 0.55 · 200 = 110 from the beam and 120 − 10 = 110 from the
  // strut, so the width of 50 is raised to 180.
  const double d2 = std::min(0.55 * 200, state_.JoinedYMax - state_.JoinedYMin - 10);
  EXPECT_NEAR(across.AnchorDepth2, d2, 1e-9);
  EXPECT_NEAR(across.PlateWidth, d2 + 70, 1e-9);
  // A second calculation starts from the raised width and must not add to it again.
  JointCalculate(ctx_, across, state_);
  EXPECT_NEAR(across.PlateWidth, d2 + 70, 1e-9);
  // Along: a short plate is lengthened to b + 50.
  TPolaczPlytkiKol along(1);
  along.AlongAxis = 1;
  along.PlateWidth = 100;
  along.PlateLength = 10;
  JointBindToBar(ctx_, along, state_);
  const double phi = state_.CutAngle * std::numbers::pi / 180;
  const double l = 100 / std::cos(phi);
  const double dd2 = std::min(0.55 * l, state_.JoinedYMax - state_.JoinedYMin - 10);
  const double t = std::tan(phi);
  // Two offsets on opposite sides of zero are multiplied by the tangent, so the smaller product is
  // never positive whatever the sign of phi, and subtracting E lengthens the plate. At 60° to a
  // strut that ends here the beam's own edges count; otherwise it is half the plate width, 50.
  const double E = state_.JoinedContinues || std::fabs(state_.Angle) > 90 ? std::min(t * 50, t * -50)
                                                                           : std::min(t * state_.YMax, t * state_.YMin);
  EXPECT_NEAR(along.PlateLength, (dd2 + 10) / std::cos(phi) - E + 10 + 50, 1e-9);
  EXPECT_EQ(state_.ShearPlanes, 2);
  EXPECT_GE(along.Area1.size(), 3u);
  EXPECT_GE(along.Area2.size(), 3u);
}

TEST_F(PlateJoint, ForceAngleZeroWithoutAxialForce) {
  Frame(45);
  TPolaczPlytkiKol j(1);
  j.AlongAxis = 1;
  JointBindToBar(ctx_, j, state_);
  state_.Forces.N = 0;
  state_.Forces.VPlane = 3;
  JointCheck(ctx_, j, state_);
  // Shear alone would stand at 90° to the bar, but without axial force the angle is put at 0, so
  // no division by N takes place. Beta2 is then simply the 45° between the bars.
  EXPECT_EQ(j.Alpha, 0);
  EXPECT_EQ(j.Beta1, 0);
  EXPECT_NEAR(j.Beta2, 45, 1e-6);
  EXPECT_NEAR(j.Force, 3, 1e-12);
  // With an axial force the angle is its direction to the bar.
  state_.Forces.N = -3;
  JointCheck(ctx_, j, state_);
  // The angle comes from the quotient 3 / −3, hence −45° and not the 135° that a direction over
  // the full circle would give.
  EXPECT_NEAR(j.Alpha, -45, 1e-9);
}

TEST_F(PlateJoint, TheFourConditionsAndTheGoverningOne) {
  Frame(60);
  TPolaczPlytkiKol j(1);
  JointBindToBar(ctx_, j, state_);
  state_.Forces.N = -20;
  state_.Forces.MPlane = 0.2;
  const double u = JointCheck(ctx_, j, state_);
  EXPECT_GT(j.Aef1, 0);
  EXPECT_GT(j.Aef2, 0);
  // The force is turned from kN into N and shared by the plates on the two faces, hence the 2.
  EXPECT_NEAR(j.TauF1, 20 * 1000 / (j.Aef1 * 2), 1e-9);
  EXPECT_NEAR(j.TauM2, 0.2 * j.R2 * 100000 / (j.Ip2 * 2), 1e-9);
  // The first condition is rebuilt from its two force ratios, one for each bar, and the others are
  // read as stored. The loop below replaces the governing one only on a strictly larger ratio, so
  // the earlier condition wins a tie, as in GoverningCondition.
  const double ratios[] = {std::max(j.ForceRatio1, j.ForceRatio2), j.Ratios[1], j.Ratios[2], j.Ratios[3]};
  double expected = 0;
  int governing = 0;
  for (int c = 0; c < 4; ++c) {
    if (ratios[c] > expected) {
      expected = ratios[c];
      governing = c;
    }
  }
  EXPECT_EQ(u, expected);
  EXPECT_EQ(state_.GoverningCheck, governing);
  // Force and moment stresses are added within each area and the worse area counts. The limit is
  // 1.5 times the strength at 0° and 0°, for kind 0 that is 1.5 · 272 = 408.
  EXPECT_NEAR(j.Ratios[2], std::max(j.TauF1 + j.TauM1, j.TauF2 + j.TauM2) / (1.5 * PlateAnchorageStrength(0, 0, 0)), 1e-12);
}

TEST(PlateConditions, EqualRatiosKeepTheEarlierCondition) {
  const struct {
    std::array<double, 4> ratios;
    int governing;
    double u;
  } cases[] = {
      {{0.5, 0.5, 0.2, 0.1}, 0, 0.5},
      {{0.2, 0.7, 0.7, 0.7}, 1, 0.7},
      {{0.2, 0.3, 0.4, 0.4}, 2, 0.4},
      {{0, 0, 0, 0}, -1, 0},  // nothing governs: the joint keeps what it had
      {{0.1, 0.2, 0.3, std::numeric_limits<double>::infinity()}, 3, std::numeric_limits<double>::infinity()},
  };
  for (const auto& c : cases) {
    // Starting from −1 shows that u is written even when all ratios are 0 and no condition
    // governs.
    double u = -1;
    EXPECT_EQ(GoverningCondition(c.ratios.data(), 4, u), c.governing);
    EXPECT_EQ(u, c.u);
  }
}

TEST_F(PlateJoint, AZeroPlateLengthFailsTheLineCondition) {
  Frame(60);
  TPolaczPlytkiKol j(1);
  JointBindToBar(ctx_, j, state_);
  // The length is cleared after the bind, since the bind does the sizing. A force over a line of
  // no length has to come out as infinite, so that the joint fails on condition 3 instead of
  // passing.
  j.PlateLength = 0;
  state_.Forces.N = -5;
  messages_.clear();
  const double u = JointCheck(ctx_, j, state_);
  EXPECT_TRUE(std::isinf(j.Ratios[3]));
  EXPECT_TRUE(std::isinf(u));
  EXPECT_EQ(state_.GoverningCheck, 3);
  ASSERT_FALSE(messages_.empty());
  EXPECT_EQ(messages_.back(), "Zerowa długość linii styku płytek w węźle A !");
}

TEST_F(PlateJoint, AnchorageAreaCutByTheNeighboursOnlyWithSasiednie) {
  // The tie beam with a post on each side of the strut.
  const int beam = Rectangle(200, 40);
  const int post = Rectangle(100, 40);
  const int n0 = Node(0, 0);
  ctx_.BarIndex = Bar(n0, Node(3, 0), beam, beam);
  BarAt(n0, 90, 3, post);
  BarAt(n0, 45, 3, post);
  BarAt(n0, 135, 3, post);
  double cutless = 0;
  // The pass without the cut has to come first, as its area is what the second is compared with.
  // Both passes must find a neighbour, or the comparison would say nothing about the setting.
  for (const std::uint8_t adjacent : {0, 1}) {
    TPolaczPlytkiKol j(1);
    j.AlongAxis = 1;
    j.PlateWidth = 600;
    j.ShowNeighbours = adjacent;
    state_ = TJointState{};
    JointBindToBar(ctx_, j, state_);
    const double a = PolygonProperties(j.Area1).Area;
    ASSERT_TRUE(state_.HasNeighbourPos || state_.HasNeighbourNeg);
    if (!adjacent) {
      cutless = a;
    } else {
      EXPECT_LT(a, cutless);  // the wide plate reaches over the posts
    }
  }
}

TEST(PlateNeighbours, AnAreaCutAtTheNeighboursEdgesLessTenMillimetres) {
  const std::vector<dm::TModelPoint> square = {{0, -30}, {40, -30}, {40, 30}, {0, 30}};
  // Gives the lowest and highest y of an outline, which is enough here because the neighbours'
  // edges run parallel to x.
  const auto ys = [](const std::vector<dm::TModelPoint>& p) {
    double lo = 1e9, hi = -1e9;
    for (const dm::TModelPoint& q : p) {
      lo = std::min(lo, q.Y);
      hi = std::max(hi, q.Y);
    }
    return std::pair{lo, hi};
  };
  TJointState s;
  s.NeighbourDirPos = dm::TModelPoint{1, 0};
  s.NeighbourDirNeg = dm::TModelPoint{1, 0};
  // A neighbour above whose near edge is at 25: the area stops at 15.
  s.HasNeighbourPos = 1;
  s.NeighbourEdgePos = 25;
  std::vector<dm::TModelPoint> a = square;
  CutAreaByNeighbours(a, s);
  EXPECT_EQ(a.size(), 4u);
  EXPECT_NEAR(ys(a).second, 15, 1e-9);
  EXPECT_NEAR(ys(a).first, -30, 1e-9);
  // And one below at −20: the area stops at −10.
  s.HasNeighbourNeg = 1;
  s.NeighbourEdgeNeg = -20;
  a = square;
  // The neighbour above is still set, so both cuts act on the fresh square and leave the band from
  // −10 to 15.
  CutAreaByNeighbours(a, s);
  EXPECT_NEAR(ys(a).first, -10, 1e-9);
  EXPECT_NEAR(ys(a).second, 15, 1e-9);
  // A near edge at 0 (within 10⁻⁵): the crossings at y = −10 are added, nothing removed.
  TJointState z;
  z.HasNeighbourPos = 1;
  z.NeighbourDirPos = dm::TModelPoint{1, 0};
  z.NeighbourEdgePos = 0.000001;
  a = square;
  CutAreaByNeighbours(a, z);
  // Four corners plus one crossing on each upright side make six points, while the extent in y
  // stays as it was.
  EXPECT_EQ(a.size(), 6u);
  EXPECT_NEAR(ys(a).first, -30, 1e-9);
  EXPECT_NEAR(ys(a).second, 30, 1e-9);
}

TEST_F(PlateJoint, TheDrawingShowsBothAreasThePlateAndItsName) {
  // The outline's sides are the plate's length and width, across the joined
  // bar and along the designed one; the grey areas are the anchorage ones.
  const struct {
    std::uint8_t along;
    std::uint8_t kind;
    const char* label;
  } cases[] = {{0, 2, "2x płytka MERIT-F"}, {1, 1, "2x płytka Mitek T150"}};
  for (const auto& c : cases) {
    Frame(60);
    TPolaczPlytkiKol j(1);
    j.AlongAxis = c.along;
    j.PlateKind = c.kind;
    j.PlateWidth = 180;
    j.PlateLength = 300;
    JointBindToBar(ctx_, j, state_);
    dm::TRysunek drawing;
    JointBuildConnectionView(ctx_, j, state_, drawing);
    // The drawing is a sequence in which a pen holds for the shapes after it. The loop therefore
    // remembers the last pen and tells anchorage areas from the plate's outline and axis by its
    // colour.
    const dm::TPioro* pen = nullptr;
    std::vector<const dm::TPoligon*> areas, outlines;
    const dm::TLinia* axis = nullptr;
    std::vector<std::string> labels;
    for (int i = 0; i < drawing.Count(); ++i) {
      if (auto* p = dynamic_cast<const dm::TPioro*>(&drawing[i])) pen = p;
      if (auto* g = dynamic_cast<const dm::TPoligon*>(&drawing[i]); g && pen && pen->Colour == 12632256)
        areas.push_back(g);
      if (auto* g = dynamic_cast<const dm::TPoligon*>(&drawing[i]); g && pen && pen->Colour == 8421376) {
        EXPECT_EQ(pen->Width, 1);
        outlines.push_back(g);
      }
      if (auto* l = dynamic_cast<const dm::TLinia*>(&drawing[i]); l && pen && pen->Colour == 8421376) {
        EXPECT_NE(pen->PenStyle, dm::kPenSolid);
        axis = l;
      }
      if (auto* o = dynamic_cast<const dm::TOpis*>(&drawing[i])) labels.push_back(o->Text);
    }
    ASSERT_EQ(areas.size(), 2u) << int(c.along);
    // The area on the joined bar is drawn before the one on the designed bar, so the indices cross
    // over.
    EXPECT_EQ(areas[0]->Points.size(), j.Area2.size());
    EXPECT_EQ(areas[1]->Points.size(), j.Area1.size());
    ASSERT_EQ(outlines.size(), 1u);
    ASSERT_EQ(outlines[0]->Points.size(), 4u);
    const auto& q = outlines[0]->Points;
    const double side01 = std::hypot(q[1].X - q[0].X, q[1].Y - q[0].Y);
    const double side12 = std::hypot(q[2].X - q[1].X, q[2].Y - q[1].Y);
    // The outline starts along a different side in each direction: its first side is the length
    // when the plate lies across and the width when it lies along.
    EXPECT_NEAR(side01, c.along ? j.PlateWidth : j.PlateLength, 1e-6) << int(c.along);
    EXPECT_NEAR(side12, c.along ? j.PlateLength : j.PlateWidth, 1e-6) << int(c.along);
    ASSERT_NE(axis, nullptr);
    if (!c.along) {
      // Across, the plate's axis runs through its middle.
      const double mx = (q[0].X + q[2].X) / 2, my = (q[0].Y + q[2].Y) / 2;
      EXPECT_NEAR((axis->P1.X + axis->P2.X) / 2, mx, 1e-6);
      EXPECT_NEAR((axis->P1.Y + axis->P2.Y) / 2, my, 1e-6);
    }
    EXPECT_NE(std::find(labels.begin(), labels.end(), c.label), labels.end()) << c.label;
  }
}

TEST(PlateJointStream, FieldsByVersion) {
  std::vector<std::string> boxes;
  // The presenter collects the texts and answers OK, so no dialog stops the run. It holds a
  // reference to the local `boxes`, which is why the previous presenter has to be put back before
  // the test ends.
  auto previous = framecalc::kernel::SetMessageBoxPresenter([&](const std::string&, const std::string& text, unsigned) {
    boxes.push_back(text);
    return framecalc::kernel::kIdOk;
  });
  // Up to 234 the byte is an old code: 1 and 2 become kind 0 with the message, 3 and 4 become kind
  // 2 without it; from 235 it is the kind itself. The pending flag is raised for plates lying
  // across whose S was read from versions 223 to 241, and stays clear from 242 on.
  const struct {
    std::uint16_t version;
    std::uint8_t code, along;
    std::uint8_t kind;
    double position;
    std::uint8_t adjacent, pending;
    double offset;
    bool message;
  } cases[] = {
      {220, 1, 0, 0, 0, 0, 0, 0, true},    // old code 1: kind 0 with the message; no S, no "Sąsiednie"
      {220, 4, 0, 2, 0, 0, 0, 0, false},   // old code 4: kind 2
      {221, 3, 1, 2, 0, 1, 0, 0, false},   // "Sąsiednie" from 221
      {223, 2, 0, 0, -25, 1, 1, 0, true},  // S from 223; across: S still to convert
      {223, 2, 1, 0, -25, 1, 0, 0, true},  // along: nothing to convert
      {235, 1, 0, 1, -25, 1, 1, 0, false}, // the kind itself from 235
      {241, 2, 0, 2, -25, 1, 1, 0, false},
      {242, 2, 0, 2, -25, 1, 0, 0, false},
      {250, 1, 0, 1, -25, 1, 0, 7.5, false},  // the offset from 250
  };
  for (const auto& c : cases) {
    boxes.clear();
    platform::BufferWriter w;
    // These first five values make up the 22 bytes common to the joints; the kind byte is left out
    // because 4 is passed to the reader directly. The fields after them must follow the reader's
    // order, with the conditional ones at their places.
    w.U8(1);
    w.I32(2);
    w.F64(7.5);
    w.F64(300);
    w.U8(1);
    w.U8(c.code);
    w.F64(320);
    if (c.version >= 223) w.F64(c.position);
    w.F64(410);
    w.U8(c.along);
    if (c.version >= 221) w.U8(c.adjacent);
    if (c.version >= 250) w.F64(c.offset);
    const platform::Bytes bytes = w.Data();
    platform::BufferReader r(bytes);
    std::unique_ptr<TPolacz0> joint = PolaczFromStream(r, 4, c.version, kJointReaders);
    auto* p = dynamic_cast<TPolaczPlytkiKol*>(joint.get());
    ASSERT_NE(p, nullptr) << c.version;
    // Ending exactly at the last byte proves that no field was skipped or read for the wrong
    // version, which would shift whatever follows in a file.
    EXPECT_EQ(r.Position(), bytes.size()) << c.version;
    EXPECT_EQ(p->Kind, 4);
    EXPECT_EQ(p->PlateKind, c.kind) << c.version;
    EXPECT_EQ(p->PlateWidth, 320);
    EXPECT_EQ(p->PlateLength, 410);
    EXPECT_EQ(p->PlatePosition, c.position) << c.version;
    EXPECT_EQ(p->ShowNeighbours, c.adjacent) << c.version;
    EXPECT_EQ(p->PositionFixPending, c.pending) << c.version;
    EXPECT_EQ(p->PlateOffset, c.offset) << c.version;
    ASSERT_EQ(boxes.size(), c.message ? 1u : 0u) << c.version;
    if (c.message) {
      EXPECT_EQ(boxes[0], "Rodzaj płytki kolczastej uległ zmianie.");
    }
  }
  // The writer writes the newest form, which reads back whole.
  TPolaczPlytkiKol j(1);
  j.PlateKind = 1;
  j.PlateOffset = 12.5;
  j.ShowNeighbours = 1;
  platform::BufferWriter w;
  j.WriteToStream(w);
  const platform::Bytes bytes = w.Data();
  // The sum is the kind, the common part, the plate kind, three doubles for width, position and
  // length, two flag bytes and the offset: 58 bytes.
  EXPECT_EQ(bytes.size(), 1u + 22u + 1u + 8 * 3 + 2 + 8);
  platform::BufferReader r(bytes);
  const std::uint8_t kind = r.U8();
  auto back = PolaczFromStream(r, kind, 260, kJointReaders);
  auto* p = dynamic_cast<TPolaczPlytkiKol*>(back.get());
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->PlateKind, 1);
  EXPECT_EQ(p->PlateOffset, 12.5);
  EXPECT_EQ(p->ShowNeighbours, 1);
  framecalc::kernel::SetMessageBoxPresenter(previous);
}

}  // namespace
}  // namespace timbdes
