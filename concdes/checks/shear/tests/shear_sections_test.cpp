/*
 * Tests how a member is cut into shear stations, what each station holds, and how positions are
 * looked up among them. A test sets loads, bars and end forces on the beam fixture;
 * BuildShearSections then lays out the sorted section list in the ShearCheck, and
 * ComputeShearAlongMember fills it with forces, steel areas, lever arms, the k factor and the
 * chord slopes. Tests of positions alone call only the first; those that read computed values call
 * Build, which runs both in that order. Side tells two sections at one position apart: 1 closes
 * the stretch on the left, -1 opens the one on the right.
 */
#include "concdes/checks/shear/shear_sections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "concdes/checks/shear/testing/shear_fixture.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "rcdesign/model/reinforcement_records.h"
#include "rcdesign/model/strengths.h"

namespace concdes {

using rcdesign::AnchorageLength;
using rcdesign::TPretGlb;

namespace {

using testing::ShearBeamFixture;

// Needs BuildShearSections to have run on the check, because the list is dereferenced without a
// null test.
int ShearSectionCount(const ShearCheck& check) { return static_cast<int>(check.Sections->size()); }

// Position and side must both match. The tolerance of 1e-9 m only absorbs rounding, so a section 5
// mm away does not count.
bool HasShearSection(const ShearCheck& check, double x, int side) {
  for (const auto& s : *check.Sections) {
    if (std::fabs(s->X - x) <= 1e-9 && s->Side == side) return true;
  }
  return false;
}

// GoogleTest constructs this anew for each test, so loads, bars and sections do not carry over
// from one test to the next.
struct ShearStations : ::testing::Test {
  ShearBeamFixture f;
};

// The subdivision gets coarser as positions are added: two positions (the bar ends) give 32 parts,
// four give 16 per interval and five give 8. With loads at 2 and 4 m there are three intervals of
// 17 sections, so 51 + 2 = 53.
TEST_F(ShearStations, SubdivisionsFollowTheNumberOfStationPositions) {
  // Each interval of n subdivisions brings n + 1 sections; two support faces come on top.
  struct Case {
    const char* what;
    std::vector<double> loads;
    int sections;
  };
  const std::vector<Case> cases{
      {"no loads", {}, 33 + 2},
      {"two loads, four positions", {2, 4}, 3 * 17 + 2},
      {"three loads, five positions", {1, 2, 3}, 4 * 9 + 2},
      {"a load beyond the bar end", {7.5}, 33 + 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Loads of the previous case would otherwise add positions and change the count. The section
    // list needs no such reset, since BuildShearSections replaces it.
    f.beam.Bar().Loads.Free();
    for (double a : c.loads) f.beam.AddLoad(0, a, 10);
    BuildShearSections(f.member(), f.check);
    EXPECT_EQ(ShearSectionCount(f.check), c.sections);
  }
  // The load beyond the end was moved to it in the bar record.
  EXPECT_DOUBLE_EQ(f.beam.Bar().Loads.begin()->Ao, 6);
}

// Loads at 2 and 4 m make three intervals of 2 m, each in 16 parts, so the first section after the
// load lies at 2 + 0.125 m.
TEST_F(ShearStations, InnerStationsCloseOneIntervalAndOpenTheNext) {
  f.beam.AddLoad(0, 2, 10);
  f.beam.AddLoad(0, 4, 10);
  BuildShearSections(f.member(), f.check);
  EXPECT_TRUE(HasShearSection(f.check, 2, 1));
  EXPECT_TRUE(HasShearSection(f.check, 2, -1));
  EXPECT_TRUE(HasShearSection(f.check, 2 + 2.0 / 16, 1));
  const auto& list = *f.check.Sections;
  // Neighbours may share a position, so the order is not strict; a reversal of up to 1e-5 m is
  // tolerated.
  for (std::size_t i = 1; i < list.size(); ++i) EXPECT_LE(list[i - 1]->X, list[i]->X + 1e-5);
}

TEST_F(ShearStations, SupportFacesBendsAndBarEndsAddSections) {
  f.record().SupportEdgeA = 0.2;
  f.record().SupportEdgeB = 0.3;
  // A bend that starts at the bar start (0 .. 0.6 m), and two bars that end
  // at 0.9 L and at 0.95 L, measured with their anchorage length.
  f.beam.rc.context.Options.MinAnchorage = 1;
  // The reference stays valid while more groups are added, because the list holds pointers and
  // only those move when it grows.
  TPretGlb& bent = f.AddGroup(5, 16);
  bent.StartBendBegin = 0;
  // Bar positions are fractions of the member length: 0.1 of 6 m puts the end of the bend at 0.6
  // m.
  bent.MainBegin = 0.1;
  TPretGlb& shorter = f.AddGroup(5, 16, 0.2);
  shorter.EndPos = shorter.EndBendEnd = shorter.MainEnd = 0.9;
  TPretGlb& almost = f.AddGroup(5, 16, 0.8);
  almost.EndPos = almost.EndBendEnd = almost.MainEnd = 0.95;
  BuildShearSections(f.member(), f.check);
  const double lb = AnchorageLength(f.record(), f.beam.rc.context, 16);
  // With a length near zero the shortened ends would fall on the pairs around 5.4 and 5.7 m that
  // the bars' own ends create, and the checks below would prove nothing.
  ASSERT_GT(lb, 0.1);

  // Only the side towards the span gets a section at a support face: -1 at 0.2 m, and 1 at 6 - 0.3
  // = 5.7 m.
  EXPECT_TRUE(HasShearSection(f.check, 0.2, -1));
  EXPECT_TRUE(HasShearSection(f.check, 5.7, 1));
  // A bend's end gets a pair 5 mm to either side of it. The bend's start at 0 keeps only the inner
  // one, as -0.005 m lies off the bar.
  EXPECT_TRUE(HasShearSection(f.check, 0.605, -1));
  EXPECT_TRUE(HasShearSection(f.check, 0.595, 1));
  EXPECT_TRUE(HasShearSection(f.check, 0.005, -1));
  EXPECT_FALSE(HasShearSection(f.check, -0.005, 1));
  // A bar's end below 0.95 L, less its anchorage length.
  EXPECT_TRUE(HasShearSection(f.check, 5.4 - lb + 0.005, -1));
  EXPECT_TRUE(HasShearSection(f.check, 5.4 - lb - 0.005, 1));
  // The bar ending at 0.95 L gets no pair at its shortened end: the limit itself is already
  // excluded.
  EXPECT_FALSE(HasShearSection(f.check, 5.7 - lb + 0.005, -1));
  // The ends of the two straight bars count as bends of theirs: two pairs.
  EXPECT_EQ(ShearSectionCount(f.check), 33 + 2 + 3 + 2 + 2 + 2);
}

// Under 40 kN/m the end shear is 40 · 6 / 2 = 120 kN, falling by 40 kN per metre to -40 kN at 4 m.
// Areas are in m² and bar diameters in mm.
TEST_F(ShearStations, ForcesBarsAndShearAtAnyPosition) {
  f.BottomBars();
  f.SimplySupported(40);
  f.Build();
  const TPrzekSc& first = *f.check.Sections->front();
  EXPECT_NEAR(first.V, 120, 1e-9);
  EXPECT_EQ(first.NBottom, 3);
  EXPECT_EQ(first.NTop, 0);
  EXPECT_NEAR(first.AsBottom, 3 * M_PI * 0.01 * 0.01, 1e-12);
  EXPECT_NEAR(first.DmaxBottom, 20, 1e-12);
  EXPECT_NEAR(first.Ac, 0.15, 1e-9);
  EXPECT_NEAR(first.H, 0.5, 1e-12);
  EXPECT_NEAR(first.Bw, 0.3, 1e-12);
  // V between two sections is interpolated: V = 120 − 40 x.
  EXPECT_NEAR(ShearForceAt(f.member(), f.check, 1, 0.1), 116, 1e-9);
  EXPECT_NEAR(ActiveShearForceAt(f.member(), f.check, -1, 4.0), -40, 1e-9);
  EXPECT_TRUE(ShearReinforcementNeeded(f.member(), f.check));
}

// The end shear here is only 5 · 6 / 2 = 15 kN, which the concrete carries without stirrups.
TEST_F(ShearStations, LightLoadNeedsNoShearReinforcement) {
  f.BottomBars();
  f.SimplySupported(5);
  f.Build();
  EXPECT_FALSE(ShearReinforcementNeeded(f.member(), f.check));
}

// The expected values fit k = 1.6 - d with d = h - 0.05 in metres and a floor of 1: h = 500 gives
// 1.6 - 0.45 = 1.15, while h = 700 would give 0.95 and stays at 1.
TEST(ShearKFactor, BottomBarsIntoBothSupportsRaiseK) {
  struct Case {
    double h;
    double k;
  };
  for (const Case& c : std::vector<Case>{{500, 1.15}, {700, 1.0}}) {
    SCOPED_TRACE(c.h);
    ShearBeamFixture f(c.h);
    f.record().CoverGiven = 1;
    f.BottomBars();
    f.SimplySupported(10);
    f.Build();
    EXPECT_NEAR(f.check.ShearKFactor, c.k, 1e-9);
  }
  // Bars that stop short of a support leave k at 1.
  ShearBeamFixture f;
  f.record().CoverGiven = 1;
  // Both bars end at 0.9 · 6 = 5.4 m, short of the support at 6 m, so neither counts as carried
  // into both supports.
  for (TPretGlb* g : {&f.AddGroup(5, 20), &f.AddGroup(5, 20, 0)}) g->EndPos = g->EndBendEnd = g->MainEnd = 0.9;
  f.SimplySupported(10);
  f.Build();
  EXPECT_DOUBLE_EQ(f.check.ShearKFactor, 1.0);
}

// Axial force is positive in tension. At 5 kN the arm must equal 0.9 (h - a) exactly; at -50 kN it
// must differ from that by more than 1 mm although the simplified option stays on.
TEST(ShearLeverArm, SimplifiedArmHoldsInTensionAndYieldsToTheStrainStateInCompression) {
  struct Case {
    double n;
    bool strainState;
  };
  for (const Case& c : std::vector<Case>{{5, false}, {-50, true}}) {
    SCOPED_TRACE(c.n);
    ShearBeamFixture f;
    f.record().SimplifiedLeverArm = 1;
    f.BottomBars();
    f.AddGroup(3, 12, 0);
    f.AddGroup(3, 12, 1);
    f.SimplySupported(40, c.n);
    f.Build();
    const TPrzekSc& mid = *FindShearSection(f.member(), f.check, 1, 3);
    EXPECT_EQ(mid.StateOk, 1);
    const double simplified = 0.9 * (mid.H - mid.A);
    if (c.strainState) {
      EXPECT_GT(std::fabs(mid.Z - simplified), 1e-3);
      EXPECT_GT(mid.Z, 0.3);
      EXPECT_LT(mid.Z, 0.5);
    } else {
      EXPECT_DOUBLE_EQ(mid.Z, simplified);
    }
  }
}

// A beam fixed at both ends under 40 kN/m over 6 m, 3 ⌀16 on each face
// (a = 30 + 8 mm, d = 0.462 m): M = -120 + 120 x - 20 x² kNm. By hand the
// strain-state lever arm lies between 0.9 d and d, the tension bars are those
// of the face the moment's sign calls, and their force times z gives back |M|.
TEST(ShearLeverArm, HoggingAndSaggingStationsPullOnTheirOwnFace) {
  ShearBeamFixture f;
  f.BottomBars(3, 16);
  for (int i = 0; i < 3; ++i) f.AddGroup(3, 16, i / 2.0);
  // The arguments are the start moment, start shear, axial force and the x² coefficient of the
  // moment, which is -q/2 = -20 for 40 kN/m.
  f.beam.SetForces(-120, 120, 0, -20);
  f.Build();
  const double d = 0.5 - 0.038;
  // Both positions are multiples of the 6/32 m step, so the station's moment is exact: about -77.8
  // kNm at 0.375 m (top in tension) and 60 kNm at 3 m (bottom in tension).
  for (const double x : {0.375, 3.0}) {
    SCOPED_TRACE(x);
    const int index = FindShearSectionIndex(f.member(), f.check, 1, x);
    ASSERT_GE(index, 0);
    const TPrzekSc& s = *(*f.check.Sections)[static_cast<std::size_t>(index)];
    const double m = -120 + 120 * x - 20 * x * x;
    ASSERT_NEAR(s.M, m, 1e-9);
    EXPECT_NEAR(s.A, 0.038, 1e-9);
    EXPECT_EQ(s.StateOk, 1);
    EXPECT_GE(s.Z, 0.9 * d);
    EXPECT_LT(s.Z, 0.98 * d);
    const bool hogging = m < 0;
    const double tension = hogging ? s.FsTop : s.FsBottom;
    const double compression = hogging ? s.FsBottom : s.FsTop;
    // Without axial force the steel's pull times the lever arm must balance the moment; 1 % is
    // allowed. Steel forces are positive in tension, so the other face may not exceed zero.
    EXPECT_NEAR(tension * s.Z, std::fabs(m), 0.01 * std::fabs(m));
    EXPECT_LE(compression, 0);
    double as1 = 0, as2 = 0;
    TensionBarsOf(f.check, index, as1, as2);
    EXPECT_DOUBLE_EQ(as1, hogging ? s.AsTop : s.AsBottom);
    EXPECT_NEAR(as1, 3 * framecalc::kernel::kPi * 0.008 * 0.008, 1e-12);
  }
}

// The load at 3 m makes two intervals in 16 parts, a step of 0.1875 m. Positions off the bar clamp
// to the first or last shear section, whereas the crack station lookup returns null for them.
TEST(ShearLookup, SharedStationsOutsidePositionsAndCrackStations) {
  ShearBeamFixture f;
  f.beam.AddLoad(0, 3, 10);
  BuildShearSections(f.member(), f.check);
  const TPrzekSc* left = FindShearSection(f.member(), f.check, 1, 3);
  const TPrzekSc* right = FindShearSection(f.member(), f.check, -1, 3);
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(left->Side, 1);
  EXPECT_EQ(right->Side, -1);
  EXPECT_DOUBLE_EQ(left->X, 3);
  EXPECT_DOUBLE_EQ(right->X, 3);
  EXPECT_EQ(FindShearSection(f.member(), f.check, 1, 7), f.check.Sections->back().get());
  EXPECT_EQ(FindShearSection(f.member(), f.check, -1, -1), f.check.Sections->front().get());
  // Between two sections the nearer one governs.
  EXPECT_DOUBLE_EQ(FindShearSection(f.member(), f.check, 1, 3 + 3.0 / 16 * 0.4)->X, 3);
  EXPECT_DOUBLE_EQ(FindShearSection(f.member(), f.check, 1, 3 + 3.0 / 16 * 0.6)->X, 3 + 3.0 / 16);

  // A local type is enough because the lookup is a template over the station type.
  struct CrackStation {
    double X;
    int Kind;
  };
  std::vector<std::unique_ptr<CrackStation>> stations;
  for (double x : {0.0, 3.0, 6.0}) stations.push_back(std::make_unique<CrackStation>(CrackStation{x, 1}));
  EXPECT_EQ(FindCrackSection(stations, 1, 3.0), stations[1].get());
  EXPECT_EQ(FindCrackSection(stations, 1, 1.4), stations[0].get());
  EXPECT_EQ(FindCrackSection(stations, 1, 7.0), nullptr);
  EXPECT_EQ(FindCrackSection(stations, 1, -1.0), nullptr);

  // Lists that were never built give null rather than a crash.
  ShearCheck empty;
  EXPECT_EQ(FindShearSection(f.member(), empty, 1, 3), nullptr);
}

TEST(ShearLists, FreedThroughTheContextsMemberCheckHook) {
  ShearBeamFixture f;
  bool before = false;
  f.beam.rc.context.FreeMemberCheckLists = [&before] { before = true; };
  // Registration must follow the assignment above, which would otherwise overwrite the hook. It
  // chains to the hook already there, and since the new hook reaches into f.check, that check must
  // still exist when it is called.
  RegisterShearCheck(f.beam.rc.context, f.check);
  BuildShearSections(f.member(), f.check);
  f.check.ResultsValid = true;
  f.beam.rc.context.FreeMemberCheckLists();
  EXPECT_TRUE(before);
  EXPECT_EQ(f.check.Sections, nullptr);
  EXPECT_FALSE(f.check.ResultsValid);
}

// Three doubles fill bytes 0 to 23; the two triples of group bytes follow at 24 to 26 and 27 to
// 29.
TEST(ShearForceRecord, PacksThirtyBytes) {
  const ShearForceRecord r{12.5, -3.25, 100, {1, 2, 3}, {4, 5, 6}};
  const auto bytes = PackShearForceRecord(r);
  EXPECT_EQ(bytes[24], 1);
  EXPECT_EQ(bytes[29], 6);
  // 12.5 as a little-endian double: 00 00 00 00 00 00 29 40.
  EXPECT_EQ(bytes[6], 0x29);
  EXPECT_EQ(bytes[7], 0x40);
  EXPECT_EQ(UnpackShearForceRecord(bytes), r);
}

}  // namespace
}  // namespace concdes

namespace concdes {
namespace {

// On the bottom face ends 1 and 2 work under positive shear and ends 3 and 4 under negative; on
// the top face the signs are reversed. A bar on a side edge works for neither.
TEST(ShearBarFaces, BendsWorkOnTheFaceThatTheShearSignCalls) {
  ShearBeamFixture f;
  TPretGlb& bottom = f.AddGroup(5, 16);
  TPretGlb& top = f.AddGroup(3, 16);
  TPretGlb& side = f.AddGroup(4, 16);
  EXPECT_TRUE(BarOnBottomFace(f.member(), bottom));
  EXPECT_TRUE(BarOnTopFace(f.member(), top));
  EXPECT_FALSE(BarOnBottomFace(f.member(), side) || BarOnTopFace(f.member(), side));
  struct Case {
    const TPretGlb* bar;
    int end;
    double v;
    bool acts;
  };
  for (const Case& c : std::vector<Case>{{&bottom, 1, 50, true},
                                         {&bottom, 2, -50, false},
                                         {&top, 1, -50, true},
                                         {&bottom, 3, -50, true},
                                         {&top, 4, 50, true},
                                         {&top, 3, -50, false},
                                         {&side, 1, 50, false}}) {
    SCOPED_TRACE(c.end * 1000 + c.v);
    EXPECT_EQ(BendActs(f.member(), *c.bar, c.end, c.v), c.acts);
  }
  // A profile turned by a quarter has its faces on the other edges.
  f.beam.rc.section->Profiles.front()->Ffi = 90;
  EXPECT_TRUE(BarOnBottomFace(f.member(), side));
  EXPECT_FALSE(BarOnBottomFace(f.member(), bottom));
  EXPECT_NEAR(SectionDepthAt(f.member(), 1).H, 0.3, 1e-12);
}

TEST(ShearEnvelope, StationsTakeTheSetOfLargerShearAndKeepAllSix) {
  ShearBeamFixture f;
  f.BottomBars();
  f.SimplySupported(40);
  framecalc::model::TCombinationArrays arrays;
  // The member holds only a pointer, so Build sees the values filled in below, and the arrays must
  // outlive that call.
  f.member().Design.Combinations = &arrays;
  arrays.Pr.resize(1);
  arrays.Pr[0].SegmentCount = 1;
  framecalc::model::TKombPrzedzRec interval;
  interval.XTo = 6;
  for (int k = 0; k < framecalc::model::kSegmentSamples; ++k) {
    const double x = 6.0 * k / 16;
    auto& maxV = interval.Forces[framecalc::model::kRowMaxT][static_cast<std::size_t>(k)];
    // Values run M, V, N. At 3 m this set gives M = 360 - 180 = 180 and V = 0, so the other set,
    // with |V| = 150, must govern there.
    maxV.Values = {120 * x - 20 * x * x, 120 - 40 * x, 0};
    auto& minV = interval.Forces[framecalc::model::kRowMinT][static_cast<std::size_t>(k)];
    minV.Values = {10, -150, -20};
    minV.Tag.Groups = {1, 0, 0};
  }
  arrays.Przedz = {interval};
  f.beam.rc.context.Options.EnvelopeMode = 1;
  f.Build();
  const TPrzekSc& mid = *FindShearSection(f.member(), f.check, 1, 3);
  EXPECT_DOUBLE_EQ(mid.V, -150);
  EXPECT_DOUBLE_EQ(mid.V0, -150);
  EXPECT_DOUBLE_EQ(mid.N, -20);
  EXPECT_NEAR(mid.Extremes[kSetMaxV].V, 0, 1e-9);
  EXPECT_NEAR(mid.Extremes[kSetMaxV].M, 180, 1e-9);
  EXPECT_EQ(mid.Extremes[kSetMinV].Groups[0], 1);
}

TEST(ShearChords, MemberOfVaryingDepthHasSlopingChords) {
  ShearBeamFixture f;
  const auto deeper = rcdesign::testing::ConcreteSection('B', {.h = 700, .s = 300});
  f.beam.rc.context.Member.EndSection = deeper.get();
  EXPECT_NEAR(SectionDepthAt(f.member(), 3).H, 0.6, 1e-12);
  // Length of the sloping chord, which rises 0.2 m over 6 m. The slope checked below is 0.2 / r,
  // the sine of its angle, with opposite signs for the top and bottom chords.
  const double r = std::sqrt(36 + 0.04);
  for (std::uint8_t topInclined : {0, 1}) {
    f.record().InclinedEdgeTop = topInclined;
    f.Build();
    EXPECT_NEAR(f.check.TopChordSlope, topInclined ? 0.2 / r : 0, 1e-12);
    EXPECT_NEAR(f.check.BottomChordSlope, topInclined ? 0 : -0.2 / r, 1e-12);
  }
  // The context does not own the end section, and the deeper one is destroyed before the fixture,
  // so the pointer is put back first.
  f.beam.rc.context.Member.EndSection = f.beam.rc.context.Member.StartSection;
}

}  // namespace
}  // namespace concdes
