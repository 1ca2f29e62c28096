// A T-beam as framecalc's "T" outline gives it: the flange on y = 0..t of
// the profile's own axes, so an unturned T has its flange below and a T
// turned by 180 degrees has it on top. A positive frame moment (the state's
// Mx negative) compresses the upper fibres, as in framecalc's analysis.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "framecalc/kernel/math_constants.h"
#include "rcdesign/checks/section/capacity_check.h"
#include "rcdesign/checks/section/required_reinforcement.h"
#include "rcdesign/checks/section/testing/section_fixture.h"

namespace rcdesign {
namespace {

using testing::ConcreteSection;
using testing::SolverFixture;

constexpr double kFcd = 16.7;   // C25/30
constexpr double kFyd = 310;    // the fixture's A-II
constexpr double kEpsSu = 0.01;
constexpr double kEpsCu = 0.0035;

// Flange 800 × 100, web 250, depth 500, turned by phi, cover 40 on every face.
struct TeeBeam {
  explicit TeeBeam(double phi) : f(Tee(phi)) {
    f.member.Fcd = kFcd;
    f.rc.context.Options.DefaultCover = 40;
    f.rc.context.Outline.OutlineEdgesList.clear();  // else the fixture's covers stay
    BuildSectionOutline(f.rc.context, f.rc.context.Outline.OutlineVertices, f.rc.context.Outline.OutlineEdgesList,
                        f.rc.slot, 0);
  }
  static std::unique_ptr<framecalc::sections::TPrzekroj> Tee(double phi) {
    auto section = ConcreteSection('T', {.h = 500, .s = 800, .g = 250, .t = 100});
    section->Profiles.front()->Ffi = phi;
    section->CalcProperties(true);
    return section;
  }
  double Bottom() const {
    double y = 1e300;
    for (const auto& e : f.Edges()) y = std::min(y, f.Points()[e->Vertex].y);
    return y;
  }
  SolverFixture f;
};

// By hand: the parabola-rectangle block (εc1 0.002) of a rectangle b wide,
// its top at strain εc and depth d at strain εs; with k = εc/εc1 the block
// carries fcd·b·x·(k − k²/3) with the moment fcd·b·x²·(2k/3 − k²/4) about
// the neutral axis while k ≤ 1, fcd·b·x·(1 − ρ/3) with
// fcd·b·x²·(5ρ²/12 + (1 − ρ²)/2), ρ = 1/k, beyond.
struct Block {
  double x = 0, force = 0, arm = 0;
};
Block RectangleBlock(double b, double d, double epsC, double epsS) {
  Block r;
  r.x = epsC / (epsC + epsS) * d;
  const double k = epsC / 0.002;
  double alpha = 0, moment = 0;
  if (k <= 1) {
    alpha = k - k * k / 3;
    moment = 2 * k / 3 - k * k / 4;
  } else {
    const double rho = 1 / k;
    alpha = 1 - rho / 3;
    moment = 5 * rho * rho / 12 + (1 - rho * rho) / 2;
  }
  r.force = kFcd * b * r.x * alpha;
  r.arm = d - r.x + r.x * moment / alpha;
  return r;
}

// As1 (mm²) for the moment m (N·mm): the bars at εsu while the concrete
// stays within εcu, else the concrete at εcu and the bars less strained.
Block RequiredByHand(double b, double d, double m, double& as) {
  const auto bisect = [&](auto block) {
    double lo = 0, hi = 1;
    for (int i = 0; i < 200; ++i) {
      const double mid = (lo + hi) / 2;
      const Block r = block(mid);
      (r.force * r.arm > m ? hi : lo) = mid;
    }
    return block(lo);
  };
  Block r;
  if (RectangleBlock(b, d, kEpsCu, kEpsSu).force * RectangleBlock(b, d, kEpsCu, kEpsSu).arm >= m) {
    r = bisect([&](double t) { return RectangleBlock(b, d, t * kEpsCu, kEpsSu); });
  } else {
    r = bisect([&](double t) { return RectangleBlock(b, d, kEpsCu, kEpsSu - t * (kEpsSu - kFyd / 200000)); });
  }
  as = r.force / kFyd;
  return r;
}

// M_Rd (N·mm) of As (mm²) yielding at εsu.
Block CapacityByHand(double b, double d, double as, double& mRd) {
  double lo = 0, hi = kEpsCu;
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2;
    (RectangleBlock(b, d, mid, kEpsSu).force > as * kFyd ? hi : lo) = mid;
  }
  const Block r = RectangleBlock(b, d, lo, kEpsSu);
  mRd = as * kFyd * r.arm;
  return r;
}

// Under a sagging frame moment (Mx < 0) the T turned over works with its
// flange (the zone stays inside it), the unturned T with its web tip; the
// design line lies 40 + 8 mm above the lowest face, d = 452.
TEST(TeeBeamByHand, RequiredBottomReinforcementUnderASaggingMoment) {
  struct Case {
    double phi, bZone;
  };
  for (const Case c : {Case{180, 800}, Case{-180, 800}, Case{0, 250}}) {
    TeeBeam t(c.phi);
    t.f.SetForces(0, -200);
    ASSERT_TRUE(DetermineRequiredReinforcement(t.f.member, *t.f.rc.section, t.f.state, t.f.Points(), t.f.Edges(),
                                               t.f.bars));
    double as = 0;
    const Block hand = RequiredByHand(c.bZone, 452, 200e6, as);
    const std::string label = "phi " + std::to_string(c.phi);
    EXPECT_NEAR(t.f.state.d, 452, 1e-6) << label;
    EXPECT_NEAR(t.f.state.AsReq1, as / 100, 2e-3 * as / 100) << label;
    EXPECT_EQ(t.f.state.AsReq2, 0) << label;
    EXPECT_NEAR(t.f.state.x, hand.x, 0.2) << label;
    if (c.bZone == 800) {
      EXPECT_LT(t.f.state.x, 100) << label;  // within the flange
    }
  }
  // The figures: 15.00 cm² for the T, 16.60 cm² for the same section upside down.
  double tee = 0, inverted = 0;
  RequiredByHand(800, 452, 200e6, tee);
  RequiredByHand(250, 452, 200e6, inverted);
  EXPECT_NEAR(tee / 100, 15.00, 0.01);
  EXPECT_NEAR(inverted / 100, 16.60, 0.01);
}

// 4 ⌀20 50 mm above the lowest face (d = 450).
TEST(TeeBeamByHand, CapacityOfFourBarsUnderASaggingMoment) {
  const double as = 4 * framecalc::kernel::kPi * 100;
  struct Case {
    double phi, bZone;
  };
  for (const Case c : {Case{180, 800}, Case{0, 250}}) {
    TeeBeam t(c.phi);
    t.f.AddLayer(4, 20, t.Bottom() + 50, -75, 75);
    t.f.SetForces(0, -400);  // well beyond the capacity
    ASSERT_TRUE(CheckActualReinforcement(t.f.member, *t.f.rc.section, t.f.state, t.f.Points(), t.f.Edges(),
                                         t.f.bars));
    double mRd = 0;
    const Block hand = CapacityByHand(c.bZone, 450, as, mRd);
    const std::string label = "phi " + std::to_string(c.phi);
    EXPECT_NEAR(t.f.state.d, 450, 1e-6) << label;
    EXPECT_NEAR(t.f.state.Lambda * 400e6, mRd, 1e-3 * mRd) << label;
    EXPECT_NEAR(t.f.state.x, hand.x, 0.5) << label;
  }
  double tee = 0, inverted = 0;
  CapacityByHand(800, 450, as, tee);
  CapacityByHand(250, 450, as, inverted);
  EXPECT_NEAR(tee / 1e6, 167.7, 0.1);
  EXPECT_NEAR(inverted / 1e6, 156.6, 0.1);
}

}  // namespace
}  // namespace rcdesign
