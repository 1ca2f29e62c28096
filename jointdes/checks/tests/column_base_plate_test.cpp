#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <tuple>
#include <vector>

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/profile_catalogue.h"
#include "jointdes/checks/column_base.h"
#include "jointdes/checks/testing/column_base_fixtures.h"
#include "platform/testing/temp_dir.h"

namespace jointdes::checks {
namespace {

using testing::ColumnBaseFixture;

TEST(ColumnBasePlateTables, CoefficientsInterpolateAndClampAtTheEnds) {
  EXPECT_DOUBLE_EQ(BondCoefficient(0.5), 0.795);  // a 0.5 strip takes 0.795 · L
  EXPECT_DOUBLE_EQ(BondCoefficient(0.4), 0.795);
  EXPECT_NEAR(BondCoefficient(0.65), (0.914 + 1.008) / 2, 1e-12);
  EXPECT_DOUBLE_EQ(BondCoefficient(1.0), 1.187);
  EXPECT_DOUBLE_EQ(BondCoefficient(1.1), 0);
  EXPECT_DOUBLE_EQ(PlateBendingCoefficientB(0.5), 0.354);
  EXPECT_DOUBLE_EQ(PlateBendingCoefficientB(1.0), 0.556);
  EXPECT_DOUBLE_EQ(PlateBendingCoefficientB(1.01), 0);
  EXPECT_DOUBLE_EQ(PlateBendingCoefficientA(0.2), 0.488);
  EXPECT_DOUBLE_EQ(PlateBendingCoefficientA(0.3), 0.488);
  EXPECT_NEAR(PlateBendingCoefficientA(1.35), (0.714 + 0.711) / 2, 1e-12);
  EXPECT_DOUBLE_EQ(PlateBendingCoefficientA(2.5), 0.707);
}

TEST(ColumnBasePlateTables, StripFactorsBySupportedEdges) {
  struct Case {
    BearingStrip strip;
    double factor, span;
  };
  const Case cases[] = {
      {{0, 0, 200, 80, 4}, 1.73 * 80, 80},                // one edge: across it
      {{0, 0, 200, 80, 8}, 1.73 * 200, 200},
      {{0, 0, 200, 80, 5}, 0.707 * 80, 80},               // two opposite: between them
      {{0, 0, 200, 100, 1 + 2}, 0.795 * 200, 200},        // adjacent, ratio 0.5: 0.795 · L
      {{0, 0, 200, 90, 1 + 2}, 1.73 * 90, 90},            // ratio 0.45: the short side
      {{0, 0, 200, 100, 2 + 4 + 8}, 0.661 * 200, 200},    // three, free along x: Lp/Lf = 0.5
      {{0, 0, 100, 200, 1 + 2 + 4}, 0.661 * 200, 200},    // free along y
      {{0, 0, 200, 50, 2 + 4 + 8}, 1.73 * 50, 50},        // Lp/Lf = 0.25
      {{0, 0, 200, 200, 15}, 0.556 * 200, 200},           // four edges, square
      {{0, 0, 200, 80, 15}, 0.707 * 80, 80},              // four edges, ratio 0.4
      {{0, 0, 200, 80, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    const BearingField f = BearingFieldFactor(c.strip);
    EXPECT_NEAR(f.Factor, c.factor, 1e-12) << int(c.strip.Edges) << " " << c.strip.Dx << "x" << c.strip.Dy;
    EXPECT_DOUBLE_EQ(f.Span, c.span);
  }
}

TEST(ColumnBasePlateTables, OmegaOfAnUnstiffenedPlateUnderAnHEColumn) {
  EXPECT_DOUBLE_EQ(UnstiffenedOmega(true, 300), 7.0);
  EXPECT_DOUBLE_EQ(UnstiffenedOmega(true, 360), 7.1);
  EXPECT_NEAR(UnstiffenedOmega(true, 330), 7.05, 1e-12);  // 7.0 + 0.1 × 30 / 60
  EXPECT_NEAR(UnstiffenedOmega(true, 425), 7.6, 1e-12);   // 7.4 + 0.4 × 25 / 50
  EXPECT_DOUBLE_EQ(UnstiffenedOmega(true, 600), 9.1);
  EXPECT_DOUBLE_EQ(UnstiffenedOmega(false, 300), 8.0);
}

TEST(ColumnBasePlateTables, EffectiveAreasLoseTheOverlapsWhereWallEndsMeet) {
  // c = 10 beside walls 10 thick, far inside a 1000 × 1000 plate: every
  // 100 mm wall bears 100 × (2 × 10 + 10) = 3000 mm².
  const double c = 10, a = 1000, b = 1000;
  auto wall = [](double x1, double y1, double x2, double y2) { return MakeBaseWall(x1, y1, x2, y2, 10); };
  struct Case {
    const char* name;
    std::vector<BaseWall> walls;
    double area;
  };
  const Case cases[] = {
      {"corner of two", {wall(0, 0, 0, 100), wall(0, 0, 100, 0)}, 6000},
      // Three ends meet: each takes 2c²/3 off.
      {"tee", {wall(0, 0, 0, 100), wall(0, 0, 100, 0), wall(0, 0, -100, 0)}, 9000 - 3 * 200.0 / 3},
      // Four ends: each takes c² off.
      {"cross", {wall(0, 0, 0, 100), wall(0, 0, 100, 0), wall(0, 0, -100, 0), wall(0, 0, 0, -100)}, 12000 - 400},
  };
  for (const Case& k : cases) {
    EXPECT_NEAR(EffectiveBearingAreas(k.walls, c, a, b, 100, 0, 1, 0).Area, k.area, 1e-9) << k.name;
  }
  // Compressed zone along a for M ≥ 0: beyond y = −es/2 = −50, a quarter of this wall.
  const std::vector<BaseWall> web{wall(0, -100, 0, 100)};
  EXPECT_NEAR(EffectiveBearingAreas(web, c, a, b, 100, 0, 1, 0).AreaX, 6000 * 0.25, 1e-9);
  EXPECT_NEAR(EffectiveBearingAreas(web, c, a, b, 100, 0, -1, 0).AreaX, 6000 * 0.25, 1e-9);
  // A wall near the plate's edge bears only up to it: ew = 70/2 − 30 − 10/2 = 0 < c gives c + ew + t.
  EXPECT_NEAR(EffectiveBearingAreas({wall(30, -100, 30, 100)}, c, 1000, 70, 0, 0, 1, 0).Area, 200 * (10 + 0 + 10),
              1e-9);
  // Never more than the plate.
  EXPECT_NEAR(EffectiveBearingAreas(web, 100, 100, 100, 0, 0, 1, 0).Area, 100 * 100, 1e-9);
}

using StripRow = std::tuple<double, double, double, double, int>;

std::vector<StripRow> Rows(const std::vector<BearingStrip>& strips) {
  std::vector<StripRow> rows;
  for (const BearingStrip& s : strips) rows.emplace_back(s.X, s.Y, s.Dx, s.Dy, s.Edges);
  std::sort(rows.begin(), rows.end());
  return rows;
}

// An I 200 wide and 300 deep (flanges 10, web 6) on a 280 × 600 plate.
std::vector<BaseWall> IColumnWalls() {
  return {MakeBaseWall(-100, 145, 100, 145, 10), MakeBaseWall(-100, -145, 100, -145, 10),
          MakeBaseWall(0, -145, 0, 145, 6)};
}

std::vector<BearingStrip> FiveStrips(bool trapez) {
  return {{0, 0, 200, 300, static_cast<std::uint8_t>(trapez ? 10 : 0)},
          {0, 225, 200, 150, static_cast<std::uint8_t>(trapez ? 14 : 4)},
          {0, -225, 200, 150, static_cast<std::uint8_t>(trapez ? 11 : 1)},
          {-120, 0, 40, 600, 2},
          {120, 0, 40, 600, 8}};
}

TEST(ColumnBaseStrips, TheWebSplitsTheFootprintAndTheFlangesHoldIt) {
  std::vector<BearingStrip> strips = FiveStrips(false);
  CutBearingStrips(strips, IColumnWalls());
  MergeBearingStrips(strips);
  const std::vector<StripRow> expected{{-120, 0, 40, 600, 2}, {-50, 0, 100, 300, 1 + 2 + 4},
                                       {0, -225, 200, 150, 1}, {0, 225, 200, 150, 4},
                                       {50, 0, 100, 300, 1 + 4 + 8}, {120, 0, 40, 600, 8}};
  EXPECT_EQ(Rows(strips), expected);
}

TEST(ColumnBaseStrips, TrapezoidPlatesHoldTheOverhangsAndRibsSplitThem) {
  std::vector<BearingStrip> strips = FiveStrips(true);
  CutBearingStrips(strips, IColumnWalls());
  MergeBearingStrips(strips);
  std::vector<StripRow> expected{{-120, 0, 40, 600, 2}, {-50, 0, 100, 300, 15}, {0, -225, 200, 150, 11},
                                 {0, 225, 200, 150, 14}, {50, 0, 100, 300, 15},  {120, 0, 40, 600, 8}};
  EXPECT_EQ(Rows(strips), expected);

  // Ribs on the centre line from the column to the plate edges.
  strips = FiveStrips(false);
  std::vector<BaseWall> walls = IColumnWalls();
  walls.push_back(MakeBaseWall(0, 300, 0, 150, 12));
  walls.push_back(MakeBaseWall(0, -300, 0, -150, 12));
  CutBearingStrips(strips, walls);
  MergeBearingStrips(strips);
  expected = {{-120, 0, 40, 600, 2},        {-50, -225, 100, 150, 1 + 2}, {-50, 0, 100, 300, 7},
              {-50, 225, 100, 150, 4 + 2},  {50, -225, 100, 150, 1 + 8},  {50, 0, 100, 300, 13},
              {50, 225, 100, 150, 4 + 8},   {120, 0, 40, 600, 8}};
  EXPECT_EQ(Rows(strips), expected);
}

TEST(ColumnBaseStrips, AWallEndingInsideAStripSplitsOffTheRest) {
  // A wall across half the strip's height: the upper part keeps its flags.
  std::vector<BearingStrip> strips{{0, 0, 200, 200, 4}};
  CutBearingStrips(strips, {MakeBaseWall(0, -100, 0, 0, 10)});
  const std::vector<StripRow> expected{{-50, -50, 100, 100, 4 + 2}, {0, 50, 200, 100, 0}, {50, -50, 100, 100, 4 + 8}};
  EXPECT_EQ(Rows(strips), expected);
  // Two halves side by side with a free joint merge back.
  std::vector<BearingStrip> halves{{-50, 0, 100, 200, 5}, {50, 0, 100, 200, 5}};
  MergeBearingStrips(halves);
  EXPECT_EQ(Rows(halves), (std::vector<StripRow>{{0, 0, 200, 200, 5}}));
}

TEST(ColumnBaseStrips, YieldLineFactorsOfTheFieldRoundAnAnchor) {
  // Free at larger y, A = 100, B = 50, C = 100: min(4 + 0.5 × 7.5 + 2, 2 + 0.5 × 11) = 7.5.
  const BearingStrip strip{0, 50, 200, 100, 2 + 4 + 8};
  const std::optional<AnchorField> f = AnchorFieldFactor(strip, {0, 50});
  ASSERT_TRUE(f);
  EXPECT_DOUBLE_EQ(f->Factor, 7.5);
  EXPECT_DOUBLE_EQ(f->A, 100);
  EXPECT_DOUBLE_EQ(f->B, 50);
  EXPECT_DOUBLE_EQ(f->C, 100);
  // C / B = 1 with A / B < 1 gives 5.1.
  EXPECT_DOUBLE_EQ(AnchorFieldFactor({0, 50, 100, 100, 2 + 4 + 8}, {0, 100})->Factor, 5.1);
  // Free at smaller x: A = dy / 2, B to the larger-x edge.
  const std::optional<AnchorField> g = AnchorFieldFactor({0, 0, 100, 200, 1 + 2 + 4}, {-20, 0});
  ASSERT_TRUE(g);
  EXPECT_DOUBLE_EQ(g->A, 100);
  EXPECT_DOUBLE_EQ(g->B, 70);
  EXPECT_FALSE(AnchorFieldFactor({0, 0, 100, 200, 1 + 4}, {0, 0}));
}

class ColumnBasePlates : public ColumnBaseFixture, public ::testing::Test {};

TEST_F(ColumnBasePlates, TheSectionThroughTheTrapezoidPlates) {
  // Two plates 10 × 200 on a 280 × 20 base plate:
  // z0 = (2 × 10 × 200² / 2 − 280 × 20² / 2) / (2 × 10 × 200 + 280 × 20) = 344000 / 9600.
  const double z0 = 344000.0 / 9600;
  const double I = 2 * 10 * std::pow(200.0, 3) / 12 + 2 * 10 * 200 * std::pow(z0 - 100, 2) +
                   280 * std::pow(20.0, 3) / 12 + 280 * 20 * std::pow(10 + z0, 2);
  const TrapezSection s = TrapezPlateSection(10, 200, 280, 20);
  EXPECT_NEAR(s.Z0, z0, 1e-9);
  EXPECT_NEAR(s.Inertia, I, 1e-6);
  EXPECT_NEAR(s.Modulus, I / (200 - z0), 1e-9);

  // Axial compression of 500 kN on the default 280 × 600 plate: σc = 500 / 168000;
  // the cantilever (600 − 300)/2 = 150 takes 0.001 × σc × 280 × 150 = 125 kN and
  // 125 × 0.075 = 9.375 kNm.
  TPolaczPS& base = Base();
  Check(base, 0, -500);
  EXPECT_DOUBLE_EQ(base.TrapezCantilever, 150);
  EXPECT_NEAR(base.TrapezCentroid, 20 + z0, 1e-9);
  EXPECT_NEAR(base.TrapezBendingStress, 9.375 / (I / (200 - z0)) * 1e6, 1e-9);
  EXPECT_NEAR(base.TrapezShearStress, 125.0 / (2 * 200 * 10) * 1000, 1e-9);  // 31.25 MPa
  EXPECT_NEAR(base.TrapezReducedStress,
              std::hypot(base.TrapezBendingStress, std::sqrt(3.0) * base.TrapezShearStress), 1e-9);
}

TEST_F(ColumnBasePlates, AnUnstiffenedPlateWithOneBoltARowIsBadlyBuilt) {
  TPolaczPS& base = Base();
  base.TrapezT = 0;
  Check(base, 0, -100);
  EXPECT_EQ(base.AnchorHalfSpacing, 0);
  EXPECT_EQ(base.Status, kStatusBadBase);
}

TEST_F(ColumnBasePlates, ProportionalThroatsAndTheMachineCutEnd) {
  TPolaczPS& base = Base();
  base.WeldHInMm = 0;
  base.WeldHFactor = 0.6;
  Check(base, 0, -400);
  int plateWelds = 0;
  for (const BaseWeld& w : base.Welds) {
    if (w.Weld.PlateValue != 10) continue;
    ++plateWelds;
    EXPECT_DOUBLE_EQ(w.WallT, 10);
    EXPECT_DOUBLE_EQ(w.Throat, 6);  // 0.6 × 10, within 4 (0.2 × 20) and 7 (0.7 × 10)
  }
  EXPECT_GT(plateWelds, 0);
  EXPECT_DOUBLE_EQ(base.WeldAxialForce, -100);  // a quarter of N
  EXPECT_GT(base.WeldGroupArea, 0);
  EXPECT_EQ(base.VerticalWeldCount, 4);
  EXPECT_DOUBLE_EQ(base.VerticalWeldArea, 4 * 200 * 3);
  EXPECT_DOUBLE_EQ(base.VerticalWeldAxialStress, 100.0 / 2400 * 1000);

  base.MachineCut = 0;
  Check(base, 0, -400);
  EXPECT_DOUBLE_EQ(base.WeldAxialForce, -400);

  base.TrapezT = 0;
  Check(base, 0, -400);
  EXPECT_EQ(base.VerticalWeldCount, 0);
  EXPECT_DOUBLE_EQ(base.VerticalWeldStress, 0);
}

}  // namespace
}  // namespace jointdes::checks

namespace jointdes::checks {
namespace {

class ColumnBaseColumns : public testing::ColumnBaseFixture, public ::testing::Test {
 protected:
  // A base on one profile bound to its bar (the column starts at the node).
  TPolaczPS& BaseOn(std::unique_ptr<framecalc::sections::TPrzekroj> section) {
    section->Area = 100;
    section->Jx = 10000;
    const int index = AddSection(std::move(section));
    const std::int32_t bar = AddBar(90, 12, true, index, index);
    auto& list = Node.Header.Connections;
    list.push_back(std::make_unique<TPolaczPS>(Node, kKindColumnBase, bar));
    auto& base = static_cast<TPolaczPS&>(*list.back());
    base.BindToBar();
    return base;
  }
};

TEST_F(ColumnBaseColumns, AnUnstiffenedPlateUnderAnHE300) {
  auto section = designkernel::testing::FixtureSection(
      {{.shape = 'I', .h = 300, .s = 300, .g = 11, .t = 19, .tm = 19, .r = 27}});
  section->Profiles.front()->FNazwa = "HE 300 B";
  section->MinX = section->MinY = -150;
  section->MaxX = section->MaxY = 150;
  TPolaczPS& base = BaseOn(std::move(section));
  EXPECT_EQ(base.ColumnIsHE, 1);
  base.TrapezT = 0;
  base.RibT = 0;
  base.AnchorHalfSpacing = 100;
  base.AnchorsPerRow = 2;
  Check(base, 0, -600);
  EXPECT_EQ(base.HEUnstiffened, 1);
  EXPECT_DOUBLE_EQ(base.UnstiffenedFactor, 7.0);
  // σc = 600 / (600 × 380) × 1000; t = 1.7 √(300 × 300 × σc / 7 / 205), fd of St3S at 20 mm.
  const double sigma = 600.0 / (600 * 380) * 1000;
  EXPECT_NEAR(base.PlateTReqUnstiffened, 1.7 * std::sqrt(300 * 300 * sigma / 7 / 205), 1e-9);
  // a − h − 2√(bf h / ω) = 600 − 300 − 226.8 > 0: the plate is too large for no stiffeners.
  EXPECT_EQ(base.Status, kStatusPlateTooLarge);
}

TEST_F(ColumnBaseColumns, TheAnchorFieldFactorStopsAtFourPi) {
  TPolaczPS& base = Base(200, 300);  // a 600, b 280, trapezoid plates, one bolt a row
  base.AnchorEdge = 140;
  // The bolt at y = 300 − 140 = 160 stands in the strip above the column
  // (y 150 to 300, free at larger y): A = 100, B = 10, C = 150, and
  // min(20 + 0.1 × 92, 10 + 0.1 × 102) = 20.2 > 4π.
  Check(base, 0, 20);
  EXPECT_DOUBLE_EQ(base.AnchorPlateHalfWidth, 100);
  EXPECT_DOUBLE_EQ(base.AnchorPlateEdge, 10);
  EXPECT_DOUBLE_EQ(base.AnchorPlateSpan, 150);
  EXPECT_DOUBLE_EQ(base.AnchorPlateFactor, 4 * std::numbers::pi);
  ASSERT_GE(base.GoverningStrip, 0);
  EXPECT_EQ(base.BearingStrips[static_cast<std::size_t>(base.GoverningStrip)].Edges, 2 + 4 + 8);
  // 10 kN a row on a 20 mm plate of St3S (fd 205): 2.2 × √(0.001 × 10 / 4π / 205) × 1000.
  EXPECT_NEAR(base.PlateTReqAnchorField, 2.2 * std::sqrt(0.001 * 10 / (4 * std::numbers::pi) / 205) * 1000, 1e-9);
}

TEST_F(ColumnBaseColumns, TheDefaultChannelComesFromTheCatalogue) {
  platform::testing::TempDir dir;
  framecalc::kernel::Parametry2D().FolderProfili = dir.Path().string();
  framecalc::sections::KatRecord other{.Name = "100 p", .h = 100, .s = 50, .g = 6, .t = 8.5, .r = 8.5};
  framecalc::sections::KatRecord wanted{.Name = "120 p", .h = 120, .s = 55, .g = 7, .t = 9, .r = 9};
  const std::array<framecalc::sections::KatRecord, 2> records{other, wanted};
  framecalc::sections::WriteCatalogueFile(dir.Path() / "U.kat", records);
  TPolaczPS& base = Base();
  EXPECT_EQ(framecalc::sections::TrimCatalogueName(base.Channel->FNazwa), "120 p");
  EXPECT_DOUBLE_EQ(base.Channel->Fh, 120);
  EXPECT_DOUBLE_EQ(base.Channel->Fs, 55);

  // No catalogue: the name stays, without dimensions.
  framecalc::kernel::Parametry2D().FolderProfili = (dir.Path() / "none").string();
  auto channel = framecalc::sections::NewProfil('U');
  channel->FNazwa = "120 p";
  ReadDefaultChannel(*channel);
  EXPECT_EQ(channel->FNazwa, "120 p");
  EXPECT_DOUBLE_EQ(channel->Fh, 0);
}

}  // namespace
}  // namespace jointdes::checks
