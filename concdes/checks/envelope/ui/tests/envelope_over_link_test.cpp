// The envelope of the required reinforcement over the DDE stand-in: the
// combinations of framecalc's own combination run, read back from the side
// file's bytes, each poked to the design host (framecalc's service over the
// same task in this process) and the bar data requested again; the
// governing combination left active and message 1127 posted to the host's
// window.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <memory>
#include <string>
#include <vector>

#include "concdes/checks/envelope/envelope.h"
#include "concdes/checks/member/testing/link_host.h"
#include "concdes/checks/member/testing/simple_span.h"
#include "designprotocol/design_items.h"
#include "designshell/ui/dde_framecalc_link.h"
#include "designshell/ui/remote_host_window.h"
#include "framecalc/analysis/combinations.h"
#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/load_groups.h"
#include "platform/core/binary_stream.h"
#include "rcdesign/checks/member/member_forces.h"
#include "tests/designhost/design_host.h"

namespace concdes {

namespace rc = rcdesign;

namespace {

namespace fm = framecalc::model;
namespace fd = designprotocol;

template <typename F>
bool WaitFor(F done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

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

// The simple span with a second variable group: A 5 kN/m, B 10 kN/m over
// the whole span, both independent; framecalc combines them.
struct TwoGroupSpan {
  TwoGroupSpan() {
    fm::testing::FrameLoad(1, fm::kLoadDistributed, 0, 6, 10, 10, 0, 'B');
    fm::TModelTables& m = fm::Model();
    m.GroupCount = 2;
    m.Group(2) = m.Group(1);
    m.Group(2).Letter = 'B';
    m.UsedGroups = m.ActiveGroups = fm::GroupLetterBit('A') | fm::GroupLetterBit('B');
    for (int i = 1; i <= fm::kMaxGroups; ++i)
      for (int j = 1; j <= fm::kMaxGroups; ++j) m.Relation(i, j) = fm::kRelationNone;
    ok = framecalc::analysis::RunCombinations(m);
    // Through the side file's bytes, as the design program reads it.
    side = fm::DecodeCombinationFile(fm::EncodeCombinationFile({}, fm::CombinationArrays())).Arrays;
  }
  testing::SimpleSpanTask task;
  bool ok = false;
  fm::TCombinationArrays side;
};

TEST(EnvelopeOverLink, EveryCombinationPokedThenTheGoverningOne) {
  TwoGroupSpan span;
  ASSERT_TRUE(span.ok);
  testing::ConcreteBeam beam;
  designhost::TDesignHost host;
  ASSERT_TRUE(host.Start());
  designshell::TDdeFramecalcLink link(host.Handle());
  const std::unique_ptr<designshell::TLinkConversation> conversation = link.Connect(1);
  ASSERT_TRUE(conversation);
  testing::LinkDesignHost framecalc(*conversation, fm::Model());
  fm::TModelTables design;
  ASSERT_TRUE(testing::MemberTablesFromBlock(framecalc.Request(fd::kItemBarData), design));
  framecalc.Design = &design;
  designshell::TRemoteHostWindow window(host.Handle());

  rc::DesignContext& context = beam.rc.context;
  rc::CollectBarCombinations(context, 1, &span.side);
  context.CombinationFileRead = true;
  context.ActiveLoadSet = {fm::GroupLetterBit('A'), 0};
  ASSERT_GE(context.BarCombinations.size(), 2u);
  // The set that gives the largest moment at mid-span.
  const fm::TKombTag& mid = span.side.Przedz[0].Forces[fm::kRowMaxM][8].Tag;
  const rc::LoadSetPair heaviest{fm::TagToGroupSet(mid.Groups), fm::TagToGroupSet(mid.MinFactorGroups)};
  ASSERT_EQ(heaviest.Id1 & fm::GroupLetterBit('B'), fm::GroupLetterBit('B'));

  EnvelopeEnvironment env;
  env.Host = &framecalc;
  env.PostModelChanged = [&window](std::uint32_t flags) { (void)window.PostModelChanged(flags); };
  const std::size_t before = Transactions(host.Journal()).size();
  rc::TPrzekWym* current = nullptr;
  {
    beam.rc.context.Task = &design;
    rc::BuildDesignSections(beam.member);
    ASSERT_EQ(EnvelopeRequiredReinforcement(beam.member, env, current, true, kEnvelopeBottom),
              EnvelopeOutcome::Done);
  }
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->ReqBottom.Combination, heaviest);
  EXPECT_EQ(context.ActiveLoadSet, heaviest);
  EXPECT_GT(current->ReqBottom.ReqBottom, 0);

  std::vector<std::string> seen = Transactions(host.Journal());
  seen.erase(seen.begin(), seen.begin() + static_cast<std::ptrdiff_t>(before));
  std::vector<std::string> expected;
  for (std::size_t i = 0; i <= context.BarCombinations.size(); ++i) {
    expected.push_back("poke AktywneObc");
    expected.push_back("request Pret32");
  }
  EXPECT_EQ(seen, expected);
  // framecalc took the governing set as its active groups.
  EXPECT_EQ(fm::Model().ActiveGroups, heaviest.Id1);
  ASSERT_TRUE(WaitFor([&] { return !host.Messages().empty(); }));
  EXPECT_EQ(host.Messages().back().LParam, 0x800);
  EXPECT_EQ(host.Messages().back().WParam, 0);
}

}  // namespace
}  // namespace concdes
