/*
 * Checks the steps that turn a position on a bar into an envelope value: finding the interval that
 * holds x, turning x into a division point k and a fraction t, and interpolating between points k
 * and k + 1 while choosing one side's combination tag. Each step is tested apart on hand-made
 * data, with no solver run. The interval lookup reads the shared combination arrays, so its
 * fixture fills them before each test and empties them afterwards.
 */
#include "framecalc/analysis/division_forces.h"

#include <gtest/gtest.h>

#include <cstddef>

#include "framecalc/model/combination_results.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/model/model_tables.h"

namespace framecalc::analysis {
namespace {

model::TKombTag Tag(std::uint32_t groups, std::uint32_t minFactor = 0) {
  return {model::GroupSetToTag(groups), model::GroupSetToTag(minFactor)};
}

// Point k carries M = 10 k, T = -k, N = 100 + k.
TForceBlock Block() {
  // The values are linear in k, so an interpolated result can be told from k + t alone: k = 4 and
  // t = 0.25 give M = 42.5, T = -4.25 and N = 104.25.
  TForceBlock block{};
  for (std::size_t k = 0; k < block.size(); ++k) {
    const double d = static_cast<double>(k);
    block[k].Values = {10 * d, -d, 100 + d};
  }
  return block;
}

TEST(InterpolateBarForces, ValuesAndTheSideOfTheCombination) {
  TForceBlock block = Block();
  const model::TKombTag left = Tag(model::GroupLetterBit('A'));
  const model::TKombTag right = Tag(model::GroupLetterBit('A') | model::GroupLetterBit('X'));
  block[4].Tag = left;
  block[5].Tag = right;
  struct Case {
    double t;
    double m, shear, n;
    model::TKombTag tag;
  };
  const Case cases[] = {
      {0.0, 40, -4, 104, left},        // point k exactly
      {0.25, 42.5, -4.25, 104.25, left},
      {0.5, 45, -4.5, 104.5, left},    // a half still takes point k's combination
      {0.5000001, 45.000001, -4.5000001, 104.5000001, right},
      {1.0, 50, -5, 105, right},       // point k + 1 exactly
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    const auto [entry, differ] = InterpolateBarForces(block, c.t, 4);
    EXPECT_NEAR(entry.Values[0], c.m, 1e-9);
    EXPECT_NEAR(entry.Values[1], c.shear, 1e-9);
    EXPECT_NEAR(entry.Values[2], c.n, 1e-9);
    EXPECT_EQ(entry.Tag, c.tag);
    // The flag compares the tags of the two points and does not depend on t: it is set even at t =
    // 0, where the right point adds nothing to the values.
    EXPECT_TRUE(differ);
  }
}

TEST(InterpolateBarForces, FlagWhenEitherSetDiffers) {
  struct Case {
    const char* what;
    model::TKombTag left, right;
    bool differ;
  };
  const std::uint32_t ab = model::GroupLetterBit('A') | model::GroupLetterBit('B');
  const Case cases[] = {
      {"same combination", Tag(ab, model::GroupLetterBit('A')), Tag(ab, model::GroupLetterBit('A')), false},
      {"group sets differ", Tag(ab), Tag(model::GroupLetterBit('A')), true},
      {"only the minimum-factor sets differ", Tag(ab, model::GroupLetterBit('A')), Tag(ab), true},
      {"no combination on either side", model::TKombTag{}, model::TKombTag{}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TForceBlock block = Block();
    block[15].Tag = c.left;
    block[16].Tag = c.right;
    // Points 15 and 16 are the last pair of the block, and t = 0.3 lies below a half, so the left
    // tag is expected in each case.
    const auto [entry, differ] = InterpolateBarForces(block, 0.3, 15);
    EXPECT_EQ(differ, c.differ);
    EXPECT_EQ(entry.Tag, c.left);
  }
}

TEST(InterpolateBarForces, OutOfRangeArgumentsStayInsideTheBlock) {
  const TForceBlock block = Block();
  // k = 16 has no right neighbour, so it is pulled back to 15 and t is cut to 1, which gives point
  // 16 and M = 160. In the same way -3 and -0.5 become point 0.
  EXPECT_DOUBLE_EQ(InterpolateBarForces(block, 1.5, 16).Entry.Values[0], 160);  // the last pair, at its right end
  const auto [entry, differ] = InterpolateBarForces(block, -0.5, -3);
  EXPECT_DOUBLE_EQ(entry.Values[0], 0);
  EXPECT_FALSE(differ);
}

TEST(SameCombinationId, ComparesAllThreeBytes) {
  EXPECT_TRUE(SameCombinationId({1, 2, 3}, {1, 2, 3}));
  EXPECT_FALSE(SameCombinationId({1, 2, 3}, {1, 2, 4}));
  EXPECT_FALSE(SameCombinationId({0, 2, 3}, {1, 2, 3}));
}

class BarIntervals : public ::testing::Test {
 protected:
  // Bar 1 has the intervals 0..2 and 2..5, bar 2 the interval 0..4.
  void SetUp() override {
    model::TCombinationArrays& a = model::CombinationArrays();
    a = {};
    // The interval records of all bars lie in one list, in bar order; a bar's first index is the
    // sum of the segment counts before it. Bar 2 thus starts at index 2.
    a.Pr.resize(2);
    a.Pr[0].SegmentCount = 2;
    a.Pr[1].SegmentCount = 1;
    for (auto [from, to] : {std::pair{0.0, 2.0}, {2.0, 5.0}, {0.0, 4.0}}) {
      model::TKombPrzedzRec rec;
      rec.XFrom = from;
      rec.XTo = to;
      a.Przedz.push_back(rec);
    }
  }
  void TearDown() override { model::EmptyCombinationArrays(); }
};

TEST_F(BarIntervals, SideChoosesTheIntervalAtABoundary) {
  struct Case {
    int bar;
    double x;
    int side;
    int interval;
  };
  const Case cases[] = {
      {1, 0.0, 1, 0},   {1, 0.0, -1, 0},  // the first at the bar start
      {1, 1.0, 1, 0},   {1, 2.0, -1, 1},  // the one that starts at the boundary
      {1, 2.0, 1, 0},                     // the one that ends there
      {1, 2.000001, 1, 0},                // within 1e-5 is the boundary
      {1, 3.5, -1, 1},  {1, 5.0, 1, 1},   {1, 5.0, -1, 1},  // the last when none fits
      {1, 7.0, 1, 1},   {2, 0.0, -1, 2},  {2, 4.0, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "bar " << c.bar << " x " << c.x << " side " << c.side);
    EXPECT_EQ(FindBarInterval(c.bar, c.x, c.side), c.interval);
  }
  EXPECT_EQ(FindBarInterval(3, 1.0, 1), -1);
  // A bar with no intervals gives -1, the same answer as a bar number past the end.
  model::CombinationArrays().Pr[1].SegmentCount = 0;
  EXPECT_EQ(FindBarInterval(2, 1.0, 1), -1);
}

TEST(DivisionPointAt, SixteenStepsWithTheLastStepClosed) {
  model::TKombPrzedzRec interval;
  interval.XFrom = 2;
  interval.XTo = 6;  // steps of 0.25
  struct Case {
    double x;
    int k;
    double t;
  };
  // 5.9 lies (5.9 - 2) / 0.25 = 15.6 steps in, hence k = 15 and t = 0.6. The end, 16 steps in, is
  // reported as k = 15 with t = 1, so that point k + 1 still exists for the interpolation.
  const Case cases[] = {{2.0, 0, 0.0}, {2.125, 0, 0.5}, {4.0, 8, 0.0}, {5.9, 15, 0.6}, {6.0, 15, 1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    const auto [k, t] = DivisionPointAt(interval, c.x);
    EXPECT_EQ(k, c.k);
    EXPECT_NEAR(t, c.t, 1e-12);
  }
}

}  // namespace
}  // namespace framecalc::analysis
