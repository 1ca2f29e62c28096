/*
 * Checks the records that keep the extreme results over all load combinations together with the
 * tag of the combination that gave each one. The merge functions are first fed made-up values and
 * tags, starting from records set to infinities. Full runs on small frames follow; for the portal
 * each combination is also solved separately and its extremes are gathered at the envelope's own
 * division points. The model and the combination arrays are shared, so the portal test copies the
 * envelopes before it runs the combinations again.
 */
#include "framecalc/analysis/envelopes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "framecalc/analysis/combinations.h"
#include "framecalc/analysis/solver_state.h"
#include "framecalc/analysis/static_analysis.h"
#include "framecalc/analysis/tests/solver_fixture.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/testing/plate_section.h"
#include "platform/core/binary_stream.h"
#include "platform/core/key_state.h"
#include "platform/core/resources.h"

namespace framecalc::analysis {
namespace {

using model::GroupLetterBit;
using model::Model;
using model::TKombTag;

constexpr double kInf = std::numeric_limits<double>::infinity();

// The tests use single bits such as 2, 4 and 8 as labels that show which merge call supplied an
// entry.
TKombTag FirstByteTag(std::uint8_t first) { return TKombTag{{first, 0, 0}, {0, 0, 0}}; }

// A reaction record at its start values.
model::TKombReakRec StartReak() {
  model::TKombReakRec rec;
  for (int b = 0; b < 6; ++b) {
    // Blocks come in pairs, the even one for the largest and the odd one for the smallest value,
    // with b / 2 choosing H, V or M. Block 3 is therefore the smallest V and starts at plus
    // infinity, so the first merged value replaces it.
    for (auto& e : rec.Blocks[static_cast<std::size_t>(b)]) e.Values[static_cast<std::size_t>(b / 2)] = b % 2 == 0 ? -kInf : kInf;
  }
  return rec;
}

// Each size comes from writing a default record into its own buffer, so a field added to or
// dropped from a writer shows here as a changed byte count.
TEST(EnvelopeRecords, SizesOfTheSideFileRecords) {
  const struct {
    std::size_t size;
    std::size_t want;
  } cases[] = {
      {[] { platform::BufferWriter w; model::WriteKombPrzemWz(w, {}); return w.Data().size(); }(), 42},
      {[] { platform::BufferWriter w; model::WriteKombReak(w, {}); return w.Data().size(); }(), 754},
      {[] { platform::BufferWriter w; model::WriteKombPr(w, {}); return w.Data().size(); }(), 130},
      {[] { platform::BufferWriter w; model::WriteKombPrzedz(w, {}); return w.Data().size(); }(), 4028},
  };
  for (const auto& c : cases) EXPECT_EQ(c.size, c.want);
}

TEST(EnvelopeRecords, GroupXTravelsInBitZeroOfTheIdentifier) {
  model::ResetModel();
  Model().ActiveGroups = GroupLetterBit('A') | GroupLetterBit('X');
  Model().MinFactorGroups = GroupLetterBit('X');
  const TKombTag tag = CurrentCombinationTag();
  // A sets bit 1 of the first byte and X bit 0, which together make 0x03. The way back is compared
  // with bit 0 added to the set, because the conversion leaves that bit on.
  EXPECT_EQ(tag.Groups, (model::GroupTag{0x03, 0, 0}));
  EXPECT_EQ(tag.MinFactorGroups, (model::GroupTag{0x01, 0, 0}));
  EXPECT_EQ(model::TagToGroupSet(tag.Groups), Model().ActiveGroups | 1u);
  platform::BufferWriter w;
  model::WriteKombTag(w, tag);
  EXPECT_EQ(w.Data(), (platform::Bytes{0x03, 0, 0, 0x01, 0, 0}));
  model::ResetModel();
}

// A block's four entries share one key and differ in what accompanies it: larger V, smaller V,
// larger M, smaller M. When the keys tie, each entry is decided separately, so one block can hold
// tags of different combinations.
TEST(EnvelopeRecords, ReactionTiesKeepTheSecondaryExtremes) {
  model::TKombReakRec rec = StartReak();
  MergeReaction(rec, 5, 1, 2, FirstByteTag(2));
  // With V 3 against 1 and M -1 against 2, the second call wins the larger V and the smaller M,
  // and the first call keeps the other two entries.
  MergeReaction(rec, 5 + 5e-6, 3, -1, FirstByteTag(4));  // the same H within 1e-5
  for (int block : {model::kBlockMaxReactX, model::kBlockMinReactX}) {
    const auto& e = rec.Blocks[static_cast<std::size_t>(block)];
    EXPECT_EQ(e[0].Tag, FirstByteTag(4)) << block;  // larger V
    EXPECT_EQ(e[1].Tag, FirstByteTag(2)) << block;  // smaller V
    EXPECT_EQ(e[2].Tag, FirstByteTag(2)) << block;  // larger M
    EXPECT_EQ(e[3].Tag, FirstByteTag(4)) << block;  // smaller M
    EXPECT_EQ(e[0].Values, (std::array<double, 3>{5 + 5e-6, 3, -1}));
  }
  // A larger H takes the whole block; the smallest-H block keeps its pair.
  MergeReaction(rec, 6, 0, 0, FirstByteTag(8));
  for (const auto& e : rec.Blocks[model::kBlockMaxReactX]) EXPECT_EQ(e.Tag, FirstByteTag(8));
  EXPECT_EQ(rec.Blocks[model::kBlockMinReactX][0].Tag, FirstByteTag(4));
  // V and M blocks: the largest V is 3 (tag 4); smallest M -1 (tag 4).
  EXPECT_EQ(rec.Blocks[model::kBlockMaxReactY][0].Tag, FirstByteTag(4));
  // The V values merged so far are 1, 3 and 0, and the M values 2, -1 and 0. The smallest V thus
  // comes from the third call and the largest M from the first.
  EXPECT_EQ(rec.Blocks[model::kBlockMinReactY][0].Tag, FirstByteTag(8));
  EXPECT_EQ(rec.Blocks[model::kBlockMinReactM][0].Tag, FirstByteTag(4));
  EXPECT_EQ(rec.Blocks[model::kBlockMaxReactM][0].Tag, FirstByteTag(2));
}

// The resultant is the root of H squared plus V squared, so (3, 4), (4, 3) and (0, 5) all give 5
// and the larger |M| decides among them. A larger resultant wins whatever its moment: the first 5
// comes with |M| = 1 and still replaces the entry that had M = 3.
TEST(EnvelopeRecords, ResultantEntryFillsOnlyAboveZeroOrWithAMoment) {
  model::TKombReakRec rec = StartReak();
  MergeReaction(rec, 0, 5e-6, 0, FirstByteTag(2));  // R equal to 0 within 1e-5, no moment
  EXPECT_EQ(rec.MaxResultant.Tag, TKombTag{});
  MergeReaction(rec, 0, 5e-6, 3, FirstByteTag(4));  // equal R, a moment
  EXPECT_EQ(rec.MaxResultant.Tag, FirstByteTag(4));
  MergeReaction(rec, 3, 4, -1, FirstByteTag(8));
  EXPECT_EQ(rec.MaxResultant.Tag, FirstByteTag(8));
  MergeReaction(rec, 4, 3, 2, FirstByteTag(16));  // same R, larger |M|
  EXPECT_EQ(rec.MaxResultant.Tag, FirstByteTag(16));
  EXPECT_EQ(rec.MaxResultant.Values, (std::array<double, 3>{4, 3, 2}));
  MergeReaction(rec, 0, 5, 1, FirstByteTag(32));  // same R, smaller |M|
  EXPECT_EQ(rec.MaxResultant.Tag, FirstByteTag(16));
}

TEST(EnvelopeRecords, ForceTiesKeepTheLargerAccompanyingForce) {
  model::TKombPrzedzRec rec;
  // Rows 0 to 2 hold the largest M, T and N, rows 3 to 5 the smallest; row % 3 is the component
  // that serves as the row's key.
  for (int row = 0; row < 6; ++row)
    for (auto& e : rec.Forces[static_cast<std::size_t>(row)]) e.Values[static_cast<std::size_t>(row % 3)] = row < 3 ? -kInf : kInf;
  MergeSegmentPoint(rec, 3, 10, 1, 1, false, 0, 0, FirstByteTag(2));
  // The three M values count as equal, so |N| decides: 5 beats 1 here, and the 2 of the next call
  // does not beat 5. The tie rule is the same for the largest and the smallest M, which is why
  // both rows end with tag 4.
  MergeSegmentPoint(rec, 3, 10 + 1e-6, 1, -5, false, 0, 0, FirstByteTag(4));  // equal M, larger |N|
  MergeSegmentPoint(rec, 3, 10, 1, 2, false, 0, 0, FirstByteTag(8));          // equal M, smaller |N|
  EXPECT_EQ(rec.Forces[model::kRowMaxM][3].Tag, FirstByteTag(4));
  EXPECT_EQ(rec.Forces[model::kRowMinM][3].Tag, FirstByteTag(4));
  // The N keys differ: plain extremes.
  EXPECT_EQ(rec.Forces[model::kRowMaxN][3].Tag, FirstByteTag(8));
  EXPECT_EQ(rec.Forces[model::kRowMinN][3].Tag, FirstByteTag(4));
  // N ties with the 2 merged before, and |M| = 20 beats 10, so the entry changes hands although N
  // has hardly moved.
  MergeSegmentPoint(rec, 3, 20, 0, 2 + 1e-6, false, 0, 0, FirstByteTag(16));  // equal N, larger |M|
  EXPECT_EQ(rec.Forces[model::kRowMaxN][3].Tag, FirstByteTag(16));
  // Other points untouched.
  EXPECT_EQ(rec.Forces[model::kRowMaxM][2].Tag, TKombTag{});
  EXPECT_EQ(rec.Forces[model::kRowMaxM][2].Values[0], -kInf);
}

// Runs real analyses: unlike the candidate tests it leaves the evaluator alone, so the merged
// values come from solved frames.
class Envelopes : public testing_support::SolverFrame {
 protected:
  static void SetUpTestSuite() {
    SolverFrame::SetUpTestSuite();
    const std::pair<int, const char*> texts[] = {
        {273, "Zła specyfikacja kombinacji. "}, {278, "Przerwać kombinacje ?"}, {280, "KOMBINATORYKA"}};
    for (const auto& [id, text] : texts) {
      if (platform::ResourceSet::Program().String(static_cast<std::uint16_t>(id))) continue;
      platform::ResourceSet::Program().AddScript(
          "envelope-test-" + std::to_string(id),
          "STRINGTABLE\nBEGIN\n  " + std::to_string(id) + ", \"" + std::string(text) + "\"\nEND\n");
    }
  }
  void SetUp() override {
    SolverFrame::SetUp();
    sections::ResetMaterialState();
  }
  void TearDown() override {
    SolverFrame::TearDown();
    sections::ResetMaterialState();
  }

