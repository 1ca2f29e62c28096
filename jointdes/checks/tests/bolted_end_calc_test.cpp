#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "designkernel/property_functions.h"
#include "framecalc/kernel/math_constants.h"
#include "jointdes/checks/bolted_end.h"
#include "jointdes/checks/testing/end_fixtures.h"

namespace jointdes::checks {
namespace {

using testing::EndNodeFixture;
using testing::FlatBarSection;

TEST(BoltRules, HolesAndRequiredThickness) {
  // d0 = d + 1 up to 14, + 2 up to 24, + 3 above.
  EXPECT_EQ(HoleDiameterFor(12), 13);
  EXPECT_EQ(HoleDiameterFor(16), 18);
  EXPECT_EQ(HoleDiameterFor(24), 26);
  EXPECT_EQ(HoleDiameterFor(30), 33);
  // 1.2·√(|c|·SRt·1000/(fd·bs)): c 50, SRt 132.18, fd 215, bs 80 gives
  // 1.2·√384.2 = 23.52 → 24; whole millimetres round halves to even.
  EXPECT_EQ(ThicknessFromBending(-50, 132.18, 215, 80), 24);
  EXPECT_EQ(designkernel::RoundHalfEven(12.5), 12);
  EXPECT_EQ(designkernel::RoundHalfEven(13.5), 14);
}

TEST(BoltRules, ThePryingCoefficientAndTheCoefficientsThatFollowIt) {
  // 2.67 − 20/15 = 1.337; from t = 1.67·15 = 25.05 on it is 1 (25 itself
  // still gives 1.003); no tmin gives 1.
  EXPECT_NEAR(PryingCoefficient(20, 15), 2.67 - 20.0 / 15, 1e-12);
  EXPECT_NEAR(PryingCoefficient(25, 15), 2.67 - 25.0 / 15, 1e-12);
  EXPECT_EQ(PryingCoefficient(25.1, 15), 1);
  EXPECT_EQ(PryingCoefficient(20, 0), 1);

  BoltRowArray rows{};
  const double eta = PryingCoefficient(20, 15);
  rows[0].WtBending = 1 / eta;  // the "b" choice: 0.748
  rows[4].WrTension = 1 / eta;
  rows[1].WtBending = 0.5;      // a value of the user's own
  EXPECT_NEAR(double(rows[0].WtBending), 0.748, 5e-4);
  FollowPryingCoefficient(rows, eta, 1.2);
  EXPECT_NEAR(double(rows[0].WtBending), 1 / 1.2, 1e-11);  // 0.833
  EXPECT_NEAR(double(rows[4].WrTension), 1 / 1.2, 1e-11);
  EXPECT_EQ(double(rows[1].WtBending), 0.5);
  EXPECT_EQ(double(rows[2].WtBending), -1);
  FollowPryingCoefficient(rows, 0, 2);  // no η before: nothing follows
  EXPECT_NEAR(double(rows[0].WtBending), 1 / 1.2, 1e-11);
}

TEST(BoltRules, CategoriesTestAxialForceAndMomentEachOnItsOwn) {
  struct Case {
    const char* name;
    std::uint8_t category;
    double N, M, Nk, Mk;
    std::int32_t status;
  };
  // Resistances: NRt 100, NRr 80, MRtN 50, MRrN 40.
  const Case cases[] = {
      {"D within", kCategoryD, 100, 50, 200, 200, 0},
      {"D rupture by N", kCategoryD, 100.1, 0, 0, 0, 875},
      {"D rupture by M", kCategoryD, 0, -50.1, 0, 0, 875},
      {"D ignores the second set", kCategoryD, 90, 45, 95, 49, 0},
      {"E opening by Nk", kCategoryE, 90, 0, 80.1, 0, 876},
      {"E opening by Mk", kCategoryE, 0, 45, 0, -40.1, 876},
      {"E rupture first", kCategoryE, 100.1, 0, 80.1, 0, 875},
      {"F takes the opening resistance", kCategoryF, 80.1, 0, 0, 0, 875},
      {"F moment", kCategoryF, 0, 40.1, 0, 0, 875},
      {"F within", kCategoryF, 80, 40, 500, 500, 0},
      {"compression is not tested", kCategoryD, -500, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CategoryStatus(c.category, c.N, c.M, c.Nk, c.Mk, 100, 80, 50, 40), c.status) << c.name;
  }
}

TEST(BoltRules, ShearWithTensionAndSlip) {
  // M20 8.8: SRv = 0.001·0.45·830·π·20²/4 = 117.34; SRt 132.18. 8 bolts under
  // V 10: (10/117.33/8)² = 0.0001 passes while a bending sum gives a bolt
  // force of 0, and fails with the 1e10 of no bending sum.
  const double SRv = 0.001 * 0.45 * 830 * framecalc::kernel::kPi * 100;
  EXPECT_NEAR(SRv, 117.34, 0.005);
  EXPECT_EQ(ShearStatus(kCategoryD, 10, 8, 8, SRv, 132.18, 0, 0, 0), 0);
  EXPECT_EQ(ShearStatus(kCategoryD, 10, 8, 8, SRv, 132.18, 0, 0, 1e10), 878);
  EXPECT_EQ(ShearStatus(kCategoryE, 0, 8, 8, SRv, 132.18, 0, 0, 1e10), 0);
  // Category F: |V| against the shear bolts' slip resistance 6·26.44 = 158.6.
  EXPECT_EQ(ShearStatus(kCategoryF, -158, 8, 6, SRv, 132.18, 26.436, 0, 1e10), 0);
  EXPECT_EQ(ShearStatus(kCategoryF, -159, 8, 6, SRv, 132.18, 26.436, 0, 1e10), 877);
}

// Coefficients of the six rows after the automatic choice, as (wt, wr)
// pairs of side a rows 1..3.
using Pairs = std::vector<std::pair<double, double>>;

Pairs BendingOfSideA(const TPolaczDSrub& c) {
  Pairs p;
  for (std::size_t r = 0; r < 3; ++r) p.emplace_back(c.BoltRows[r].WtBending, c.BoltRows[r].WrBending);
  return p;
}

void ExpectPairs(const Pairs& got, const Pairs& want, const std::string& name) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i].first, want[i].first, 1e-9) << name << " row " << i + 1 << " wt";
    EXPECT_NEAR(got[i].second, want[i].second, 1e-9) << name << " row " << i + 1 << " wr";
  }
}

