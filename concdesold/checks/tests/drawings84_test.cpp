// The drawings of the 1984-code checks on the recording device. The world
// mapping puts 100 device units on a metre (member views) or on a
// millimetre's tenth (section views, 1 unit a mm) as each test says.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "concdesold/checks/drawings84.h"
#include "concdesold/checks/member_data.h"
#include "concdesold/checks/testing/shear_fixture84.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/model/bar_results.h"
#include "platform/core/recording_dc.h"

namespace concdesold {
namespace {

namespace fk = framecalc::kernel;
using platform::DcCall;
using platform::DcRecord;

std::vector<DcRecord> Calls(const platform::RecordingDc& dc, DcCall call) {
  std::vector<DcRecord> out;
  for (const DcRecord& r : dc.Drawings()) {
    if (r.call == call) out.push_back(r);
  }
  return out;
}

// 100 units a metre, the member axis at device y 200.
void MemberMapping(platform::Dc& dc) { fk::SetWorldMapping(dc, 0, 100, 2, 100, 1); }
// 1 unit a millimetre, the section's origin at (500, 500).
void SectionMapping(platform::Dc& dc) { fk::SetWorldMapping(dc, -500, 1, 500, 1, 1); }

TEST(Drawings84, ZoneStirrupsAreOneMoreThanTheSpacings) {
  // Zone 0.1..0.25 of 6 m: 0.9 m at 0.15 m, n = trunc(0.9/0.15) = 6, so 7
  // stirrups at 0.60, 0.75, ..., 1.50 m, from the upper face less the
  // default cover (0.25 − 0.02 = 0.23 m) to the lower (−0.23 m).
  testing::ShearFixture84 f;
  platform::RecordingDc dc;
  MemberMapping(dc);
  const platform::DcState before = dc.State();
  DrawZoneOnMember(f.context(), *NewStirrupZone(1, 0.1, 0.25, 0.15), dc);
  const std::vector<DcRecord> lines = Calls(dc, DcCall::LineTo);
  ASSERT_EQ(lines.size(), 7u);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::int32_t x = fk::WorldToDevX(0.6 + 0.15 * static_cast<double>(k));
    EXPECT_EQ(lines[k].points[0], (platform::Point{x, fk::WorldToDevY(0.23)})) << k;
    EXPECT_EQ(lines[k].points[1], (platform::Point{x, fk::WorldToDevY(-0.23)})) << k;
  }
  EXPECT_EQ(dc.State().pen, before.pen);