  // A portal 6 m wide, 4 m high on fixed bases: group A (permanent, 1.35 /
  // 1.0) a uniform load on the beam; group B (variable, 1.5) a force of 20
  // at 2 m on the beam and 5 sideways at the top of the left column.
  void Portal() {
    sections::testing::AddSteelPlateSection(200, 100);
    // Both columns run from the base upwards and the beam from left to right; bars are 1 left
    // column, 2 beam, 3 right column, and the loads below refer to these numbers.
    const int n1 = Node(0, 0), n2 = Node(0, 4), n3 = Node(6, 4), n4 = Node(6, 0);
    Bar(n1, n2);
    Bar(n2, n3);
    Bar(n4, n3);
    Support(n1, model::kSupportFixed);
    Support(n4, model::kSupportFixed);
    Load(2, model::kLoadDistributed, 0, 6, 10).Group = 'A';
    Load(2, model::kLoadForce, 2, 2, 20).Group = 'B';
    Load(1, model::kLoadForce, 4, 4, 5, 0, 90).Group = 'B';
    model::TModelTables& m = Model();
    m.GroupCount = 2;
    m.Group(1) = {};
    m.Group(1).Letter = 'A';
    m.Group(1).Kind = model::kGroupPermanent;
    // A's two factors differ, so each set with A is tried twice, while B's equal factors add
    // nothing. Together this makes six combinations: none, A, B, AB, and A and AB again with A at
    // its lower factor.
    m.Group(1).GammaMax = 1.35;
    m.Group(1).GammaMin = 1.0;
    m.Group(2) = {};
    m.Group(2).Letter = 'B';
    m.Group(2).GammaMax = 1.5;
    m.Group(2).GammaMin = 1.5;
    for (int i = 1; i <= model::kMaxGroups; ++i)
      for (int j = 1; j <= model::kMaxGroups; ++j) m.Relation(i, j) = model::kRelationNone;
    m.UsedGroups = GroupLetterBit('A') | GroupLetterBit('B');
    m.ActiveGroups = m.UsedGroups;
    // Without this the lower factor of A would not produce combinations of its own.
    m.DesignLoads = 1;
  }
};

// The extremes of every combination, each found by a static analysis of its own.
struct Independent {
  // The value of point k in segment record rec sits at rec * 17 + k.
  std::vector<double> maxM, minM, maxT, minT, maxN, minN, maxR1, minR1;  // per segment record × 17
  std::vector<double> ux;                                                // per node
  std::vector<std::array<double, 6>> reactions;                          // max/min H, V, M per support
  std::vector<std::array<double, 3>> bars;                               // MinM, MaxM, MaxAbsT
};

// In first order the run combines the groups' solutions; in second order it
// solves every combination.
class EnvelopesByOrder : public Envelopes, public ::testing::WithParamInterface<int> {};

// Gathers the expected extremes by brute force: for each of the six combinations it sets the group
// sets, runs one static analysis, and widens the running maxima and minima with what it reads. The
// envelopes must match these values, and a second run without the groups' sums must match the
// first.
TEST_P(EnvelopesByOrder, TwoGroupFrameEnvelopesAreTheExtremesOverItsCombinations) {
  Portal();
  Model().SecondOrder = static_cast<std::uint8_t>(GetParam());
  ASSERT_TRUE(RunCombinations(model::Model())) << (shown_.empty() ? "" : shown_[0].Text);
  ASSERT_TRUE(shown_.empty());
  // A copy, not a reference, since the second combination run further down fills the shared arrays
  // anew.
  const model::TCombinationArrays envelope = model::CombinationArrays();
  ASSERT_EQ(envelope.Pr.size(), 3u);
  ASSERT_EQ(envelope.Pr[1].SegmentCount, 2);  // the beam cut at the force
  ASSERT_EQ(envelope.Reak.size(), 2u);
  ASSERT_GT(envelope.Pr[1].MaxAbsM.Value, 20);

  const std::uint32_t a = GroupLetterBit('A'), b = GroupLetterBit('B');
  const std::pair<std::uint32_t, std::uint32_t> combinations[] = {{0, 0}, {a, 0}, {b, 0}, {a | b, 0}, {a, a}, {a | b, a}};
  Independent want;
  const std::size_t points = envelope.Przedz.size() * model::kSegmentSamples;
  want.maxM.assign(points, -kInf);
  want.maxT = want.maxN = want.maxR1 = want.maxM;
  want.minM.assign(points, kInf);
  want.minT = want.minN = want.minR1 = want.minM;
  want.ux.assign(4, 0);
  // Two numbers each for H, V and M, the largest before the smallest, in the same order as the
  // reaction blocks, so that one index serves both when they are compared.
  want.reactions.assign(2, {-kInf, kInf, -kInf, kInf, -kInf, kInf});
  // The largest |T| starts at 0 because an absolute value cannot fall below it; signed extremes
  // need the infinities.
  want.bars.assign(3, {kInf, -kInf, 0});
  const int supported[2] = {1, 4};
  for (auto [active, minimum] : combinations) {
    Model().ActiveGroups = active;
    Model().MinFactorGroups = minimum;
    // The results in the model still belong to the previous pair of sets.
    Model().ResultsValid = 0;
    ASSERT_TRUE(RunStaticAnalysis(model::Model()));
    for (int n = 1; n <= 4; ++n) want.ux[static_cast<std::size_t>(n - 1)] = std::max(want.ux[static_cast<std::size_t>(n - 1)], std::abs(Model().Node(n).Ux));
    for (int s = 0; s < 2; ++s) {
      const model::TWezelRec& w = Model().Node(supported[s]);
      const double v[3] = {w.ReactX, w.ReactY, w.ReactM};
      auto& r = want.reactions[static_cast<std::size_t>(s)];
      for (int c = 0; c < 3; ++c) {
        r[static_cast<std::size_t>(2 * c)] = std::max(r[static_cast<std::size_t>(2 * c)], v[c]);
        r[static_cast<std::size_t>(2 * c + 1)] = std::min(r[static_cast<std::size_t>(2 * c + 1)], v[c]);
      }
    }
    // Counts on across the bars and is not reset for each, because the segment records of all bars
    // form one list.
    std::size_t rec = 0;
    for (int bar = 1; bar <= 3; ++bar) {
      const model::TBarForceExtremes x = model::BarForceExtremes(bar);
      auto& bw = want.bars[static_cast<std::size_t>(bar - 1)];
      bw = {std::min(bw[0], x.MinM), std::max(bw[1], x.MaxM), std::max(bw[2], x.MaxAbsT)};
      for (int i = 0; i < envelope.Pr[static_cast<std::size_t>(bar - 1)].SegmentCount; ++i, ++rec) {
        const model::TKombPrzedzRec& seg = envelope.Przedz[rec];
        for (int k = 0; k < model::kSegmentSamples; ++k) {
          const double x0 = seg.XFrom + k * (seg.XTo - seg.XFrom) / 16;
          // The shear jumps at the force, x = 2, where point 16 of one interval meets point 0 of
          // the next. The first point reads the part that starts there and the others the part
          // that ends there, so both values stay inside their interval.
          const int side = k == 0 ? -1 : 1;
          const double mo = model::BarValueAt(model::BarMomentAt, bar, side, x0);
          const double t = model::BarValueAt(model::BarShearAt, bar, side, x0);
          const double no = model::BarValueAt(model::BarAxialAt, bar, side, x0);
          double r1 = 0, r2 = 0, s1 = 0, s2 = 0;
          // The frame has a single section, so record 1 serves every bar. Of the four results only
          // r1 is compared, with the first stress rows.
          sections::CalcSectionStresses(*sections::SectionTable().Get(1), 0, no, mo, r1, r2, s1, s2);
          const std::size_t p = rec * model::kSegmentSamples + static_cast<std::size_t>(k);
          want.maxM[p] = std::max(want.maxM[p], mo);
          want.minM[p] = std::min(want.minM[p], mo);
          want.maxT[p] = std::max(want.maxT[p], t);
          want.minT[p] = std::min(want.minT[p], t);
          want.maxN[p] = std::max(want.maxN[p], no);
          want.minN[p] = std::min(want.minN[p], no);
          want.maxR1[p] = std::max(want.maxR1[p], r1);
          want.minR1[p] = std::min(want.minR1[p], r1);
        }
      }
    }
  }

  // Relative above 1 and absolute below it: an expected 200 allows 2e-5, an expected 0.01 allows
  // 1e-7. This keeps values near zero from needing an impossible match.
  auto near = [](double got, double expected) { EXPECT_NEAR(got, expected, 1e-7 * std::max(1.0, std::abs(expected))); };
  for (std::size_t n = 0; n < 4; ++n) near(envelope.PrzemWz[n].MaxAbsUx.Value, want.ux[n]);
  for (std::size_t s = 0; s < 2; ++s) {
    EXPECT_EQ(envelope.Reak[s].Node, supported[s]);
    for (int block = 0; block < 6; ++block)
      near(envelope.Reak[s].Blocks[static_cast<std::size_t>(block)][0].Values[static_cast<std::size_t>(block / 2)],
           want.reactions[s][static_cast<std::size_t>(block)]);
  }
  for (std::size_t bar = 0; bar < 3; ++bar) {
    near(envelope.Pr[bar].MinM.Value, want.bars[bar][0]);
    near(envelope.Pr[bar].MaxM.Value, want.bars[bar][1]);
    near(envelope.Pr[bar].MaxAbsT.Value, want.bars[bar][2]);
  }
  for (std::size_t rec = 0; rec < envelope.Przedz.size(); ++rec) {
    const model::TKombPrzedzRec& seg = envelope.Przedz[rec];
    for (std::size_t k = 0; k < model::kSegmentSamples; ++k) {
      const std::size_t p = rec * model::kSegmentSamples + k;
      near(seg.Forces[model::kRowMaxM][k].Values[0], want.maxM[p]);
      near(seg.Forces[model::kRowMinM][k].Values[0], want.minM[p]);
      near(seg.Forces[model::kRowMaxT][k].Values[1], want.maxT[p]);
      near(seg.Forces[model::kRowMinT][k].Values[1], want.minT[p]);
      near(seg.Forces[model::kRowMaxN][k].Values[2], want.maxN[p]);
      near(seg.Forces[model::kRowMinN][k].Values[2], want.minN[p]);
      near(seg.Stresses[model::kRowMaxStress1][k].Value, want.maxR1[p]);
      near(seg.Stresses[model::kRowMinStress1][k].Value, want.minR1[p]);
    }
  }
  // The largest beam moment comes from A and B at their upper factors.
  EXPECT_EQ(envelope.Pr[1].MaxAbsM.Tag, (TKombTag{model::GroupSetToTag(a | b), {0, 0, 0}}));

  // Solving every combination on its own gives the same envelopes.
  Model().ActiveGroups = a | b;
  // The loop above ended with A at its lower factor; the second run starts from the sets the first
  // one had.
  Model().MinFactorGroups = 0;
  ASSERT_TRUE(RunCombinations(model::Model(), {.CombineGroupSolutions = false}));
  const model::TCombinationArrays solved = model::CombinationArrays();
  ASSERT_EQ(solved.Przedz.size(), envelope.Przedz.size());
  for (std::size_t rec = 0; rec < solved.Przedz.size(); ++rec)
    for (int row = 0; row < 6; ++row)
      for (std::size_t k = 0; k < model::kSegmentSamples; ++k) {
        const auto& x = solved.Przedz[rec].Forces[static_cast<std::size_t>(row)][k];
        const auto& y = envelope.Przedz[rec].Forces[static_cast<std::size_t>(row)][k];
        // Just the key of each row is compared by value, but the tags must match too, so both ways
        // of solving have to pick the same combination.
        near(x.Values[static_cast<std::size_t>(row % 3)], y.Values[static_cast<std::size_t>(row % 3)]);
        EXPECT_EQ(x.Tag, y.Tag);
      }
}

INSTANTIATE_TEST_SUITE_P(Orders, EnvelopesByOrder, ::testing::Values(0, 1));

TEST_F(Envelopes, IntervalEndsTakeTheValuesInsideTheInterval) {
  sections::testing::AddSteelPlateSection(200, 100);
  const int n1 = Node(0, 0), n2 = Node(6, 0);
  Bar(n1, n2);
  Support(n1, model::kSupportPin);
  Support(n2, model::kSupportRoller);
  // The left support carries 10 * 4 / 6 = 6.67 and the right one 10 * 2 / 6 = 3.33. The shear
  // takes these sizes on the two sides of the force and jumps by 10 between them; the moment there
  // is 6.67 * 2 = 13.33.
  Load(1, model::kLoadForce, 2, 2, 10);
  Model().CombinationCriteria[0] = {"A", ""};
  ASSERT_TRUE(RunCombinations(model::Model())) << (shown_.empty() ? "" : shown_[0].Text);
  const model::TCombinationArrays& e = model::CombinationArrays();
  ASSERT_EQ(e.Przedz.size(), 2u);
  EXPECT_DOUBLE_EQ(e.Przedz[0].XTo, 2);
  EXPECT_DOUBLE_EQ(e.Przedz[1].XFrom, 2);
  const double left = e.Przedz[0].Forces[model::kRowMaxT][16].Values[1];   // left of the force
  const double right = e.Przedz[1].Forces[model::kRowMaxT][0].Values[1];   // right of it
  EXPECT_NEAR(std::abs(left), 10.0 * 4 / 6, 1e-9);
  EXPECT_NEAR(std::abs(right), 10.0 * 2 / 6, 1e-9);
  EXPECT_NEAR(std::abs(left - right), 10, 1e-9);
  EXPECT_NEAR(std::abs(e.Przedz[1].Forces[model::kRowMaxM][0].Values[0]), 10.0 * 2 * 4 / 6, 1e-9);
  // The only combination identifies group A.
  EXPECT_EQ(e.Przedz[1].Forces[model::kRowMaxM][0].Tag, (TKombTag{model::GroupSetToTag(GroupLetterBit('A')), {0, 0, 0}}));
}

// Yes to "Przerwać iteracje ?" and No to "Przerwać kombinacje ?": each
// candidate is merged with the results its iterations reached, and the
// envelopes, marked valid, hold every candidate.
TEST_F(Envelopes, StoppedIterationsAreMergedWithWhatTheyReached) {
  Portal();
  Model().SecondOrder = 1;
  // Keeps B out, so the run has two candidates, A at 1.35 and A at 1.0. That is why the question
  // about the iterations is expected exactly twice.
  Model().CombinationCriteria[0] = {"A", ""};
  // Reports Escape as held down at every query, so each second-order iteration finds a request to
  // stop.
  struct HeldEscape : platform::KeyStateProvider {
    bool EscapePressed() override { return true; }
    bool IsKeyDown(platform::Key) override { return false; }
  } escape;
  platform::KeyStateProvider* oldKeys = platform::SetKeyStateProvider(&escape);
  std::vector<std::string> asked;
  kernel::SetMessageBoxPresenter([&](const std::string&, const std::string& text, unsigned) {
    asked.push_back(text);
    return text == "Przerwać iteracje ?" ? kernel::kIdYes : kernel::kIdNo;
  });
  const bool ok = RunCombinations(model::Model());
  // The provider lives on this function's stack. It is taken out before the first ASSERT, which
  // may leave the function early and would otherwise leave a pointer to a dead object behind.
  platform::SetKeyStateProvider(oldKeys);
  ASSERT_TRUE(ok);
  EXPECT_EQ(std::count(asked.begin(), asked.end(), "Przerwać iteracje ?"), 2);
  EXPECT_EQ(Model().CombinationResultsValid, 1);
  // A at 1.35 and A at 1.0 give the two extremes of a vertical reaction.
  const TKombTag upper{model::GroupSetToTag(GroupLetterBit('A')), {0, 0, 0}};
  const TKombTag lower{model::GroupSetToTag(GroupLetterBit('A')), model::GroupSetToTag(GroupLetterBit('A'))};
  const model::TKombReakRec& support = model::CombinationArrays().Reak.at(0);
  const TKombTag largest = support.Blocks[model::kBlockMaxReactY][0].Tag;
  const TKombTag smallest = support.Blocks[model::kBlockMinReactY][0].Tag;
  // Which factor gives the larger value depends on the sign of the reaction, so either order is
  // accepted as long as the two extremes come from different candidates.
  EXPECT_TRUE((largest == upper && smallest == lower) || (largest == lower && smallest == upper));
  EXPECT_NE(support.Blocks[model::kBlockMaxReactY][0].Values[1], 0);
}

TEST_F(Envelopes, AFrameWithoutEquilibriumFailsAtItsFirstCombination) {
  sections::testing::AddSteelPlateSection(200, 100);
  const int n1 = Node(0, 0), n2 = Node(6, 0);
  Bar(n1, n2);
  // Two rollers leave the beam free to slide along its axis, so no equilibrium exists whatever the
  // load.
  Support(n1, model::kSupportRoller);
  Support(n2, model::kSupportRoller);
  Load(1, model::kLoadForce, 2, 2, 10);
  // Both ways of solving must notice this, show one message and leave the combination results
  // marked invalid.
  for (bool combine : {true, false}) {
    shown_.clear();
    Model().CombinationCriteria[0] = {"A", ""};
    EXPECT_FALSE(RunCombinations(model::Model(), {.CombineGroupSolutions = combine}));
    ASSERT_EQ(shown_.size(), 1u);
    // rfind with position 0 tests for a prefix, so the message may go on after these words.
    EXPECT_EQ(shown_[0].Text.rfind("Brak równowagi układu. ", 0), 0u) << shown_[0].Text;
    EXPECT_EQ(Model().CombinationResultsValid, 0);
  }
}

}  // namespace
}  // namespace framecalc::analysis