class Distribution : public ::testing::Test, public EndNodeFixture {
 protected:
  // A plate whose side a has the positions 40, 100, 160 and `columns`
  // columns; h1 10 keeps it flush, 60 extends it.
  std::unique_ptr<TPolaczDSrub> Plate(double h1, int columns, std::uint8_t diameter, double stiffener = 0,
                                      std::string rows = "40 60 60") {
    auto p = std::make_unique<TPolaczDSrub>(Node, kKindBoltedEnd, 1);
    TPolaczDSrub& c = *p;
    c.PlateH1 = h1;
    c.PlateH2 = h1;
    c.BoltDistA = rows;
    c.BoltDistA2 = rows;
    c.BoltDistB = columns == 1 ? "40" : "40 70";
    c.ParseAllBoltDistances();
    c.BoltDiameterIndex = diameter;
    c.Stiff1 = {Real48Value(stiffener), Real48Value(50.0), Real48Value(100.0)};
    c.Eta = 1.25;
    return p;
  }
};

TEST_F(Distribution, BendingCoefficientsOfTheTables) {
  struct Case {
    const char* name;
    double h1;
    int columns;
    std::uint8_t diameter;
    double stiffener;
    std::string rows;
    std::int16_t omittedRow3;
    Pairs want;  // automatic values are stored negated
  };
  const Case cases[] = {
      {"flush m 2 M20", 10, 1, 3, 0, "40 60 60", 0, {{-1.0, -0.9}, {-0.8, -0.6}, {-0.6, -0.6}}},
      {"flush m 2 M24", 10, 1, 4, 0, "40 60 60", 0, {{-1.0, -0.9}, {-0.8, -0.6}, {-0.6, -0.6}}},
      // m 4: rows 2 and 3 match no line unless row 3 leaves a column out;
      // then wr ← wt and, with m1 = 4, 0.1 less: 0.5.
      {"flush m 4 M20", 10, 2, 3, 0, "40 60 60", 0, {{-0.9, -0.8}, {0, 0}, {0, 0}}},
      {"flush m 4 M20, row 3 of two", 10, 2, 3, 0, "40 60 60", 1, {{-0.9, -0.8}, {0, 0}, {-0.6, -0.5}}},
      {"flush m 4 M24", 10, 2, 4, 0, "40 60 60", 0, {{-0.8, -0.7}, {0, 0}, {0, 0}}},
      {"flush M16 none", 10, 1, 2, 0, "40 60 60", 0, {{0, 0}, {0, 0}, {0, 0}}},
      {"extended m 2", 60, 1, 3, 0, "40 60 60", 0, {{-0.8, -0.7}, {-1.0, -1.0}, {-0.8, -0.8}}},
      {"extended m 2 stiffened", 60, 1, 3, 10, "40 60 60", 0, {{-0.9, -0.7}, {-1.0, -1.0}, {-0.8, -0.8}}},
      // One row only and no stiffener: 1/η = 1/1.25.
      {"extended m 2 one row", 60, 1, 3, 0, "40", 0, {{-0.8, -0.7}, {-1.0, -1.0}, {-0.8, -0.8}}},
      {"extended m 4 M20 stiffened", 60, 2, 3, 10, "40 60 60", 0, {{-0.8, -0.7}, {-0.9, -0.8}, {0, 0}}},
      {"extended m 4 M24 stiffened", 60, 2, 4, 10, "40 60 60", 0, {{-0.7, -0.6}, {-0.8, -0.7}, {0, 0}}},
      {"extended m 4 M24, row 3 of two", 60, 2, 4, 0, "40 60 60", 1, {{-0.7, -0.6}, {-0.8, -0.7}, {-0.8, -0.7}}},
  };
  for (const Case& k : cases) {
    auto p = Plate(k.h1, k.columns, k.diameter, k.stiffener, k.rows);
    TPolaczDSrub& c = *p;
    c.BoltRows[2].Omitted = k.omittedRow3;
    c.SetBendingDistributionDefaults();
    ExpectPairs(BendingOfSideA(c), k.want, k.name);
  }
  // Side a' takes records 6, 5, 4 by its own rule: extended there only.
  auto plate = Plate(10, 1, 3);
  TPolaczDSrub& c = *plate;
  c.PlateH2 = 60;
  c.SetBendingDistributionDefaults();
  EXPECT_NEAR(double(c.BoltRows[5].WtBending), -0.8, 1e-9);
  EXPECT_NEAR(double(c.BoltRows[4].WtBending), -1.0, 1e-9);
  EXPECT_NEAR(double(c.BoltRows[0].WtBending), -1.0, 1e-9);
}

