#include "concdes/checks/shear/shear_diagram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "concdes/checks/shear/testing/shear_fixture.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "platform/core/recording_dc.h"

namespace concdes {
namespace {

using testing::ShearBeamFixture;

// The beam of the shear tests between nodes (0, 0) and (6, 0), drawn at
// 100 device units per metre.
struct ShearDiagramBeam {
  explicit ShearDiagramBeam(double q) {
    framecalc::model::TModelTables& m = f.beam.tables;
    m.NodeCount = m.NodeRecordCount = 2;
    m.Node(1).X = 0;
    m.Node(2).X = 6;
    f.beam.Bar().NodeA = 1;
    f.beam.Bar().NodeB = 2;
    framecalc::kernel::WorldMapping() = {0, 100, 0, 100, 1};
    f.BottomBars();
    f.SimplySupported(q);
    f.Build();
  }
  ~ShearDiagramBeam() {
    framecalc::kernel::ResetWorldMapping();
  }
  ShearDiagramBeam(const ShearDiagramBeam&) = delete;
  ShearDiagramBeam& operator=(const ShearDiagramBeam&) = delete;

  ShearBeamFixture f;
  platform::RecordingDc dc;
  // The run's combination results, when a test gives the beam some.
  framecalc::model::TCombinationArrays combinations;
};

int ShearThinLines(const platform::RecordingDc& dc) {
  return static_cast<int>(std::count_if(dc.Records().begin(), dc.Records().end(), [](const platform::DcRecord& r) {
    return r.call == platform::DcCall::LineTo && r.state.pen.width == 0;
  }));
}

std::vector<std::string> ShearTexts(const platform::RecordingDc& dc) {
  std::vector<std::string> out;
  for (const auto& r : dc.Records()) {
    if (r.call == platform::DcCall::TextOut) out.push_back(r.text);
  }
  return out;
}

TEST(ShearDiagram, BandBeyondVRd1IsHatchedOnlyWhereTheShearExceedsIt) {
  const ShearDiagramStyle style{2};
  {
    ShearDiagramBeam light(5);
    DrawShearDiagram(light.dc, light.f.member(), light.f.check, platform::RGB(255, 0, 255), 1, 0.01, style);
    EXPECT_EQ(ShearThinLines(light.dc), 0);
    const auto drawings = light.dc.Drawings();
    ASSERT_FALSE(drawings.empty());
    // From the axis at the start up to V = 15 kN (0.15 m at 100 units per m).
    EXPECT_EQ(drawings.front().points.front(), (platform::Point{0, 0}));
    EXPECT_EQ(drawings.front().points.back(), (platform::Point{0, -15}));
    EXPECT_EQ(drawings.front().state.pen.width, 2);
    EXPECT_FALSE(ShearTexts(light.dc).empty());
  }
  ShearDiagramBeam heavy(40);
  DrawShearDiagram(heavy.dc, heavy.f.member(), heavy.f.check, platform::RGB(255, 0, 255), 1, 0.01, style);
  EXPECT_GT(ShearThinLines(heavy.dc), 0);
  // The band is hatched: thin strokes run across it, from the VRd1 level to
  // the diagram at one position (the beam is horizontal), and there are as
  // many of them as lines along the VRd1 level.
  int across = 0, along = 0;
  for (const auto& r : heavy.dc.Drawings()) {
    if (r.call != platform::DcCall::LineTo || r.state.pen.width != 0) continue;
    const platform::Point& from = r.points.front();
    const platform::Point& to = r.points.back();
    if (from.x == to.x && from.y != to.y) ++across;
    if (from.x != to.x) ++along;
  }
  EXPECT_GT(across, 0);
  EXPECT_EQ(2 * across, along);
  // A negative colour draws nothing.
  platform::RecordingDc none;
  DrawShearDiagram(none, heavy.f.member(), heavy.f.check, -1, 1, 0.01, style);
  EXPECT_TRUE(none.Records().empty());
}

TEST(ShearDiagram, EnvelopeLabelsEveryEndValueButZeros) {
  ShearDiagramBeam beam(40);
  framecalc::model::TCombinationArrays& arrays = beam.combinations;
  beam.f.member().Design.Combinations = &arrays;
  arrays.Pr.resize(1);
  arrays.Pr[0].SegmentCount = 1;
  framecalc::model::TKombPrzedzRec interval;
  interval.XFrom = 0;
  interval.XTo = 6;
  for (int k = 0; k < framecalc::model::kSegmentSamples; ++k) {
    const double x = 6.0 * k / 16;
    interval.Forces[framecalc::model::kRowMaxT][static_cast<std::size_t>(k)].Values[1] = std::max(0.0, 120 - 40 * x);
    interval.Forces[framecalc::model::kRowMinT][static_cast<std::size_t>(k)].Values[1] = std::min(0.0, 120 - 40 * x);
  }
  arrays.Przedz = {interval};
  DrawShearDiagramValues(beam.dc, beam.f.member(), beam.f.check, platform::RGB(255, 0, 255), 1, 0.01,
                         ShearDiagramStyle{2});
  const std::vector<std::string> texts = ShearTexts(beam.dc);
  ASSERT_EQ(texts.size(), 2U);
  EXPECT_NE(texts[0].find("120"), std::string::npos);
  EXPECT_EQ(texts[0].find('-'), std::string::npos);
  EXPECT_NE(texts[1].find("-120"), std::string::npos);
  EXPECT_GT(ShearThinLines(beam.dc), 0);
}

TEST(ShearDiagram, SegmentIsDrawnAcrossTheMemberWithItsKind) {
  ShearDiagramBeam beam(40);
  TOdcinekSc segment(2, 1.0, 2.0);
  DrawShearSegment(beam.dc, beam.f.member(), segment, true, 1, 1);
  const auto drawings = beam.dc.Drawings();
  ASSERT_EQ(drawings.size(), 4U);  // two lines, the circle, the label
  // Across the member from the top fibre to the bottom one at 1 m.
  EXPECT_EQ(drawings[0].points.front(), (platform::Point{100, -25}));
  EXPECT_EQ(drawings[0].points.back(), (platform::Point{100, 25}));
  EXPECT_EQ(drawings[0].state.pen.color, platform::RGB(255, 0, 0));
  EXPECT_EQ(drawings[0].state.pen.width, 3);
  EXPECT_EQ(drawings[2].call, platform::DcCall::Ellipse);
  EXPECT_EQ(drawings[3].text.find_first_not_of(' '), drawings[3].text.size() - 1);
  EXPECT_EQ(drawings[3].text.back(), '2');
  EXPECT_EQ(drawings[3].state.font.weight, platform::kFwBold);
}

}  // namespace
}  // namespace concdes
