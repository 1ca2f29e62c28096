#include "steeldes/checks/bending_resistance.h"
#include "steeldes/checks/member_check.h"
#include "steeldes/checks/member_resistance.h"
#include "steeldes/checks/scan_reuse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "designkernel/section_routines.h"
#include "designkernel/testing/wall_fixtures.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/testing/plate_section.h"
#include "steeldes/checks/tests/member_fixture.h"
#include "steeldes/checks/wall_model.h"
#include "steeldes/checks/working_section.h"
#include "steeldes/link/member_defaults.h"

namespace steeldes {
namespace {

namespace model = framecalc::model;
namespace fs = framecalc::sections;
using fixture::BeamFixture;

class RecordingNotifier : public MemberNotifier {
 public:
  void Notify(const std::string& text, unsigned) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

// A 4 m beam (solved with the fixture's plate section) designed as a rolled
// I 200 × 100 × 6 × 9 (section 2), evaluated as the engine's callers do:
// the working section, its torsion data, the check options, the evaluation
// at mid-length.
class MemberCheck : public ::testing::Test {
 protected:
  // Adds the rolled I to the section table; its number.
  static int AddRolledI() {
    fs::ProfileDimensions d;
    d.h = 200, d.s = 100, d.g = 6, d.t = 9, d.r = 10;
    auto profile = fs::BuildProfile('I', fs::kRolled, d);
    if (!profile) return 0;
    profile->FMaterial = &designkernel::testing::FixtureSteel();
    auto section = std::make_unique<fs::TPrzekroj>();
    section->Material = &designkernel::testing::FixtureSteel();
    section->Profiles.push_back(std::move(profile));
    if (!section->CalcProperties(true)) return 0;
    return fs::SectionTable().Append(std::move(section));
  }

  void Prepare(int endSection = 0) {
    if (designed_ == 0) designed_ = AddRolledI();
    ASSERT_NE(designed_, 0);
    beam_.Member().Bar(1).SectionA = designed_;
    beam_.Member().Bar(1).SectionB = endSection != 0 ? endSection : designed_;
    BindRun(data_, working_);
    working_.Copy(designed_);
    static_cast<void>(designkernel::SectionTorsionData(*working_));
    record_.Mu1 = record_.Mu2 = 1;
    record_.BetaX2 = 1;
    NormaliseMemberLengths(record_, beam_.Length());
    SetCheckOptions(Working(), false, record_, data_);
    CheckUtilisation(1, 1, Working(), beam_.Length() / 2, record_, data_);
    working_.State().Notifier = &notifier_;
  }
  fs::TPrzekroj& Working() { return *working_; }

  struct Scan {
    double max = 0, x = 0;
    int side = 0, k = 0, points = 0;
  };
  Scan RunScan(CheckFunction check) {
    Scan s;
    const LengthScan scan = ScanMemberLength(check, 1, 0, record_, data_);
    s.max = scan.Max, s.x = scan.X;
    if (scan.Side) s.side = *scan.Side;
    s.k = working_.State().GoverningCheckIndex;
    EXPECT_EQ(scan.Governing, s.k);  // the scan returns what it leaves in the run
    s.points = scan.Points;
    return s;
  }

