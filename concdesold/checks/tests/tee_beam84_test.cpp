// A T-beam as framecalc's "T" outline gives it (the flange on y = 0..t of
// the profile's own axes: below when unturned, on top when turned by 180
// degrees) in the 1984 engine: a sagging frame moment (MxDes negative)
// compresses the upper fibres, so the turned T works with its flange.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "concdesold/checks/capacity_check84.h"
#include "concdesold/checks/crack_width84.h"
#include "concdesold/checks/required_reinforcement84.h"
#include "concdesold/checks/testing/bending_fixture84.h"
#include "rcdesign/model/testing/rc_fixtures.h"

namespace concdesold {
namespace {

using rcdesign::testing::ConcreteSection;
using testing::BendingFixture84;

std::unique_ptr<framecalc::sections::TPrzekroj> Tee(double phi) {
  auto section = ConcreteSection('T', {.h = 500, .s = 800, .g = 250, .t = 100});
  section->Profiles.front()->Ffi = phi;
  section->CalcProperties(true);
  return section;
}

// Flange 800 × 100, web 250, depth 500, cover 40 (the design line at
// 40 + 8 mm, h0 = 452); the fixture's Rb 11.5 and Ra 310.
struct TeeBeam84 {
  explicit TeeBeam84(double phi) : f(Tee(phi)) {
    f.Context().Options.DefaultCover = 40;
    BuildSectionEdges(f.Context(), f.vertices, f.edges, f.slot, 0);
  }
  double Bottom() const {
    double y = 1e300;
    for (const auto& e : f.edges) y = std::min(y, f.vertices[e->Vertex].y);
    return y;
  }
  BendingFixture84 f;
};

// By hand, the rectangular block of width b: Rb·b·x·(h0 − x/2) = M.
double BlockDepth(double b, double h0, double m) {
  const double a = 11.5 * b / 2, c = 11.5 * b * h0;
  return (c - std::sqrt(c * c - 4 * a * m)) / (2 * a);
}

TEST(TeeBeam84ByHand, RequiredBottomReinforcementUnderASaggingMoment) {
  struct Case {
    double phi, bZone;
  };
  for (const Case c : {Case{180, 800}, Case{0, 250}}) {
    TeeBeam84 t(c.phi);
    t.f.SetForces(0, -150e6);
    ASSERT_TRUE(DesignSectionReinforcement(t.f.Context(), t.f.Section(), t.f.vertices, t.f.edges, t.f.bars, t.f.rec));
    const double x = BlockDepth(c.bZone, 452, 150e6);
    const double as = 11.5 * c.bZone * x / 310 / 100;  // cm²
    const std::string label = "phi " + std::to_string(c.phi);
    EXPECT_NEAR(t.f.rec.h0, 452, 1e-6) << label;
    EXPECT_NEAR(t.f.rec.FaReq, as, 0.01 * as) << label;
    EXPECT_EQ(t.f.rec.FacReq, 0) << label;
    EXPECT_NEAR(t.f.rec.x, x, 0.02 * x) << label;
  }
  // 37.64 mm inside the flange and 11.17 cm² for the T; 135.84 mm and
  // 12.60 cm² for the same section upside down.
  EXPECT_NEAR(BlockDepth(800, 452, 150e6), 37.64, 0.01);
  EXPECT_NEAR(11.5 * 250 * BlockDepth(250, 452, 150e6) / 31000, 12.60, 0.01);
}

// 4 ⌀20 50 mm above the lowest face (h0 = 450): T = Ra·As, x = T/(Rb·b),
// Mu = T·(h0 − x/2).
TEST(TeeBeam84ByHand, CapacityOfFourBarsUnderASaggingMoment) {
  const double as = 4 * BendingFixture84::BarArea(20);
  const double t = 310 * as;
  struct Case {
    double phi, bZone;
  };
  for (const Case c : {Case{180, 800}, Case{0, 250}}) {
    TeeBeam84 beam(c.phi);
    for (double x : {-75.0, -25.0, 25.0, 75.0}) beam.f.AddBar(x, beam.Bottom() + 50, 20);
    beam.f.SetForces(0, -100e6);
    ASSERT_TRUE(CheckSectionCapacity(beam.f.Context(), beam.f.Section(), beam.f.vertices, beam.f.edges, beam.f.bars,
                                     beam.f.rec));
    const double x = t / (11.5 * c.bZone);
    const double mu = t * (450 - x / 2);
    const std::string label = "phi " + std::to_string(c.phi);
    EXPECT_NEAR(beam.f.rec.h0, 450, 1e-6) << label;
    EXPECT_NEAR(beam.f.rec.lambda * 100e6, mu, 3e-3 * mu) << label;
    EXPECT_NEAR(beam.f.rec.x, x, 0.02 * x) << label;
  }
}

// The crack check's flanges agree with the outline: the compression flange
// is the width of the face the moment compresses (the top for a positive
// frame moment).
TEST(TeeBeam84ByHand, TheCrackCheckTakesTheFlangeOnTheCompressedFace) {
  for (const double phi : {0.0, 180.0, -180.0}) {
    for (const double m : {50.0, -50.0}) {
      TeeBeam84 t(phi);
      double extreme = m > 0 ? -1e300 : 1e300;
      for (const auto& e : t.f.edges) {
        const double y = t.f.vertices[e->Vertex].y;
        extreme = m > 0 ? std::max(extreme, y) : std::min(extreme, y);
      }
      double lo = 1e300, hi = -1e300;
      for (const auto& e : t.f.edges) {
        const rcdesign::Point2& p = t.f.vertices[e->Vertex];
        if (std::fabs(p.y - extreme) < 1e-6) lo = std::min(lo, p.x), hi = std::max(hi, p.x);
      }
      const SectionShape84 shape = SectionShapeAt(t.f.Context(), 1.5, m);
      const std::string label = "phi " + std::to_string(phi) + " m " + std::to_string(m);
      EXPECT_NEAR(shape.bc * 1000, hi - lo, 1e-6) << label;
      EXPECT_NEAR(shape.hc + shape.ht, 0.1, 1e-12) << label;
      EXPECT_NEAR(shape.hc, hi - lo > 300 ? 0.1 : 0, 1e-12) << label;
    }
  }
}

}  // namespace
}  // namespace concdesold
