#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "jointdes/checks/angle_cleat.h"
#include "jointdes/checks/testing/web_fixtures.h"
#include "jointdes/checks/welded_end.h"

namespace jointdes::checks {
namespace {

namespace fs = framecalc::sections;
using testing::ISection;
using testing::WebNodeFixture;

// A beam I 400 (flanges 180 × 12, web 8) on bar 1 leaving the node along x;
// a column I 200 (flanges 200 × 12, web 9) on bar 2 going up. The node's
// girder is the catalogue's "260" (h 260, flanges 14, web 9). The beam's
// steel has fd 215 (t up to 16), Re 235 and Rm 375; the cleats' steel fd 305.
//
// The case everything starts from: cleats 80x80x8, two M16 (d0 18) of class
// 3.6 in one line on each leg, 70 apart, L = 160, V = 50 kN. Then
// lo = tw_b + tw_g / 2 = 8 + 4.5 = 12.5 and a1 = (160 − 70) / 2 = 45.
class AngleCleatCalc : public ::testing::Test, public WebNodeFixture {
 protected:
  AngleCleatCalc() {
    beamSection = AddSection(ISection(400, 180, 8, 12));
    columnSection = AddSection(ISection(200, 200, 9, 12));
    AddBar(0, 11, true, beamSection, beamSection);
    AddBar(90, 12, true, columnSection, columnSection);
  }

  TPolaczNKat& Cleat(const char* angle = "80x80x8") {
    TPolaczNKat& c = Add<TPolaczNKat>(1, kKindAngleCleat);
    c.CleatProfile->FNazwa = angle;
    FindCatalogueProfile(*c.CleatProfile, folder);
    c.BoltDiameterIndex = 2;
    c.BoltPitch = 70;
    c.CleatLength = 160;
    c.ForcesGiven = 1;
    c.BindToBar();
    c.V1 = 50;
    return c;
  }
  void Run(TPolaczNKat& c) {
    c.CalculateIn(context);
    EXPECT_TRUE(c.VerifyIn(context));
  }