  platform::RecordingDc none;
  DrawZoneOnMember(f.context(), *NewStirrupZone(1, 0.1, 0.25, 0), none);
  EXPECT_TRUE(none.Drawings().empty());
}

TEST(Drawings84, ForceCirclesFollowTheSignOfTheForce) {
  // The design-force point (−MyDes/NDes, MxDes/NDes) and the force point
  // (−1000·My/N, 1000·Mx/N): filled under compression, hollow under
  // tension, none at 0. r = round(4·scale) = 8 at scale 2.
  fk::ResetParametry2D();
  fk::ResetWorldMapping();
  struct Case {
    double nDes;
    double n;
    std::size_t circles;
    bool filled;
  };
  for (const Case c : {Case{0, 0, 0, false}, Case{-200000, 0, 1, true}, Case{200000, 0, 1, false},
                       Case{-200000, -200, 2, true}}) {
    SectionStateRec84 rec;
    rec.NDes = c.nDes;
    rec.MxDes = 20e6;  // N·mm: the point lies 100 mm from the origin
    rec.N = c.n;
    rec.Mx = 20;  // kNm
    platform::RecordingDc dc;
    SectionMapping(dc);
    const platform::DcState before = dc.State();
    DrawForceSymbols(dc, rec, 2);
    const std::vector<DcRecord> circles = Calls(dc, DcCall::Ellipse);
    ASSERT_EQ(circles.size(), c.circles) << c.nDes;
    if (c.circles > 0) {
      // 20e6/−200000 = −100 mm: the device point is (500, 500 + 100).
      const platform::Point centre{fk::WorldToDevX(0), fk::WorldToDevY(20e6 / c.nDes)};
      EXPECT_EQ(circles[0].rect, (platform::Rect{centre.x - 8, centre.y - 8, centre.x + 8, centre.y + 8}));
      const platform::Brush expected = c.filled ? platform::Brush::Solid(fk::ColorRGB(fk::Parametry2D().KolorWykresy))
                                                : platform::Brush::Null();
      EXPECT_EQ(circles[0].state.brush, expected) << c.nDes;
    }
    // The moment arrow for Mx = 20 kNm; the shear arrow of Q = 0 shrinks
    // to the origin.
    const std::vector<DcRecord> arrows = Calls(dc, DcCall::Polygon);
    ASSERT_EQ(arrows.size(), 2u);
    EXPECT_EQ(arrows[0].points.size(), 13u);
    EXPECT_NE(arrows[0].points[4], arrows[0].points[0]);
    for (const platform::Point& p : arrows[1].points) EXPECT_EQ(p, (platform::Point{500, 500}));
    EXPECT_EQ(dc.State().pen, before.pen);
    EXPECT_EQ(dc.State().brush, before.brush);
  }
}

TEST(Drawings84, CapacityBlockAtLambdaOneIsNavy) {
  struct Case {
    double lambda;
    platform::Color colour;
  };
  for (const Case c : {Case{1.0, kNavy}, Case{1.7, kNavy}, Case{0.999, kRed}}) {
    testing::ShearFixture84 f;
    f.context().DesignSections.AddSorted(std::make_unique<TPrzekWym>(1, 0.5));
    auto& block = f.context().DesignSections.Items[0]->capacityResult;
    block = std::make_unique<CapacityResultBlock>();
    block->lambda = c.lambda;
    block->M = 50;
    platform::RecordingDc dc;
    MemberMapping(dc);
    DrawCapacityDiagram(dc, f.context(), kShownMoment, 0.01, 1);
    const std::vector<DcRecord> lines = Calls(dc, DcCall::LineTo);
    // Axis → value, the value line over the whole member, value → axis.
    ASSERT_EQ(lines.size(), 3u);
    const std::int32_t y = fk::WorldToDevY(c.lambda * 50 * 0.01);
    EXPECT_EQ(lines[1].points[0], (platform::Point{fk::WorldToDevX(0), y}));
    EXPECT_EQ(lines[1].points[1], (platform::Point{fk::WorldToDevX(6), y}));
    EXPECT_EQ(lines[1].state.pen, platform::Pen::Solid(2, c.colour)) << c.lambda;
    EXPECT_EQ(lines[0].state.pen.width, 1);
  }
  // Nothing for the shear view.
  testing::ShearFixture84 f;
  f.context().DesignSections.AddSorted(std::make_unique<TPrzekWym>(1, 0.5));
  f.context().DesignSections.Items[0]->capacityResult = std::make_unique<CapacityResultBlock>();
  platform::RecordingDc dc;
  DrawCapacityDiagram(dc, f.context(), kShownShear, 0.01, 1);
  EXPECT_TRUE(dc.Drawings().empty());
}

TEST(Drawings84, TheCapacityLiesOnTheSideOfTheDiagramItIsDrawnOver) {
  // A sagging span (M = 90 kNm at mid-span) drawn as the member view draws
  // moments, reversed: the diagram lies at −M·scale, below the axis. The
  // capacity block the section run keeps must come out on that side too.
  testing::ShearFixture84 f;
  f.SimplySupported(20);
  f.BottomBars();
  f.context().DesignSections.AddSorted(std::make_unique<TPrzekWym>(1, 0.5));
  MemberRunSolvers84 solvers;
  solvers.CheckSectionCapacity = [](DesignContext&, rcdesign::ZelbetRecord&, const framecalc::sections::TPrzekroj&,
                                    SectionStateRec84& local, const rcdesign::OutlinePoints&,
                                    const rcdesign::TEdgeList&, const TZCollection&) {
    local.lambda = 2;
    local.state = 0;
    return true;
  };
  ASSERT_GT(RunCapacityCheck(f.context(), 1, f.context().DesignSections[0], f.record(), f.rec(), solvers), 0);
  const double m = framecalc::model::BarValueAt(f.context().Task(), framecalc::model::BarMomentAt, 1, 1, 3);
  ASSERT_NEAR(m, 90, 1e-9);
  const int momentSign = -1;
  platform::RecordingDc dc;
  MemberMapping(dc);
  DrawCapacityDiagram(dc, f.context(), kShownMoment, 0.01, momentSign);
  const std::vector<DcRecord> lines = Calls(dc, DcCall::LineTo);
  ASSERT_EQ(lines.size(), 3u);
  const std::int32_t diagramSide = fk::WorldToDevY(momentSign * m * 0.01);
  EXPECT_GT(diagramSide, fk::WorldToDevY(0));
  EXPECT_EQ(lines[1].points[0].y, fk::WorldToDevY(momentSign * 2 * m * 0.01));
}

TEST(Drawings84, RequiredReinforcementDiagramIsEmptyWithoutADesignBlock) {
  testing::ShearFixture84 f;
  f.context().DesignSections.AddSorted(std::make_unique<TPrzekWym>(1, 0.5));
  platform::RecordingDc dc;
  MemberMapping(dc);
  DrawRequiredReinforcementDiagram(dc, f.context(), 1);
  EXPECT_TRUE(dc.Drawings().empty());
  // A block that requires nothing draws nothing either.
  f.context().DesignSections.Items[0]->designResult = std::make_unique<DesignResultBlock>();
  DrawRequiredReinforcementDiagram(dc, f.context(), 1);
  EXPECT_TRUE(dc.Drawings().empty());

  // 5.0 cm² of tension with the default ⌀16 (ab = π·16²/400 = 2.0106 cm²):
  // round(5.0/2.0106 + 0.49) = round(2.977) = 3 bars = nmax; the band takes a
  // quarter of the length, 1.5 m, above the upper face (plane k1 > 0), red
  // since the 4 cm² present are less.
  DesignResultBlock& block = *f.context().DesignSections.Items[0]->designResult;
  block.requiredTension = 5.0;
  block.Fa = 4.0;
  block.FaDes = 1;
  block.plane.k1 = 1e-5;
  DrawRequiredReinforcementDiagram(dc, f.context(), 1);
  const std::vector<DcRecord> bands = Calls(dc, DcCall::Polygon);
  ASSERT_EQ(bands.size(), 1u);
  EXPECT_EQ(bands[0].state.pen, platform::Pen::Solid(2, kRed));
  EXPECT_EQ(bands[0].points[1], (platform::Point{fk::WorldToDevX(0), fk::WorldToDevY(0.25 + 1.5)}));
  const std::vector<DcRecord> texts = Calls(dc, DcCall::TextOut);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "3");