TEST_F(Distribution, GivenBendingValuesStayAndLeadTheirPartner) {
  auto plate = Plate(10, 2, 3);
  TPolaczDSrub& c = *plate;
  c.BoltRows[0].WtBending = 0.95;  // given: stays, and wr ← wt − 0.1 gives the given 0.85
  c.BoltRows[1].WtBending = 0.4;   // a row that matches no line keeps it
  c.SetBendingDistributionDefaults();
  EXPECT_NEAR(double(c.BoltRows[0].WtBending), 0.95, 1e-11);
  EXPECT_NEAR(double(c.BoltRows[0].WrBending), 0.85, 1e-11);
  EXPECT_NEAR(double(c.BoltRows[1].WtBending), 0.4, 1e-11);
  // A second run keeps the 0.85 as a given value.
  c.BoltRows[0].WtBending = 0.7;
  c.SetBendingDistributionDefaults();
  EXPECT_NEAR(double(c.BoltRows[0].WrBending), 0.85, 1e-11);
}

TEST_F(Distribution, TensionCoefficientsOfTheTable) {
  struct Case {
    const char* name;
    double h1, stiffener;
    Pairs want;
  };
  const Case cases[] = {
      {"flush", 10, 0, {{-1.0, -1.0}, {-0.8, -0.8}, {-0.8, -0.8}}},
      {"extended with stiffener", 60, 10, {{-1.0, -1.0}, {-1.0, -1.0}, {-0.8, -0.8}}},
      {"extended without", 60, 0, {{-0.7, -0.6}, {-1.0, -1.0}, {-0.8, -0.8}}},
  };
  for (const Case& k : cases) {
    auto p = Plate(k.h1, 1, 3, k.stiffener);
    TPolaczDSrub& c = *p;
    c.SetTensionDistributionDefaults();
    Pairs got;
    for (std::size_t r = 0; r < 3; ++r) got.emplace_back(c.BoltRows[r].WtTension, c.BoltRows[r].WrTension);
    ExpectPairs(got, k.want, k.name);
  }
  auto plate = Plate(10, 1, 3);
  TPolaczDSrub& c = *plate;
  c.BoltRows[0].WtTension = 0.5;
  c.BoltRows[0].WrTension = 0;
  c.SetTensionDistributionDefaults();
  EXPECT_EQ(double(c.BoltRows[0].WtTension), 0.5);
  EXPECT_EQ(double(c.BoltRows[0].WrTension), 0);
}

