// concdesold's cross-sections of the drawing sheet: letters by position,
// the fonts scaled by the sheet and the text factor, the places of the mark
// and of the bar labels, and the cuts of a beam drawn onto concdes's sheet
// on the recording device.
#include "concdesold/dialog/panels/drawing_sheet84.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>

#include "concdesold/checks/section_model.h"
#include "concdesold/checks/testing/old_member_fixture.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/sections/profile_drawing.h"
#include "platform/core/recording_dc.h"
#include "platform/core/wmf_player.h"
#include "platform/core/wmf_writer.h"
#include "rcdesign/model/testing/rc_fixtures.h"

namespace concdesold {
namespace {

namespace fk = framecalc::kernel;
namespace cd = rcdesign::drawing;
using rcdesign::testing::ConcreteSection;

TEST(DrawingSheet84, PositionsOutsideTheBarUseUpTheirLetter) {
  const std::vector<SheetCrossSection> s = SheetCrossSections("0,5  7 3.0 -1 6", 6);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].Letter, 'A');
  EXPECT_DOUBLE_EQ(s[0].X, 0.5);
  EXPECT_EQ(s[1].Letter, 'C');  // 7 m lies past the bar: 'B' is used up
  EXPECT_DOUBLE_EQ(s[1].X, 3.0);
  EXPECT_EQ(s[2].Letter, 'E');
  EXPECT_TRUE(SheetCrossSections("", 6).empty());
  EXPECT_EQ(SectionMarkText('C'), "C-C");
}

TEST(DrawingSheet84, FontsAndPlacesOfTheMarkAndTheLabels) {
  // 4 units per mm, text factor 1.5: mark 330 × 168, labels 240 × 90.
  EXPECT_EQ(SectionMarkFont(4, 1.5).Height, 330);
  EXPECT_EQ(SectionMarkFont(4, 1.5).Width, 168);
  EXPECT_EQ(BarLabelFont(4, 1.5).Height, 240);
  EXPECT_EQ(BarLabelFont(4, 1.5).Width, 90);
  // Scale 1:20: s = 10·4/20 = 2.
  const SectionMarkPlace p = SectionMarkPlaceOf(150, 250, 100, 4, 1.5, 20);
  EXPECT_DOUBLE_EQ(p.Text.X, 150 + 70 * 4 * 1.5 / 2);
  EXPECT_DOUBLE_EQ(p.Text.Y, 250 - (120 + 100) / 2.0);
  EXPECT_DOUBLE_EQ(p.LineEnd.X, p.Text.X);
  EXPECT_DOUBLE_EQ(p.LineEnd.Y, 250 - 60);
  EXPECT_DOUBLE_EQ(BarLabelStart(3, 250, 4, 1.5, 20), 250);
  EXPECT_DOUBLE_EQ(BarLabelStart(3, -800, 4, 1.5, 20), -450);
}