  // A small negative curvature (inside FloatSign's dead band) still puts the
  // tension band below the lower face.
  dc.Clear();
  block.plane.k1 = -1e-6;
  DrawRequiredReinforcementDiagram(dc, f.context(), 1);
  const std::vector<DcRecord> below = Calls(dc, DcCall::Polygon);
  ASSERT_EQ(below.size(), 1u);
  EXPECT_EQ(below[0].points[1], (platform::Point{fk::WorldToDevX(0), fk::WorldToDevY(-0.25 - 1.5)}));
}

TEST(Drawings84, NeutralAxisEndsAcrossTheOutline) {
  // 300 × 500 box, strain −100·k + k·y: the axis is the line y = 100 mm;
  // its ends lie above the corners x = ±150.
  testing::ShearFixture84 f;
  rcdesign::OutlinePoints vertices{};
  rcdesign::TEdgeList edges;
  rcdesign::SectionSlot slot;
  BuildSectionEdges(f.context(), vertices, edges, slot, 0);
  rcdesign::Point2 p1{}, p2{};
  NeutralAxisEnds({-1e-3, 1e-5, 0}, vertices, edges, p1, p2);
  EXPECT_NEAR(p1.x, 150, 1e-9);
  EXPECT_NEAR(p2.x, -150, 1e-9);
  EXPECT_NEAR(p1.y, 100, 1e-9);
  EXPECT_NEAR(p2.y, 100, 1e-9);
  // A plane without gradient leaves both at the origin.
  NeutralAxisEnds({-1e-3, 0, 0}, vertices, edges, p1, p2);
  EXPECT_EQ(p1, (rcdesign::Point2{0, 0}));
  EXPECT_EQ(p2, (rcdesign::Point2{0, 0}));
}

TEST(Drawings84, MarksAreDrawnInXorAndNotModes) {
  platform::RecordingDc dc;
  SectionMapping(dc);
  const platform::DcState before = dc.State();
  const rcdesign::TPretZbr bar(5, 1, 4, 0, 0, -20, {0, -210});
  DrawBarXor(bar, dc);
  std::vector<DcRecord> lines = Calls(dc, DcCall::LineTo);
  ASSERT_EQ(lines.size(), 2u);
  for (const DcRecord& r : lines) {
    EXPECT_EQ(r.state.rasterOp, platform::RasterOp::XorPen);
    EXPECT_EQ(r.state.pen.width, 2);
  }
  // The diagonals of the 20 mm square about the centre.
  EXPECT_EQ(lines[0].points[0], (platform::Point{fk::WorldToDevX(-10), fk::WorldToDevY(-220)}));
  EXPECT_EQ(lines[0].points[1], (platform::Point{fk::WorldToDevX(10), fk::WorldToDevY(-200)}));
  EXPECT_EQ(dc.State().rasterOp, platform::RasterOp::CopyPen);
  EXPECT_EQ(dc.State().pen, before.pen);

  // Reinforcement lines: tension parts only while FaDes > 0, in NOT mode.
  dc.Clear();
  rcdesign::TOdcinekList segments;
  segments.push_back(std::make_unique<rcdesign::TOdcinek>(-100, -210, 100, -210, 1, 5));
  segments.push_back(std::make_unique<rcdesign::TOdcinek>(-100, 210, 100, 210, -1, 3));
  SectionStateRec84 rec;
  rec.FaDes = 0.5;
  rec.pointFs1 = {0, -210};
  DrawResultantPoints(dc, segments, rec, true, 1);
  lines = Calls(dc, DcCall::LineTo);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].state.rasterOp, platform::RasterOp::Not);
  EXPECT_EQ(lines[0].state.pen.width, 3);
  const std::vector<DcRecord> circles = Calls(dc, DcCall::Ellipse);
  ASSERT_EQ(circles.size(), 1u);  // Fs2 at the origin is left out
  EXPECT_EQ(circles[0].state.rasterOp, platform::RasterOp::CopyPen);
  EXPECT_EQ(dc.State().rasterOp, platform::RasterOp::CopyPen);
}

}  // namespace
}  // namespace concdesold