// A beam of a single rolled I (flanges 10, web 7, 150 wide) leaving the node
// at 0° onto a column of flat bar 300 × 10 below it.
class BoltedEndCalc : public ::testing::Test, public EndNodeFixture {
 protected:
  int Beam(double h) {
    auto section = designkernel::testing::FixtureSection(
        {{.shape = 'I', .h = h, .s = 150, .g = 7, .t = 10, .s2 = 150, .t2 = 10, .tm = 10, .tm2 = 10}});
    section->MinX = -75;
    section->MaxX = 75;
    section->MinY = -h / 2;
    section->MaxY = h / 2;
    return AddSection(std::move(section));
  }

  TPolaczDSrub& Joint(double h, const std::string& a, const std::string& a2, const std::string& b) {
    const int beam = Beam(h);
    const int column = AddSection(FlatBarSection(300, 10));
    AddBar(0, 11, true, beam, beam);
    AddBar(-90, 12, true, column, column);
    auto& c = Add<TPolaczDSrub>(1, kKindBoltedEnd);
    auto& other = Add<TPolaczDSrub>(2, kKindBoltedEnd);
    c.ForcesGiven = other.ForcesGiven = 1;
    other.BindToBar();
    c.BindToBar();
    c.BoltDistA = a;
    c.BoltDistA2 = a2;
    c.BoltDistB = b;
    c.ParseAllBoltDistances();
    return c;
  }
};

TEST_F(BoltedEndCalc, TheLayoutChecksInTheirOrder) {
  struct Case {
    const char* name;
    std::string a, a2, b;
    std::int32_t status;  // 0: none of the layout's statuses
  };
  // M20 (d 20) and t 20: edges 1.5·d = 30 to 6·t = 120, spacings 2.5·d = 50
  // to 15·t = 300.
  const Case cases[] = {
      {"no texts", "", "", "", 872},
      {"no bottom rows", "40", "", "40", 871},
      {"no columns", "40", "40", "", 872},
      {"edge of exactly 1.5 d", "30", "30", "30", 0},
      {"edge 0.01 short", "29,99", "30", "30", 891},
      {"edge of exactly 6 t", "120", "40", "40", 0},
      {"edge beyond 6 t", "120,01", "40", "40", 891},
      {"columns 40 apart", "40", "40", "40 40", 871},
      {"rows 50 apart", "40 50", "40", "40", 0},
  };
  for (const Case& k : cases) {
    ResetNode();
    Node.NodeNumber = jointdes::testing::kFixtureNode;
    TPolaczDSrub& c = Joint(300, k.a, k.a2, k.b);
    KindContext ctx(Node);
    c.CalculateIn(ctx);
    if (k.status != 0) {
      EXPECT_EQ(c.Status, k.status) << k.name;
    } else {
      for (std::int32_t s : {871, 872, 891}) EXPECT_NE(c.Status, s) << k.name;
    }
  }
}