  int beamSection = 0, columnSection = 0;
};

TEST_F(AngleCleatCalc, GaugesAndLargestHolesOfTheLegs) {
  struct Gauge {
    double w;
    double line1, line2;
  };
  // Widths to a whole mm, halves to even: 74.5 is 74, 75.5 and 76.5 are 76.
  const Gauge gauges[] = {{29.4, 0, 0},   {29.5, 17, 0},  {39, 18, 0},     {44, 22, 0},     {45, 25, 0},
                          {59, 30, 0},    {74, 35, 0},    {74.5, 35, 0},   {75, 40, 0},     {75.5, 40, 0},
                          {76.5, 40, 0},  {80, 45, 0},    {99, 50, 0},     {119, 55, 0},    {120, 50, 80},
                          {149, 50, 90},  {150, 50, 105}, {179, 60, 115},  {180, 60, 135},  {250, 60, 150}};
  for (const Gauge& g : gauges) {
    SCOPED_TRACE(g.w);
    EXPECT_EQ(AngleGauge(1, g.w), g.line1);
    EXPECT_EQ(AngleGauge(2, g.w), g.line2);
    EXPECT_EQ(AngleGauge(0, g.w), g.line2);  // any other line takes the second column
  }
  EXPECT_EQ(LegGauge(2, 120), 65);  // (50 + 80) / 2
  EXPECT_EQ(LegGauge(1, 120), 50);

  struct Hole {
    double w, t, hole;
  };
  const Hole holes[] = {{29, 3, 0},     {30, 3, 9},     {44, 4, 11},    {45, 5, 13},    {64, 6, 17},
                        {65, 8.4, 17},  {65, 8.5, 17},  {65, 9.5, 21},  {74.5, 12, 21}, {75.5, 12, 23},
                        {75, 7, 17},    {75, 8, 21},    {75, 12, 23},   {89, 8, 21},    {99, 11, 23},
                        {100, 12, 23},  {119, 11, 21},  {120, 11, 21},  {125, 12, 23},  {140, 20, 21},
                        {160, 14, 23},  {160, 15, 25},  {190, 10, 25},  {200, 19, 25},  {200, 20, 28}};
  for (const Hole& h : holes) {
    SCOPED_TRACE(std::to_string(h.w) + " " + std::to_string(h.t));
    EXPECT_EQ(MaxHoleForAngle(h.w, h.t), h.hole);
  }
}

TEST_F(AngleCleatCalc, TheStartingCaseByHand) {
  TPolaczNKat& c = Cleat();
  c.Offset = 0;
  Run(c);
  EXPECT_EQ(c.Status, 870);
  EXPECT_EQ(c.Offset, 12.5);  // tw_b + tw_g / 2, written back
  EXPECT_EQ(c.OffsetAtCalc, 12.5);
  EXPECT_EQ(c.SupportWallT, 9);
  EXPECT_EQ(c.HoleDiameter, 18);
  // Class 3.6, M16: Rm 330, Re 190, As 157.
  EXPECT_NEAR(c.TensionResistance, 25.3555, 1e-9);   // min(0.85·190, 0.65·330)·157·0.001
  EXPECT_NEAR(c.ShearResistance1, 29.857697, 1e-6);  // 0.45·330·π·16²/4·0.001
  EXPECT_EQ(c.BearingAlpha, 2.5);                    // min(70/16 − 0.75, 45/16) = 2.81
  EXPECT_NEAR(c.BearingSupport, 97.6, 1e-9);         // 305·8 < 305·9: the leg, 2.5·305·8·16·0.001
  EXPECT_EQ(c.BearingTBeam, 8);                      // 305·16 > 215·8: the web
  EXPECT_NEAR(c.BearingBeam, 68.8, 1e-9);            // 2.5·215·8·16·0.001
  EXPECT_EQ(c.EccSupport, 49);                       // gauge 45 + 8/2
  EXPECT_EQ(c.EccBeam, 49.5);                        // gauge 45 + 9/2
  EXPECT_EQ(c.BoltCountSupport, 4);
  EXPECT_EQ(c.BoltCountBeam, 2);
  // Bolts at dy ±35, dx 0: Σr² = 2450.
  EXPECT_EQ(c.SumR2Support, 2450);
  EXPECT_NEAR(c.UnitForceSupport, 0.185, 1e-12);     // (24.5·35/2450)² + (1/4)²
  EXPECT_NEAR(c.UnitForceBeam, 0.750051020, 1e-9);   // (49.5·35/2450)² + (1/2)²
  EXPECT_EQ(c.RMaxBeam, 35);
  EXPECT_EQ(c.CosYBeam, 1);
  // Zone between the girder's flanges: c = 8 + (200 − 260 + 14) = −38,
  // u = 200 − 14 − 8 = 178, centre a = (−38 + 178) / 2 = 70.
  EXPECT_NEAR(c.NetShearArea, 928, 1e-9);            // 8·(178 − (70 − 35) − 1.5·18)
  EXPECT_NEAR(c.NetTensionArea, 224, 1e-9);          // 8·(45 + 4.5 − 12.5 − 0.5·18)
  EXPECT_NEAR(c.BlockResistance, 143.792, 1e-9);     // 215·(0.6·928 + 1/2·224)·0.001
  EXPECT_NEAR(c.WebShearArea, 1728, 1e-9);           // (178 + 38)·8
  EXPECT_NEAR(c.WebShearAreaNet, 1440, 1e-9);        // 1728 − 8·2·18
  EXPECT_NEAR(c.WebShearFactor, 1.0638298, 1e-6);    // 375/235·0.8·1440/1728
  EXPECT_NEAR(c.WebShearStress, 28.935185, 1e-6);    // 50/1728·1000
}

TEST_F(AngleCleatCalc, DetailingChecksOfTheCalculation) {
  struct Case {
    const char* what;
    const char* angle;
    std::int32_t m, n, n2;
    std::uint8_t diameter, category;
    std::int32_t cls;
    double pitch, length;
    std::int32_t status, nAfter, n2After;
  };
  const Case cases[] = {
      {"one bolt a line", "80x80x8", 1, 1, 1, 2, 0, 1, 70, 160, 872, 1, 1},
      {"two lines on 80 legs become one", "80x80x8", 2, 2, 2, 2, 0, 1, 70, 160, 870, 1, 1},
      {"a 120 leg holds two lines", "120x120x10", 2, 2, 2, 2, 0, 1, 70, 160, 870, 2, 2},
      {"more than two lines are two", "120x120x10", 2, 5, 3, 2, 0, 1, 70, 160, 870, 2, 2},
      {"no line", "80x80x8", 2, 0, 1, 2, 0, 1, 70, 160, 872, 0, 1},
      {"M10 in a 30 leg", "30x30x3", 2, 1, 1, 0, 0, 1, 70, 160, 885, 1, 1},
      {"M16 in a 60 leg", "60x60x5", 2, 1, 1, 2, 0, 1, 70, 160, 885, 1, 1},
      {"a1 = 1.5 d passes", "80x80x8", 2, 1, 1, 2, 0, 1, 70, 118, 870, 1, 1},
      {"a1 below 1.5 d", "80x80x8", 2, 1, 1, 2, 0, 1, 70, 117.98, 891, 1, 1},
      {"a1 = 4 t + 40 passes", "80x80x8", 2, 1, 1, 2, 0, 1, 70, 214, 870, 1, 1},
      {"a1 above 4 t + 40", "80x80x8", 2, 1, 1, 2, 0, 1, 70, 214.02, 891, 1, 1},
      {"pitch 2.5 d passes", "80x80x8", 2, 1, 1, 2, 0, 1, 40, 160, 870, 1, 1},
      {"pitch below 2.5 d", "80x80x8", 2, 1, 1, 2, 0, 1, 39.99, 160, 892, 1, 1},
      {"category B with 6.8", "80x80x8", 2, 1, 1, 2, 1, 7, 70, 160, 874, 1, 1},
      {"category A with 8.8", "80x80x8", 2, 1, 1, 2, 0, 8, 70, 160, 874, 1, 1},
      {"category A with 6.8", "80x80x8", 2, 1, 1, 2, 0, 7, 70, 160, 870, 1, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Node.Header.Connections.clear();
    TPolaczNKat& c = Cleat(k.angle);
    c.BoltsPerRow = k.m;
    c.SupportRows = k.n;
    c.BeamRows = k.n2;
    c.BoltDiameterIndex = k.diameter;
    c.Category = k.category;
    c.BoltClassIndex = k.cls;
    c.BoltPitch = k.pitch;
    c.CleatLength = k.length;
    c.V1 = k.category == 0 ? 10 : 0;
    Run(c);
    EXPECT_EQ(c.Status, k.status);
    EXPECT_EQ(c.SupportRows, k.nAfter);
    EXPECT_EQ(c.BeamRows, k.n2After);
  }
}

TEST_F(AngleCleatCalc, NoBoltsLeavesTheDistanceUsedAndStopsTheCalculation) {
  TPolaczNKat& c = Cleat();
  c.BoltsPerRow = 1;
  c.Offset = 0;
  c.OffsetAtCalc = 99;
  c.CalculateIn(context);
  EXPECT_EQ(c.Status, 872);
  EXPECT_EQ(c.Offset, 12.5);
  EXPECT_EQ(c.OffsetAtCalc, 0);  // the distance as it was when the calculation began
  // The length stays within the web below the flanges.
  c.CleatLength = 0;
  c.CalculateIn(context);
  EXPECT_EQ(c.CleatLength, 200);  // h_b / 2
  c.CleatLength = 500;
  c.CalculateIn(context);
  EXPECT_EQ(c.CleatLength, 388);  // h_b − tf_b − r_b
}

TEST_F(AngleCleatCalc, ForcesTheConnectionMayNotCarry) {
  struct Case {
    double M, V, N;
    std::int32_t status;
  };
  // The moment limit with V = 50: (12.5 + 49.5)·50·0.001 = 3.1 kNm.
  const Case cases[] = {
      {3.09, 50, 0, 870},  {3.11, 50, 0, 896},  {-3.11, 50, 0, 896}, {0.99, 0, 0, 870}, {1.01, 0, 0, 896},
      {0, 50, 5, 870},     {0, 50, 5.001, 916}, {0, 50, -5, 870},    {0, 50, -5.001, 915},
      {0, -50, 5.001, 916},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.M) + " " + std::to_string(k.V) + " " + std::to_string(k.N));
    TPolaczNKat& c = Cleat();
    c.M1 = k.M;
    c.V1 = k.V;
    c.N1 = k.N;
    Run(c);
    EXPECT_EQ(c.Status, k.status);
  }
}

TEST_F(AngleCleatCalc, BoltChecksByCategory) {
  struct Case {
    const char* what;
    std::uint8_t category;
    std::int32_t cls;
    double V, Vk;
    std::int32_t status;
  };
  // Class 10.9: S_Rv = 94.10, S0 = 114.30, S_Rs1 = 22.86, S_Rs2 = 45.72. The
  // beam-web bolt carries 0.86606·V against 2 S_Rv and S_Rb = 68.8, the
  // support bolt 0.43012·V against S_Rv and S_Rb' = 97.6.
  const Case cases[] = {
      {"B: bearing of the web", 1, 9, 100, 10, 886},
      {"C: only slip is checked", 2, 9, 100, 10, 877},
      {"B: slip at the characteristic shear", 1, 9, 50, 50, 870},
      {"B: slip at Vk = 60", 1, 9, 50, 60, 877},
      {"A: shear of 3.6 bolts", 0, 1, 70, 0, 878},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TPolaczNKat& c = Cleat();
    c.Category = k.category;
    c.BoltClassIndex = k.cls;
    c.V1 = k.V;
    c.V2 = k.Vk;
    Run(c);
    EXPECT_EQ(c.Status, k.status);
  }
}

TEST_F(AngleCleatCalc, BlockTearingOfTheWebWithOneLine) {
  // Four M16 of class 5.8 (S_Rv 47.05), 70 apart, L = 300: a1 = 45.
  for (const auto& [V, status] : {std::pair{100.0, 870}, std::pair{200.0, 887}}) {
    SCOPED_TRACE(V);
    TPolaczNKat& c = Cleat();
    c.BoltsPerRow = 4;
    c.BoltClassIndex = 5;
    c.CleatLength = 300;
    c.V1 = V;
    Run(c);
    EXPECT_EQ(c.Status, status);
    EXPECT_NEAR(c.NetShearArea, 1200, 1e-9);        // 8·(178 − (70 − 105) − 3.5·18)
    EXPECT_NEAR(c.NetTensionArea, 224, 1e-9);       // 8·(45 + 4.5 − 12.5 − (1 − 0.5)·18)
    EXPECT_NEAR(c.BlockResistance, 190.92, 1e-9);   // 215·(0.6·1200 + 3/4·224)·0.001
    EXPECT_NEAR(c.UnitForceBeam, 0.1075046, 1e-7);  // (49.5·105/24500)² + (1/4)²
  }
}

TEST_F(AngleCleatCalc, WeldedCleatsOnTheSupport) {
  struct Case {
    double aw, length;
    std::int32_t m;
    std::int32_t status;
  };
  // b2 = 60 (60x60x5); M12 bolts 60 apart in the beam web, V = 30 kN.
  const Case cases[] = {
      {5, 100, 2, 870},  // min(60, 100) = 60 ≥ max(40, 50)
      {7, 100, 2, 889},  // 60 < 70
      {3, 320, 5, 890},  // 320 > 300
      {0, 100, 2, 890},  // no weld: 100 > 0
  };
  auto welded = [&](double aw, double length, std::int32_t m) -> TPolaczNKat& {
    TPolaczNKat& c = Cleat("60x60x5");
    c.CleatsWelded = 1;
    c.BoltDiameterIndex = 1;
    c.BoltPitch = 60;
    c.WeldSize = aw;
    c.CleatLength = length;
    c.BoltsPerRow = m;
    c.V1 = 30;
    Run(c);
    return c;
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.aw);
    TPolaczNKat& c = welded(k.aw, k.length, k.m);
    EXPECT_EQ(c.Status, k.status);
    EXPECT_FALSE(std::isnan(c.WeldStress));
  }
  TPolaczNKat& c = welded(5, 100, 2);
  EXPECT_EQ(c.WeldArea, 1100);                    // 100·5 + 2·60·5
  EXPECT_NEAR(c.EccSupport, 48.772727, 1e-6);     // x_c = (3600·5 + 500·62.5)/1100 = 44.7727, + 4
  EXPECT_NEAR(c.WeldIx, 469109.848, 1e-3);
  EXPECT_NEAR(c.WeldIy, 2071666.667, 1e-3);
  EXPECT_NEAR(c.WeldRMax, 68.998892, 1e-6);       // √(44.7727² + 52.5²)
  EXPECT_NEAR(c.WeldStressV, 13.636364, 1e-6);    // 30/2/1100·1000
  EXPECT_NEAR(c.WeldStressM, 19.867533, 1e-6);    // 69.0·(30·48.77/2·0.001)/(Ix + Iy)·10⁶
  EXPECT_NEAR(c.WeldStress, 30.533020, 1e-6);     // √((13.64·0.649 + 19.87)² + (13.64·0.761)²)
  EXPECT_EQ(c.DesignStrength, 215);               // beam steel at max(5, 9)
  EXPECT_EQ(c.WeldFactorResultant, 0.9);          // Re 235
  EXPECT_EQ(c.WeldFactorShear, 0.8);
  EXPECT_EQ(c.UnitForceSupport, 0);               // no support bolts
  EXPECT_EQ(c.BoltCountSupport, 4);
}

