// The deflection check over the DDE stand-in: concdes's conversation with
// the design host (framecalc's service over the same task in this
// process), the unit-force answers as framecalc gives them and the order
// of the requests the host sees.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "concdes/checks/member/deflection.h"
#include "concdes/checks/member/testing/link_host.h"
#include "concdes/checks/member/testing/server_host.h"
#include "concdes/checks/member/testing/simple_span.h"
#include "designprotocol/design_items.h"
#include "designshell/ui/dde_framecalc_link.h"
#include "tests/designhost/design_host.h"

namespace concdes {
namespace {

namespace fm = framecalc::model;
namespace fd = designprotocol;

// The host's request and poke lines, without their sizes and data.
std::vector<std::string> Transactions(const std::vector<std::string>& journal) {
  std::vector<std::string> out;
  for (const std::string& line : journal) {
    if (line.rfind("request ", 0) != 0 && line.rfind("poke ", 0) != 0) continue;
    const std::size_t item = line.find(' ') + 1;
    out.push_back(line.substr(0, line.find(' ', item)));
  }
  return out;
}

TEST(DeflectionOverLink, SimpleSpanWithTheHostsUnitForces) {
  testing::SimpleSpanTask task;
  testing::ConcreteBeam beam;
  designhost::TDesignHost host;
  ASSERT_TRUE(host.Start());
  designshell::TDdeFramecalcLink link(host.Handle());
  const std::unique_ptr<designshell::TLinkConversation> conversation = link.Connect(1);
  ASSERT_TRUE(conversation);
  testing::LinkDesignHost framecalc(*conversation, fm::Model());

  fm::TModelTables design, allLoads, longTerm;
  ASSERT_TRUE(testing::MemberTablesFromBlock(framecalc.Request(fd::kItemBarData), design));
  ASSERT_TRUE(testing::MemberTablesFromBlock(framecalc.Request(fd::kItemBarDataCharacteristic), allLoads));
  ASSERT_TRUE(testing::MemberTablesFromBlock(framecalc.Request(fd::kItemBarDataLongTerm), longTerm));
  const std::size_t before = Transactions(host.Journal()).size();

  ServiceCheck check;
  check.Host = &framecalc;
  check.Results = {&allLoads, &longTerm};
  {
    beam.rc.context.Task = &design;
    BuildDeflectionStations(beam.member, check);
    ComputeStiffnessAlongMember(beam.member, check);
  }
  const TPrzekRs& mid = *(*check.Stations)[16];
  EXPECT_NEAR(std::fabs(mid.Mx), 1.5, 1e-9);  // L/4 under the unit force
  EXPECT_NEAR(std::fabs(mid.M), 22.5, 1e-6);
  EXPECT_EQ(mid.Cracked, 0);

  // 5 q L⁴/(384 Ecm JI) of the uncracked beam.
  const double as = 3 * std::numbers::pi * 1e-4;
  const double alpha = 200000.0 / 30000;
  const double y0 = as * 0.21 / (as + 0.15 / alpha);
  const double jI = 0.003125 + y0 * y0 * 0.15 + alpha * as * (0.21 - y0) * (0.21 - y0);
  const double closed = 5 * 5 * std::pow(6, 4) / (384 * 30000 * jI * 1000);
  double a = 0;
  {
    beam.rc.context.Task = &design;
    a = DeflectionAt(beam.member, check, 3);
  }
  EXPECT_NEAR(std::fabs(a), closed, 0.002 * closed);

  // What the host saw of the deflection run: the switching items around
  // the two passes of 33 positions each.
  std::vector<std::string> seen = Transactions(host.Journal());
  seen.erase(seen.begin(), seen.begin() + static_cast<std::ptrdiff_t>(before));
  std::vector<std::string> expected{"request Pret32_char"};
  for (const char* pass : {"request Pret32_dlug", "request Pret32"}) {
    for (int i = 0; i < 33; ++i) {
      expected.push_back("poke JednostkoweObcM");
      expected.push_back("request JednostkoweMomenty");
    }
    expected.push_back(pass);
  }
  EXPECT_EQ(seen, expected);
}

TEST(DeflectionOverLink, UnansweredUnitForcesGiveZeros) {
  testing::SimpleSpanTask task;
  testing::ConcreteBeam beam;
  designhost::TDesignHost host;
  ASSERT_TRUE(host.Start());
  host.SetFault(std::string(fd::kItemUnitMoments), designhost::TItemFault::kWithhold);
  designshell::TDdeFramecalcLink link(host.Handle());
  const std::unique_ptr<designshell::TLinkConversation> conversation = link.Connect(1);
  ASSERT_TRUE(conversation);
  testing::LinkDesignHost framecalc(*conversation, fm::Model());
  fm::TModelTables design;
  ASSERT_TRUE(testing::MemberTablesFromBlock(framecalc.Request(fd::kItemBarData), design));

  ServiceCheck check;
  check.Host = &framecalc;
  beam.rc.context.Task = &design;
  BuildDeflectionStations(beam.member, check);
  ComputeStiffnessAlongMember(beam.member, check);
  for (const auto& s : *check.Stations) {
    EXPECT_EQ(s->M0, 0);
    EXPECT_EQ(s->Mx, 0);
    EXPECT_EQ(s->DA, 0);
  }
  EXPECT_EQ(DeflectionAt(beam.member, check, 3), 0);
}

}  // namespace
}  // namespace concdes