TEST_F(BoltedEndCalc, ResistancesOfOneBoltAndThePlate) {
  // Plates 60 beyond the flanges, one row 30 from each end, one column 40
  // from each side: the bolts stand at (±45, ±180), 30 from the flange
  // faces, 27 from the toes of their 3 mm welds.
  TPolaczDSrub& c = Joint(300, "30", "30", "40");
  c.PlateH1 = 60;
  c.PlateH2 = 60;
  c.CalculateIn(context);
  EXPECT_EQ(c.Status, 0);
  // 8.8, M20: Rm 830, Re 660, As 245: SRt = 0.001·min(0.65·830·245,
  // 0.85·660·245) = 132.18; SRr = 0.85·SRt = 112.35; SRv = 0.001·0.45·830·π·20²/4.
  EXPECT_EQ(c.BoltDiameter, 20);
  EXPECT_EQ(c.HoleDiameter, 22);
  EXPECT_NEAR(c.SRt, 132.1775, 1e-9);
  EXPECT_NEAR(c.SRr, 112.350875, 1e-9);
  EXPECT_NEAR(c.SRv, 117.34, 0.005);
  EXPECT_NEAR(c.ShankArea, framecalc::kernel::kPi * 100, 1e-9);
  // c = 27 − d0/2 = 16; b_s = min((150 + 20)/2, 2·(16 + 20)) = 72; with fd 295
  // of the plate steel at 20 mm: tmin1 = round(1.2·√(16·132.1775·1000/(295·72)))
  // = round(11.97) = 12; tmin2 = round(20·∛0.83) = 19; preloaded: tmin 19, so
  // η = 2.67 − 20/19.
  EXPECT_NEAR(c.PlateLever, 16, 1e-9);
  EXPECT_NEAR(c.TributaryWidth, 72, 1e-9);
  EXPECT_EQ(c.TMin1, 12);
  EXPECT_EQ(c.TMin2, 19);
  EXPECT_EQ(c.TMin, 19);
  EXPECT_NEAR(c.Eta, 2.67 - 20.0 / 19, 1e-12);
  c.DynamicLoad = 1;
  c.CalculateIn(context);
  EXPECT_NEAR(c.SRr, 79.3065, 1e-9);
  // A preloaded joint of class 6.8, or a plain one of 8.8, is refused.
  c.BoltClassIndex = 7;
  c.CalculateIn(context);
  EXPECT_EQ(c.Status, 874);
  c.BoltClassIndex = 8;
  c.Preloaded = 0;
  c.CalculateIn(context);
  EXPECT_EQ(c.Status, 874);
  // A plate thinner than tmin.
  c.Preloaded = 1;
  c.PlateThickness = 18;
  c.CalculateIn(context);
  EXPECT_EQ(c.Status, 873);
}

TEST_F(BoltedEndCalc, OnlyTheTensionSideIsHeldToTheSection) {
  // Rows a 40 below the plate's top edge stand 20 from the top flange's
  // inner face, 17 from the toe of its 3 mm weld: nearer than d = 20. Rows a'
  // stand in a plate 60 beyond the bottom flange, 27 from the toe.
  TPolaczDSrub& c = Joint(300, "40", "30", "40");
  c.PlateH2 = 60;
  c.M1 = 10;  // bottom rows in tension, as Verify takes them
  c.CalculateIn(context);
  EXPECT_EQ(c.Status, 0);
  c.M1 = -10;
  c.CalculateIn(context);
  EXPECT_EQ(c.Status, 894);
  // Plain bolts of 6.8 37 from the toes (plate 70 beyond the flange) stand
  // farther than 1.5·d.
  c.M1 = 10;
  c.PlateH2 = 70;
  c.Preloaded = 0;
  c.BoltClassIndex = 7;
  c.CalculateIn(context);
  EXPECT_EQ(c.Status, 918);
  c.Preloaded = 1;
  c.BoltClassIndex = 8;
  c.CalculateIn(context);
  EXPECT_EQ(c.Status, 0);
}

