#include "concdes/drawing/result_diagrams.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framecalc/kernel/parametry2d.h"
#include "platform/core/recording_dc.h"
#include "rcdesign/checks/member/member_forces.h"
#include "rcdesign/drawing/testing/draw_fixture.h"

namespace concdes {

using rcdesign::AddDesignSection;
using rcdesign::CapacityResultBlock;
using rcdesign::RequiredResultBlock;

namespace {

namespace fk = framecalc::kernel;
namespace pf = platform;
namespace rct = rcdesign::testing;

// One ⌀16 (the options' default diameter), cm².
constexpr double kBar16 = 2.0106192982974678;

std::vector<platform::DcRecord> Lines(const platform::RecordingDc& dc, int width = -1) {
  std::vector<platform::DcRecord> out;
  for (const platform::DcRecord& r : dc.Records()) {
    if (r.call == pf::DcCall::LineTo && (width < 0 || r.state.pen.width == width)) out.push_back(r);
  }
  return out;
}

TEST(RequiredEnvelope, AnyAreaBelowOneBarDrawsOneAndZeroDrawsNone) {
  rct::DrawBeam t;
  rct::DrawBeam::MemberView();
  AddDesignSection(t.sections(), 1, 0.25);
  AddDesignSection(t.sections(), 1, 0.75);
  platform::RecordingDc dc;
  DrawRequiredEnvelope(dc, t.member(), 1, 2);
  EXPECT_TRUE(dc.Drawings().empty());

  t.sections()[0].ReqBottom.ReqBottom = 0.05 * kBar16;
  t.sections()[0].ReqTotal = t.sections()[0].ReqBottom;
  DrawRequiredEnvelope(dc, t.member(), 1, 2);
  // One bar takes the whole quarter of the length outside the bottom face
  // (0.25 + 1.5 m below the axis); the band runs from halfway between the
  // member's start and the section to halfway to the next section.
  const std::vector<platform::DcRecord> thin = Lines(dc, 1);
  ASSERT_EQ(thin.size(), 3u);
  EXPECT_EQ(thin[0].points, (platform::PointList{{125, 375}, {350, 375}}));
  EXPECT_EQ(thin[1].points, (platform::PointList{{125, 225}, {125, 375}}));
  EXPECT_EQ(rct::Texts(dc), std::vector<std::string>{"1"});
  const std::vector<platform::DcRecord> thick = Lines(dc, 2);
  ASSERT_EQ(thick.size(), 1u);
  EXPECT_EQ(thick[0].points, thin[0].points);
  EXPECT_EQ(thick[0].state.pen.color, fk::ColorRGB(fk::Parametry2D().KolorWyroznione));

  // The top envelope kind: nothing thick, the block has no top area.
  dc.Clear();
  DrawRequiredEnvelope(dc, t.member(), 1, 0);
  EXPECT_TRUE(Lines(dc, 2).empty());
}

TEST(CapacityEnvelope, RedExactlyWhereTheUtilisationReachesOne) {
  rct::DrawBeam t;
  rct::DrawBeam::MemberView();
  const double utilisations[] = {0.99, 1.0, 1.2};
  for (int i = 0; i < 3; ++i) {
    AddDesignSection(t.sections(), 1, 0.2 + 0.3 * i);
    t.sections()[i].CapM1 = {utilisations[i], -60, {}};
  }
  platform::RecordingDc dc;
  DrawCapacityEnvelope(dc, t.member(), 0, 0.01, -1);
  const std::vector<platform::DcRecord> thick = Lines(dc, 2);
  ASSERT_EQ(thick.size(), 3u);
  EXPECT_EQ(thick[0].state.pen.color, rct::kNavyPen);
  EXPECT_EQ(thick[1].state.pen.color, rct::kRedPen);
  EXPECT_EQ(thick[2].state.pen.color, rct::kRedPen);
  // The resistance -60 / 0.99 drawn at -sign·scale: above the axis.
  EXPECT_EQ(thick[0].points[0].y, 200 - 61);
  dc.Clear();
  DrawCapacityEnvelope(dc, t.member(), 1, 0.01, -1);
  EXPECT_TRUE(dc.Drawings().empty());
}

TEST(RequiredBarsDiagram, LayersByGradientAndPensByProvidedBars) {
  struct Case {
    double planeA;
    bool useExisting;
    double raw1;
    int bottomY;              // the As1 step's device y
    platform::Color as1Pen;  // the As1 step's pen
  };
  const platform::Color text = fk::ColorRGB(fk::Parametry2D().KolorTekst);
  // As1 of two bars (4 cm², 3 provided): short, so red unless the raw area
  // is 0. Two bars are the most, drawn 0.25 L (1.5 m) outside the face.
  for (const Case& c : {Case{-1e-5, false, 1, 200 + 25 + 150, rct::kRedPen}, Case{1e-5, false, 1, 200 - 25 - 150, rct::kRedPen},
                        Case{-1e-5, false, 0, 375, text}, Case{-1e-5, true, 0, 375, rct::kRedPen}}) {
    rct::DrawBeam t;
    rct::DrawBeam::MemberView();
    t.beam.rc.record.SupportEdgeA = 0.6;
    t.context().Options.UseExistingBars = c.useExisting ? 1 : 0;
    AddDesignSection(t.sections(), 1, 0.25);
    auto block = std::make_unique<RequiredResultBlock>();
    block->Plane.A = c.planeA;
    block->RawAs1 = c.raw1;
    block->RawAs2 = 1;
    block->As1 = 4;
    block->As2 = 1;
    block->ProvidedAs1 = 3;
    block->ProvidedAs2 = 3;
    t.sections()[0].RequiredResult = std::move(block);
    platform::RecordingDc dc;
    DrawRequiredBarsDiagram(dc, t.member(), 1);
    std::vector<platform::DcRecord> steps;
    for (const auto& r : Lines(dc)) {
      if (r.points[0].y == r.points[1].y) steps.push_back(r);
    }
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].points[0].y, c.bottomY) << c.planeA;
    EXPECT_EQ(steps[0].state.pen.color, c.as1Pen) << c.planeA;
    EXPECT_EQ(steps[1].state.pen.color, c.useExisting ? rct::kRedPen : rct::kNavyPen) << c.planeA;
    // The band starts halfway between the support face (0.6 m) and the section (1.5 m).
    EXPECT_EQ(steps[0].points[0].x, 155);
    EXPECT_EQ(rct::Texts(dc), (std::vector<std::string>{"2", "1"}));
  }
}