// --- the column case ---

TEST_F(AngleCleatCalc, OnAColumnTheCleatsMoveTheColumnsEndAndBearOnItsFlange) {
  TPolacz0& column = AddConnection(0, 2);
  column.BindToBar();
  TPolaczNKat& c = Cleat();
  c.ToColumn = 1;
  c.SupportingBar = 2;
  Run(c);
  EXPECT_EQ(c.ToColumn, 1);
  EXPECT_NEAR(c.SupportAngle, 90, 1e-9);
  EXPECT_EQ(c.SupportSection, columnSection);
  EXPECT_NEAR(c.Offset, 108, 1e-9);  // tw_b + |column's bottom −100 / sin 90°|
  EXPECT_NEAR(c.CutAngle, 0, 1e-9);
  EXPECT_EQ(c.SupportWallT, 12);     // the column's flange in the face
  // The column's end goes back to −|−200 / sin 90°| − (−100)/tan 90° = −200,
  // and its own calculation takes that distance.
  EXPECT_NEAR(column.Offset, -200, 1e-9);
  EXPECT_NEAR(column.OffsetAtCalc, -200, 1e-9);
  EXPECT_EQ(column.CutAngle, 0);
  EXPECT_EQ(c.Status, 870);
}

TEST_F(AngleCleatCalc, AColumnTurnedAwayOrMissingSwitchesTheOptionOff) {
  const std::int32_t straight = AddBar(180, 13, true, beamSection, beamSection);
  AddConnection(0, 2).BindToBar();
  AddConnection(0, straight).BindToBar();
  for (const std::int32_t support : {straight, std::int32_t{0}}) {
    SCOPED_TRACE(support);
    TPolaczNKat& c = Cleat();
    c.ToColumn = 1;
    c.SupportingBar = support;
    c.CalculateIn(context);
    EXPECT_EQ(c.ToColumn, 0);
    EXPECT_EQ(c.Offset, 12.5);
    EXPECT_EQ(c.SupportWallT, 9);
  }
}

