// Combining the groups' bar polynomials against building them from each
// combination's loads, on the benchmarks' frames: the same envelopes within
// 1e-9; with cables, each combination merged once against every one merged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "framecalc/analysis/combinations.h"
#include "framecalc/analysis/envelopes.h"
#include "framecalc/analysis/solver_state.h"
#include "framecalc/analysis/testing/benchmark_frames.h"
#include "framecalc/analysis/tests/solver_fixture.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"

namespace framecalc::analysis {
namespace {

class CombinationPaths : public testing_support::SolverFrame, public ::testing::WithParamInterface<int> {
 protected:
  model::TCombinationArrays Envelopes(bool combine, bool groups = true) {
    model::Model().CombinationResultsValid = 0;
    const TCombinationOptions options{.CombineGroupSolutions = groups, .CombineBarPolynomials = combine};
    EXPECT_TRUE(RunCombinations(model::Model(), options)) << (shown_.empty() ? "" : shown_[0].Text);
    return model::CombinationArrays();
  }
};

void ExpectClose(double got, double want, const std::string& where) {
  if (std::isinf(want) || std::isinf(got)) {
    EXPECT_EQ(got, want) << where;
    return;
  }
  EXPECT_NEAR(got, want, 1e-9 * std::max(1.0, std::abs(want))) << where;
}

// keysOnly: of the reactions and the segment points only the compared
// value itself; among candidates whose keys tie within the merge's
// tolerance, which one's other values are kept depends on rounding.
void ExpectSameEnvelopes(const model::TCombinationArrays& fast, const model::TCombinationArrays& each,
                         bool keysOnly = false) {
  ASSERT_EQ(fast.PrzemWz.size(), each.PrzemWz.size());
  for (std::size_t n = 0; n < each.PrzemWz.size(); ++n) {
    const std::string at = "node " + std::to_string(n + 1);
    ExpectClose(fast.PrzemWz[n].MaxAbsUx.Value, each.PrzemWz[n].MaxAbsUx.Value, at);
    ExpectClose(fast.PrzemWz[n].MaxAbsUy.Value, each.PrzemWz[n].MaxAbsUy.Value, at);
    ExpectClose(fast.PrzemWz[n].MaxTotal.Value, each.PrzemWz[n].MaxTotal.Value, at);
  }
  ASSERT_EQ(fast.Reak.size(), each.Reak.size());
  for (std::size_t r = 0; r < each.Reak.size(); ++r) {
    for (std::size_t block = 0; block < 6; ++block) {
      for (std::size_t e = 0; e < 4; ++e) {
        for (std::size_t c = 0; c < 3; ++c) {
          if (keysOnly && (e != 0 || c != block / 2)) continue;
          ExpectClose(fast.Reak[r].Blocks[block][e].Values[c], each.Reak[r].Blocks[block][e].Values[c],
                      "reaction " + std::to_string(r) + " block " + std::to_string(block));
        }
      }
    }
  }
  ASSERT_EQ(fast.Pr.size(), each.Pr.size());
  for (std::size_t b = 0; b < each.Pr.size(); ++b) {
    const model::TKombPrRec& x = fast.Pr[b];
    const model::TKombPrRec& y = each.Pr[b];
    const std::string at = "bar " + std::to_string(b + 1);
    ASSERT_EQ(x.SegmentCount, y.SegmentCount) << at;
    ExpectClose(x.MaxStress.Value, y.MaxStress.Value, at);
    ExpectClose(x.MaxAbsM.Value, y.MaxAbsM.Value, at);
    ExpectClose(x.MinM.Value, y.MinM.Value, at);
    ExpectClose(x.MaxM.Value, y.MaxM.Value, at);
    ExpectClose(x.MaxAbsT.Value, y.MaxAbsT.Value, at);
    ExpectClose(x.MaxAbsN.Value, y.MaxAbsN.Value, at);
    ExpectClose(x.MinN.Value, y.MinN.Value, at);
    ExpectClose(x.MaxN.Value, y.MaxN.Value, at);
    ExpectClose(x.MaxRelDeflection.Value, y.MaxRelDeflection.Value, at);
  }
  ASSERT_EQ(fast.Przedz.size(), each.Przedz.size());
  for (std::size_t r = 0; r < each.Przedz.size(); ++r) {
    for (std::size_t row = 0; row < 6; ++row) {
      for (std::size_t k = 0; k < model::kSegmentSamples; ++k) {
        for (std::size_t c = 0; c < 3; ++c) {
          if (keysOnly && c != row % 3) continue;
          ExpectClose(fast.Przedz[r].Forces[row][k].Values[c], each.Przedz[r].Forces[row][k].Values[c],
                      "segment record " + std::to_string(r) + " row " + std::to_string(row));
        }
      }
    }
    for (std::size_t row = 0; row < 4; ++row) {
      for (std::size_t k = 0; k < model::kSegmentSamples; ++k) {
        ExpectClose(fast.Przedz[r].Stresses[row][k].Value, each.Przedz[r].Stresses[row][k].Value,
                    "segment record " + std::to_string(r) + " stress row " + std::to_string(row));
      }
    }
  }
}

TEST_P(CombinationPaths, SummedBarPolynomialsGiveTheEnvelopesOfEachCombinationsOwn) {
  const std::function<void()> frames[] = {
      [] { bench_frames::BuildTypicalCombinationFrame(); },
      [] { bench_frames::BuildLargestCombinationFrame(false); },
  };
  frames[static_cast<std::size_t>(GetParam())]();
  const model::TCombinationArrays fast = Envelopes(true);
  const model::TCombinationArrays each = Envelopes(false);
  // Each combination solved on its own: the node resultants, the segment
  // points and the bar extremes without the groups' sums.
  const model::TCombinationArrays solved = Envelopes(false, false);
  {
    SCOPED_TRACE("combined polynomials against each combination's own");
    ExpectSameEnvelopes(fast, each);
  }
  {
    SCOPED_TRACE("combined against solved on its own");
    ExpectSameEnvelopes(fast, solved, true);
  }
}

// With cables every combination is solved; the run that merges each
// combination once and keeps the segment points' keys against every
// combination solved and merged on its own. The cables' switching leaves
// rounding in the rows, so the values agree to the merge's tolerance only.
TEST_F(CombinationPaths, CablesMergedOnceGiveTheEnvelopesOfEveryCombinationMerged) {
  bench_frames::BuildLargestCombinationFrame(true);
  const model::TCombinationArrays fast = Envelopes(true);
  const model::TCombinationArrays solved = Envelopes(true, false);
  ExpectSameEnvelopes(fast, solved, true);
}

// 0: the typical 30-bar frame; 1: the largest frame with 24 groups.
INSTANTIATE_TEST_SUITE_P(Frames, CombinationPaths, ::testing::Values(0, 1));

}  // namespace
}  // namespace framecalc::analysis
