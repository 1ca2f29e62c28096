#include "concdesold/checks/member_shear84.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "concdesold/checks/testing/shear_fixture84.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "platform/core/recording_dc.h"

namespace concdesold {
namespace {

namespace fk = framecalc::kernel;
using testing::ShearFixture84;

TEST(SectionDepth84, PrismaticRotatedAndWebWidths) {
  struct Case {
    char shape;
    double angle;
    double h, b;  // m
  };
  const Case cases[] = {
      {'B', 0, 0.5, 0.3},   {'B', 90, 0.3, 0.5}, {'B', -90, 0.3, 0.5}, {'B', 180, 0.5, 0.3},
      {'B', -180, 0.5, 0.3}, {'T', 0, 0.5, 0.1}, {'I', 0, 0.5, 0.1},
  };
  for (const Case& c : cases) {
    ShearFixture84 f(6, 500, 300, c.shape);
    auto& profiles = f.member.bar.rc.section->Profiles;
    ASSERT_FALSE(profiles.empty()) << c.shape;
    profiles.front()->Ffi = c.angle;
    for (double x : {0.0, 2.5, 6.0}) {
      const SectionDepth d = SectionDepthAt(f.context(), x);
      EXPECT_NEAR(d.h, c.h, 1e-12) << c.shape << " " << c.angle << " at " << x;
      EXPECT_NEAR(d.b, c.b, 1e-12) << c.shape << " " << c.angle << " at " << x;
    }
  }
}

TEST(SectionDepth84, HaunchedMemberIsInterpolatedAndExtrapolated) {
  ShearFixture84 f(6);
  auto end = rcdesign::testing::ConcreteSection('B', {.h = 800, .s = 400});
  f.context().Shared.Member.EndSection = end.get();
  const double expected[][3] = {{0, 0.5, 0.3}, {3, 0.65, 0.35}, {6, 0.8, 0.4}, {-3, 0.35, 0.25}, {9, 0.95, 0.45}};
  for (const auto& e : expected) {
    const SectionDepth d = SectionDepthAt(f.context(), e[0]);
    EXPECT_NEAR(d.h, e[1], 1e-12) << e[0];
    EXPECT_NEAR(d.b, e[2], 1e-12) << e[0];
  }
}

TEST(ConcreteShearLimit84, AxialForceFactor) {
  // 300 × 500, h0 0.45: Rbz·b·h0 = 0.1215 MN.
  struct Case {
    double n;  // kN
    double vb;
  };
  const Case cases[] = {
      {0, 91.125},
      {-800, 91.125},                               // compression keeps mN 1
      {100, 91.125 * (1 - 0.2 * 0.1 / 0.1215)},     // mN 0.835391
      {1000, 0.75 * 0.2 * 0.9 * 0.3 * 0.45 * 1000},  // 1 − 1.646 is raised to 0.2
  };
  for (const Case& c : cases) {
    ShearFixture84 f;
    f.SimplySupported(10, c.n);
    EXPECT_NEAR(ConcreteShearLimit(f.context(), f.record(), 1, 2), c.vb, 1e-9) << c.n;
  }
}

TEST(CompressionEdgeDistance84, HalfTheBlockDepthUnderBending) {
  ShearFixture84 f;
  f.SimplySupported(40);  // M(1.5) = 135 kNm sagging
  f.BottomBars(20);
  f.rec().lambda = 7;
  f.rec().pointFc = {1, 2};
  const SectionStateRec84 before = f.rec();
  const double ec = CompressionEdgeDistance(f.context(), f.rec(), f.record(), 0.25);
  // By hand: As = 3·π·20²/4 = 942.48 mm², T = 310·As = 292168 N, the
  // block x = T/(11.5·300) = 84.69 mm; the resultant lies x/2 from the edge.
  const double x = 310 * 3 * fk::kPi * 100 / (11.5 * 300);
  EXPECT_NEAR(ec, x / 2 / 1000, 0.01 * x / 2 / 1000);
  EXPECT_EQ(f.rec().lambda, before.lambda);
  EXPECT_EQ(f.rec().pointFc.y, before.pointFc.y);
  EXPECT_TRUE(f.context().Shared.ZoneSegments.empty());
  EXPECT_TRUE(f.context().Shared.OutlineSegments.empty());
  EXPECT_TRUE(f.boxes.Boxes().empty());
}

TEST(CompressionEdgeDistance84, AFailedIterationGivesZeroAndTellsOnce) {
  ShearFixture84 f;
  f.SimplySupported(40);
  f.BottomBars(20);
  f.context().Options.MaxIterations = 2;
  EXPECT_EQ(CompressionEdgeDistance(f.context(), f.rec(), f.record(), 0.25), 0);
  ASSERT_EQ(f.boxes.Boxes().size(), 1u);
  EXPECT_EQ(f.boxes.Boxes()[0].text, "Przekroczona liczba iteracji !\nBrak rozwiązania !");
  EXPECT_EQ(f.boxes.Boxes()[0].caption, "Bląd obliczeń");
}

TEST(WorstObliqueSection84, AnEmptyListLeavesThePositionAlone) {
  ShearFixture84 f;
  f.SimplySupported(40);
  double x = 2.5;
  double ratio = 9;
  int side = -1;
  WorstObliqueSection(f.context(), x, ratio, side, f.rec(), f.record());
  EXPECT_EQ(x, 2.5);
  EXPECT_EQ(ratio, 0);
  EXPECT_EQ(side, 1);
}

// The member view at 10 device units a metre: the sampling step is
// 4·1/10 = 0.4 m.
struct DiagramRun {
  explicit DiagramRun(ShearFixture84& f) {
    platform::RecordingDc mapping;
    fk::SetWorldMapping(mapping, 0, 10, 0, -10, 1);
    DrawMemberDiagram(dc, f.context(), f.record(), 0x0000FF, 1, 0.01);
  }
  // The lines of the thin pen (width 0), as from-to pairs.
  std::vector<platform::DcRecord> Thin() const {
    std::vector<platform::DcRecord> lines;
    for (const platform::DcRecord& r : dc.Records()) {
      if (r.call == platform::DcCall::LineTo && r.state.pen.width == 0 && r.state.pen.color == 0x0000FF) {
        lines.push_back(r);
      }
    }
    return lines;
  }
  std::size_t ThickLines() const {
    std::size_t n = 0;
    for (const platform::DcRecord& r : dc.Records()) {
      if (r.call == platform::DcCall::LineTo && r.state.pen.width == 1 && r.state.pen.color == 0x0000FF) ++n;
    }
    return n;
  }
  platform::RecordingDc dc;
};

platform::Point DiagramDev(double s, double v) { return {fk::WorldToDevX(s), fk::WorldToDevY(0.01 * v)}; }

TEST(MemberDiagram84, BelowTheLimitOnlyTheThickDiagram) {
  ShearFixture84 f;
  f.SimplySupported(20);  // |V| ≤ 60 < 91.125
  DiagramRun run(f);
  EXPECT_TRUE(run.Thin().empty());
  // Axis to D(0), 15 steps of 0.4 m, back to the axis.
  EXPECT_EQ(run.ThickLines(), 17u);
}

TEST(MemberDiagram84, TicksAlongTheStretchesAboveTheLimit) {
  ShearFixture84 f;
  f.SimplySupported(50);  // V = 150 − 50x: above 91.125 for x < 1.1775 and x > 4.8225
  DiagramRun run(f);
  const std::vector<platform::DcRecord> thin = run.Thin();
  // Two ticks at 0.4 and 0.8 (the first from the limit point at 0, where
  // the shear is already above), three at 5.2, 5.6 and 6.0 (the first from
  // the last diagram point below the limit, at 4.8); two lines each.
  ASSERT_EQ(thin.size(), 10u);
  EXPECT_EQ(thin[0].points[0], DiagramDev(0, 91.125));
  EXPECT_EQ(thin[0].points[1], DiagramDev(0.4, 91.125));
  EXPECT_EQ(thin[1].points[1], DiagramDev(0.4, 130));
  EXPECT_EQ(thin[2].points[0], DiagramDev(0.4, 91.125));
  EXPECT_EQ(thin[4].points[0], DiagramDev(4.8, -90));
  EXPECT_EQ(thin[4].points[1], DiagramDev(5.2, -91.125));
  EXPECT_EQ(thin[9].points[1], DiagramDev(6.0, -150));
}

TEST(MemberDiagram84, TensionDrivesTheLimitToItsFloor) {
  ShearFixture84 f;
  // 1000 kN tension: mN 0.2, Vb = 18.225 kN; V = 30 − 10x is above it
  // for x < 1.1775 and x > 4.8225 only.
  f.SimplySupported(10, 1000);
  DiagramRun run(f);
  const std::vector<platform::DcRecord> thin = run.Thin();
  ASSERT_EQ(thin.size(), 10u);
  EXPECT_EQ(thin[0].points[0], DiagramDev(0, 18.225));
}

TEST(MemberDiagram84, NegativeColourDrawsNothing) {
  ShearFixture84 f;
  f.SimplySupported(50);
  platform::RecordingDc dc;
  DrawMemberDiagram(dc, f.context(), f.record(), -1, 1, 0.01);
  EXPECT_TRUE(dc.Drawings().empty());
}

}  // namespace
}  // namespace concdesold
