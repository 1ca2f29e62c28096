/*
 * Tests the envelope runs on a beam whose load follows the combination poked into a fake host. The
 * fixture ties the loop together: a poke stores the load set, the refresh applies its load, and
 * the run then solves with the new forces. The first tests use the real section solvers and check
 * the sequence of pokes, the reuse of finished sections, skipping and stopping. Later ones put a
 * table in place of a solver, so that folding and selection can be checked with chosen numbers.
 * The last goes in through the member run's hooks.
 */
#include "concdes/checks/envelope/envelope.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "designprotocol/design_items.h"
#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/load_groups.h"
#include "platform/core/binary_stream.h"
#include "rcdesign/checks/member/member_forces.h"
#include "rcdesign/checks/member/testing/escape_at_poll.h"
#include "rcdesign/checks/member/testing/fake_design_host.h"
#include "rcdesign/checks/member/testing/member_fixture.h"

namespace concdes {

namespace rc = rcdesign;

namespace {

namespace fm = framecalc::model;
using rcdesign::testing::EscapeAtPoll;
using rcdesign::testing::MemberBarFixture;

std::uint32_t Bit(char letter) { return fm::GroupLetterBit(letter); }

// A side file of one bar whose governing rows name the combinations A, B
// and C (in this order), read back from its bytes as the program reads it.
fm::TCombinationArrays SideFileABC() {
  // Every point is first tagged A, then one point in each of two rows is changed to B and C. The
  // many repeats of A must collapse to one entry when the combinations are collected, which the
  // first test asserts.
  fm::TCombinationArrays arrays;
  arrays.Pr.resize(1);
  arrays.Pr[0].SegmentCount = 1;
  arrays.Przedz.resize(1);
  const auto tag = [](std::uint32_t groups) { return fm::TKombTag{fm::GroupSetToTag(groups), fm::GroupSetToTag(0)}; };
  for (auto& row : arrays.Przedz[0].Forces)
    for (auto& point : row) point.Tag = tag(Bit('A'));
  arrays.Przedz[0].Forces[fm::kRowMaxM][5].Tag = tag(Bit('B'));
  arrays.Przedz[0].Forces[fm::kRowMinN][9].Tag = tag(Bit('C'));
  return fm::DecodeCombinationFile(fm::EncodeCombinationFile({}, arrays)).Arrays;
}

// A 6 m beam, 300 × 500 of B25 with 3 ⌀20 at the bottom, simply supported
// under q of the combination framecalc was switched to: A 10, B 20, C 15
// kN/m; the active set is A.
struct EnvelopeBeam {
  // The forces are set and the design sections built before the combinations are collected and the
  // host hooks installed. The hooks capture `this`, so a beam must stay where it was constructed
  // and not be copied or moved.
  EnvelopeBeam() {
    f.member.Fcd = 13.3;
    f.rc.record.Cover = 0.05;
    for (double p : {0.0, 0.5, 1.0}) f.rc.record.BarGroups.push_back(std::make_unique<rc::TPretGlb>(5, 20, p, 30, 30, 30));
    SetLoad(10);
    rc::BuildDesignSections(f.member);
    const fm::TCombinationArrays side = SideFileABC();
    rc::CollectBarCombinations(context(), 1, &side);
    context().CombinationFileRead = true;
    // The poke only stores the set; the load changes at the refresh. A run that solved without
    // refreshing would still see the previous combination's forces, and the expected reinforcement
    // would not come out.
    host.OnPoke = [this](std::string_view item, std::span<const std::uint8_t> data) {
      if (item == designprotocol::kItemActiveGroups) pending = platform::BufferReader(data).U32();
      return true;
    };
    // Whatever is neither B nor C falls to 10 kN/m, which covers A and the initial `pending` of 0.
    host.OnRefresh = [this] { SetLoad(pending == Bit('B') ? 20 : (pending == Bit('C') ? 15 : 10)); };
    env.Host = &host;
    env.PostModelChanged = [this](std::uint32_t flags) { posted.push_back(flags); };
    env.WaitCursor = [this](bool on) { cursor.push_back(on); };
    env.Question = [this](int text, int caption) {
      asked.emplace_back(text, caption);
      return answer;
    };
  }
  // For q = 20 on 6 m the two terms are 60 and -10, and 60 · 3 - 10 · 9 gives 90 kNm at mid-span.
  // A gives half of that and C three quarters, so B must govern.
  void SetLoad(double q) { f.SetForces(0, q * f.Length() / 2, 0, -q / 2); }
  rc::DesignContext& context() { return f.rc.context; }
  rc::TPrzekWym& Section(std::size_t i) { return *context().DesignSections.Items[i]; }
  // Of 20 design sections, the two either side of mid-span need the most
  // (equal but for rounding); the one before mid-span governs.
  static constexpr std::size_t kMid = 9;
  // Reads the first of the two ids in the 8-byte payload. There must have been a poke, as `back()`
  // on an empty list is undefined.
  std::uint32_t LastPoked() { return platform::BufferReader(host.Pokes.back()).U32(); }
  // Design sections at these positions only.
  void SectionsAt(std::initializer_list<double> positions) {
    // Clearing the list destroys the old sections, so this must come before pointers are taken
    // with `Section` and before the run.
    context().DesignSections.Clear();
    for (double p : positions) rc::AddDesignSection(context().DesignSections, 1, p);
  }

