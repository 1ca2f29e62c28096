#include "concdes/checks/shear/shear_zones.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "concdes/checks/shear/testing/shear_fixture.h"
#include "framecalc/kernel/math_constants.h"
#include "rcdesign/model/reinforcement_records.h"
#include "rcdesign/model/strengths.h"

namespace concdes {

using rcdesign::TPretGlb;
using rcdesign::TStrefa;
using rcdesign::TStrefaList;

namespace {

using testing::ShearBeamFixture;

// A simply supported 6 m beam, 300 × 500, three ⌀20 at the bottom, under
// 40 kN/m: |V| = 120 kN at the supports against a VRd1 of about 80 kN.
void BuildLoadedBeam(ShearBeamFixture& f) {
  f.BottomBars();
  f.SimplySupported(40);
  f.Build();
}

struct ShearZoneBeam : ::testing::Test {
  void SetUp() override { BuildLoadedBeam(f); }
  ShearBeamFixture f;
};

// The loaded beam with one stirrup zone over its whole length.
void BuildOneZoneBeam(ShearBeamFixture& f, double spacing) {
  BuildLoadedBeam(f);
  f.Zones({{0, 1}}, spacing);
  AdjustZonesToMember(f.member(), f.check);
}

// The loaded beam with a ⌀16 taken along the top and bent down, which `bend`
// places, cut into segments over two zones.
template <typename Bend>
void BuildBentBarBeam(ShearBeamFixture& f, Bend bend) {
  f.BottomBars();
  bend(f.AddGroup(5, 16, 0.25));
  f.SimplySupported(40);
  f.Build();
  f.Zones({{0, 0.5}, {0.5, 1}}, 0.15);
  AdjustZonesToMember(f.member(), f.check);
  BuildShearSegments(f.member(), f.check);
}

std::vector<int> ZoneKinds(ShearBeamFixture& f) {
  std::vector<int> kinds;
  for (const auto& z : f.zones()) kinds.push_back(z->Kind);
  return kinds;
}

TEST_F(ShearZoneBeam, DefaultZonesFollowVRd1AndSplitWhereTheShearChangesSign) {
  EXPECT_FALSE(CreateDefaultZones(f.member(), f.check));
  ASSERT_EQ(ZoneKinds(f), (std::vector<int>{2, 1, 1, 2}));
  const TStrefaList& z = f.zones();
  EXPECT_DOUBLE_EQ(z[0]->Start, 0);
  EXPECT_DOUBLE_EQ(z[3]->End, 1);
  EXPECT_NEAR(z[1]->End, 0.5, 1e-9);
  EXPECT_NEAR(z[2]->Start, 0.5, 1e-9);
  // Symmetric about mid-span, each zone starting where the one before ends.
  EXPECT_NEAR(z[0]->End, 1 - z[3]->Start, 1e-9);
  for (std::size_t i = 1; i < z.size(); ++i) EXPECT_DOUBLE_EQ(z[i - 1]->End, z[i]->Start);
  // The end zones reach the first station where |V| has fallen below VRd1.
  const double vrd1 = StationVRd1(f.member(), f.check, 0, f.record().Cover);
  EXPECT_GT(std::fabs(ShearForceAt(f.member(), f.check, 1, z[0]->End * 6 - 6.0 / 32)), vrd1);
  EXPECT_LT(std::fabs(ShearForceAt(f.member(), f.check, 1, z[0]->End * 6)), vrd1);
  // Spacing L stands in until the detailing rules set one.
  EXPECT_DOUBLE_EQ(z[1]->Spacing, 6);

  // A design that has zones keeps them.
  f.zones().pop_back();
  CreateDefaultZones(f.member(), f.check);
  EXPECT_EQ(f.zones().size(), 3U);
}

TEST_F(ShearZoneBeam, DetailingOptionSetsSpacingAndLegs) {
  for (bool on : {false, true}) {
    SCOPED_TRACE(on);
    f.record().StirrupZones.reset();
    f.check.Limits.clear();
    framecalc::kernel::Parametry2D().UwzgledniajWarunkiKonstrukcyjneStrzemion.SetChecked(on);
    CreateDefaultZones(f.member(), f.check);
    AdjustZonesToMember(f.member(), f.check);
    const TStrefa& end = *f.zones().front();
    const ZoneLimits& limits = f.check.LimitsOf(end);
    ASSERT_EQ(end.Kind, 2);
    // 0.75 d, 0.4 m, and for shear reinforcement the least ratio ρw,min.
    const double asw = 2 * framecalc::kernel::kPi * 4 * 4 * 1e-6;
    const double rhoMin = 0.08 * std::sqrt(20.0) / 355;
    const double expected = std::min({0.75 * (0.5 - limits.A1), 0.4, asw / rhoMin / 0.3});
    EXPECT_NEAR(limits.SMaxBeam, expected, 1e-12);
    EXPECT_NEAR(end.Spacing, on ? expected : 6.0, 1e-12);
    // One leg would do in a 0.3 m web; the zone keeps its two.
    EXPECT_EQ(limits.NMinBeam, 1);
    EXPECT_EQ(end.Legs, 2);
    EXPECT_GT(limits.A1, 0.04);
  }
}

TEST_F(ShearZoneBeam, ShortZonesAreLengthenedOrRemoved) {
  const double least = 0.9 * (0.5 - 0.05) / 6;
  // A last zone of 0.18 m reaches 0.9 (h − a1) into the span.
  f.Zones({{0, 0.97}, {0.97, 1}});
  AdjustZonesToMember(f.member(), f.check);
  ASSERT_EQ(f.zones().size(), 2U);
  EXPECT_NEAR(f.zones()[1]->Start, 1 - least, 1e-12);
  EXPECT_NEAR(f.zones()[0]->End, 1 - least, 1e-12);
  // An inner zone of 0.12 m goes, and the zone before closes the gap.
  f.Zones({{0, 0.4}, {0.4, 0.42}, {0.42, 1}});
  AdjustZonesToMember(f.member(), f.check);
  ASSERT_EQ(f.zones().size(), 2U);
  EXPECT_DOUBLE_EQ(f.zones()[0]->End, 0.42);
  // The only zone stays however short, and starts at the support face.
  f.record().SupportEdgeA = 0.2;
  f.Zones({{0, 1}});
  AdjustZonesToMember(f.member(), f.check);
  ASSERT_EQ(f.zones().size(), 1U);
  EXPECT_NEAR(f.zones()[0]->Start, 0.2 / 6, 1e-12);
  EXPECT_EQ(f.zones()[0]->Kind, 2);
}

TEST(ShearSegments, LongSegmentsAreCutIntoPartsOfAboutOneAndAHalfDepths) {
  ShearBeamFixture f(500, 300, 5.4);
  f.BottomBars();
  f.SimplySupported(10);
  f.Build();
  f.Zones({{0, 4.0 / 5.4}, {4.0 / 5.4, 1}});
  AdjustZonesToMember(f.member(), f.check);
  BuildShearSegments(f.member(), f.check);
  const TOdcinekScList& s = *f.check.Segments;
  ASSERT_EQ(s.size(), 6U);
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(s[static_cast<std::size_t>(i)]->Xa, 0.8 * i, 1e-9);
    EXPECT_NEAR(s[static_cast<std::size_t>(i)]->Xb, 0.8 * (i + 1), 1e-9);
  }
  EXPECT_NEAR(s[5]->Xa, 4.0, 1e-9);
  EXPECT_NEAR(s[5]->Xb, 5.4, 1e-9);
  EXPECT_EQ(s[5]->Zone, f.zones()[1].get());
}

TEST(ShearBendPlanes, OnePlaneGivesNoBentUpArea) {
  ShearBeamFixture f;
  BentBarZone bends;
  const double area = 2 * framecalc::kernel::kPi * 0.008 * 0.008;
  bends.Planes.push_back({1.0, area, 32, 90, 2, 0.4});
  SegmentReinforcement one = SegmentShearReinforcement(f.member(), nullptr, &bends);
  EXPECT_DOUBLE_EQ(one.Asw2, 0);
  EXPECT_DOUBLE_EQ(one.S2, 0);
  EXPECT_DOUBLE_EQ(bends.MeanAngle, 45);
  bends.Planes.push_back({1.5, area / 2, 16, 60, 1, 0.4});
  bends.Planes.push_back({2.0, area, 32, 90, 2, 0.4});
  const SegmentReinforcement three = SegmentShearReinforcement(f.member(), nullptr, &bends);
  EXPECT_DOUBLE_EQ(three.Asw2, area / 2);
  EXPECT_DOUBLE_EQ(three.S2, 0.5);
  EXPECT_DOUBLE_EQ(bends.MeanAngle, 50);
  // A zone's stirrups count as perpendicular or inclined by its angle.
  TStrefa zone(2, 0, 1, 0.2);
  const double ast = 2 * framecalc::kernel::kPi * 0.004 * 0.004;
  EXPECT_DOUBLE_EQ(SegmentShearReinforcement(f.member(), &zone, nullptr).AswPerp, ast);
  zone.StirrupAngle = 60;
  const SegmentReinforcement inclined = SegmentShearReinforcement(f.member(), &zone, nullptr);
  EXPECT_DOUBLE_EQ(inclined.AswIncl, ast);
  EXPECT_DOUBLE_EQ(inclined.AswPerp, 0);
}

// The first segment of a beam with default zones, checked.
TOdcinekSc& FirstSegmentChecked(ShearBeamFixture& f) {
  CreateDefaultZones(f.member(), f.check);
  AdjustZonesToMember(f.member(), f.check);
  BuildShearSegments(f.member(), f.check);
  TOdcinekSc& s = *f.check.Segments->front();
  CheckAllCases(f.member(), f.check, s);
  return s;
}

TEST(ShearSegmentCheck, ShearForVRd3IsReadAtDistanceDFromADirectSupport) {
  struct Case {
    const char* what;
    std::uint8_t indirect;
    double offset;
  };
  for (const Case& c : std::vector<Case>{{"direct", 0, 0}, {"indirect", 1, 0}, {"support face", 0, 0.2}}) {
    SCOPED_TRACE(c.what);
    ShearBeamFixture f;
    f.record().DirectSupport = c.indirect;
    f.record().SupportEdgeA = c.offset;
    BuildLoadedBeam(f);
    const TOdcinekSc& s = FirstSegmentChecked(f);
    const double d = s.HMin - f.check.LimitsOf(*s.Zone).A1;
    const double x13 = c.indirect == 0 && c.offset == 0 ? d : c.offset;
    EXPECT_NEAR(s.X13, x13, 1e-9);
    EXPECT_NEAR(s.VSd13, 120 - 40 * x13, 1e-6);
    EXPECT_NEAR(s.X2, c.offset, 1e-9);
    EXPECT_EQ(s.Kind, 2);
    // Stirrups at the detailing spacing cannot carry it: the flattest struts.
    const double s0 = s.Zone->Spacing;
    const double asw = 2 * framecalc::kernel::kPi * 0.004 * 0.004;
    EXPECT_NEAR(s.Theta, std::atan(0.5) * framecalc::kernel::kRadToDeg, 1e-9);
    EXPECT_NEAR(s.VRd3, asw * 190 * s.Z * 2 / s0 * 1000, 1e-6);
    EXPECT_GT(s.VSd13, s.VRd3);
    EXPECT_LT(s.VSd2, s.VRd2Red);
  }
}

TEST(ShearSegmentCheck, TensionMemberTakesStrutsAt45Degrees) {
  ShearBeamFixture f;
  f.BottomBars();
  f.SimplySupported(40, 50);
  f.Build();
  EXPECT_DOUBLE_EQ(FirstSegmentChecked(f).Theta, 45);
}

TEST(ShearSegmentCheck, SegmentWithZeroMomentsTakesTheStationsLeverArm) {
  ShearBeamFixture f;
  BuildOneZoneBeam(f, 0.15);
  for (auto& s : *f.check.Sections) {
    s->M = 0.0004;  // rounds to 0 at three decimals
    s->V = 600;
  }
  TOdcinekSc segment(2, 0, 0.6);
  segment.Zone = f.zones()[0].get();
  CheckForceSet(f.member(), f.check, segment);
  const double d = 0.5 - f.check.LimitsOf(*segment.Zone).A1;
  EXPECT_NEAR(segment.Z, 0.9 * d, 1e-12);
  // So the struts fail under a shear force far beyond them.
  EXPECT_LT(segment.VRd2Red, 1000);
  EXPECT_EQ(f.check.StatusTextId, kMsgSectionTooSmall);
}

TEST(ShearSegmentCheck, WeakStirrupsDropTheBentUpBars) {
  for (double spacing : {0.1, 2.0}) {
    SCOPED_TRACE(spacing);
    ShearBeamFixture f;
    BuildOneZoneBeam(f, spacing);
    BentBarZone bends;
    const double area = 2 * framecalc::kernel::kPi * 0.008 * 0.008;
    bends.Planes = {{0.3, area, 32, 90, 2, 0.3}, {0.7, area, 32, 90, 2, 0.3}};
    TOdcinekSc segment(2, 0, 1.0);
    segment.Zone = f.zones()[0].get();
    segment.Bends = &bends;
    CheckForceSet(f.member(), f.check, segment);
    ASSERT_EQ(segment.Kind, 2);
    if (spacing < 1) {
      EXPECT_DOUBLE_EQ(segment.Asw2, area);
      EXPECT_GT(segment.VRd3, segment.VRd3s);
    } else {
      EXPECT_DOUBLE_EQ(segment.Asw2, 0);
      EXPECT_NEAR(segment.VRd3, segment.VRd3s, 1e-9);
    }
  }
}

TEST(ShearSegmentCheck, ZoneWithoutLegsIsCheckedOnTheConcreteAlone) {
  ShearBeamFixture f;
  BuildOneZoneBeam(f, 0.15);
  f.zones()[0]->Legs = 0;
  BuildShearSegments(f.member(), f.check);
  TOdcinekSc& s = *f.check.Segments->front();
  CheckForceSet(f.member(), f.check, s);
  EXPECT_EQ(s.Kind, 2);
  EXPECT_TRUE(s.NoStirrups);
  EXPECT_DOUBLE_EQ(s.VRd3, 0);
  EXPECT_TRUE(std::isfinite(s.Theta));
  const ShearUtilisationResult u = ShearUtilisation(f.check);
  EXPECT_NEAR(u.Ratio, s.VSd13 / s.VRd1, 1e-9);
  EXPECT_GT(u.Ratio, 1);
}

TEST(ShearSegmentCheck, EnvelopeWithoutShearKeepsTheLastForceSet) {
  ShearBeamFixture f;
  BuildOneZoneBeam(f, 0.15);
  BuildShearSegments(f.member(), f.check);
  for (auto& s : *f.check.Sections) {
    for (int k = 0; k < 6; ++k) s->Extremes[static_cast<std::size_t>(k)] = ShearForceRecord{10.0 * (k + 1), 0, 0};
  }
  f.beam.rc.context.Options.EnvelopeMode = 1;
  TOdcinekSc& seg = *f.check.Segments->front();
  CheckAllCases(f.member(), f.check, seg);
  for (const auto& s : *f.check.Sections) {
    EXPECT_DOUBLE_EQ(s->M, 60);  // min N, the last set
    EXPECT_EQ(s->Governing, ShearForceRecord{});
  }
  EXPECT_DOUBLE_EQ(seg.VSd13, 0);

  EXPECT_EQ(seg.Governing, ShearForceRecord{});

  // A set with shear governs and is kept in every section; the segment
  // names its combination (groups B and C, minimum factor on C).
  for (auto& s : *f.check.Sections) s->Extremes[kSetMinV] = ShearForceRecord{5, -90, 0, {0x06, 0, 0}, {0x04, 0, 0}};
  CheckAllCases(f.member(), f.check, seg);
  for (const auto& s : *f.check.Sections) {
    EXPECT_DOUBLE_EQ(s->V, -90);
    EXPECT_DOUBLE_EQ(s->Governing.V, -90);
  }
  EXPECT_EQ(seg.Governing.Groups, (std::array<std::uint8_t, 3>{0x06, 0, 0}));
  EXPECT_EQ(seg.Governing.MinFactorGroups, (std::array<std::uint8_t, 3>{0x04, 0, 0}));

  // Max V crushing the strut at the start only: its combination there
  // (group E) governs, not the one the other stations keep for max V.
  for (auto& s : *f.check.Sections) s->Extremes[kSetMaxV] = ShearForceRecord{5, 1, 0, {0x01, 0, 0}, {}};
  f.check.Sections->front()->Extremes[kSetMaxV] = ShearForceRecord{5, 50000, 0, {0x10, 0, 0}, {}};
  CheckAllCases(f.member(), f.check, seg);
  EXPECT_DOUBLE_EQ(seg.VSd2, 50000);
  EXPECT_EQ(seg.Governing.Groups, (std::array<std::uint8_t, 3>{0x10, 0, 0}));
}

}  // namespace
}  // namespace concdes