// A 6 m beam 30 × 50 cm (or haunched to 70 cm at its end) with two bottom
// bars along it and one top bar over its first quarter, and drawing colours
// that tell each part of a cut apart.
struct SheetBeam84 : ::testing::Test {
  explicit SheetBeam84(double endDepth = 500) : f(ConcreteSection('B', {.h = 500, .s = 300}), 6) {
    if (endDepth != 500) {
      end = ConcreteSection('B', {.h = endDepth, .s = 300});
      f.context.Shared.Member.EndSection = end.get();
    }
    rcdesign::OutlineState o;
    rcdesign::SectionSlot slot;
    TZCollection bars;
    BuildSectionView(f.context, f.record, o, slot, bars, 0);
    // The outer edges with the lowest and the highest midpoint.
    auto mid = [&](const rcdesign::TEdge& e) {
      return o.OutlineVertices[e.Vertex].y + o.OutlineVertices[e.Vertex + 1u].y;
    };
    const rcdesign::TEdge* low = o.OutlineEdgesList.front().get();
    const rcdesign::TEdge* high = low;
    for (const auto& e : o.OutlineEdgesList) {
      if (mid(*e) < mid(*low)) low = e.get();
      if (mid(*e) > mid(*high)) high = e.get();
    }
    f.record.BarGroups.push_back(NewBarGroup(low->Vertex, 16, 0.1, 30, 30, 30));
    f.record.BarGroups.push_back(NewBarGroup(low->Vertex, 16, 0.9, 30, 30, 30));
    f.record.BarGroups.push_back(NewBarGroup(high->Vertex, 12, 0.5, 30, 30, 30));
    rcdesign::TPretGlb& top = *f.record.BarGroups.back();
    top.EndPos = top.MainEnd = top.EndBendEnd = 0.25;
    fk::Parametry2DModel& p = fk::Parametry2D();
    p.RysKolorKonturPrzek = 0x000001;
    p.RysKolorOsie = 0x000002;
    p.RysKolorStrzemiona = 0x000003;
    p.RysKolorPretyZbr = 0x000004;
    p.RysKolorOznaczeniePrzek = 0x000005;
    p.RysKolorOpisPretow = 0x000006;
    p.KolorTekst = 0x000007;
    p.KolorWymiar = 0x000008;
    settings.Positions = "3 9 0,5";
    settings.SectionScale = 20;
    settings.TextFactor = 1.5;
  }
  ~SheetBeam84() override { fk::ResetParametry2D(); }

  // The records of each cut: from the cut's first save of the device to
  // its return to the sheet's state.
  std::vector<std::vector<platform::DcRecord>> Cuts() {
    platform::RecordingDc dc;
    cd::DrawReinforcementSheet(dc, SheetMemberOf84(f.context, f.record), settings);
    std::vector<std::vector<platform::DcRecord>> cuts;
    bool in = false;
    for (const auto& r : dc.Records()) {
      if (r.call == platform::DcCall::SaveDC && r.level == 1) {
        cuts.emplace_back();
        in = true;
      }
      if (in) cuts.back().push_back(r);
      if (r.call == platform::DcCall::RestoreDC && r.level == 0) in = false;
    }
    return cuts;
  }

  testing::OldMemberFixture f;
  std::unique_ptr<framecalc::sections::TPrzekroj> end;
  cd::SheetSettings settings;
};

std::vector<platform::DcRecord> Calls(const std::vector<platform::DcRecord>& cut, platform::DcCall call) {
  std::vector<platform::DcRecord> out;
  std::copy_if(cut.begin(), cut.end(), std::back_inserter(out), [&](const auto& r) { return r.call == call; });
  return out;
}

