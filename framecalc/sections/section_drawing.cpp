/*
 * Draws a composite section on a device context: fills, outlines, welds, construction lines,
 * dimension chains, overall dimensions and principal axes. Geometry is in world millimetres and
 * reaches device units through the kernel's shared world mapping, so that mapping has to be set
 * before a drawing function runs; gaps, ticks and fonts follow the text scale instead.
 * SectionFitBox, UnionBox and WithChainRoom work out the world box to show. Several drawing
 * functions read the bounding box, centroid and principal angle stored in the section, and of the
 * functions here only SectionFitBox recomputes them through CalcProperties. Dimension chains, in
 * contrast, are rebuilt from the profile outlines each time they are drawn.
 */
#include "framecalc/sections/section_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/sections/profile_internal.h"

namespace framecalc::sections {

namespace {

// Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3.
std::int32_t Round(double v) { return static_cast<std::int32_t>(std::lround(v)); }
std::int32_t DevX(double x) { return kernel::WorldToDevX(x); }
std::int32_t DevY(double y) { return kernel::WorldToDevY(y); }

platform::Font ChainFont(std::int32_t height) {
  platform::Font f;
  f.face = "Arial";
  f.height = height;
  return f;
}

// Selects the dimension font, pen and colours, and puts back what they replaced.
class DimensionStyle {
 public:
  // Each setter returns the value it replaces, which is kept for the destructor. The opaque
  // background in KolorTla lets a label blank out the dimension line beneath it, and the alignment
  // makes every TextOut point the top centre of its text.
  DimensionStyle(platform::Dc& dc, std::int32_t height, platform::Color textColor) : dc_(dc) {
    const kernel::Parametry2DModel& o = kernel::Parametry2D();
    oldFont_ = dc.SelectFont(ChainFont(height));
    oldPen_ = dc.SelectPen(platform::Pen::Solid(0, kernel::ColorRGB(o.KolorWymiar)));
    oldText_ = dc.SetTextColor(textColor);
    oldBk_ = dc.SetBkColor(kernel::ColorRGB(o.KolorTla));
    oldMode_ = dc.SetBkMode(platform::BkMode::Opaque);
    oldAlign_ = dc.SetTextAlign(platform::kTaCenter | platform::kTaTop);
  }
  ~DimensionStyle() {
    dc_.SelectFont(oldFont_);
    dc_.SelectPen(oldPen_);
    dc_.SetTextColor(oldText_);
    dc_.SetBkColor(oldBk_);
    dc_.SetBkMode(oldMode_);
    dc_.SetTextAlign(oldAlign_);
  }
  // A copy would restore the old settings a second time, possibly over newer ones.
  DimensionStyle(const DimensionStyle&) = delete;
  DimensionStyle& operator=(const DimensionStyle&) = delete;