namespace concdes {
namespace {

TEST(ShearBendPlanes, ABentBarThatWorksMakesABentBarZone) {
  ShearBeamFixture f;
  // A ⌀16 that runs along the top from the support and bends down from
  // 0.3 m to 0.6 m, where V is positive: it works.
  BuildBentBarBeam(f, [](TPretGlb& bent) {
    bent.StartBendBegin = 0.05;
    bent.MainBegin = 0.1;
  });
  ASSERT_EQ(f.check.BentZones->size(), 1U);
  const BentBarZone& zone = *f.check.BentZones->front();
  EXPECT_NEAR(zone.Start, 0.3, 1e-9);
  EXPECT_NEAR(zone.End, 0.6, 1e-9);
  ASSERT_EQ(zone.Planes.size(), 1U);
  EXPECT_NEAR(zone.Planes[0].X, 0.45, 1e-9);
  EXPECT_NEAR(zone.Planes[0].Area, framecalc::kernel::kPi * 0.008 * 0.008, 1e-12);
  EXPECT_EQ(zone.Planes[0].Bars, 1);
  EXPECT_NEAR(zone.Planes[0].Extent, 0.3, 1e-9);
  // The first segment holds it, but it starts too far from the support.
  const TOdcinekSc& first = *f.check.Segments->front();
  EXPECT_EQ(first.Bends, &zone);
  EXPECT_EQ(first.BendsPlaced, 0);
  EXPECT_TRUE(SegmentBendsAct(f.member(), f.check, first));

  // The same bend near the other support, where V is negative, does not work.
  ShearBeamFixture g;
  BuildBentBarBeam(g, [](TPretGlb& wrong) {
    wrong.StartBendBegin = 0.85;
    wrong.MainBegin = 0.9;
    wrong.StartPos = 0.8;
  });
  EXPECT_TRUE(g.check.BentZones->empty());
}

}  // namespace
}  // namespace concdes