TEST(ResistanceDiagram, NavyFromALoadMultiplierOfOne) {
  rct::DrawBeam t;
  rct::DrawBeam::MemberView();
  const double lambdas[] = {1.0, 0.9};
  for (int i = 0; i < 2; ++i) {
    AddDesignSection(t.sections(), 1, 0.3 + 0.4 * i);
    auto block = std::make_unique<CapacityResultBlock>();
    block->Lambda = lambdas[i];
    block->MinusM = 50;
    t.sections()[i].CapacityResult = std::move(block);
  }
  platform::RecordingDc dc;
  DrawResistanceDiagram(dc, t.member(), 0, 0.01, -1);
  const std::vector<platform::DcRecord> thick = Lines(dc, 2);
  ASSERT_EQ(thick.size(), 2u);
  EXPECT_EQ(thick[0].state.pen.color, rct::kNavyPen);
  EXPECT_EQ(thick[1].state.pen.color, rct::kRedPen);
  // Thin: the design moment over both bands, the joins at each band's start
  // (axis to r and M, then r and M to the next) and back to the axis.
  EXPECT_EQ(Lines(dc, 1).size(), 2u + 4u + 2u);
  dc.Clear();
  DrawResistanceDiagram(dc, t.member(), 1, 0.01, -1);
  EXPECT_TRUE(dc.Drawings().empty());
}

}  // namespace
}  // namespace concdes