 private:
  platform::Dc& dc_;
  platform::Font oldFont_;
  platform::Pen oldPen_;
  platform::Color oldText_ = 0, oldBk_ = 0;
  platform::BkMode oldMode_ = platform::BkMode::Opaque;
  platform::TextAlign oldAlign_ = 0;
};

void Line(platform::Dc& dc, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  dc.MoveTo({x1, y1});
  dc.LineTo({x2, y2});
}

void WorldLine(platform::Dc& dc, double x1, double y1, double x2, double y2) {
  kernel::WorldMoveTo(dc, x1, y1);
  kernel::WorldLineTo(dc, x2, y2);
}

}  // namespace

// Keeps the chain ascending and free of near duplicates: a value closer than kChainTolerance to an
// existing one is dropped. With {0, 10} and v = 4, only the 0 lies below, so after becomes 1 and
// the chain becomes {0, 4, 10}.
void InsertChainValue(std::vector<double>& chain, double v) {
  std::size_t after = 0;  // insert at the head unless a value lies below
  for (std::size_t i = 0; i < chain.size(); ++i) {
    const double d = v - chain[i];
    if (std::abs(d) < kChainTolerance) return;
    if (d > 0) after = i + 1;
  }
  chain.insert(chain.begin() + static_cast<std::ptrdiff_t>(after), v);
}

// Replaces both chains of the section with values taken from the placed outlines, in mm. With
// allPoints false, only the points a profile marks in GetDimensionPoints count, chosen separately
// for x and y.
void BuildDimensionChains(TPrzekroj& section, bool allPoints) {
  section.ClearDimensionChains();
  section.ChainX.clear();
  section.ChainY.clear();
  for (const auto& profile : section.Profiles) {
    TOutline o;
    profile->GetOutline(o);
    profile->PlaceOutline(o);
    const int n = o.N;
    if (profile->FKsztalt != 'R') {
      TPointSet xs, ys;
      profile->GetDimensionPoints(xs, ys);
      // Outline points are numbered from 1, and the last five of the N points never enter a chain.
      for (int i = 1; i <= n - 5; ++i)
        if (allPoints || xs.test(static_cast<std::size_t>(i))) InsertChainValue(section.ChainX, o[i].x);
      for (int i = 1; i <= n - 5; ++i)
        if (allPoints || ys.test(static_cast<std::size_t>(i))) InsertChainValue(section.ChainY, o[i].y);
    } else {
      // For shape 'R' the first outline point serves as the centre, and the edges lie Fh / 2 to
      // either side. A centre at 0 with Fh = 100 gives -50 and 50, plus 0 when allPoints is set.
      const double h = profile->Fh;
      const double x0 = o[1].x, y0 = o[1].y;
      InsertChainValue(section.ChainX, x0 + h / 2);
      InsertChainValue(section.ChainX, x0 - h / 2);
      InsertChainValue(section.ChainY, y0 + h / 2);
      InsertChainValue(section.ChainY, y0 - h / 2);
      if (allPoints) {
        InsertChainValue(section.ChainX, x0);
        InsertChainValue(section.ChainY, y0);
      }
    }
  }
}

// The first profile decides for the whole section. K multiplies millimetres, so with K = 0.1 a
// step of 125 mm is labelled as 12.5, in centimetres. The empty test must come first because
// front() needs an element.
ChainUnits SectionChainUnits(const TPrzekroj& section) {
  if (section.Profiles.empty() || section.Profiles.front()->FMilimetry != 0) return {1, 1};
  return {0.1, 2};
}

// Estimates the text width as 0.6 of the font height per character. A label that fits its step
// returns to level 0; otherwise it is raised, and a run of narrow steps from level 0 gets 1, 2, 1,
// 2, so neighbours never share a level. At height 10, three characters need 18 device units, so a
// 15 mm step at scale 1 is too narrow.
int NextLabelLevel(int level, double step, double scaleX, int fontHeight, int chars) {
  if (kernel::FloatSign(step * scaleX - 0.6 * fontHeight * chars) > 0) return 0;
  return level < 2 ? level + 1 : level - 1;
}

std::vector<int> ChainLabelLevels(const std::vector<double>& chain, const ChainUnits& units, double scaleX,
                                  int fontHeight) {
  std::vector<int> levels;
  int level = 0;
  // Yields one level per gap, each depending on the one before. Writing the bound as i + 1 keeps
  // an empty chain from wrapping the unsigned size.
  for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
    const double step = chain[i + 1] - chain[i];
    const std::string text = kernel::FloatToText(10, units.Decimals, units.K * step);
    level = NextLabelLevel(level, step, scaleX, fontHeight, static_cast<int>(text.size()));
    levels.push_back(level);
  }
  return levels;
}

// Recomputes the section as a side effect, and with moveToCentroid also shifts its profiles and
// welds. A null section or one without profiles gets the default box.
SectionBox SectionFitBox(TPrzekroj* section, bool moveToCentroid) {
  SectionBox box;
  if (section == nullptr || section->Profiles.empty()) return box;
  section->CalcProperties(true, moveToCentroid);
  box = {section->MinX, section->MaxX, section->MaxY, section->MinY};
  // Widens a narrow section to 50 mm about its middle: 0 to 20 becomes -15 to 35. The height is
  // left as it is.
  if (box.MaxX - box.MinX < 50) {
    const double c = (box.MinX + box.MaxX) / 2;
    box.MinX = c - 25;
    box.MaxX = c + 25;
  }
  return box;
}