TEST_F(AngleCleatCalc, WeldedCleatsFindNoWallOnAFlatColumn) {
  const std::int32_t flat = AddSection(testing::FlatBarSection(10, 200));
  const std::int32_t bar = AddBar(-90, 14, true, flat, flat);
  AddConnection(0, bar).BindToBar();
  TPolaczNKat& c = Cleat("60x60x5");
  c.ToColumn = 1;
  c.SupportingBar = bar;
  c.CleatsWelded = 1;
  c.BoltDiameterIndex = 1;
  c.BoltPitch = 60;
  c.WeldSize = 5;
  c.CleatLength = 100;
  c.V1 = 30;
  Run(c);
  EXPECT_EQ(c.ToColumn, 1);
  EXPECT_EQ(c.SupportWallT, 0);
  EXPECT_EQ(c.Status, 917);
  // Bolted cleats never ask for the wall.
  c.CleatsWelded = 0;
  Run(c);
  EXPECT_NE(c.Status, 917);
}

// Three connections each supported by the next: the calculation of the
// first reaches itself again through the other two and stops there.
TEST_F(AngleCleatCalc, ARingOfThreeSupportingConnectionsEnds) {
  const std::int32_t third = AddBar(180, 13, true, beamSection, beamSection);
  auto& list = Node.Header.Connections;
  list.push_back(std::make_unique<TPolaczDSpaw>(Node, kKindWeldedEnd, 2));
  auto& b = static_cast<TPolaczDSpaw&>(*list.back());
  list.push_back(std::make_unique<TPolaczDSpaw>(Node, kKindWeldedEnd, third));
  auto& d = static_cast<TPolaczDSpaw&>(*list.back());
  TPolaczNKat& c = Cleat();
  b.SupportingBar = third;
  d.SupportingBar = 1;
  b.BindToBar();
  d.BindToBar();
  c.ToColumn = 1;
  c.SupportingBar = 2;
  c.CalculateIn(context);
  EXPECT_TRUE(context.Calculating.empty());
  EXPECT_EQ(c.ToColumn, 1);
  EXPECT_FALSE(b.Welds.empty());  // both end connections were calculated
  EXPECT_FALSE(d.Welds.empty());
  // The same through Calculate, as the main dialog calculates.
  c.Calculate(context);
  EXPECT_TRUE(context.Calculating.empty());
}

