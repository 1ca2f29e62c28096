// The stability method's buckling table with the analysed model's
// second-order terms worked out once per run against working them out for
// every unit load, on the benchmark's frames: μ as rounded, the restraints
// within 1e-9.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framecalc/analysis/analysis_state.h"
#include "framecalc/analysis/buckling_records.h"
#include "framecalc/analysis/buckling_stability.h"
#include "framecalc/analysis/testing/benchmark_frames.h"
#include "framecalc/analysis/tests/solver_fixture.h"
#include "framecalc/model/model_tables.h"

namespace framecalc::analysis {
namespace {

struct BucklingFrameCase {
  const char* what;
  int bays;
  int storeys;
  int bracedBay;
  int lastBar;  // the records compared are 1..lastBar (0: all)
};

class BucklingPaths : public testing_support::SolverFrame, public ::testing::WithParamInterface<BucklingFrameCase> {
 protected:
  void TearDown() override {
    ResetAnalysisState();
    SolverFrame::TearDown();
  }

  std::vector<TBucklingRec> Table(bool precompute, int last) {
    PrecomputeBucklingTerms() = precompute;
    DlugosciWyboczeniowe().reset();
    EXPECT_TRUE(CalcBucklingLengths(1, last)) << (shown_.empty() ? "" : shown_[0].Text);
    PrecomputeBucklingTerms() = true;
    std::vector<TBucklingRec> out;
    if (!DlugosciWyboczeniowe()) return out;
    for (int n = 1; n <= last; ++n) out.push_back(BucklingRecord(*DlugosciWyboczeniowe(), n));
    return out;
  }
};

void ExpectRelative(double got, double want, const std::string& where) {
  EXPECT_NEAR(got, want, 1e-9 * std::abs(want)) << where;
}

TEST_P(BucklingPaths, PrecomputedTermsGiveTheSameTable) {
  const BucklingFrameCase& c = GetParam();
  bench_frames::BuildSolverFrame(c.bays, c.storeys, c.bracedBay, false);
  const int last = c.lastBar > 0 ? c.lastBar : model::Model().BarCount;
  const std::vector<TBucklingRec> fast = Table(true, last);
  const std::vector<TBucklingRec> each = Table(false, last);
  ASSERT_EQ(fast.size(), each.size());
  ASSERT_FALSE(fast.empty());
  for (std::size_t i = 0; i < each.size(); ++i) {
    const std::string at = std::string(c.what) + ", bar " + std::to_string(i + 1);
    EXPECT_EQ(fast[i].valid, each[i].valid) << at;
    EXPECT_EQ(fast[i].mu, each[i].mu) << at;
    ExpectRelative(fast[i].ma, each[i].ma, at);
    ExpectRelative(fast[i].mb, each[i].mb, at);
    ExpectRelative(fast[i].kv, each[i].kv, at);
  }
}

INSTANTIATE_TEST_SUITE_P(Frames, BucklingPaths,
                         ::testing::Values(BucklingFrameCase{"a braced portal of 2 storeys", 2, 2, 1, 0},
                                           // Its two lowest storeys: columns, beams and cables.
                                           BucklingFrameCase{"the largest frame", 5, 12, 3, 26}));

}  // namespace
}  // namespace framecalc::analysis