TEST_F(BoltedEndCalc, AProportionalWeldKeepsTheBoltsFromItsToe) {
  // Rows a' 30 from the edge of a plate 54 beyond the bottom flange stand 24
  // from the flange's face. A weld of 0.6 × the 10 mm flange is 6 thick: its
  // toe is 18 away, nearer than d = 20.
  TPolaczDSrub& c = Joint(300, "40", "30", "40");
  c.PlateH2 = 54;
  c.M1 = 10;
  c.WeldInMm = 0;
  c.WeldRatio = 0.6;
  c.CalculateIn(context);
  EXPECT_EQ(c.Status, 894);
  // 60 beyond the flange: 24 from the toe, c = 24 − d0/2.
  c.PlateH2 = 60;
  c.CalculateIn(context);
  EXPECT_EQ(c.Status, 0);
  EXPECT_NEAR(c.PlateLever, 13, 1e-9);
}

TEST_F(BoltedEndCalc, TheBisectorComesAbove150Degrees) {
  for (const double angle : {150.0, 150.01}) {
    ResetNode();
    Node.NodeNumber = jointdes::testing::kFixtureNode;
    const int beam = Beam(300);
    AddBar(0, 11, true, beam, beam);
    AddBar(angle, 12, true, beam, beam);
    auto& c = Add<TPolaczDSrub>(1, kKindBoltedEnd);
    auto& other = Add<TPolaczDSrub>(2, kKindBoltedEnd);
    c.ForcesGiven = other.ForcesGiven = 1;
    other.BindToBar();
    c.BindToBar();
    KindContext ctx(Node);
    c.CalculateIn(ctx);
    EXPECT_EQ(c.Bisector, angle > 150 ? 1 : 0) << angle;
    if (c.Bisector != 0) {
      // The plate's whole thickness lies behind the cut: lo used = t/cos(cut).
      const double cut = 90 - angle / 2;
      EXPECT_NEAR(c.OffsetAtCalc, 20 / std::cos(cut * framecalc::kernel::kDegToRad), 1e-9);
      EXPECT_EQ(c.SupportWallT1, 20);
    }
  }
}

TEST_F(BoltedEndCalc, TheBoltGroupOfARolledBeam) {
  // I 315, flanges 10: h = 315 − 10/2 = 310 under a negative moment (top
  // rows in tension); z = 310 − 5 − 5 = 300. Rows a at 40 and 140, a' the
  // same, one column: 8 bolts.
  TPolaczDSrub& c = Joint(315, "40 100", "40 100", "40");
  c.M1 = -50;
  c.CalculateIn(context);
  (void)c.VerifyIn(context);
  EXPECT_EQ(c.TopFlangeThickness, 10);
  EXPECT_EQ(c.BottomFlangeThickness, 10);
  EXPECT_NEAR(c.LeverHeight, 310, 1e-9);
  EXPECT_EQ(c.SlenderWeb, 0);
  EXPECT_EQ(c.FirstRowOutside, 0);
  EXPECT_NEAR(c.FirstRowLever, 10 + 310 - 40, 1e-9);
  EXPECT_EQ(c.BoltCount, 8);
  // Levers: a row 1 10 + 310 − 40 = 280 (bending); a row 2 180 < 0.6·310 =
  // 186, a' rows 0 + 30 − 5 = 25 and 125: shear. Flush coefficients: wt 1.0,
  // wr 0.9 in row 1; tension 1.0 and 0.8 on each side: St = 2·(1 + 0.8)·2 = 7.2.
  EXPECT_NEAR(c.NRt, 7.2 * c.SRt, 1e-9);
  EXPECT_NEAR(c.MRt, 0.001 * 2 * 1.0 * 280 * c.SRt, 1e-9);
  EXPECT_NEAR(c.MRr, 0.001 * 2 * 0.9 * 280 * 280 / 280 * c.SRr, 1e-9);
  EXPECT_NEAR(c.BoltMomentForce, 50000.0 / 560, 1e-9);
  EXPECT_NEAR(c.MRtN, c.MRt, 1e-12);  // no axial force
  EXPECT_EQ(c.ShearBoltCount, 8);     // category D counts every bolt

  // An axial force moves the resistance by N·z/2000 in tension and half of
  // that in compression: −20 kN raises it by 1.5 kNm, +20 kN lowers it by 3.
  c.N1 = -20;
  (void)c.VerifyIn(context);
  EXPECT_NEAR(c.MRtN - c.MRt, 1.5, 1e-9);
  c.N1 = 20;
  (void)c.VerifyIn(context);
  EXPECT_NEAR(c.MRtN - c.MRt, -3, 1e-9);
  EXPECT_NEAR(c.BoltTension, 20 / 7.2, 1e-9);

  // Category F: below 1 kNm every bolt carries shear, from 1 kNm only those
  // nearer than 0.6·h to the compression centre; SRs = 0.2·132.18 = 26.44.
  c.N1 = 0;
  c.Category = kCategoryF;
  c.M1 = -0.99;
  (void)c.VerifyIn(context);
  EXPECT_EQ(c.ShearBoltCount, 8);
  c.M1 = -1.0;
  (void)c.VerifyIn(context);
  EXPECT_EQ(c.ShearBoltCount, 6);
  EXPECT_NEAR(c.SRs, 0.2 * 132.1775, 1e-9);
  EXPECT_NEAR(c.PreloadForce, 0.001 * 0.7 * 830 * 245, 1e-9);
}