SectionBox UnionBox(const SectionBox& a, const SectionBox& b) {
  return {std::min(a.MinX, b.MinX), std::max(a.MaxX, b.MaxX), std::max(a.MaxY, b.MaxY), std::min(a.MinY, b.MinY)};
}

// Makes room below and to the right, where the dimension chains are drawn. Dividing by the scale
// turns text units into world ones: at textScale 1 and scaleX 2, each layer adds 26 mm on the
// right.
SectionBox WithChainRoom(SectionBox box, int layers, double textScale, double scaleX, double scaleY) {
  for (int i = 0; i < layers; ++i) {
    box.MinY -= 52 * textScale / scaleY;
    box.MaxX += 52 * textScale / scaleX;
  }
  return box;
}

void DrawProfileLabels(TPrzekroj& section, platform::Dc& dc) {
  int number = 0;
  // Numbers start at 1 and follow the order of the profile list.
  for (auto& p : section.Profiles) p->DrawName(dc, ++number);
}

void DrawFills(TPrzekroj& section, platform::Dc& dc) {
  for (auto& p : section.Profiles) p->DrawFill(dc);
}

void DrawOutlines(TPrzekroj& section, platform::Dc& dc, platform::PenStyle penStyle) {
  for (auto& p : section.Profiles) p->DrawOutline(dc, penStyle);
}

void DrawWelds(TPrzekroj& section, platform::Dc& dc) {
  if (!section.HasWelds()) return;
  for (const auto& w : section.Welds) w->Draw(dc);
}

// Fills go first so that they do not cover outlines and welds. DrawConstructionLines reads the
// first profile unconditionally, hence the test for an empty list.
void DrawSection(TPrzekroj& section, platform::Dc& dc, bool constructionLines, platform::PenStyle penStyle) {
  DrawFills(section, dc);
  DrawOutlines(section, dc, penStyle);
  DrawWelds(section, dc);
  if (constructionLines && !section.Profiles.empty()) DrawConstructionLines(section, dc);
}

