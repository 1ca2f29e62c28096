// The section and member pictures: their sizes and mappings, worked out by
// hand, and what they draw, read back through our metafile player.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "concdesold/checks/result_sets84.h"
#include "concdesold/checks/testing/bending_fixture84.h"
#include "concdesold/checks/testing/service_fixture84.h"
#include "concdesold/report/pictures84.h"
#include "concdesold/report/testing/picture_probe.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/model_tables.h"

namespace concdesold::report {
namespace {

namespace fk = framecalc::kernel;
namespace fm = framecalc::model;

// Compares the section and member pictures with sizes and scales worked out by hand, then replays
// their metafiles to see what was drawn. Fixtures supply the section, bars, zones and forces; a
// test changes one setting, draws again and compares the records. Drawing leaves its settings in
// the shared world mapping, so tests reset it at their end to keep them from later ones. Texts are
// measured with the stub metric, and forces take two decimals.
const PictureContext kPictureCtx{&testing::Stub(), 2};

int Count(const std::vector<platform::DcRecord>& records, platform::DcCall call) {
  int n = 0;
  for (const auto& r : records) n += r.call == call;
  // The comparison counts as 0 or 1.
  return n;
}

TEST(SectionPictures84, SquareInAWideFrameIsScaledByItsDepthAndCentred) {
  concdesold::testing::BendingFixture84 f(rcdesign::testing::ConcreteSection('B', {.h = 300, .s = 300}));
  auto& section = *f.member.bar.rc.section;
  // dy' = 1.6 × 300 = 480: the scale is min(2000, 1000) / 480.
  const SectionMapping84 m = SectionPictureMapping(section, 2000, 1000);
  // The height is the tighter side: 1000 / 480 is about 2,08 twips per mm, against 2000 / 480 for
  // the width.
  EXPECT_DOUBLE_EQ(m.Scale, 1000.0 / 480);
  // The widened box (from 0.2 × 300 left of the section, 480 wide) sits in the middle.
  const double left = (section.MinX - 60 - m.OriginX) * m.Scale;
  const double right = (section.MinX + 420 - m.OriginX) * m.Scale;
  // Equal margins left and right make the two edges add up to the frame width, wherever the
  // section lies in its own coordinates.
  EXPECT_NEAR(left + right, 2000, 1e-9);
  // Section y runs up and picture y down, so OriginY belongs to the top edge of the picture, 0.2 ×
  // 300 = 60 above the section.
  EXPECT_NEAR((m.OriginY - (section.MaxY + 60)) * m.Scale, 0, 1e-9);

  const std::string t = SectionPicture(f.Context(), section, 2000, 1000, kPictureCtx);
  EXPECT_EQ(testing::ControlNumber(t, "picwgoal"), 2000);
  EXPECT_EQ(testing::ControlNumber(t, "pichgoal"), 1000);
  EXPECT_EQ(testing::WindowExtent(testing::PictureBytes(t)), (platform::Size{2000, 1000}));
  bool played = false;
  EXPECT_GT(testing::PlayedRecords(t, &played).size(), 5u);
  EXPECT_TRUE(played);
  // Read before the reset: the picture leaves its text scale behind in the shared mapping.
  EXPECT_DOUBLE_EQ(fk::WorldMapping().WorldTextScale, 15);
  fk::ResetWorldMapping();
}

TEST(SectionPictures84, NoSizeDrawsNothingButKeepsTheBox) {
  concdesold::testing::BendingFixture84 f(rcdesign::testing::ConcreteSection('B', {.h = 300, .s = 300}));
  // A side of zero gives scale 0, and the picture below is still a well-formed text with its given
  // height.
  EXPECT_EQ(SectionPictureMapping(*f.member.bar.rc.section, 0, 1000).Scale, 0);
  const std::string t = SectionPicture(f.Context(), *f.member.bar.rc.section, 0, 1000, kPictureCtx);
  EXPECT_EQ(testing::ControlNumber(t, "pichgoal"), 1000);
  EXPECT_EQ(Count(testing::PlayedRecords(t), platform::DcCall::LineTo), 0);
  fk::ResetWorldMapping();
}

TEST(SectionPictures84, PlainConcreteCapacityShowsNoBars) {
  concdesold::testing::BendingFixture84 f(rcdesign::testing::ConcreteSection('B', {.h = 500, .s = 300}));
  DesignContext& c = f.Context();
  for (double x : {-100.0, 0.0, 100.0})
    c.Shared.SectionBars.AddSorted(std::make_unique<rcdesign::TPretZbr>(1, 1, 4, 0, 0, 20, rcdesign::Point2{x, -210}));
  c.Shared.Outline.OutlineVertices = f.vertices;
  // The edges are moved, not copied, so the fixture's own list must not be used after this.
  c.Shared.Outline.OutlineEdgesList = std::move(f.edges);
  auto drawn = [&](std::uint8_t state) {
    // Works on a copy, so the two drawings differ in the state alone.
    SectionStateRec84 rec = f.rec;
    rec.state = state;
    return testing::PlayedRecords(SectionCapacityPicture(c, rec, *f.member.bar.rc.section, 3000, 3000, kPictureCtx));
  };
  const auto reinforced = drawn(2);
  const auto plain = drawn(3);
  // Three bar discs and their labels go with the bars.
  EXPECT_EQ(Count(reinforced, platform::DcCall::Ellipse) - Count(plain, platform::DcCall::Ellipse), 3);
  // Only "fewer" is asked for, since the number of texts in a bar label is not what this test
  // fixes.
  EXPECT_LT(Count(plain, platform::DcCall::TextOut), Count(reinforced, platform::DcCall::TextOut));
  fk::ResetWorldMapping();
}

TEST(SectionPictures84, ForceSymbolsTakeThePicturesTextScale) {
  // The picture works in twips with WorldTextScale 15, so that a symbol of
  // so many screen pixels keeps its size: the moment arrow of 80 units is
  // 0.75 × 80 × 15 = 900 twips long, not 60.
  concdesold::testing::BendingFixture84 f(rcdesign::testing::ConcreteSection('B', {.h = 500, .s = 300}));
  DesignContext& c = f.Context();
  c.Shared.Outline.OutlineVertices = f.vertices;
  c.Shared.Outline.OutlineEdgesList = std::move(f.edges);
  SectionStateRec84 rec = f.rec;
  rec.Mx = 50;
  rec.state = 0;
  // Both pictures draw the moment arrow, and each must apply the text scale.
  for (const bool capacity : {true, false}) {
    const std::string t = capacity ? SectionCapacityPicture(c, rec, *f.member.bar.rc.section, 3000, 3000, kPictureCtx)
                                   : SectionDesignPicture(c, rec, *f.member.bar.rc.section, 3000, 3000, kPictureCtx);
    double longest = 0;
    for (const auto& r : testing::PlayedRecords(t)) {
      // The arrow is recognised by its 13 points. If no such polygon is drawn, longest stays 0 and
      // the check below fails.
      if (r.call != platform::DcCall::Polygon || r.points.size() != 13) continue;
      for (const auto& a : r.points) {
        // The greatest distance between two points is the arrow's length whichever way it is
        // turned.
        for (const auto& b : r.points) longest = std::max(longest, std::hypot(a.x - b.x, a.y - b.y));
      }
    }
    // The 20 twips leave room for coordinates rounded to whole twips; an arrow without the scale
    // would be 60 long and far outside.
    EXPECT_NEAR(longest, 900, 20) << (capacity ? "capacity" : "design");
  }
  fk::ResetWorldMapping();
}

// Bar 1 from (0, 0) to (L, 0), or upwards to (0, L).
void MakeVertical(concdesold::testing::ServiceFixture84& f) {
  fm::TModelTables& task = f.context().Task();
  fm::TPretRec& bar = task.Bar(1);
  // The direction is stored beside the node coordinates, so both have to change together. Only end
  // B moves; the bar still starts at (0, 0).
  bar.CosA = 0;
  bar.SinA = 1;
  task.Node(bar.NodeB).X = 0;
  task.Node(bar.NodeB).Y = f.Length();
}

TEST(MemberPictures84, SizesFollowTheLongerSide) {
  // L 6, depth 0.5: Wx = 1.3 × 6 = 7.8, Wy = 0.3 × 6 + 0.5 = 2.3,
  // h = round(2.3 / 7.8 × 8640) = round(2547.7) = 2548.
  concdesold::testing::ServiceFixture84 f(6, 500, 300);
  const std::string t = MemberPicture(f.context(), f.record(), false, nullptr, kPictureCtx);
  EXPECT_EQ(testing::ControlNumber(t, "picwgoal"), 8640);
  EXPECT_EQ(testing::ControlNumber(t, "pichgoal"), 2548);
  EXPECT_EQ(testing::WindowExtent(testing::PictureBytes(t)), (platform::Size{8640, 2548}));
  const MemberMapping84 m = MemberPictureMapping(f.context(), 0.5, 0.3);
  // 8640 twips over 7.8 m, about 1108 twips per metre. The longer side of the picture sets the
  // scale.
  EXPECT_DOUBLE_EQ(m.Scale, 8640 / 7.8);

  MakeVertical(f);
  const std::string v = MemberPicture(f.context(), f.record(), false, nullptr, kPictureCtx);
  // Upright, the same bar swaps the two sides: the height takes the full 8640 and the width the
  // 2548.
  EXPECT_EQ(testing::ControlNumber(v, "pichgoal"), 8640);
  EXPECT_EQ(testing::ControlNumber(v, "picwgoal"), 2548);
  bool played = false;
  (void)testing::PlayedRecords(v, &played);
  EXPECT_TRUE(played);
  // The result picture takes m = 0.2 and d = 0.3 L: Wx = 6 × 0.5 = 3, Wy = 7.2.
  const std::string r = MemberResultPicture(f.context(), f.record(), f.rec(), "D", kPictureCtx);
  // The bar is still upright here. Across it the margin is 0.2 × 6 = 1.2 and the diagram 0.3 × 6 =
  // 1.8, together 3, so the width is 3 / 7.2 × 8640 = 3600.
  EXPECT_EQ(testing::ControlNumber(r, "pichgoal"), 8640);
  EXPECT_EQ(testing::ControlNumber(r, "picwgoal"), 3600);
}

TEST(MemberPictures84, StirrupZonesAndAFlatShearDiagram) {
  concdesold::testing::ServiceFixture84 f(6, 500, 300);
  f.BottomBars();
  f.Zones({{0, 0.5}, {0.5, 1}}, 0.15);
  f.member.bar.SetForces(0, 0, 0);  // no shear anywhere
  auto lines = [](const std::string& t) { return Count(testing::PlayedRecords(t), platform::DcCall::LineTo); };
  // The zones exist in both drawings; StirrupsOn alone decides whether they are drawn, so the
  // extra lines are the stirrups.
  f.record().StirrupsOn = 0;
  const int undesigned = lines(MemberPicture(f.context(), f.record(), false, nullptr, kPictureCtx));
  f.record().StirrupsOn = 1;
  const int designed = lines(MemberPicture(f.context(), f.record(), false, nullptr, kPictureCtx));
  // 3 / 0.15 = 20 spaces need 21 stirrups, one at each end included.
  EXPECT_GT(designed, undesigned + 20);  // 3 m at 0.15 m: 21 stirrups a zone

  const std::string t = MemberPicture(f.context(), f.record(), true, nullptr, kPictureCtx);
  // The diagram at scale 0 lies on the axis: every line of the diagram
  // colour runs at the axis height.
  const platform::Color diagram = fk::ColorRGB(fk::Parametry2D().KolorWykresy);
  int diagramLines = 0;
  for (const auto& r : testing::PlayedRecords(t)) {
    if (r.call != platform::DcCall::LineTo || r.state.pen.color != diagram) continue;
    ++diagramLines;
    EXPECT_EQ(r.points[0].y, r.points[1].y);
  }
  // Without this the loop would pass on a picture that has no diagram at all.
  EXPECT_GT(diagramLines, 0);
  fk::ResetWorldMapping();
}

TEST(MemberPictures84, MomentDiagramsOfEachSetLeaveTheCurrentSet) {
  concdesold::testing::ServiceFixture84 f(6, 500, 300);
  // The numbers fit M(x) = 40x - 40/6 x²: at 3 m 120 - 60 = 60, at 6 m zero.
  f.Forces(ResultSet84::Total, 0, 40, 0, -40.0 / 6);    // 60 kNm at mid-span
  f.Forces(ResultSet84::LongTerm, 0, 20, 0, -20.0 / 6);  // 30 kNm
  // Has to come last, as the set filled last stays the current one.
  f.Forces(ResultSet84::Design, 0, 60, 0, -10);          // 90 kNm stays current
  // Compared by address: drawing another set must put back this very table, not an equal copy.
  const fm::TBarTable* current = f.context().Task().BarTable.get();
  auto texts = [&](std::string_view mode) {
    std::string all;
    // The bar between the texts keeps digits of neighbouring labels from joining into a number
    // that was never drawn.
    for (const auto& t : testing::DrawnTexts(MemberResultPicture(f.context(), f.record(), f.rec(), mode, kPictureCtx))) all += t + "|";
    EXPECT_EQ(f.context().Task().BarTable.get(), current) << mode;
    return all;
  };
  const std::string d = texts("D");
  const std::string kd = texts("KD");
  EXPECT_NE(d.find("30"), std::string::npos) << d;
  EXPECT_NE(kd.find("60"), std::string::npos) << kd;
  // The design moment of 90 would turn up here if the picture read the current set instead of the
  // long-term one.
  EXPECT_EQ(d.find("90"), std::string::npos) << d;
  // The results behind the pointer are still those of the design set as well.
  EXPECT_DOUBLE_EQ(fm::BarMaxAbsOf(f.context().Task(), fm::BarMomentAt, 1).Value, 90);
  fk::ResetWorldMapping();
}

}  // namespace
}  // namespace concdesold::report
