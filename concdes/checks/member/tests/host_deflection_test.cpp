// The deflection check against framecalc's own service: the unit-force
// answers and the member's results come from framecalc's analysis of a
// simply supported beam, not from numbers the test writes.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "concdes/checks/member/deflection.h"
#include "concdes/checks/member/testing/server_host.h"
#include "concdes/checks/member/testing/simple_span.h"
#include "framecalc/model/bar_results.h"

namespace concdes {
namespace {

namespace fm = framecalc::model;

TEST(HostDeflection, SimpleSpanWithFramecalcsUnitForces) {
  testing::SimpleSpanTask task;
  testing::ConcreteBeam beam;
  testing::ServerDesignHost host(fm::Model(), 1);
  fm::TModelTables* design = host.Tables(designprotocol::kItemBarData);
  ServiceCheck check;
  check.Host = &host;
  check.Results.AllLoads = host.Tables(designprotocol::kItemBarDataCharacteristic);
  check.Results.LongTerm = host.Tables(designprotocol::kItemBarDataLongTerm);
  ASSERT_NE(design, nullptr);
  ASSERT_NE(check.Results.AllLoads, nullptr);
  ASSERT_NE(check.Results.LongTerm, nullptr);
  host.Log.clear();

  beam.rc.context.Task = design;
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