TEST_F(BoltedEndCalc, ADeepSingleIHasASlenderWeb) {
  // I 450 is slender whatever its web: h = 445, the first row's lever loses
  // h/6 and so does every lever of the opening sum.
  TPolaczDSrub& c = Joint(450, "40 100", "40 100", "40");
  c.M1 = 50;  // bottom rows in tension
  c.CalculateIn(context);
  (void)c.VerifyIn(context);
  EXPECT_EQ(c.SlenderWeb, 1);
  const double h = 445;
  EXPECT_NEAR(c.LeverHeight, h, 1e-9);
  const double y1 = 10 + h - 40;
  EXPECT_NEAR(c.FirstRowLever, y1 - h / 6, 1e-9);
  // Both bottom rows bend (415 and 315 above the compression centre, past
  // 0.6·h = 267), with flush coefficients 1.0/0.9 and 0.8/0.6.
  const double y2 = y1 - 100;
  const double lever = y1 - h / 6;
  EXPECT_NEAR(c.MRt, 0.001 * (2 * 1.0 * y1 + 2 * 0.8 * y2) * c.SRt, 1e-9);
  EXPECT_NEAR(c.MRr, 0.001 * (2 * 0.9 * lever + 2 * 0.6 * (y2 - h / 6) * (y2 - h / 6) / lever) * c.SRr, 1e-9);
}

TEST_F(BoltedEndCalc, EmptyListsStopAfterTheWelds) {
  TPolaczDSrub& c = Joint(300, "40", "", "40");
  c.CalculateIn(context);
  EXPECT_EQ(c.Status, 871);
  EXPECT_TRUE(c.VerifyIn(context));
  EXPECT_EQ(c.Status, 871);
  EXPECT_EQ(c.BoltCount, 0);
  EXPECT_EQ(c.NRt, 0);
  EXPECT_EQ(c.TopFlangeThickness, 10);
}

TEST_F(BoltedEndCalc, ABoltAtATubeCentreIsTheRingAway) {
  auto tube = jointdes::testing::TubeSection(100, 5);
  const int n = AddSection(std::move(tube));
  AddBar(0, 11, true, n, n);
  auto& c = Add<TPolaczDSrub>(1, kKindBoltedEnd);
  c.ForcesGiven = 1;
  c.BindToBar();
  c.WeldSize = 4;
  c.CalculateIn(context);
  ASSERT_EQ(c.Welds.size(), 1u);
  // The tube itself: inside its wall by 50 − 5 − 4 − 0 = 41; the ring weld
  // at its centre: the smaller semi-axis 50 plus the throat 4.
  EXPECT_NEAR(c.DistanceToTubeWalls(n, {0, 0}, 1), 41, 1e-9);
  EXPECT_NEAR(c.BoltDistanceToSection({0, 0}, 1), 41, 1e-9);
  // 80 mm out: 80 − 50 − 4 = 26 from both.
  EXPECT_NEAR(c.BoltDistanceToSection({80, 0}, 1), 26, 1e-9);
}

}  // namespace
}  // namespace jointdes::checks
