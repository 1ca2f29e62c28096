// The deflection check against framecalc's own service: the unit-force
// answers and the member's results come from framecalc's analysis of a
// simply supported beam, not from numbers the test writes.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "concdes/rccheck/deflection.h"
#include "concdes/rccheck/testing/server_host.h"
#include "concdes/rcmodel/testing/rc_fixtures.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/testing/frame_builder.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/testing/plate_section.h"

namespace concdes {
namespace {

namespace fm = framecalc::model;

// framecalc's task: one bar of 6 m from a pin to a roller under q = 5 kN/m
// of the variable group A, of which no part is long-term (a load square to
// the bar has the bar's own angle).
struct SimpleSpanTask {
  SimpleSpanTask() {
    fm::ResetModel();
    framecalc::sections::SectionTable().Clear();
    framecalc::sections::testing::AddSteelPlateSection(500, 300);
    using namespace fm::testing;
    FrameNode(0, 0);
    FrameNode(6, 0);
    FrameBar(1, 2, fm::kReleaseRigidRigid);
    FrameSupport(1, fm::kSupportPin);
    FrameSupport(2, fm::kSupportRoller);
    FrameLoad(1, fm::kLoadDistributed, 0, 6, 5, 5, 0, 'A');
    fm::TModelTables& m = fm::Model();
    m.GroupCount = 1;
    m.Group(1) = fm::TGrupaObcRec{};
    m.Group(1).Letter = 'A';
    m.Group(1).Kind = fm::kGroupVariable;
    m.Group(1).LongTermFactor = 0;
    m.UsedGroups = m.ActiveGroups = fm::GroupLetterBit('A');
  }
  ~SimpleSpanTask() {
    fm::ResetModel();
    framecalc::sections::SectionTable().Clear();
  }
  SimpleSpanTask(const SimpleSpanTask&) = delete;
  SimpleSpanTask& operator=(const SimpleSpanTask&) = delete;
};

// concdes's side: the 300 × 500 beam of B25 with three ⌀20 at the bottom.
struct ConcreteBeam {
  ConcreteBeam() {
    rc.context.Member.Length = 6;
    member.Fcd = 13.3;
    rc.record.Cover = 0.05;
    for (double p : {0.0, 0.5, 1.0}) rc.record.BarGroups.push_back(std::make_unique<TPretGlb>(5, 20, p, 30, 30, 30));
  }
  testing::MemberFixture rc{testing::ConcreteSection('B', {.h = 500, .s = 300})};
  SectionStateRec state;
  MemberContext member{rc.context, rc.record, state};
};

TEST(HostDeflection, SimpleSpanWithFramecalcsUnitForces) {
  SimpleSpanTask task;
  ConcreteBeam beam;
  testing::ServerDesignHost host(fm::Model(), 1);
  fm::TModelTables* design = host.Tables(framecalc::design::kItemBarData);
  ServiceCheck check;
  check.Host = &host;
  check.Results.AllLoads = host.Tables(framecalc::design::kItemBarDataCharacteristic);
  check.Results.LongTerm = host.Tables(framecalc::design::kItemBarDataLongTerm);
  ASSERT_NE(design, nullptr);
  ASSERT_NE(check.Results.AllLoads, nullptr);
  ASSERT_NE(check.Results.LongTerm, nullptr);
  host.Log.clear();

  const fm::TModelInUse inUse(*design);
  BuildDeflectionStations(beam.member, check);
  ASSERT_EQ(check.Stations->size(), 33u);
  ComputeStiffnessAlongMember(beam.member, check);
  const TPrzekRs& mid = *(*check.Stations)[16];
  // framecalc's answers: M = qL²/8 under all loads, none long-term, and a
  // unit force at mid-span gives L/4 there and nothing at the ends.
  EXPECT_NEAR(std::fabs(mid.M), 22.5, 1e-6);
  EXPECT_NEAR(mid.Ml, 0, 1e-9);
  EXPECT_NEAR(std::fabs(mid.Mx), 1.5, 1e-9);
  EXPECT_NEAR(mid.M0, 0, 1e-9);
  EXPECT_NEAR(mid.ML, 0, 1e-9);
  EXPECT_NEAR(mid.DA, 0, 1e-12);
  EXPECT_EQ(mid.Cracked, 0);

  // Uncracked: a = 5 q L⁴/(384 Ecm JI) within the stations' integration.
  const double as = 3 * std::numbers::pi * 1e-4;
  const double alpha = 200000.0 / 30000;
  const double y0 = as * 0.21 / (as + 0.15 / alpha);
  const double jI = 0.003125 + y0 * y0 * 0.15 + alpha * as * (0.21 - y0) * (0.21 - y0);
  EXPECT_NEAR(mid.Bs, 30000 * jI, 1e-9);
  const double closed = 5 * 5 * std::pow(6, 4) / (384 * 30000 * jI * 1000);
  EXPECT_NEAR(std::fabs(DeflectionAt(beam.member, check, 3)), closed, 0.002 * closed);
  // Positive in the sense of the bar results: along the moment's unit force.
  EXPECT_GT(DeflectionAt(beam.member, check, 3) * mid.M * mid.Mx, 0);

  // The order framecalc sees.
  ASSERT_EQ(host.Log.size(), 3u + 4u * 33u);
  EXPECT_EQ(host.Log.front(), "request Pret32_char");
  EXPECT_EQ(host.Log[1 + 2 * 33], "request Pret32_dlug");
  EXPECT_EQ(host.Log.back(), "request Pret32");
}

}  // namespace
}  // namespace concdes