// Needs at least one profile and an up-to-date bounding box. Kinds 1 to 10 use dashed lines, 21 to
// 24 dotted ones; other kinds return before a pen is selected, so there is nothing to restore.
void DrawConstructionLines(TPrzekroj& s, platform::Dc& dc) {
  const int kind = s.Kind;
  const bool dashed = kind >= 1 && kind <= 10;
  const bool dotted = kind >= 21 && kind <= 24;
  if (!dashed && !dotted) return;
  const platform::Color red = platform::RGB(127, 0, 0);
  const platform::Pen old =
      dc.SelectPen(platform::Pen::Styled(dashed ? platform::PenStyle::Dash : platform::PenStyle::Dot, 1, red));
  const TProfil& p0 = *s.Profiles[0];
  const TProfil* p1 = s.Profiles.size() > 1 ? s.Profiles[1].get() : nullptr;
  const double t0 = p0.Ft, h0 = p0.Fh;
  // Without a second profile the first stands in for it, making dx and dy zero: kinds 1 to 4 then
  // take the vertical lines, and 5 and 6 draw nothing.
  const double x1 = p1 ? p1->Fx : p0.Fx, y1 = p1 ? p1->Fy : p0.Fy;
  auto hline = [&](double y) { WorldLine(dc, s.MinX, y, s.MaxX, y); };
  auto vline = [&](double x) { WorldLine(dc, x, s.MinY, x, s.MaxY); };
  auto rect = [&](double l, double r, double t, double b) {
    kernel::WorldMoveTo(dc, l, t);
    kernel::WorldLineTo(dc, r, t);
    kernel::WorldLineTo(dc, r, b);
    kernel::WorldLineTo(dc, l, b);
    kernel::WorldLineTo(dc, l, t);
  };
  const int dx = kernel::FloatSign(p0.Fx - x1);
  const int dy = kernel::FloatSign(p0.Fy - y1);
  if (kind >= 1 && kind <= 4) {
    if (dx != 0) {
      hline(s.MaxY + t0);
      hline(s.MinY - t0);
    } else {
      vline(s.MinX - t0);
      vline(s.MaxX + t0);
    }
  } else if (kind == 5 || kind == 6) {
    // The side depends on where the first profile lies relative to the second: to its left gives a
    // line below the box, to its right one above, lower gives one on the right, higher one on the
    // left.
    if (dx < 0) hline(s.MinY - t0);
    else if (dx > 0) hline(s.MaxY + t0);
    if (dy < 0) vline(s.MaxX + t0);
    else if (dy > 0) vline(s.MinX - t0);
  } else if (kind == 7 || kind == 8) {
    // These lines run through the world origin, which is the centroid only after the profiles have
    // been shifted there.
    if (dx != 0) WorldLine(dc, s.MinX, 0, s.MaxX, 0);
    else WorldLine(dc, 0, s.MinY, 0, s.MaxY);
  } else if (kind == 9) {
    vline(s.MinX - t0);
    vline(s.MaxX + t0);
    WorldLine(dc, s.MinX, s.MaxY + t0, s.MaxX, s.MaxY + t0);
    WorldLine(dc, s.MinX, s.MinY - t0, s.MaxX, s.MinY - t0);
  } else if (kind == 10) {
    WorldLine(dc, 0, s.MinY, 0, s.MaxY);
    WorldLine(dc, s.MinX, 0, s.MaxX, 0);
  } else if (dotted) {
    // The first profile's angle picks the pair of sides: left and right when it is zero, otherwise
    // top and bottom. Kinds 23 and 24 add a rectangle outside each, a quarter of Fh deep, so 50 mm
    // for Fh = 200.
    if (kernel::FloatSign(p0.Ffi) == 0) {
      vline(s.MinX);
      vline(s.MaxX);
      if (kind >= 23) {
        rect(s.MinX - h0 / 4, s.MinX, s.MaxY, s.MinY);
        rect(s.MaxX, s.MaxX + h0 / 4, s.MaxY, s.MinY);
      }
    } else {
      hline(s.MaxY);
      hline(s.MinY);
      if (kind >= 23) {
        rect(s.MinX, s.MaxX, s.MaxY + h0 / 4, s.MaxY);
        rect(s.MinX, s.MaxX, s.MinY, s.MinY - h0 / 4);
      }
    }
  }
  dc.SelectPen(old);
}

void DrawSectionDimensionChains(TPrzekroj& section, platform::Dc& dc) {
  const kernel::WorldMappingState& m = kernel::WorldMapping();
  DrawDimensionChainsScaled(section, dc, m.WorldTextScale, m.WorldScaleX, m.WorldScaleY);
}