// A connection that counts its calculations and calculates the connection
// of its supporting bar, as the end connections do.
class CountingLink final : public TKindConnection {
 public:
  using TKindConnection::TKindConnection;
  bool VerifyIn(KindContext& /*context*/) override { return true; }
  int Count = 0;

 protected:
  void CalculateKind(KindContext& context) override {
    ++Count;
    TPolacz0::Calculate(context);
    if (TPolacz0* next = FindConnectionOfBar(Node(), SupportingBar)) CalculateSupporting(context, *next);
  }
};

// Two angle cleats, each on the column of the next bar, and a third
// connection that leans on the first: each is calculated once.
TEST_F(AngleCleatCalc, EveryLinkOfARingIsCalculatedOnce) {
  const std::int32_t third = AddBar(180, 13, true, beamSection, beamSection);
  auto& list = Node.Header.Connections;
  list.push_back(std::make_unique<CountingLink>(Node, std::uint8_t{0}, third));
  auto& link = static_cast<CountingLink&>(*list.back());
  link.SupportingBar = 1;
  link.BindToBar();
  TPolaczNKat& second = Add<TPolaczNKat>(2, kKindAngleCleat);
  second.ForcesGiven = 1;
  second.SupportingBar = third;
  second.BindToBar();
  second.ToColumn = 1;
  TPolaczNKat& first = Cleat();
  first.ToColumn = 1;
  first.SupportingBar = 2;
  for (const bool asTheMainDialog : {false, true}) {
    link.Count = 0;
    if (!asTheMainDialog) {
      first.CalculateIn(context);
    } else {
      first.Calculate(context);  // as the main dialog calculates
    }
    EXPECT_EQ(link.Count, 1);
    EXPECT_TRUE(context.Calculating.empty());
    EXPECT_EQ(first.ToColumn, 1);
    EXPECT_EQ(second.ToColumn, 1);
    EXPECT_NEAR(second.SupportAngle, 90, 1e-9);
  }
}

}  // namespace
}  // namespace jointdes::checks
