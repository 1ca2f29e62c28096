// The drawing pictures over fixture members: sizes and mapping as the
// frames give them, and every picture played back through the metafile
// player.
#include <gtest/gtest.h>

#include <numbers>

#include "concdes/checks/shear/testing/shear_fixture.h"
#include "concdes/report/report_drawings.h"
#include "concdes/report/report_pictures.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "platform/core/recording_dc.h"
#include "platform/core/wmf_player.h"
#include "rcdesign/checks/section/capacity_check.h"
#include "rcdesign/checks/section/testing/section_fixture.h"
#include "rcdesign/drawing/testing/draw_fixture.h"

namespace concdes::report {

using rcdesign::CheckActualReinforcement;
using rcdesign::Point2;
using rcdesign::TPretZbr;

namespace {

namespace fk = framecalc::kernel;

std::string PictureBytes(const std::string& picture) {
  const std::size_t start = picture.find(" \r\n") + 3;
  std::string bytes;
  for (std::size_t i = start; i + 1 < picture.size() && picture[i] != '}';) {
    if (picture[i] == '\r' || picture[i] == '\n') {
      ++i;
      continue;
    }
    bytes += static_cast<char>(std::stoi(picture.substr(i, 2), nullptr, 16));
    i += 2;
  }
  return bytes;
}

std::vector<platform::DcRecord> Played(const std::string& picture) {
  platform::RecordingDc dc(platform::ApproximateTextMeasure());
  EXPECT_TRUE(platform::PlayWmf(PictureBytes(picture), dc));
  return dc.Records();
}

TEST(ReportDrawings, SectionAndForceSchemesOfACheckedRectangle) {
  fk::ResetWorldMapping();
  rcdesign::testing::SolverFixture f;
  for (const double x : {-100.0, 0.0, 100.0}) {
    f.rc.context.SectionBars.AddSorted(std::make_unique<TPretZbr>(1, 1, 0, 0, 0, 20, Point2{x, -200}));
  }
  f.SetForces(0, -150);
  ASSERT_TRUE(CheckActualReinforcement(f.member, *f.rc.section, f.state, f.Points(), f.Edges(),
                                       f.rc.context.SectionBars));
  const platform::TextMeasure& measure = platform::ApproximateTextMeasure();
  const std::string section = SectionPicture(f.member, *f.rc.section, 3000, 3000, measure);
  // 300 × 500 in 3000 × 3000 twips: 3,75 twips a millimetre, the top 375 twips down.
  EXPECT_DOUBLE_EQ(fk::WorldMapping().WorldScaleX, 3.75);
  EXPECT_EQ(fk::WorldToDevY(250), 375);
  EXPECT_EQ(fk::WorldMapping().WorldTextScale, 15);
  EXPECT_NE(section.find("\\picwgoal3000\\pichgoal3000 "), std::string::npos);
  // The bar labels as a reader of the metafile shows them: the diameter
  // sign survives the 8-bit text.
  std::vector<std::string> shown;
  for (const auto& r : Played(section)) {
    if (r.call == platform::DcCall::TextOut) shown.push_back(platform::FontText(r.state.font, r.text));
  }
  EXPECT_NE(std::find(shown.begin(), shown.end(), "   3\u00D820 "), shown.end()) << ::testing::PrintToString(shown);
  // The scheme's box grows beside the section for the dimension lines
  // across the strain gradient: in a narrow frame the width governs.
  const double plain = SectionPictureMapping(-150, 150, -250, 250, 1000, 3000, 1.5).Scale;
  (void)CheckSchemePicture(f.member, *f.rc.section, 1000, 3000, measure);
  EXPECT_LT(fk::WorldMapping().WorldScaleX, plain);
  EXPECT_GT(fk::WorldMapping().WorldScaleX, 0.5 * plain);
  for (const std::string& scheme : {CheckSchemePicture(f.member, *f.rc.section, 4000, 3000, measure),
                                    DesignSchemePicture(f.member, *f.rc.section, 4000, 3000, measure)}) {
    EXPECT_NE(scheme.find("\\picwgoal4000\\pichgoal3000 "), std::string::npos);
    EXPECT_GT(Played(scheme).size(), 10u);
  }
  fk::ResetWorldMapping();
}

TEST(ReportDrawings, MemberPictures) {
  rcdesign::testing::DrawBeam t;
  const platform::TextMeasure& measure = platform::ApproximateTextMeasure();
  // Horizontal, 6 m, depth 0,5 m, no shear: 8640 × 2548 twips.
  const std::string zones = MemberZonesPicture(t.member(), nullptr, false, -1, measure);
  EXPECT_NE(zones.find("\\picwgoal8640\\pichgoal2548 "), std::string::npos);
  EXPECT_EQ(fk::WorldMapping().WorldTextScale, 15);
  // The axis is dash-dot, the faces solid.
  const auto records = Played(zones);
  EXPECT_GE(std::count_if(records.begin(), records.end(),
                          [](const auto& r) { return r.call == platform::DcCall::LineTo; }),
            5);
  ShearCheck check;
  (void)MemberZonesPicture(t.member(), &check, true, -1, measure);
  EXPECT_EQ(fk::WorldMapping().WorldTextScale, 5);  // as the member view expects after the shear picture
  const std::string line = MemberDiagramPicture(t.member(), nullptr, "U", false, measure);
  // Depth 0,2 L: Bh = 1,2 + 1,2 = 2,4 against Bw = 7,2.
  EXPECT_NE(line.find("\\picwgoal8640\\pichgoal2880 "), std::string::npos);
  // The moment diagram: depth 0,3 L, Bh = 1,8 + 1,2 = 3,0; a bar without
  // moments draws its diagram at scale 0.
  const std::string moments = MemberDiagramPicture(t.member(), nullptr, "KD", true, measure);
  EXPECT_NE(moments.find("\\picwgoal8640\\pichgoal3600 "), std::string::npos);
  EXPECT_FALSE(Played(moments).empty());
}


std::vector<std::string> PictureTexts(const std::string& picture) {
  std::vector<std::string> out;
  for (const auto& r : Played(picture)) {
    if (r.call == platform::DcCall::TextOut) out.push_back(r.text);
  }
  return out;
}

// The member with its shear diagram over the envelope: scaled by the
// extreme shear framecalc's combination results hold for the bar, and
// drawn for the active loads when those results never came.
TEST(ReportDrawings, ShearDiagramOfTheEnvelopeTakesTheBarsExtremeShear) {
  namespace fm = framecalc::model;
  concdes::testing::ShearBeamFixture f;
  fm::TModelTables& m = f.beam.tables;
  m.NodeCount = m.NodeRecordCount = 2;
  m.Node(1).X = 0, m.Node(1).Y = 0;
  m.Node(2).X = 6, m.Node(2).Y = 0;
  f.beam.Bar().NodeA = 1;
  f.beam.Bar().NodeB = 2;
  f.BottomBars();
  f.SimplySupported(40);
  f.Build();
  f.member().HostBar = 1;
  const platform::TextMeasure& measure = platform::ApproximateTextMeasure();
  f.member().Design.Options.EnvelopeMode = 1;

  // The option without the results: the active loads' diagram with its values.
  f.member().Design.CombinationFileRead = false;
  const std::vector<std::string> active = PictureTexts(MemberZonesPicture(f.member(), &f.check, true, -1, measure));
  EXPECT_TRUE(std::any_of(active.begin(), active.end(),
                          [](const std::string& t) { return t.find("120") != std::string::npos; }))
      << ::testing::PrintToString(active);

  fm::TCombinationArrays arrays;
  f.member().Design.Combinations = &arrays;
  arrays.Pr.resize(1);
  arrays.Pr[0].SegmentCount = 1;
  fm::TKombPrzedzRec interval;
  interval.XFrom = 0;
  interval.XTo = 6;
  for (int k = 0; k < fm::kSegmentSamples; ++k) {
    const double x = 6.0 * k / (fm::kSegmentSamples - 1);
    interval.Forces[fm::kRowMaxT][static_cast<std::size_t>(k)].Values[1] = std::max(0.0, 120 - 40 * x);
    interval.Forces[fm::kRowMinT][static_cast<std::size_t>(k)].Values[1] = std::min(0.0, 120 - 40 * x);
  }
  arrays.Przedz = {interval};
  f.member().Design.CombinationFileRead = true;
  arrays.Pr[0].MaxAbsT.Value = 120;
  const std::string atExtreme = MemberZonesPicture(f.member(), &f.check, true, -1, measure);
  arrays.Pr[0].MaxAbsT.Value = 240;
  const std::string atTwice = MemberZonesPicture(f.member(), &f.check, true, -1, measure);
  // Twice the extreme: the same labels on a diagram half as high.
  EXPECT_EQ(PictureTexts(atExtreme), PictureTexts(atTwice));
  EXPECT_TRUE(atExtreme != atTwice);
  fk::ResetWorldMapping();
}

}  // namespace
}  // namespace concdes::report