// Overwrites the section's stored chains. Positions still go through the current world mapping; sx
// and sy serve only to judge whether labels fit, so they should match that mapping.
void DrawDimensionChainsScaled(TPrzekroj& section, platform::Dc& dc, double s, double sx, double sy) {
  BuildDimensionChains(section, false);
  const std::vector<double>& cx = section.ChainX;
  const std::vector<double>& cy = section.ChainY;
  if (cx.empty() || cy.empty()) return;
  const ChainUnits u = SectionChainUnits(section);
  auto text = [&](double v) { return kernel::FloatToText(10, u.Decimals, u.K * v); };
  const kernel::Parametry2DModel& o = kernel::Parametry2D();
  const std::int32_t h = kernel::ZoomFontSize(o.HNumWym, s);
  DimensionStyle style(dc, h, kernel::ColorRGB(o.KolorWymiar));

  const std::int32_t g = DevY(cy.front()) + Round(37 * s);
  std::int32_t r = DevX(cx.back()) + Round(52 * s);
  if (cx.size() >= 2) {
    int level = 0;
    for (std::size_t i = 0; i + 1 < cx.size(); ++i) {
      const double v = cx[i], w = cx[i + 1];
      Line(dc, DevX(v), g, DevX(w), g);
      const std::string t = text(w - v);
      level = NextLabelLevel(level, w - v, sx, h, static_cast<int>(t.size()));
      // Text hangs from its top, so h / 2 centres a level 0 label on the line and each level lifts
      // it by 0.9 h. With h = 10, level 1 starts 14 units before g.
      dc.TextOut({DevX((v + w) / 2), g - Round(0.9 * level * h + h / 2.0)}, t);
    }
    for (const double v : cx) Line(dc, DevX(v), g - Round(15 * s), DevX(v), g + Round(10 * s));
    dc.TextOut({r - Round(10 * s), g}, "H=" + text(cx.back() - cx.front()));
  }
  if (cy.size() >= 2) {
    for (std::size_t i = 0; i + 1 < cy.size(); ++i) {
      const double v = cy[i], w = cy[i + 1];
      Line(dc, r, DevY(v), r, DevY(w));
      const std::string t = text(w - v);
      // A label in the vertical chain cannot be staggered, so when the step is no taller than the
      // font, the font shrinks to the step, but not below 1. With sy = 0.5, a 12 mm step and h =
      // 10, it becomes 6.
      if (kernel::FloatSign((w - v) - h / std::abs(sy)) < 1) {
        const std::int32_t small = std::max(1, Round(std::abs(sy) * (w - v)));
        const platform::Font old = dc.SelectFont(ChainFont(small));
        dc.TextOut({r, DevY((v + w) / 2) - small / 2 + 1}, t);
        // Later steps may have room for the full-size font again.
        dc.SelectFont(old);
      } else {
        dc.TextOut({r, DevY((v + w) / 2) - h / 2}, t);
      }
    }
    for (const double v : cy) Line(dc, r - Round(20 * s), DevY(v), r + Round(10 * s), DevY(v));
    // Shares its x with the H= total and sits 0.9 of the font height before it, so the two totals
    // stack.
    dc.TextOut({r - Round(10 * s), g - Round(0.9 * h)}, "V=" + text(cy.back() - cy.front()));
  }
}

// Dimensions the stored bounding box alone, without building chains, so the box must be current.
void DrawSectionOverallDims(TPrzekroj& section, platform::Dc& dc) {
  const kernel::WorldMappingState& m = kernel::WorldMapping();
  const double s = m.WorldTextScale;
  const ChainUnits u = SectionChainUnits(section);
  auto text = [&](double v) { return kernel::FloatToText(8, u.Decimals, u.K * v); };
  const kernel::Parametry2DModel& o = kernel::Parametry2D();
  const std::int32_t h = kernel::ZoomFontSize(o.HNumWym, s);
  DimensionStyle style(dc, h, kernel::ColorRGB(o.KolorWymiar));
  const TPrzekroj& b = section;
  const std::int32_t x = DevX(b.MaxX) + Round(52 * s);
  Line(dc, x - Round(10 * s), DevY(b.MaxY), x + Round(5 * s), DevY(b.MaxY));
  Line(dc, x - Round(10 * s), DevY(b.MinY), x + Round(5 * s), DevY(b.MinY));
  Line(dc, x, DevY(b.MaxY), x, DevY(b.MinY));
  dc.TextOut({x, DevY((b.MaxY + b.MinY) / 2) - h / 2}, text(b.MaxY - b.MinY));
  const std::int32_t y = DevY(b.MinY) + Round(32 * s);
  Line(dc, DevX(b.MinX), y - Round(10 * s), DevX(b.MinX), y + Round(5 * s));
  Line(dc, DevX(b.MaxX), y - Round(10 * s), DevX(b.MaxX), y + Round(5 * s));
  Line(dc, DevX(b.MinX), y, DevX(b.MaxX), y);
  dc.TextOut({DevX((b.MaxX + b.MinX) / 2), y - h / 2}, text(b.MaxX - b.MinX));
}

