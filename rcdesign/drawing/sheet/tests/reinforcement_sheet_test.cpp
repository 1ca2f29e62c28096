// The reinforcement sheet on the recording device: the bar schedule and its
// marks, the section letters and their columns, the scale titles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "platform/core/recording_dc.h"
#include "platform/core/wmf_player.h"
#include "platform/core/wmf_writer.h"
#include "rcdesign/drawing/sheet/reinforcement_sheet.h"

namespace rcdesign::drawing {
namespace {

// A simply supported 6 m beam 30 × 50 cm with straight bottom bars along
// the whole length and two stirrup zones.
SheetMember Beam(int steel = 2) {
  SheetMember m;
  m.Length = 6;
  m.TopStart = m.TopEnd = m.BottomStart = m.BottomEnd = 0.25;
  m.LeftStart = m.LeftEnd = m.RightStart = m.RightEnd = 0.15;
  m.SupportEdgeA = m.SupportEdgeB = 0.15;
  m.BeyondA = m.BeyondB = 0.15;
  m.SteelIndex = steel;
  m.StirrupsOn = true;
  SheetBarGroup g;
  g.Diameter = 16;
  for (int i = 0; i < 6; ++i) g.Shape[static_cast<std::size_t>(i)] = {i < 3 ? 0.0 : 6.0, -0.2};
  m.Groups = {g, g};
  m.Zones = {{0, 0.25, 0.1, 0.05}, {0.25, 1, 0.2, 0.05}};
  return m;
}

std::vector<std::string> Texts(const platform::RecordingDc& dc) {
  std::vector<std::string> out;
  for (const auto& r : dc.Records())
    if (r.call == platform::DcCall::TextOut) out.push_back(r.text);
  return out;
}
int CountStarting(const std::vector<std::string>& texts, const std::string& prefix) {
  return static_cast<int>(std::count_if(texts.begin(), texts.end(), [&](const std::string& t) { return t.rfind(prefix, 0) == 0; }));
}

TEST(ReinforcementSheet, BeamScheduleMarksEveryGroupWithItsHooksAndLength) {
  SheetMember m = Beam();
  SheetSettings s;
  s.Scale = 25;
  s.SectionScale = 10;
  s.Positions = "1 9 2";
  platform::RecordingDc dc;
  DrawReinforcementSheet(dc, m, s);
  auto texts = Texts(dc);
  // Two equal groups numbered 1 and 2: straight 6 m plus the reach beyond
  // both supports less the axis distance, with two 6 cm hooks.
  const double e = (16 + 8) / 1000.0;
  const double total = 6 + 2 * (0.15 - e) + 2 * 0.06;
  EXPECT_NEAR(DrawnBars(m)[0].TotalLength, total, 1e-9);
  EXPECT_EQ(CountStarting(texts, "Nr"), 2);  // the schedule labels
  EXPECT_NE(std::find(texts.begin(), texts.end(), DrawnBarLabel(1, DrawnBars(m)[0])), texts.end());
  EXPECT_EQ(DrawnBarLabel(1, DrawnBars(m)[0]), "Nr1   1o16  L=6,37");
  EXPECT_EQ(DrawnBars(m)[0].GroupIndex, 0);
  EXPECT_EQ(DrawnBars(m)[1].GroupIndex, 1);
  EXPECT_EQ(CountStarting(texts, "Skala 1:25"), 1);
  EXPECT_EQ(CountStarting(texts, "Skala 1:10"), 1);
  // Section letters: A and C on the elevation (above and below) and as cut
  // titles; B (9 m) is beyond the member.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "A"), 2);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "C"), 2);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "B"), 0);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "A-A"), 1);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "C-C"), 1);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "B-B"), 0);
  // A in the first slot of column 1, C alone in column 2: the same height,
  // C one column to the right; both on the sheet.
  platform::Point a, c;
  for (const auto& r : dc.Records()) {
    if (r.call != platform::DcCall::TextOut) continue;
    if (r.text == "A-A") a = r.points[0];
    if (r.text == "C-C") c = r.points[0];
  }
  EXPECT_EQ(a.y, c.y);
  EXPECT_EQ(c.x - a.x, (300 + 400) * 10 / 10);
  EXPECT_GT(a.y, 0);
  // Stirrups: trunc(1.5/0.1) + 1 and trunc(4.5/0.2) + 1 green lines.
  int stirrups = 0;
  for (const auto& r : dc.Records())
    if (r.call == platform::DcCall::LineTo && r.state.pen.color == s.Stirrups) ++stirrups;
  EXPECT_EQ(stirrups, 16 + 23);
}

// A zone 1,8 m long at 10 cm spacing has 19 stirrups, its last one on the
// zone's end, although (0,6 - 0,3) · 6 / 0,1 comes out a hair below 18.
TEST(ReinforcementSheet, AZoneAWholeNumberOfSpacingsLongEndsOnAStirrup) {
  SheetMember m = Beam();
  m.Zones = {{0.3, 0.6, 0.1, 0}};
  SheetSettings s;
  platform::RecordingDc dc;
  DrawReinforcementSheet(dc, m, s);
  std::vector<int> xs;
  for (const auto& r : dc.Records())
    if (r.call == platform::DcCall::LineTo && r.state.pen.color == s.Stirrups) xs.push_back(r.points[0].x);
  ASSERT_EQ(xs.size(), 19u);
  // The last at 3,6 m from the start, 1,8 m after the first (0,1 mm units).
  EXPECT_EQ(xs.back() - xs.front(), std::lround(1.8 * 10000 / s.Scale));
}

TEST(ReinforcementSheet, SteelWithoutHooksMarksHash) {
  SheetMember m = Beam(5);
  auto bars = DrawnBars(m);
  EXPECT_EQ(bars[0].HookLength, 0);
  EXPECT_EQ(DrawnBarLabel(1, bars[0]), "Nr1   1#16  L=6,25");
}

TEST(ReinforcementSheet, ScaleSetsTheElevationLength) {
  SheetMember m = Beam();
  m.StirrupsOn = false;
  for (double scale : {20.0, 50.0}) {
    SheetSettings s;
    s.Scale = scale;
    platform::RecordingDc dc;
    DrawReinforcementSheet(dc, m, s);
    // The outline runs from L/2 + bB to -L/2 - bA first.
    for (const auto& r : dc.Records())
      if (r.call == platform::DcCall::Polyline) {
        EXPECT_NEAR(r.points[0].x - r.points[1].x, 6.3 * 10000 / scale, 1);
        break;
      }
  }
}

TEST(ReinforcementSheet, SectionLettersFillFourColumns) {
  struct Case {
    const char* positions;
    std::vector<int> columns;
  };
  for (const Case& c : {Case{"1 9 2", {0, 0, 1}}, Case{"0 1 2 3 4 5 6", {0, 0, 1, 1, 2, 2, 3}},
                        Case{"0 1 2 3 4 5 6 1 2 3", {0, 0, 1, 1, 2, 2, 3, 3, 3, 3}}}) {
    auto slots = SectionSlots(c.positions, 6);
    ASSERT_EQ(slots.size(), c.columns.size()) << c.positions;
    for (std::size_t k = 0; k < slots.size(); ++k) {
      EXPECT_EQ(slots[k].Letter, 'A' + static_cast<int>(k));
      EXPECT_EQ(slots[k].Column, c.columns[k]) << c.positions << " " << k;
    }
  }
  auto slots = SectionSlots("1 9 x", 6);
  EXPECT_TRUE(slots[0].Drawn);
  EXPECT_FALSE(slots[1].Drawn);
  EXPECT_TRUE(slots[2].Drawn);  // not a number: the member's start
  EXPECT_EQ(slots[2].X, 0);
}

TEST(ReinforcementSheet, TextFactorDoublesTexts) {
  SheetMember m = Beam();
  for (double f : {1.0, 2.0}) {
    SheetSettings s;
    s.TextFactor = f;
    platform::RecordingDc dc;
    DrawReinforcementSheet(dc, m, s);
    for (const auto& r : dc.Records())
      if (r.call == platform::DcCall::TextOut && r.text.rfind("Nr", 0) == 0) {
        EXPECT_EQ(r.state.font.height, static_cast<int>(40 * f));
        break;
      }
  }
}

// "Do Schowka" gives fixed 0.1 mm units (y upwards), the editor button a
// picture it may stretch; both are the A4 sheet and play back as drawn.
TEST(ReinforcementSheet, MetafileHasTheSheetsExtents) {
  SheetSettings s;
  s.Sheet = 4;
  s.Positions = "1 3";
  platform::RecordingDc direct;
  DrawReinforcementSheet(direct, Beam(), s);
  for (const auto& [mapping, top, bottom] : {std::tuple{platform::WmfMapMode::LoMetric, -2100, 0},
                                           std::tuple{platform::WmfMapMode::Anisotropic, 0, 2100}}) {
    std::string wmf = ReinforcementSheetMetafile(Beam(), s, mapping);
    const platform::WmfInfo info = platform::ReadWmfInfo(wmf);
    EXPECT_EQ(info.MapMode, static_cast<std::uint16_t>(mapping));
    EXPECT_EQ(info.Bounds, (platform::Rect{0, top, 2970, bottom}));
    EXPECT_EQ(info.UnitsPerInch, 254);
    EXPECT_EQ(info.WindowExt, (platform::Size{2970, 2100}));
    platform::RecordingDc played;
    ASSERT_TRUE(platform::PlayWmf(wmf, played));
    EXPECT_EQ(played.Drawings().size(), direct.Drawings().size());
    EXPECT_EQ(played.Drawings().back().points, direct.Drawings().back().points);
  }
}

// The beam with 2 bottom bars along it (group 0) and 2 top bars over its
// first quarter (group 1); the cut gives the bars present at x.
SheetMember BeamWithTopBars() {
  SheetMember m = Beam();
  m.StirrupsOn = false;
  SheetBarGroup top;
  top.Diameter = 16;
  for (int i = 0; i < 6; ++i) top.Shape[static_cast<std::size_t>(i)] = {i < 3 ? 0.0 : 1.5, 0.2};
  top.End = 0.25;
  m.Groups = {m.Groups[0], top};
  m.SectionAt = [](double x) {
    SheetSection s;
    s.Outlines.push_back({{-150, 250}, {150, 250}, {150, -250}, {-150, -250}});
    s.StirrupLine = {{-125, 225}, {125, 225}, {125, -225}, {-125, -225}};
    s.Bars = {{{-100, -200}, 16, 0}, {{100, -200}, 16, 0}};
    if (x <= 1.5) s.Bars.insert(s.Bars.end(), {{{-100, 200}, 16, 1}, {{100, 200}, 16, 1}});
    return std::optional<SheetSection>(s);
  };
  return m;
}

TEST(ReinforcementSheet, CutsDrawTheSectionsBarsWithTheirLabels) {
  struct Case {
    const char* positions;
    int bars;
    std::vector<std::string> labels;
  };
  // The top bars come first in the schedule (the higher main part): Nr 1.
  for (const Case& c : {Case{"3", 2, {"Nr 2"}}, Case{"0,5", 4, {"Nr 1", "Nr 2"}}}) {
    SheetMember m = BeamWithTopBars();
    SheetSettings s;
    s.Positions = c.positions;
    platform::RecordingDc dc;
    DrawReinforcementSheet(dc, m, s);
    std::vector<platform::Rect> circles;
    std::vector<platform::DcRecord> labels;
    platform::DcRecord outline;  // the cut's outline: the solid closed polyline before its title
    bool titled = false;
    for (const auto& r : dc.Records()) {
      if (r.call == platform::DcCall::TextOut && r.text == "A-A") titled = true;
      if (r.call == platform::DcCall::Ellipse) circles.push_back(r.rect);
      if (r.call == platform::DcCall::TextOut && r.text.rfind("Nr ", 0) == 0) labels.push_back(r);
      if (!titled && r.call == platform::DcCall::Polyline && r.points.size() == 5 &&
          r.state.pen.style == platform::PenStyle::Solid)
        outline = r;
    }
    EXPECT_EQ(static_cast<int>(circles.size()), c.bars) << c.positions;
    for (const auto& e : circles) EXPECT_EQ(e.right - e.left, 16 * 10 / 20) << c.positions;  // 16 mm at 1:20
    ASSERT_EQ(labels.size(), c.labels.size()) << c.positions;
    ASSERT_EQ(outline.points.size(), 5u);
    const int top = std::min(outline.points[0].y, outline.points[2].y);
    const int bottom = std::max(outline.points[0].y, outline.points[2].y);
    EXPECT_EQ(bottom - top, 500 * 10 / 20) << c.positions;
    for (std::size_t k = 0; k < labels.size(); ++k) {
      EXPECT_EQ(labels[k].text, c.labels[k]) << c.positions;
      // Top bars labelled above the section, bottom bars below it.
      if (labels[k].text == "Nr 1")
        EXPECT_LT(labels[k].points[0].y, top) << c.positions;
      else
        EXPECT_GT(labels[k].points[0].y, bottom) << c.positions;
    }
    // A leader from each label to each of its bars: 2 or 4 line ends on bar centres.
    int leaders = 0;
    for (const auto& r : dc.Records())
      if (r.call == platform::DcCall::LineTo && r.state.pen.color == s.BarLabels)
        for (const auto& e : circles)
          if (std::abs(r.points.back().x - (e.left + e.right) / 2) <= 1 &&
              std::abs(r.points.back().y - (e.top + e.bottom) / 2) <= 1)
            ++leaders;
    EXPECT_EQ(leaders, c.bars) << c.positions;
  }
}

TEST(ReinforcementSheet, SideLabelsSpreadPerSideWithTheTextFactor) {
  // Groups 0 and 1 near the left face, 2 to 4 near the right one, all at
  // mid-depth: two left labels and three right ones, in schedule order.
  for (double f : {1.0, 2.0}) {
    SheetMember m = Beam();
    m.StirrupsOn = false;
    m.Groups = {m.Groups[0], m.Groups[0], m.Groups[0], m.Groups[0], m.Groups[0]};
    m.SectionAt = [](double) {
      SheetSection s;
      s.Outlines.push_back({{-150, 250}, {150, 250}, {150, -250}, {-150, -250}});
      s.Bars = {{{-120, 0}, 16, 0}, {{-120, 100}, 16, 1}, {{120, -50}, 16, 2}, {{120, 50}, 16, 3}, {{120, 0}, 16, 4}};
      return std::optional<SheetSection>(s);
    };
    SheetSettings s;
    s.TextFactor = f;
    s.Positions = "3";
    platform::RecordingDc dc;
    DrawReinforcementSheet(dc, m, s);
    std::vector<platform::Point> at(6);
    platform::Point title, underlineEnd;
    int left = 0;
    bool titled = false;
    for (const auto& r : dc.Records()) {
      if (r.call == platform::DcCall::TextOut && r.text.rfind("Nr ", 0) == 0)
        at[static_cast<std::size_t>(std::stoi(r.text.substr(3)))] = r.points[0];
      if (r.call == platform::DcCall::TextOut && r.text == "A-A") {
        title = r.points[0];
        titled = true;
      }
      if (titled && r.call == platform::DcCall::LineTo && underlineEnd.x == 0) underlineEnd = r.points.back();
      if (!titled && r.call == platform::DcCall::Polyline && r.points.size() == 5) left = r.points[0].x;
    }
    const int step = static_cast<int>(100 * f);
    // Left: y = (2/2 − k)·step; right: y = (3/2 − k)·step, about the centroid.
    EXPECT_EQ(at[2].y - at[1].y, step) << f;
    EXPECT_EQ(at[3].y - at[1].y, -step / 2) << f;
    EXPECT_EQ(at[4].y - at[3].y, step) << f;
    EXPECT_EQ(at[5].y - at[4].y, step) << f;
    // Left labels end at their leader point, right ones start a step off the face.
    EXPECT_LT(at[1].x, left) << f;
    EXPECT_EQ(at[3].x - left, 300 * 10 / 20 + step) << f;
    // The title's underline stops 30 units before the face whatever the factor.
    EXPECT_EQ(underlineEnd.x, left - 30) << f;
    EXPECT_EQ(underlineEnd.y, title.y) << f;
  }
}

}  // namespace
}  // namespace rcdesign::drawing