// The box of the profile's outline: the polyline in the outline colour.
platform::Rect OutlineBox(const std::vector<platform::DcRecord>& cut) {
  platform::Rect box{1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
  for (const auto& r : Calls(cut, platform::DcCall::Polyline)) {
    if (r.state.pen.color != fk::ColorRGB(0x000001)) continue;
    for (const auto& q : r.points) {
      box.left = std::min(box.left, q.x);
      box.right = std::max(box.right, q.x);
      box.top = std::min(box.top, q.y);
      box.bottom = std::max(box.bottom, q.y);
    }
  }
  return box;
}

TEST_F(SheetBeam84, CutsShowTheBarsThereWithTheirLabelsMarkAndColours) {
  const fk::WorldMappingState mapping = fk::WorldMapping();
  const auto cuts = Cuts();
  // A at mid-span and C at 0.5 m; B lies past the bar and keeps its letter.
  ASSERT_EQ(cuts.size(), 2u);
  struct Case {
    const char* mark;
    int bars, top, bottom;  // bars in the cut, labels above and below it
  };
  const Case cases[] = {{"A-A", 2, 0, 2}, {"C-C", 3, 1, 2}};
  for (std::size_t i = 0; i < 2; ++i) {
    const Case& c = cases[i];
    const auto& cut = cuts[i];
    // The profile's outline: 30 × 50 cm at 1:20 in 0.1 mm.
    const platform::Rect box = OutlineBox(cut);
    EXPECT_EQ(box.right - box.left, 150) << c.mark;
    EXPECT_EQ(box.bottom - box.top, 250) << c.mark;
    // The line of bar centres, dotted in the stirrup colour, inside the outline.
    int barLine = 0;
    for (const auto& r : Calls(cut, platform::DcCall::LineTo)) {
      if (r.state.pen.color != fk::ColorRGB(0x000003)) continue;
      EXPECT_EQ(r.state.pen.style, platform::PenStyle::Dot);
      EXPECT_GT(r.points.back().x, box.left);
      ++barLine;
    }
    EXPECT_EQ(barLine, 4) << c.mark;
    // The bars: discs of their diameter in the bar colour.
    const auto discs = Calls(cut, platform::DcCall::Ellipse);
    EXPECT_EQ(static_cast<int>(discs.size()), c.bars) << c.mark;
    for (const auto& d : discs) {
      EXPECT_EQ(d.state.pen.color, fk::ColorRGB(0x000004));
      EXPECT_EQ(d.state.brush.color, fk::ColorRGB(0x000004));
    }
    // The mark: 55·T × 28·T over the left of the section, underlined to
    // 30 units before its left face.
    const auto texts = Calls(cut, platform::DcCall::TextOut);
    ASSERT_FALSE(texts.empty());
    const platform::DcRecord& mark = texts.front();
    EXPECT_EQ(mark.text, c.mark);
    EXPECT_EQ(mark.state.font.height, 83);
    EXPECT_EQ(mark.state.font.width, 42);
    EXPECT_EQ(mark.state.textColor, fk::ColorRGB(0x000005));
    EXPECT_EQ(mark.points[0].y, box.top - 105) << c.mark;
    const auto lines = Calls(cut, platform::DcCall::LineTo);
    const auto underline = std::find_if(lines.begin(), lines.end(), [&](const auto& r) {
      return r.state.pen.color == fk::ColorRGB(0x000005);
    });
    ASSERT_NE(underline, lines.end());
    EXPECT_EQ(underline->points.front(), mark.points[0]);
    EXPECT_EQ(underline->points.back().x, box.left - 30) << c.mark;
    EXPECT_EQ(underline->points.back().y, mark.points[0].y);
    // The labels, 40·T × 15·T, above or below the section as their bars lie.
    int top = 0, bottom = 0;
    for (std::size_t k = 1; k < texts.size(); ++k) {
      EXPECT_EQ(texts[k].text.rfind("Nr ", 0), 0u) << texts[k].text;
      EXPECT_EQ(texts[k].state.font.height, 60);
      EXPECT_EQ(texts[k].state.font.width, 23);
      EXPECT_EQ(texts[k].state.textColor, fk::ColorRGB(0x000006));
      if (texts[k].points[0].y < box.top) ++top;
      if (texts[k].points[0].y > box.bottom) ++bottom;
    }
    EXPECT_EQ(top, c.top) << c.mark;
    EXPECT_EQ(bottom, c.bottom) << c.mark;
    // A leader from a label to each bar's centre.
    int leaders = 0;
    for (const auto& r : lines)
      if (r.state.pen.color == fk::ColorRGB(0x000006))
        for (const auto& d : discs)
          if (std::abs(r.points.back().x - (d.rect.left + d.rect.right) / 2) <= 1 &&
              std::abs(r.points.back().y - (d.rect.top + d.rect.bottom) / 2) <= 1)
            ++leaders;
    EXPECT_EQ(leaders, c.bars) << c.mark;
  }
  // What the cuts lent is back.
  EXPECT_EQ(fk::Parametry2D().KolorTekst, 0x000007);
  EXPECT_EQ(fk::Parametry2D().KolorWymiar, 0x000008);
  EXPECT_EQ(fk::WorldMapping().WorldScaleX, mapping.WorldScaleX);
  EXPECT_EQ(fk::WorldMapping().WorldOriginX, mapping.WorldOriginX);
  EXPECT_EQ(framecalc::sections::ProfileDrawColors().KolorTekst, platform::kBlack);
}

struct HaunchedSheetBeam84 : SheetBeam84 {
  HaunchedSheetBeam84() : SheetBeam84(700) {}
};

TEST_F(HaunchedSheetBeam84, EachCutShowsTheSectionAtItsPosition) {
  settings.Positions = "0 3 6";
  const auto cuts = Cuts();
  ASSERT_EQ(cuts.size(), 3u);
  // 50, 60 and 70 cm deep at 1:20.
  const int depths[] = {250, 300, 350};
  for (std::size_t i = 0; i < 3; ++i) {
    const platform::Rect box = OutlineBox(cuts[i]);
    EXPECT_EQ(box.bottom - box.top, depths[i]) << i;
    EXPECT_EQ(box.right - box.left, 150) << i;
    // The bottom bars follow the bottom face.
    for (const auto& d : Calls(cuts[i], platform::DcCall::Ellipse)) {
      if ((d.rect.top + d.rect.bottom) / 2 < (box.top + box.bottom) / 2) continue;
      EXPECT_NEAR(box.bottom - (d.rect.top + d.rect.bottom) / 2, (30 + 8) / 2, 2) << i;
    }
  }
  const auto section = SheetSectionAt84(f.context, f.record, 3);
  ASSERT_TRUE(section.has_value());
  ASSERT_EQ(section->Outlines.size(), 1u);
  double ymin = 0, ymax = 0;
  for (const auto& q : section->Outlines[0]) {
    ymin = std::min(ymin, q.y);
    ymax = std::max(ymax, q.y);
  }
  EXPECT_NEAR(ymax - ymin, 600, 1e-9);
  // The bars with the sheet's numbers of their groups.
  ASSERT_EQ(section->Bars.size(), 2u);
  EXPECT_EQ(section->Bars[0].Group + section->Bars[1].Group, 1);
  EXPECT_EQ(section->Bars[0].Diameter, 16);
}

TEST_F(SheetBeam84, TheSheetsSectionLeavesTheWindowsSectionAsItWas) {
  // The section window's state at 1 m, as the dialog builds it.
  DesignContext& c = f.context;
  rcdesign::SectionSlot slot;
  BuildSectionView(c, f.record, c.Shared.Outline, slot, c.Shared.SectionBars, 1.0 / 6);
  c.Shared.Outline.CurrentEdge = 2;
  const int bars = c.Shared.SectionBars.Count();
  const rcdesign::Point2 first = c.Shared.SectionBars[0].Centre;
  const auto vertices = c.Shared.Outline.OutlineVertices;
  const auto line = c.Shared.Outline.BarLineVertices;
  const int orientation = c.Shared.Outline.OutlineOrientation;
  const std::size_t edges = c.Shared.Outline.OutlineEdgesList.size();
  ASSERT_EQ(bars, 3);
  settings.Positions = "3 0,5 5";
  EXPECT_EQ(Cuts().size(), 3u);
  EXPECT_EQ(c.Shared.SectionBars.Count(), bars);
  EXPECT_EQ(c.Shared.SectionBars[0].Centre.x, first.x);
  EXPECT_EQ(c.Shared.SectionBars[0].Centre.y, first.y);
  EXPECT_EQ(c.Shared.Outline.OutlineVertices, vertices);
  EXPECT_EQ(c.Shared.Outline.BarLineVertices, line);
  EXPECT_EQ(c.Shared.Outline.OutlineOrientation, orientation);
  EXPECT_EQ(c.Shared.Outline.OutlineEdgesList.size(), edges);
  EXPECT_EQ(c.Shared.Outline.CurrentEdge, 2);
}

TEST(RoundSheetColumn84, TheCutDrawsTheProfilesCircleWithItsBars) {
  // A solid round column of 40 cm with four bars about it.
  testing::OldMemberFixture f{ConcreteSection('R', {.h = 400, .g = 200})};
  for (int k = 0; k < 4; ++k) f.record.BarGroups.push_back(NewBarGroup(1, 20, k * std::acos(-1.0) / 2, 30, 30, 30));
  cd::SheetSettings settings;
  settings.Positions = "1,5";
  settings.SectionScale = 20;
  platform::RecordingDc dc;
  cd::DrawReinforcementSheet(dc, SheetMemberOf84(f.context, f.record), settings);
  const fk::Parametry2DModel& p = fk::Parametry2D();
  int circles = 0, bars = 0, labels = 0, polygons = 0;
  bool cut = false;
  for (const auto& r : dc.Records()) {
    if (r.call == platform::DcCall::SaveDC && r.level == 1) cut = true;
    if (r.call == platform::DcCall::RestoreDC && r.level == 0) cut = false;
    if (!cut) continue;
    if (r.call == platform::DcCall::Ellipse && r.state.pen.color == fk::ColorRGB(p.RysKolorKonturPrzek) &&
        r.rect.right - r.rect.left == 200)
      ++circles;
    if (r.call == platform::DcCall::Ellipse && r.state.pen.color == fk::ColorRGB(p.RysKolorPretyZbr)) {
      EXPECT_EQ(r.rect.right - r.rect.left, 10);
      ++bars;
    }
    if (r.call == platform::DcCall::Polyline && r.state.pen.color == fk::ColorRGB(p.RysKolorKonturPrzek)) ++polygons;
    if (r.call == platform::DcCall::TextOut && r.text.rfind("Nr ", 0) == 0) ++labels;
  }
  // The profile's own outline, not the 24 edges that carry the bars.
  EXPECT_EQ(circles, 1);
  EXPECT_EQ(polygons, 0);
  EXPECT_EQ(bars, 4);
  EXPECT_EQ(labels, 4);
}

TEST_F(SheetBeam84, TheMetafileDrawsTheCutsAsTheDeviceDoes) {
  // The cuts save and restore the device: played back, the metafile gives
  // every drawing with the pen, brush, font and colour drawn directly, in
  // fixed 0.1 mm units (y stored upwards) and stretchable alike.
  const cd::SheetMember m = SheetMemberOf84(f.context, f.record);
  platform::RecordingDc direct;
  cd::DrawReinforcementSheet(direct, m, settings);
  for (const auto mapping : {platform::WmfMapMode::LoMetric, platform::WmfMapMode::Anisotropic}) {
    platform::RecordingDc played;
    ASSERT_TRUE(platform::PlayWmf(cd::ReinforcementSheetMetafile(m, settings, mapping), played));
    const auto a = direct.Drawings(), b = played.Drawings();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i].call, b[i].call) << i;
      EXPECT_EQ(a[i].points, b[i].points) << i << " " << a[i].ToString();
      EXPECT_EQ(a[i].rect, b[i].rect) << i << " " << a[i].ToString();
      EXPECT_EQ(a[i].state.pen.color, b[i].state.pen.color) << i << " " << a[i].ToString();
      EXPECT_EQ(a[i].state.pen.style, b[i].state.pen.style) << i << " " << a[i].ToString();
      if (a[i].call == platform::DcCall::TextOut) {
        EXPECT_EQ(a[i].text, b[i].text) << i;
        EXPECT_EQ(a[i].state.textColor, b[i].state.textColor) << i << " " << a[i].ToString();
        EXPECT_EQ(a[i].state.font.height, b[i].state.font.height) << i << " " << a[i].ToString();
      }
      if (a[i].call == platform::DcCall::Ellipse) {
        EXPECT_EQ(a[i].state.brush.color, b[i].state.brush.color) << i;
      }
    }
  }
}

}  // namespace
}  // namespace concdesold