  MemberBarFixture f{rcdesign::testing::ConcreteSection('B', {.h = 500, .s = 300}), 6};
  rcdesign::testing::FakeDesignHost host;
  EnvelopeEnvironment env;
  std::uint32_t pending = 0;
  std::vector<std::uint32_t> posted;
  std::vector<bool> cursor;
  std::vector<std::pair<int, int>> asked;
  bool answer = true;
};

// Follows a full run from the side file to the final switch. No solver is replaced here, so the
// reinforcement comes from the real computation.
TEST(EnvelopeRequired, SweepsTheSideFileCombinationsThenPokesTheGoverningOne) {
  EnvelopeBeam b;
  ASSERT_EQ(b.context().BarCombinations,
            (std::vector<rc::LoadSetPair>{{Bit('A'), 0}, {Bit('B'), 0}, {Bit('C'), 0}}));
  rc::TPrzekWym* current = nullptr;
  ASSERT_EQ(EnvelopeRequiredReinforcement(b.f.member, b.env, current, true, kEnvelopeBottom), EnvelopeOutcome::Done);
  // Three rounds of poke and refresh, then the governing set's.
  ASSERT_EQ(b.host.Log.size(), 8u);
  for (std::size_t i = 0; i < 8; i += 2) {
    EXPECT_EQ(b.host.Log[i], "poke AktywneObc");
    EXPECT_EQ(b.host.Log[i + 1], "refresh");
  }
  EXPECT_EQ(b.host.Pokes.back().size(), 8u);
  // q = 20 governs the bottom bars next to mid-span.
  EXPECT_EQ(b.LastPoked(), Bit('B'));
  EXPECT_EQ(b.context().ActiveLoadSet, (rc::LoadSetPair{Bit('B'), 0}));
  ASSERT_EQ(b.context().DesignSections.Count(), 20);
  EXPECT_EQ(current, &b.Section(EnvelopeBeam::kMid));
  const rc::TPrzekWym& mid = b.Section(EnvelopeBeam::kMid);
  // Both neighbours of mid-span carry practically the same demand, so a tolerance is used here,
  // while `current` above must be exactly the earlier one.
  EXPECT_NEAR(b.Section(EnvelopeBeam::kMid + 1).ReqBottom.ReqBottom, mid.ReqBottom.ReqBottom, 1e-9);
  EXPECT_EQ(mid.ReqBottom.Combination, (rc::LoadSetPair{Bit('B'), 0}));
  EXPECT_GT(mid.ReqBottom.ReqBottom, 0);
  EXPECT_NEAR(mid.ReqBottom.ReqBottom, 6.5, 0.1);  // about 90 kNm over 0.87 d at 310 MPa
  EXPECT_EQ(mid.ReqTop.ReqTop, 0);
  // Three bars of 20 mm give 3 · π · 20² / 4 = 942 mm², or 9.42 cm²; dividing by 400 joins the 4
  // and the change to cm². The sum is compared, so the check does not depend on which layer the
  // bars are booked to.
  EXPECT_NEAR(mid.ReqBottom.ProvidedAs1 + mid.ReqBottom.ProvidedAs2, 3 * 3.14159265 * 20 * 20 / 400, 1e-6);
  // Sections with little demand are counted as well: the count tells combinations worked through,
  // not results kept.
  for (const auto& s : b.context().DesignSections) EXPECT_EQ(s->ReqCount, 3);
  EXPECT_EQ(b.posted, std::vector<std::uint32_t>{framecalc::kernel::kChangeActiveGroups});
  EXPECT_EQ(b.cursor.front(), true);
  EXPECT_EQ(b.cursor.back(), false);
  EXPECT_FALSE(b.context().Busy);
  EXPECT_TRUE(b.asked.empty());
  // The slenderness of the governing set is in the dialog's record again.
  EXPECT_EQ(b.f.state.Lambda, -2);
}

// The first run fills the counts to 3 for the whole member. The second, on one section, finds its
// count complete, skips the loop and switches once, from the stored record.
TEST(EnvelopeRequired, ACompleteCurrentSectionPokesOnlyTheFinalSet) {
  EnvelopeBeam b;
  rc::TPrzekWym* current = nullptr;
  ASSERT_EQ(EnvelopeRequiredReinforcement(b.f.member, b.env, current, true, kEnvelopeBottom), EnvelopeOutcome::Done);
  b.host.Log.clear();
  b.host.Pokes.clear();
  b.posted.clear();
  current = &b.Section(1);
  ASSERT_EQ(EnvelopeRequiredReinforcement(b.f.member, b.env, current, false, kEnvelopeBottom), EnvelopeOutcome::Done);
  EXPECT_EQ(b.host.Log, (std::vector<std::string>{"poke AktywneObc", "refresh"}));
  EXPECT_EQ(current, &b.Section(1));
  // The set poked is the one that governs section 1 itself, not the one found for the whole
  // member.
  EXPECT_EQ(b.LastPoked(), b.Section(1).ReqBottom.Combination.Id1);
  // The flag is written out as a number here, so changing the constant's value would show up.
  EXPECT_EQ(b.posted, std::vector<std::uint32_t>{0x800});
}

// Zero combinations equal the fresh counts of 0, so nothing is solved. The selection then finds a
// demand of 0, which is not enough to replace the initial set, and C is poked back.
TEST(EnvelopeRequired, AnEmptyCombinationListPokesTheInitialSetBack) {
  EnvelopeBeam b;
  b.context().BarCombinations.clear();
  b.context().ActiveLoadSet = {Bit('C'), Bit('C')};
  rc::TPrzekWym* current = nullptr;
  ASSERT_EQ(EnvelopeRequiredReinforcement(b.f.member, b.env, current, true, kEnvelopeTop), EnvelopeOutcome::Done);
  EXPECT_EQ(b.host.Log, (std::vector<std::string>{"poke AktywneObc", "refresh"}));
  EXPECT_EQ(b.LastPoked(), Bit('C'));
  for (const auto& s : b.context().DesignSections) EXPECT_EQ(s->ReqTop.ReqTop, 0);
  EXPECT_EQ(b.posted.size(), 1u);
}

TEST(EnvelopeRequired, NothingRunsWithoutTheSideFileOrWhileBusy) {
  for (const bool busy : {false, true}) {
    EnvelopeBeam b;
    // Giving both fields the same value makes each pass fail on one condition alone: the first has
    // no side file and is not busy, the second has the file but is busy.
    b.context().CombinationFileRead = busy;
    b.context().Busy = busy;
    rc::TPrzekWym* current = nullptr;
    EXPECT_EQ(EnvelopeRequiredReinforcement(b.f.member, b.env, current, true, kEnvelopeTop), EnvelopeOutcome::Skipped);
    EXPECT_TRUE(b.host.Log.empty());
    EXPECT_TRUE(b.posted.empty());
    // A skipped run must leave the flag as it found it, since it belongs to the computation that
    // set it.
    EXPECT_EQ(b.context().Busy, busy);
    EXPECT_EQ(current, nullptr);
  }
}

TEST(EnvelopeRequired, EscapeAnsweredYesStopsAndRestores) {
  EnvelopeBeam b;
  const std::size_t sections = b.context().DesignSections.Items.size();
  rc::TPrzekWym* current = &b.Section(2);
  {
    // In the second combination.
    const EscapeAtPoll escape(static_cast<int>(sections) + 3);
    ASSERT_EQ(EnvelopeRequiredReinforcement(b.f.member, b.env, current, true, kEnvelopeBottom),
              EnvelopeOutcome::Aborted);
  }
  EXPECT_EQ(b.asked, (std::vector<std::pair<int, int>>{{rc::kMsgAbortQuestion, kMsgEnvelopeCaption}}));
  // Three switches of two entries: A, B, and back to the initial A.
  EXPECT_EQ(b.host.Log.size(), 6u);
  EXPECT_EQ(b.LastPoked(), Bit('A'));
  EXPECT_EQ(b.context().ActiveLoadSet, (rc::LoadSetPair{Bit('A'), 0}));
  EXPECT_EQ(current, &b.Section(2));
  for (const auto& s : b.context().DesignSections) {
    // Even the completed round of A is dropped, so the next run starts from nothing instead of
    // mixing old and new counts.
    EXPECT_EQ(s->ReqCount, 0);
    EXPECT_EQ(s->ReqBottom.ReqBottom, 0);
  }
  // The model-changed message belongs to the finished path; a stopped run restores the set without
  // posting it.
  EXPECT_TRUE(b.posted.empty());
  EXPECT_EQ(b.cursor.back(), false);
  EXPECT_FALSE(b.context().Busy);
}

TEST(EnvelopeRequired, EscapeAnsweredNoGoesOn) {
  EnvelopeBeam b;
  b.answer = false;
  rc::TPrzekWym* current = nullptr;
  const EscapeAtPoll escape(4);
  ASSERT_EQ(EnvelopeRequiredReinforcement(b.f.member, b.env, current, true, kEnvelopeBottom), EnvelopeOutcome::Done);
  EXPECT_EQ(b.asked.size(), 1u);
  EXPECT_EQ(b.LastPoked(), Bit('B'));
  // Answering No clears the flag. Had it stayed set, the question would come up again at the next
  // section and `asked` would hold more than one entry.
  EXPECT_FALSE(b.env.AbortFlag);
}

// Section computations that give what a table says for (section, combination).
struct Given {
  double As1 = 0, As2 = 0;
  double PlaneA = -1;  // negative: As1 at the bottom
  // The default 0 passes the required fold, which drops negative values alone, but not the
  // capacity fold, which needs a positive one. Capacity tables therefore have to give it.
  double Lambda = 0;
};
using GivenTable = std::map<std::pair<std::size_t, std::uint32_t>, Given>;

// Works out the section from the number of calls, as the solver is not told its index. This holds
// for a whole-member run on fresh sections, where each combination calls the solver once per
// section in order. The counter lives in the closure, so every beam needs its own solver.
SectionComputation FromTable(EnvelopeBeam& b, const GivenTable& table) {
  return [&b, table, call = std::size_t{0}](rc::MemberContext& member, const framecalc::sections::TPrzekroj&,
                                            rc::SectionStateRec& state, const rc::OutlinePoints&, const rc::TEdgeList&,
                                            const rc::TZCollection&) mutable {
    const std::size_t section = call++ % b.context().DesignSections.Items.size();
    // The combination is taken from the active set, so a lookup succeeds only if the switch came
    // before the solve.
    const auto it = table.find({section, member.Design.ActiveLoadSet.Id1});
    // False stands for no solution: the combination is still counted but nothing is folded.
    if (it == table.end()) return false;
    state.AsReq1 = it->second.As1;
    state.AsReq2 = it->second.As2;
    state.Plane.A = it->second.PlaneA;
    state.Lambda = it->second.Lambda;
    // These become the folded forces: -(-40e6) / 1e6 = 40 for the moment, and 10 or -10 for the
    // axial force. The sign of N follows As1, which lets a table row choose the axial block.
    state.Mx = -40e6;
    state.N = it->second.As1 > 0 ? 10e3 : -10e3;
    return true;
  };
}

// One table yields a different winner for each kind. The top compares 5 with 3, the sum 6 with 5,
// and the bottom 4 with 3; section 2, with 1 + 1, leads in none.
TEST(EnvelopeRequired, TheEnvelopeKindChoosesSectionAndCombination) {
  // Section 0: A gives 5 cm² at the top. Section 1: B gives 3 + 3 (the
  // largest sum), C 4 at the bottom (As2 there, the plane rising).
  const GivenTable table{{{0, Bit('A')}, {0, 5}},
                         {{1, Bit('B')}, {3, 3}},
                         {{1, Bit('C')}, {0, 4, 1}},
                         {{2, Bit('A')}, {1, 1}}};
  struct Case {
    int kind;
    std::size_t section;
    char set;
  };
  for (const Case c : {Case{kEnvelopeTop, 0, 'A'}, Case{kEnvelopeTopAndBottom, 1, 'B'}, Case{kEnvelopeBottom, 1, 'C'}}) {
    EnvelopeBeam b;
    b.SectionsAt({0.25, 0.5, 0.75});
    b.env.Solvers.DetermineRequiredReinforcement = FromTable(b, table);
    rc::TPrzekWym* current = nullptr;
    ASSERT_EQ(EnvelopeRequiredReinforcement(b.f.member, b.env, current, true, c.kind), EnvelopeOutcome::Done);
    EXPECT_EQ(current, &b.Section(c.section)) << c.kind;
    EXPECT_EQ(b.LastPoked(), Bit(c.set)) << c.kind;
    EXPECT_EQ(b.Section(1).ReqBottom.ReqBottom, 4);
    // C adds up to 4 and must not displace the 6 of B, although it takes over the bottom record of
    // the same section.
    EXPECT_EQ(b.Section(1).ReqTotal.Combination.Id1, Bit('B'));
    EXPECT_EQ(b.Section(0).ReqTop.ReqTop, 5);
  }
}

// Sections 1 and 2 both need 4 at the top, from different combinations. The strict comparison
// keeps section 1, and its set B goes with it.
TEST(EnvelopeRequired, EqualValuesKeepTheEarlierSection) {
  EnvelopeBeam b;
  b.SectionsAt({0.25, 0.5, 0.75});
  b.env.Solvers.DetermineRequiredReinforcement =
      FromTable(b, {{{0, Bit('A')}, {0, 2}}, {{1, Bit('B')}, {0, 4}}, {{2, Bit('C')}, {0, 4}}});
  rc::TPrzekWym* current = nullptr;
  ASSERT_EQ(EnvelopeRequiredReinforcement(b.f.member, b.env, current, true, kEnvelopeTop), EnvelopeOutcome::Done);
  EXPECT_EQ(current, &b.Section(1));
  EXPECT_EQ(b.LastPoked(), Bit('B'));
}

// Utilisation 1.25 of section 0 beats 1 of section 1 for moments and for axial forces alike. Kind
// 1 selects nothing, so `current` stays null and the initial A is poked back, though the blocks
// are filled just the same.
TEST(EnvelopeCapacity, UtilisationsByPlaneAndAxialSignAndTheForceKind) {
  // Section 0: A at λ 2 (u 0.5, tension), B at λ 0.8 (u 1.25, compression,
  // the plane rising); section 1: C at λ 1 (u 1).
  const GivenTable table{{{0, Bit('A')}, {1, 0, -1, 2}},
                         {{0, Bit('B')}, {0, 1, 1, 0.8}},
                         {{1, Bit('C')}, {1, 0, -1, 1}},
                         {{1, Bit('A')}, {1, 0, -1, -1}}};
  struct Case {
    int kind;
    // A function rather than a pointer, because each case builds its own beam and the section's
    // address is not known beforehand.
    rc::TPrzekWym* (*expected)(EnvelopeBeam&);
    std::uint32_t poked;
  };
  for (const Case c : {Case{0, [](EnvelopeBeam& b) { return &b.Section(0); }, Bit('B')},
                       Case{2, [](EnvelopeBeam& b) { return &b.Section(0); }, Bit('B')},
                       Case{1, [](EnvelopeBeam&) -> rc::TPrzekWym* { return nullptr; }, Bit('A')}}) {
    EnvelopeBeam b;
    b.SectionsAt({0.25, 0.5});
    b.env.Solvers.CheckActualReinforcement = FromTable(b, table);
    rc::TPrzekWym* current = nullptr;
    ASSERT_EQ(EnvelopeCapacityCheck(b.f.member, b.env, current, true, c.kind), EnvelopeOutcome::Done);
    EXPECT_EQ(current, c.expected(b)) << c.kind;
    EXPECT_EQ(b.LastPoked(), c.poked) << c.kind;
    const rc::TPrzekWym& s0 = b.Section(0);
    EXPECT_DOUBLE_EQ(s0.CapM1.Utilisation, 0.5);
    EXPECT_DOUBLE_EQ(s0.CapM1.Force, 40);
    EXPECT_DOUBLE_EQ(s0.CapM2.Utilisation, 1.25);
    EXPECT_EQ(s0.CapM2.Combination.Id1, Bit('B'));
    EXPECT_DOUBLE_EQ(s0.CapN2.Force, 10);
    EXPECT_DOUBLE_EQ(s0.CapN1.Force, -10);
    EXPECT_DOUBLE_EQ(b.Section(1).CapM1.Utilisation, 1);  // a negative λ does not count
    // Rows with a negative λ and combinations missing from the table count too.
    for (const auto& s : b.context().DesignSections) EXPECT_EQ(s->CapCount, 3);
  }
}

// Enters from the member run's search, with the envelope mode switched on so that it uses the
// hooks. The position comes back in metres, hence the section's fraction times 6. B as the last
// poke shows that the governing set was left active on this path as well.
TEST(EnvelopeRun, TheMemberRunSearchGoesThroughTheEnvelope) {
  EnvelopeBeam b;
  b.context().Options.EnvelopeMode = 1;
  MemberRunSolvers solvers;
  SetEnvelopeSolvers(solvers, b.env);
  GoverningSection g;
  MostDemandingRequiredSection(b.f.member, g, kEnvelopeBottom, solvers);
  EXPECT_NEAR(g.X, b.Section(EnvelopeBeam::kMid).Position * 6, 1e-9);
  EXPECT_GT(g.Value, 0);
  EXPECT_EQ(b.LastPoked(), Bit('B'));
}

}  // namespace
}  // namespace concdes