namespace concdes {
namespace {

TEST(ShearUtilisationOverSegments, GovernedByTheLargestRatioOrAMissingCapacity) {
  ShearCheck check;
  check.Segments = std::make_unique<TOdcinekScList>();
  auto add = [&](int kind, double xa, double xb) -> TOdcinekSc& {
    check.Segments->push_back(std::make_unique<TOdcinekSc>(kind, xa, xb));
    TOdcinekSc& s = *check.Segments->back();
    s.Side2 = -1;
    s.Side13 = 1;
    return s;
  };
  TOdcinekSc& plain = add(1, 0, 1);
  plain.VSd13 = 50;
  plain.VRd1 = 100;
  plain.VSd2 = 50;
  plain.VRd2Red = 400;
  TOdcinekSc& reinforced = add(2, 1, 2);
  reinforced.VSd2 = 100;
  reinforced.VRd2Red = 200;
  reinforced.VSd13 = 150;
  reinforced.VRd3 = 100;
  ShearUtilisationResult u = ShearUtilisation(check);
  EXPECT_DOUBLE_EQ(u.Ratio, 1.5);
  EXPECT_DOUBLE_EQ(u.X, 1.5);
  EXPECT_EQ(u.Side, 1);
  reinforced.VRd3 = 1000;
  u = ShearUtilisation(check);
  EXPECT_DOUBLE_EQ(u.Ratio, 0.5);
  EXPECT_DOUBLE_EQ(u.X, 0.5);
  EXPECT_EQ(u.Side, 1);
  reinforced.VRd2Red = 0;
  EXPECT_DOUBLE_EQ(ShearUtilisation(check).Ratio, 1e20);
}

TEST(ShearDetailing, StirrupsThinnerThanAFifthOfTheBarsAreReported) {
  for (std::uint8_t index : {0, 4}) {
    SCOPED_TRACE(static_cast<int>(index));
    ShearBeamFixture f;
    f.record().StirrupDiameterIndex = index;  // 3 mm, 8 mm against ⌀20 bars
    BuildOneZoneBeam(f, 0.2);
    EXPECT_EQ(f.check.StatusTextId, index == 0 ? kMsgStirrupTooThin : 0);
  }
}

}  // namespace
}  // namespace concdes