void DrawSectionAxes(TPrzekroj& section, platform::Dc& dc) {
  const kernel::Parametry2DModel& o = kernel::Parametry2D();
  for (const kernel::TColor c : {o.KolorWyroznione, o.KolorTla}) {
    // Gives up when either colour is a system colour whose value does not fit in 24-bit RGB. This
    // comes before any selection, so the context stays untouched.
    if (kernel::IsSystemColor(c) && kernel::ColorRGB(c) > 0xFFFFFF) return;
  }
  const kernel::WorldMappingState& m = kernel::WorldMapping();
  const double s = m.WorldTextScale, sx = m.WorldScaleX;
  const platform::Color hi = kernel::ColorRGB(o.KolorWyroznione);
  const std::int32_t h = kernel::ZoomFontSize(o.HNumWym, s);
  DimensionStyle style(dc, h, hi);
  const platform::Pen oldPen = dc.SelectPen(platform::Pen::Styled(platform::PenStyle::Dot, 1, hi));
  // The centroid is stored in centimetres, the outlines are in millimetres.
  const double cx = 10 * section.Xc, cy = 10 * section.Yc;
  double ximin = 1e20, ximax = -1e20, etamax = -1e20, etamin = 1e20;
  for (const auto& p : section.Profiles) {
    // The profile's own extents: a tube's outline points are not its edge.
    TOutline ol;
    p->GetOutline(ol);
    p->PlaceOutline(ol);
    // Turning the outline by -Alfa about the centroid lines the principal axes up with x and y, so
    // plain extents measure along them. GetExtents widens the same four values for each profile,
    // starting from limits that the first one replaces.
    kernel::RotatePointsF(detail::AllPoints(ol), cx, cy, -section.Alfa);
    p->GetExtents(ol, ximin, ximax, etamax, etamin);
  }
  // The axes overshoot the section by a tenth of the larger box side, 20 mm for a box of 200 by
  // 100.
  const double e = 0.1 * std::max(section.MaxX - section.MinX, section.MaxY - section.MinY);
  std::array<kernel::PointF, 10> pt{};
  pt[0] = {ximin - e, cy};
  pt[1] = {ximax + e, cy};
  pt[2] = {cx, etamax + e};
  pt[3] = {cx, etamin - e};
  // Arrowheads and label points are laid out unrotated, with text units divided by sx in both
  // directions, because the whole set is then turned rigidly by Alfa.
  pt[4] = {pt[1].x - 7 * s / sx, pt[1].y + 2 * s / sx};
  pt[5] = {pt[1].x - 7 * s / sx, pt[1].y - 2 * s / sx};
  pt[6] = {pt[2].x - 2 * s / sx, pt[2].y - 7 * s / sx};
  pt[7] = {pt[2].x + 2 * s / sx, pt[2].y - 7 * s / sx};
  pt[8] = {pt[1].x + (h / 2.0) / sx, pt[1].y};
  pt[9] = {pt[2].x, pt[2].y + (h / 2.0) / sx};
  kernel::RotatePointsF(pt, cx, cy, section.Alfa);
  WorldLine(dc, pt[0].x, pt[0].y, pt[1].x, pt[1].y);
  WorldLine(dc, pt[2].x, pt[2].y, pt[3].x, pt[3].y);
  dc.SelectPen(platform::Pen::Solid(1, hi));
  kernel::WorldMoveTo(dc, pt[4].x, pt[4].y);
  kernel::WorldLineTo(dc, pt[1].x, pt[1].y);
  kernel::WorldLineTo(dc, pt[5].x, pt[5].y);
  kernel::WorldLineTo(dc, pt[4].x, pt[4].y);
  kernel::WorldMoveTo(dc, pt[6].x, pt[6].y);
  kernel::WorldLineTo(dc, pt[2].x, pt[2].y);
  kernel::WorldLineTo(dc, pt[7].x, pt[7].y);
  kernel::WorldLineTo(dc, pt[6].x, pt[6].y);
  auto label = [&](const kernel::PointF& p, const char* t) { dc.TextOut({DevX(p.x), DevY(p.y) - h / 2}, t); };
  label(pt[0], "x");
  label(pt[8], "X");
  label(pt[9], "Y");
  label(pt[3], "y");
  // Puts back the pen chosen by DimensionStyle, whose destructor then restores the caller's.
  dc.SelectPen(oldPen);
}

}  // namespace framecalc::sections