  BeamFixture beam_{4};
  int designed_ = 0;
  MemberWorkingSection working_{beam_.Tables()};
  MemberRecord record_;
  CheckData data_;
  RecordingNotifier notifier_;
};

TEST_F(MemberCheck, ScanPointsPerInterval) {
  // A point load at mid-span splits the results into two intervals: 9
  // points each (j = 0..8), plus the member points 0 and 1 m of the record.
  beam_.Load(model::kLoadForce, 2, 2, 10, 10).SolveMember();
  ASSERT_EQ(beam_.Member().Bar(1).Segments.size(), 2u);
  Prepare();
  EXPECT_EQ(RunScan(NoCheck).points, 18 + 2);
}

TEST_F(MemberCheck, ScanOfOneInterval) {
  // One interval: 17 points, and no member point.
  beam_.Load(model::kLoadDistributed, 0, 4, 10, 10).SolveMember();
  Prepare();
  ASSERT_EQ(beam_.Member().Bar(1).Segments.size(), 1u);
  record_.Points = {0, -1, -1, -1, -1, -1, 0, 0};
  const Scan s = RunScan(BendingCheck);
  EXPECT_EQ(s.points, 17);
  // A uniformly loaded span: the largest bending ratio at mid-span.
  EXPECT_DOUBLE_EQ(s.x, 2);
  EXPECT_EQ(s.side, 1);
  EXPECT_GT(s.max, 0);
  // A check function other than GoverningCheck leaves the index as it was.
  working_.State().GoverningCheckIndex = 5;
  EXPECT_EQ(RunScan(BendingCheck).k, 5);
}

TEST_F(MemberCheck, MemberWithoutIntervals) {
  beam_.Load(model::kLoadDistributed, 0, 4, 10, 10).SolveMember();
  Prepare();
  beam_.Member().Bar(1).Segments.clear();
  record_.Points = {0, -1, -1, -1, -1, -1, 0, 0};
  working_.State().GoverningCheckIndex = 8;
  const Scan s = RunScan(GoverningCheck);
  EXPECT_EQ(s.points, 0);
  EXPECT_EQ(s.max, 0);
  EXPECT_EQ(s.x, 0);
  EXPECT_EQ(s.k, -1);
}

TEST_F(MemberCheck, GoverningCheckOfABeam) {
  // 10 kN/m on 4 m: M = 20 kNm at mid-span, a bending ratio; the scan finds
  // the same value as the check at that point.
  beam_.Load(model::kLoadDistributed, 0, 4, 10, 10).SolveMember();
  Prepare();
  const Scan s = RunScan(GoverningCheck);
  ASSERT_GT(s.max, 0);
  CheckData at = data_;
  const double u = GoverningCheck(1, s.side, Working(), s.x, record_, at);
  EXPECT_DOUBLE_EQ(u, s.max);
  EXPECT_EQ(working_.State().GoverningCheckIndex, s.k);
  EXPECT_TRUE(s.k == kCheckStress || s.k == kCheckBending || s.k == kCheckBendingShear) << s.k;
  // No compression anywhere: never the compression checks.
  EXPECT_EQ(data_.Compressed, 0);
  for (double x = 0; x <= 4; x += 0.25) {
    GoverningCheck(1, 1, Working(), x, record_, at);
    EXPECT_NE(working_.State().GoverningCheckIndex, kCheckCompression);
    EXPECT_NE(working_.State().GoverningCheckIndex, kCheckCompressionBending);
    EXPECT_FALSE(std::isnan(at.BendingValue));
  }
}

TEST_F(MemberCheck, TensionOnlyMemberNeverGovernsInCompression) {
  // A tie pulled by 500 kN along the bar (a load along it at the roller),
  // bent by its own small transverse load.
  beam_.Load(model::kLoadDistributed, 0, 4, 2, 2).Load(model::kLoadForce, 4, 4, 500, 500, 90).SolveMember();
  Prepare();
  ASSERT_GT(model::BarMinOf(beam_.Member(), model::BarAxialAt, 1).Value, 0) << "the load must pull";
  CheckData at = data_;
  for (double x = 0; x <= 4; x += 0.5) {
    GoverningCheck(1, 1, Working(), x, record_, at);
    const int k = working_.State().GoverningCheckIndex;
    EXPECT_NE(k, kCheckCompression);
    EXPECT_NE(k, kCheckCompressionBending);
  }
}

TEST_F(MemberCheck, CompressedMemberGovernsInCompression) {
  // The same load pushing: compression governs.
  beam_.Load(model::kLoadDistributed, 0, 4, 2, 2).Load(model::kLoadForce, 4, 4, 500, 500, -90).SolveMember();
  Prepare();
  ASSERT_LT(model::BarMinOf(beam_.Member(), model::BarAxialAt, 1).Value, 0);
  const Scan s = RunScan(GoverningCheck);
  EXPECT_TRUE(s.k == kCheckCompression || s.k == kCheckCompressionBending) << s.k;
}

TEST_F(MemberCheck, TiesGoToTheCheckMetFirst) {
  // At a point of the member's own section (not the working one) the shear
  // resistance comes from the record: make the shear ratio equal to what
  // governs there, and shear (met first) takes over.
  beam_.Load(model::kLoadDistributed, 0, 4, 10, 10).SolveMember();
  Prepare();
  fs::TPrzekroj& own = fs::SectionTable().At(designed_);
  CheckData at = data_;
  at.VRx = 0;
  at.VRy = 1e9;
  const double x = 1;
  const double u = GoverningCheck(1, 1, own, x, record_, at);
  const int k = working_.State().GoverningCheckIndex;
  ASSERT_NE(k, kCheckShear);
  ASSERT_NE(at.Vy, 0);
  double vr = std::fabs(at.Vy) / u;
  while (std::fabs(at.Vy / vr) < u) vr = std::nextafter(vr, 0.0);
  while (std::fabs(at.Vy / vr) > u) vr = std::nextafter(vr, 1e300);
  ASSERT_EQ(std::fabs(at.Vy / vr), u);
  at.VRy = vr;
  EXPECT_EQ(GoverningCheck(1, 1, own, x, record_, at), u);
  EXPECT_EQ(working_.State().GoverningCheckIndex, kCheckShear);
}

TEST_F(MemberCheck, OnlyTheRunsOwnWorkingSectionIsRecomputed) {
  beam_.Load(model::kLoadDistributed, 0, 4, 10, 10).SolveMember();
  Prepare();
  // framecalc's scratch slot holding the same section is not the run's.
  fs::SectionTable().SetScratch(Working().Clone());
  fs::TPrzekroj& slot = *fs::SectionTable().Scratch();
  CheckData at = data_;
  at.VRx = 0;
  at.VRy = 1e9;
  const double kept = ShearCheck(1, 1, slot, 1, record_, at);
  EXPECT_EQ(at.VRy, 1e9);
  EXPECT_LT(kept, 1e-6);
  // Check data bound to no working section recompute nothing either.
  CheckData unbound = at;
  unbound.Working = nullptr;
  EXPECT_EQ(ShearCheck(1, 1, Working(), 1, record_, unbound), kept);
  EXPECT_EQ(unbound.VRy, 1e9);
  // The run's own section: the resistances are worked out again.
  EXPECT_GT(ShearCheck(1, 1, Working(), 1, record_, at), 1e-3);
  EXPECT_NE(at.VRy, 1e9);
}

TEST_F(MemberCheck, ATaperedScanInterpolatesTheRunsSectionAlone) {
  beam_.Load(model::kLoadDistributed, 0, 4, 10, 10).SolveMember();
  Prepare();
  Prepare(AddRolledI());
  auto slot = std::make_unique<fs::TPrzekroj>();
  const fs::TPrzekroj* framecalcs = slot.get();
  fs::SectionTable().SetScratch(std::move(slot));
  const fs::TPrzekroj* before = working_.Get();
  const Scan s = RunScan(GoverningCheck);
  EXPECT_EQ(s.points, 17 + 2);
  EXPECT_EQ(fs::SectionTable().Scratch(), framecalcs);
  // The working section is the last point's interpolation.
  EXPECT_NE(working_.Get(), before);
  EXPECT_TRUE(beam_.Member().Bar(1).IsTapered());
}

TEST_F(MemberCheck, ConditionFiftyEightOffWarnsOncePerScan) {
  // A tapered member (two equal end sections under different numbers) with
  // condition (58) switched off, analysed to first order.
  beam_.Load(model::kLoadDistributed, 0, 4, 10, 10).SolveMember();
  Prepare();
  const int other = AddRolledI();
  Prepare(other);
  record_.Check58 = 0;
  beam_.Member().SecondOrder = 0;
  RunScan(GoverningCheck);
  ASSERT_EQ(notifier_.texts.size(), 1u);
  EXPECT_EQ(notifier_.texts[0], "Przy wyłączeniu sprawdzania warunku (58), \nnależy użyć teorii II-go rzędu z imperfekcjami.");
  RunScan(GoverningCheck);
  EXPECT_EQ(notifier_.texts.size(), 2u);
  // Second order: no message.
  beam_.Member().SecondOrder = 1;
  RunScan(GoverningCheck);
  EXPECT_EQ(notifier_.texts.size(), 2u);
  // A prismatic member always checks (58).
  beam_.Member().Bar(1).SectionB = designed_;
  beam_.Member().SecondOrder = 0;
  RunScan(GoverningCheck);
  EXPECT_EQ(record_.Check58, 1);
  EXPECT_EQ(notifier_.texts.size(), 2u);
}

TEST_F(MemberCheck, ZeroTensionResistanceGivesZeroNotNaN) {
  // A section of a non-steel-strength: fd 0 leaves NRt 0.
  beam_.Load(model::kLoadDistributed, 0, 4, 10, 10).Load(model::kLoadForce, 4, 4, 50, 50, 90).SolveMember();
  Prepare();
  CheckData at = data_;
  TensionCheck(1, 1, Working(), 1, record_, at);
  at.Axial = {};
  // The member's own section: Axial is recomputed, so zero its area.
  fs::TPrzekroj& own = fs::SectionTable().At(designed_);
  const double area = own.Area;
  own.Area = 0;
  const double u = TensionCheck(1, 1, own, 1, record_, at);
  EXPECT_EQ(at.Axial.NR, 0);
  EXPECT_EQ(u, 0);
  const double g = GoverningCheck(1, 1, own, 1, record_, at);
  EXPECT_FALSE(std::isnan(g));
  EXPECT_NE(working_.State().GoverningCheckIndex, kCheckTension);
  own.Area = area;
}

}  // namespace
}  // namespace steeldes

namespace steeldes {
namespace {

// Every kept result is served while its inputs stay and worked out again
// when one of them changes. Each row evaluates a step, replaces its kept
// output by a marker and sees the marker served; then changes one input
// and sees what a run with nothing kept gives, not the marker.
TEST_F(MemberCheck, KeptResultsAreServedOnlyForTheInputsTheyWereWorkedOutFrom) {
  beam_.Load(model::kLoadDistributed, 0, 4, 10, 10).SolveMember();
  ScanReuse& kept = working_.Reuse();
  struct Row {
    const char* name;
    std::function<double(CheckData&)> evaluate;  // the step's output as the check data show it
    std::function<void()> mark;                  // the kept output replaced by a marker
    std::function<void()> change;                // one of the step's inputs changed
  };
  const auto at = [this](auto check) {
    return [this, check](CheckData& d) { return check(1, 1, Working(), 1, record_, d); };
  };
  const auto sectionClass = [this](CheckData& d) {
    TensionCheck(1, 1, Working(), 1, record_, d);
    return static_cast<double>(d.SectionClass);
  };
  const auto maxAbsMx = [this](CheckData& d) {
    GoverningCheck(1, 1, Working(), 1, record_, d);
    return d.MaxAbsMx;
  };
  // With the load above the centroid the load point's distance takes the
  // sign of the moments along the member.
  const auto ltbLoadPoint = [this](CheckData& d) {
    record_.LoadPointAo = 50;
    BendingCheck(1, 1, Working(), 1, record_, d);
    return d.Ltb.As;
  };
  const auto fd = [this](CheckData& d) {
    LocalStabilityCheck(1, 1, Working(), 1, record_, d);
    return d.Fd;
  };
  const auto markClass = [&kept] { kept.Class.Keep(*kept.Class.Key(), 7); };
  const auto markMoments = [&kept] {
    EquivalentMoments m = *kept.Moments.Value();
    m.MaxAbsMx = 12345;
    kept.Moments.Keep(*kept.Moments.Key(), m);
  };
  const auto markLtb = [&kept] {
    const std::array<double, 3> m = *kept.LtbMoments.Value();
    kept.LtbMoments.Keep(*kept.LtbMoments.Key(), {-m[0], -m[1], -m[2]});
  };
  const auto markInteraction = [&kept] {
    CompressionBendingResult c = *kept.Interaction.Value();
    c.Utilisation = 123;
    kept.Interaction.Keep(*kept.Interaction.Key(), c);
  };
  const auto markDeflection = [&kept] {
    DeflectionResult c = *kept.Deflection.Value();
    c.Utilisation = 123;
    kept.Deflection.Keep(*kept.Deflection.Key(), c);
  };
  const auto markWalls = [&kept] { kept.WallModels.Keep(*kept.WallModels.Key(), {1, 1}); };
  const std::vector<Row> rows = {
      {"class: the stiffener spacing", sectionClass, markClass, [this] { record_.DistA = 1500; }},
      {"class: the section's J2", sectionClass, markClass, [this] { Working().J2 *= 1.01; }},
      {"moments: a restraint", maxAbsMx, markMoments, [this] { record_.RestraintA1 = 5; }},
      {"moments: the out-of-plane load", maxAbsMx, markMoments, [this] { record_.LoadOutQ = 1; }},
      {"lateral buckling moments: an end moment", ltbLoadPoint, markLtb, [this] { record_.MomentOutA = 2; }},
      {"interaction: the bracing", at(CompressionBendingCheck), markInteraction,
       [this] { record_.BracingL1 = 1000; }},
      {"deflection: the drift height", at(DeflectionCheckAt), markDeflection, [this] { record_.DriftHeight = 100; }},
      {"deflection: the limit", at(DeflectionCheckAt), markDeflection, [this] { record_.DeflLimitY = 1; }},
      {"wall models: the stiffener depth", fd, markWalls, [this] { record_.DistB1 = 50; }},
      {"wall models: the section's W1Top", fd, markWalls, [this] { Working().W1Top *= 1.01; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    record_ = MemberRecord{};
    Prepare();
    const ScanReuseScope scope(&kept);
    CheckData d = data_;
    const double worked = row.evaluate(d);
    row.mark();
    EXPECT_NE(row.evaluate(d), worked);  // the marker, served
    row.change();
    const double after = row.evaluate(d);
    kept.Forget();
    kept.WallModels.Forget();
    EXPECT_EQ(after, row.evaluate(d));  // as worked out afresh
  }
}

TEST_F(MemberCheck, WallModelsKeptWhileTheSectionStays) {
  beam_.Load(model::kLoadDistributed, 0, 4, 10, 10).SolveMember();
  Prepare();
  CheckData at = data_;
  GoverningCheck(1, 1, Working(), 1, record_, at);
  ASSERT_FALSE(working_.State().WallModel.empty());
  const designkernel::TScianka* first = working_.State().WallModel[0].get();
  const std::uint8_t fabrication = first->Fabrication;
  GoverningCheck(1, 1, Working(), 2, record_, at);
  EXPECT_EQ(working_.State().WallModel[0].get(), first);
  // The profile turned welded: the walls follow.
  Working().Profiles[0]->FRodzaj = fs::kUserDefined;
  GoverningCheck(1, 1, Working(), 2, record_, at);
  EXPECT_NE(working_.State().WallModel[0]->Fabrication, fabrication);
  // Kept models give what rebuilt ones give.
  Working().Profiles[0]->FRodzaj = fs::kRolled;
  for (double x = 0; x <= 4; x += 0.5) {
    CheckData kept = at;
    CheckData rebuilt = at;
    const double u1 = GoverningCheck(1, 1, Working(), x, record_, kept);
    const int k1 = working_.State().GoverningCheckIndex;
    working_.State().Kept.WallModels.Forget();
    const double u2 = GoverningCheck(1, 1, Working(), x, record_, rebuilt);
    EXPECT_EQ(u1, u2);
    EXPECT_EQ(k1, working_.State().GoverningCheckIndex);
    EXPECT_EQ(kept.Stress, rebuilt.Stress);
    EXPECT_EQ(kept.Bending, rebuilt.Bending);
    EXPECT_EQ(kept.ShearAreas, rebuilt.ShearAreas);
    EXPECT_EQ(kept.InteractionSides, rebuilt.InteractionSides);
  }
  // A wall model built by anyone else is not taken for the member's.
  BuildShearWallModel(working_.State(), Working(), 1, working_.State().ShearWallModel, 0, 0, 0);
  EXPECT_EQ(working_.State().Kept.WallModels.Key(), nullptr);
}

}  // namespace
}  // namespace steeldes

namespace steeldes {
namespace {

TEST_F(MemberCheck, EvaluationAtAPoint) {
  // A prismatic member of class 1..3: condition (58) is always checked, the
  // effective section's ratios are exactly 1 and its shifts 0, so the
  // corrected moments are the moments.
  beam_.Load(model::kLoadDistributed, 0, 4, 10, 10).SolveMember();
  record_.Check58 = 0;
  Prepare();
  EXPECT_EQ(record_.Check58, 1);
  EXPECT_LE(data_.SectionClass, 3);
  EXPECT_EQ(data_.EffRatio1, 1.0);
  EXPECT_EQ(data_.EffRatio2, 1.0);
  EXPECT_EQ(data_.EffRatio3, 1.0);
  EXPECT_EQ(data_.EccX, 0.0);
  EXPECT_EQ(data_.EccY, 0.0);
  // Mid-span of 10 kN/m on 4 m: |Mx| = 20 kNm, and (54) is Mx / (φL MRx).
  EXPECT_NEAR(std::fabs(data_.Mx), 20, 1e-9);
  EXPECT_NEAR(data_.BendingValue, 20 / (data_.BendingData2 * data_.Bending.MRx), 1e-12);
  EXPECT_GT(data_.LtbValue, 0);
  EXPECT_GT(data_.Buckling.NRc, 0);
  // Not a built-up section: the connector data stay as they were.
  EXPECT_EQ(data_.Connectors.Values(), (std::array<double, 15>{}));
  // A member number outside 1..156 gives the operation up.
  CheckData other = data_;
  EXPECT_THROW(CheckUtilisation(157, 1, Working(), 1, record_, other), std::out_of_range);
  EXPECT_THROW(GoverningCheck(0, 1, Working(), 1, record_, other), std::out_of_range);
  EXPECT_THROW(static_cast<void>(ScanMemberLength(GoverningCheck, 1, 61, record_, data_)), std::out_of_range);
}

TEST_F(MemberCheck, TaperedMemberKeepsConditionFiftyEightSwitch) {
  beam_.Load(model::kLoadDistributed, 0, 4, 10, 10).SolveMember();
  Prepare();
  const int other = AddRolledI();
  record_.Check58 = 0;
  Prepare(other);
  EXPECT_EQ(record_.Check58, 0);
}

}  // namespace
}  // namespace steeldes

namespace steeldes {
namespace {

TEST_F(MemberCheck, EqualShearAndTensionGiveShear) {
  // An angle tie connected through one leg by several fasteners, pulled by
  // 500 kN: A = 10 + 30/39·9 = 16.92 cm² resists 363.8 kN, so tension
  // (above the gross-area stress) governs and no shear resistance is left
  // for the axial force. Out-of-plane end moments 5 and −5 kNm give a shear
  // and no moment at mid-span. At a point of the member's own section the
  // shear resistance comes from the record: made equal to the tension
  // ratio, shear (met first) governs.
  beam_.Load(model::kLoadForce, 4, 4, 500, 500, 90).SolveMember();
  fs::ProfileDimensions d;
  d.h = 100, d.s = 100, d.g = 10, d.t = 10, d.r = 12;
  auto profile = fs::BuildProfile('L', fs::kRolled, d);
  ASSERT_TRUE(profile);
  profile->FMaterial = &designkernel::testing::FixtureSteel();
  auto section = std::make_unique<fs::TPrzekroj>();
  section->Material = &designkernel::testing::FixtureSteel();
  section->Profiles.push_back(std::move(profile));
  ASSERT_TRUE(section->CalcProperties(true));
  designed_ = fs::SectionTable().Append(std::move(section));
  record_.EccentricConnection = 1;
  record_.MomentOutA = 5;
  record_.MomentOutB = -5;
  Prepare();
  fs::TPrzekroj& own = fs::SectionTable().At(designed_);
  CheckData at = data_;
  at.VRx = 0;
  at.VRy = 1e9;
  const double x = 2;
  const double u = GoverningCheck(1, 1, own, x, record_, at);
  ASSERT_NEAR(at.Mx, 0, 1e-9);
  ASSERT_NEAR(at.My, 0, 1e-9);
  ASSERT_GT(u, 1);
  ASSERT_EQ(working_.State().GoverningCheckIndex, kCheckTension);
  ASSERT_GT(std::fabs(at.Vy), 1e-3);
  double vr = std::fabs(at.Vy) / u;
  while (std::fabs(at.Vy / vr) < u) vr = std::nextafter(vr, 0.0);
  while (std::fabs(at.Vy / vr) > u) vr = std::nextafter(vr, 1e300);
  ASSERT_EQ(std::fabs(at.Vy / vr), u);
  at.VRy = vr;
  EXPECT_EQ(GoverningCheck(1, 1, own, x, record_, at), u);
  EXPECT_EQ(working_.State().GoverningCheckIndex, kCheckShear);
}

}  // namespace
}  // namespace steeldes

namespace steeldes {
namespace {

// A 4 m rolled I is far longer than its restraint spacing L1max (about
// 0,8 m): until the user takes coefficients from the table (λ̄L handed to
// the engine as +1) or gives λ̄L, φL = 1 stands for a check not made. The
// table's first row (no coefficients) leaves Mcr infinite and λ̄L 0 as the
// defaults do.
TEST_F(MemberCheck, LateralBucklingUncheckedOnlyOnTheDefaults) {
  struct Case {
    const char* what;
    double lambdaL, a1, a2, b, loM;
    bool bends, unchecked;
  };
  const Case cases[] = {
      {"defaults, 4 m unbraced", 0, 0, 0, 0, 0, true, true},
      {"uniform load row taken", 1, 0.61, 0.53, 1.14, 0, true, false},
      {"first row taken", 1, 0, 0, 0, 0, true, true},
      {"lambda given by the user", -0.8, 0, 0, 0, 0, true, false},
      {"restraints at 0.5 m", 0, 0, 0, 0, 0.5, true, false},
      {"no bending about x", 0, 0, 0, 0, 0, false, false},
  };
  beam_.Load(model::kLoadDistributed, 0, 4, 10, 10).SolveMember();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    record_ = MemberRecord{};
    record_.BucklingLengthOmega = c.loM;
    Prepare();
    record_.LambdaLGiven = c.lambdaL;
    record_.CoefA1 = c.a1, record_.CoefA2 = c.a2, record_.CoefB = c.b;
    CheckUtilisation(1, 1, Working(), 2, record_, data_);
    if (!c.bends) data_.BendsX = 0;  // as for a member without a moment about x
    ASSERT_GT(data_.Ltb.L1Max, 500);
    ASSERT_LT(data_.Ltb.L1Max, 4000);
    EXPECT_EQ(LateralBucklingUnchecked(Working(), record_, data_, 4), c.unchecked);
    // Only a computed or given λ̄L brings φL below 1.
    if (c.bends) {
      EXPECT_EQ(data_.BendingData2 < 1, !c.unchecked && c.loM == 0);
    }
  }
}

}  // namespace
}  // namespace steeldes

namespace steeldes {
namespace {

// What a scan point leaves, bit for bit: its value and check, the section
// class, the member-wide facts, the record's factors and the deflections.
struct PointTrace {
  std::vector<double> Values;
  bool operator==(const PointTrace&) const = default;
};
std::vector<PointTrace>* tracedPoints = nullptr;
bool loadFollowsX = false;

double TracedGoverningCheck(int member, int side, fs::TPrzekroj& s, double x, MemberRecord& r, CheckData& d) {
  if (loadFollowsX) r.LoadOutQ = x;
  const double u = GoverningCheck(member, side, s, x, r, d);
  tracedPoints->push_back({{u, static_cast<double>(EngineOf(d).GoverningCheckIndex),
                            static_cast<double>(d.SectionClass), d.MaxAbsMx, d.MaxAbsMy,
                            static_cast<double>(d.SignMx), static_cast<double>(d.SignMy),
                            static_cast<double>(d.BendsX), static_cast<double>(d.BendsY),
                            static_cast<double>(d.Compressed), static_cast<double>(d.Tensioned), r.BetaX, r.BetaX2,
                            r.BetaY, d.BendingValue, d.LtbValue, d.Deflection.MaxX, d.Deflection.MaxY,
                            static_cast<double>(d.DeflectionFlag), r.DeflSpanY, r.DeflSpanX, d.Interaction.DeltaX,
                            d.Interaction.PhiL, d.InteractionSides.X, d.InteractionSides.Y}});
  return u;
}

// The same with every step worked out afresh at every point.
double TracedAfresh(int member, int side, fs::TPrzekroj& s, double x, MemberRecord& r, CheckData& d) {
  d.Working->Reuse().On = false;
  return TracedGoverningCheck(member, side, s, x, r, d);
}

TEST_F(MemberCheck, ScanGivesAtEveryPointWhatWorkingItOutAfreshGives) {
  struct Case {
    const char* name;
    double momentOutA, loadOutQ;
    double givenBetaX;  // negative: the user's
    bool loadFollowsX;  // the out-of-plane load changes from point to point
  };
  const Case cases[] = {
      {"in-plane forces only", 0, 0, 0, false},
      {"out-of-plane loading", 5, 2, 0, false},
      {"beta given by the user", -3, 1, -0.7, false},
      {"inputs changing between points", 5, 0, 0, true},
  };
  beam_.Load(model::kLoadDistributed, 0, 4, 10, 10).Load(model::kLoadForce, 4, 4, -40, -40, 90).SolveMember();
  Prepare();
  const MemberRecord prepared = record_;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    record_ = prepared;
    record_.MomentOutA = c.momentOutA;
    record_.LoadOutQ = c.loadOutQ;
    record_.BetaX = c.givenBetaX;
    loadFollowsX = c.loadFollowsX;
    const MemberRecord start = record_;
    std::vector<PointTrace> kept, afresh;
    tracedPoints = &kept;
    const Scan withReuse = RunScan(TracedGoverningCheck);
    const MemberRecord after = record_;
    record_ = start;
    tracedPoints = &afresh;
    const Scan without = RunScan(TracedAfresh);
    tracedPoints = nullptr;
    ASSERT_EQ(kept.size(), afresh.size());
    for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i], afresh[i]) << "point " << i;
    EXPECT_EQ(withReuse.max, without.max);
    EXPECT_EQ(withReuse.x, without.x);
    EXPECT_EQ(withReuse.k, without.k);
    EXPECT_EQ(after.BetaX, record_.BetaX);
    EXPECT_EQ(after.BetaY, record_.BetaY);
    if (c.givenBetaX < 0) {
      EXPECT_EQ(after.BetaX, c.givenBetaX);
    }
  }
  loadFollowsX = false;
}

}  // namespace
}  // namespace steeldes
