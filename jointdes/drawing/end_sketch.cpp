/*
 * Draws a bar's end plate, stiffeners, bolt holes and welds in the cut plane, on a device whose
 * world mapping is already set, since each point goes through the global mapping in Dev. Section
 * widths are mirrored by −σ and section heights divided by the cosine of the cut angle; the welds
 * take only the mirroring. Face, holes and welds are separate entry points that each apply this
 * rule themselves, so a change to it must be made in all three. The connection is only read.
 */
#include "jointdes/drawing/end_sketch.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "designkernel/plane_geometry.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "jointdes/checks/bolted_end.h"
#include "jointdes/drawing/sketch_support.h"

namespace jointdes::drawing {

namespace fk = framecalc::kernel;
namespace fs = framecalc::sections;

using designkernel::FloatSign;

namespace {

// Dividing a section height by this gives its length on the cut: at 60° the cosine is 0.5 and a
// height of 100 becomes 200. The angle must stay clear of 90°.
double CutCos(const checks::TEndConnection& c) { return std::cos(c.CutAngle * fk::kDegToRad); }

// A closed outline through four world points.
void Closed(platform::Dc& dc, double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
  dc.MoveTo(Dev(x1, y1));
  dc.LineTo(Dev(x2, y2));
  dc.LineTo(Dev(x3, y3));
  dc.LineTo(Dev(x4, y4));
  dc.LineTo(Dev(x1, y1));
}

// The corners may come in any order: a negative dy in DrawSectionWalls swaps top and bottom, so
// the rectangle is sorted in device units before it is drawn.
void WorldEllipse(platform::Dc& dc, double x1, double y1, double x2, double y2) {
  const platform::Point a = Dev(x1, y1);
  const platform::Point b = Dev(x2, y2);
  dc.Ellipse({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
}

// The walls of a section mapped by X = mx·u, Y = v / dy.
void DrawSectionWalls(platform::Dc& dc, const fs::TPrzekroj& section, double mx, double dy) {
  for (const auto& profilePtr : section.Profiles) {
    fs::TProfil& profile = *profilePtr;
    if (profile.FKsztalt == 'R') {
      const double uc = profile.Fx, vc = profile.Fy;
      const double r = profile.Fh / 2;
      // The outer and the inner face of a ring: Fh = 100 and Fg = 5 give radii 50 and 45.
      for (const double radius : {r, r - profile.Fg}) {
        WorldEllipse(dc, mx * uc - radius, (vc - radius) / dy, mx * uc + radius, (vc + radius) / dy);
      }
      continue;
    }
    fs::TOutline outline;
    profile.GetOutline(outline);
    profile.PlaceOutline(outline);
    // The points the profile's own outline joins; an H leaves out the
    // segment that closes its inner tube.
    for (int i = 3; i <= outline.N - 6; ++i) {
      if (profile.FKsztalt == 'H' && i == 11) continue;
      Line(dc, mx * outline[i].x, outline[i].y / dy, mx * outline[i + 1].x, outline[i + 1].y / dy);
    }
  }
}

}  // namespace

// Only the section's own heights are divided by k; PlateH1 and PlateH2 already lie in the cut
// plane. With σ = 1, MinX = −50, MaxX = 50 and both side projections 20, X1 is 70 and X2 is −70; σ
// = −1 swaps the signs, so X1 is not a fixed left edge.
EndSketchPlate EndSketchPlateOf(const checks::TEndConnection& c) {
  const fs::TPrzekroj& section = ConnectionSectionAt(c.SectionIndex);
  const double sigma = c.OrientationSign();
  const double k = CutCos(c);
  return {sigma * (c.PlateS1 - section.MinX), -sigma * (c.PlateS2 + section.MaxX), c.PlateH1 + section.MaxY / k,
          section.MinY / k - c.PlateH2};
}

void DrawEndSketch(platform::Dc& dc, const checks::TEndConnection& c) {
  const fs::TPrzekroj& section = ConnectionSectionAt(c.SectionIndex);
  const double sigma = c.OrientationSign();
  const double k = CutCos(c);
  const EndSketchPlate p = EndSketchPlateOf(c);
  Closed(dc, p.X1, p.Ytop, p.X2, p.Ytop, p.X2, p.Ybottom, p.X1, p.Ybottom);

  // One zero among thickness, height and length leaves the stiffener out, which also keeps a zero
  // length out of the divisor below.
  if (FloatSign(c.Stiff1T() * c.Stiff1C() * c.Stiff1L()) != 0) {
    const double t = c.Stiff1T(), cc = c.Stiff1C(), ys = section.MaxY / k;
    Closed(dc, -t / 2, ys, -t / 2, ys + cc, t / 2, ys + cc, t / 2, ys);
    if (FloatSign(c.Stiff1Tf() * c.Stiff1Bf()) > 0) {
      // The flange lies along the stiffener's slope, so the cut shows it thicker than it is:
      // height 150, length 200 and flange 10 give 10 · 250 / 200 = 12.5.
      const double bf = c.Stiff1Bf(), f = c.Stiff1Tf() * std::hypot(cc, c.Stiff1L()) / c.Stiff1L();
      Closed(dc, -bf / 2, ys + cc, bf / 2, ys + cc, bf / 2, ys + cc + f, -bf / 2, ys + cc + f);
    }
  }
  if (FloatSign(c.Stiff2T() * c.Stiff2C() * c.Stiff2L()) != 0) {
    const double t = c.Stiff2T(), cc = c.Stiff2C(), yb = section.MinY / k;
    Closed(dc, -t / 2, yb, -t / 2, yb - cc, t / 2, yb - cc, t / 2, yb);
    if (FloatSign(c.Stiff2Tf() * c.Stiff2Bf()) > 0) {
      const double bf = c.Stiff2Bf(), f = c.Stiff2Tf() * std::hypot(cc, c.Stiff2L()) / c.Stiff2L();
      Closed(dc, -bf / 2, yb - cc, bf / 2, yb - cc, bf / 2, yb - cc - f, -bf / 2, yb - cc - f);
    }
  }

  DrawSectionWalls(dc, section, -sigma, k);

  // The supporting bar's section, once the calculation has found it.
  const ConnectionNode& node = c.Node();
  const fs::TPrzekroj* supportSection = fs::SectionTable().Get(c.SupportSection);
  if (c.Bisector != 0 && c.SupportingBar >= 1 && c.SupportingBar <= static_cast<std::int32_t>(node.Bars.size()) &&
      supportSection != nullptr) {
    const NodeBar& support = node.Bars[static_cast<std::size_t>(c.SupportingBar - 1)];
    const double sigma2 = support.FirstNode == node.NodeNumber ? 1 : -1;
    const platform::Pen old = dc.SelectPen(platform::Pen::Solid(1, kWeldGrey));
    // If both bars start, or both end, at the node, this gives X = σ·u and Y = −v / k, the bar's
    // own mapping turned by half a turn. If one starts and the other ends there, the mapping is
    // the same as the bar's own.
    DrawSectionWalls(dc, *supportSection, sigma2, k * (-sigma * sigma2));
    dc.SelectPen(old);
  }
}

void DrawEndSketchHoles(platform::Dc& dc, const checks::TPolaczDSrub& c) {
  const fs::TPrzekroj& section = ConnectionSectionAt(c.SectionIndex);
  const double sigma = c.OrientationSign();
  const double k = CutCos(c);
  const double d0 = c.HoleDiameter;
  auto row = [&](double y, const checks::BoltRowData& data) {
    // The first Omitted positions of the row get no holes; a negative value omits none.
    for (std::size_t j = data.Omitted < 0 ? 0 : static_cast<std::size_t>(data.Omitted); j < c.BoltPosB.size(); ++j) {
      const double b = c.BoltPosB[j];
      for (const double x : {-sigma * (section.MinX - c.PlateS1 + b), -sigma * (section.MaxX + c.PlateS2 - b)}) {
        WorldEllipse(dc, x - d0 / 2, y - d0 / 2, x + d0 / 2, y + d0 / 2);
      }
    }
  };
  for (std::size_t i = 0; i < c.BoltPosA.size() && i < 3; ++i) {
    row(c.PlateH1 + section.MaxY / k - c.BoltPosA[i], c.BoltRows[i]);
  }
  for (std::size_t i = 0; i < c.BoltPosA2.size() && i < 3; ++i) {
    // The lower rows are counted upwards from the plate's bottom edge but stored from the end of
    // BoltRows: i = 0 takes record 5 and i = 2 record 3.
    row(section.MinY / k - c.PlateH2 + c.BoltPosA2[i], c.BoltRows[5 - i]);
  }
}

// Font, text colour and the bottom-centre alignment must be set by the caller, as PaintEndWelds
// does; only pen and brush are selected here.
void PaintWeld(platform::Dc& dc, const checks::EndWeld& weld, int sigma, double scale, std::int32_t fontHeight) {
  const TSpoina& w = weld.Weld;
  const double a = weld.Throat;
  const double s = scale;
  const double h = fontHeight;
  const std::string label = fk::FloatToText(8, 0, a);
  const auto width = static_cast<std::int32_t>(std::lround(a * s));
  if (w.Kind == kWeldStraight) {
    const double dx = w.End.x - w.Start.x, dy = w.End.y - w.Start.y;
    const double length = std::hypot(dx, dy);
    const double nx = length > 0 ? -dy / length : 0, ny = length > 0 ? dx / length : 0;
    const bool longEnough = length * length >= a * a;
    // The stroke covers the strip of the throat beside the edge; its round
    // ends are pulled in where the weld is long enough.
    const double pull = longEnough && length > 0 ? a / 2 / length : 0;
    // The strip lies to the left of the way from Start to End. From (0, 0) to (100, 0) with a = 6
    // the centre line runs from (3, 3) to (97, 3), and the round ends fill up to 0 and 100.
    const double x1 = w.Start.x + nx * a / 2 + dx * pull, y1 = w.Start.y + ny * a / 2 + dy * pull;
    const double x2 = w.End.x + nx * a / 2 - dx * pull, y2 = w.End.y + ny * a / 2 - dy * pull;
    const platform::Pen old = dc.SelectPen(platform::Pen::Solid(width, kWeldGrey));
    Line(dc, -sigma * x1, y1, -sigma * x2, y2);
    dc.SelectPen(old);
    if (FloatSign(a) != 0 && longEnough) {
      const double off = a + h / (2 * s);
      const double mx = (w.Start.x + w.End.x) / 2 + nx * off;
      // The text stands on its bottom edge, so half its height, h / s in mm, is taken off to bring
      // its middle to the distance off.
      const double my = (w.Start.y + w.End.y) / 2 + ny * off - h / (2 * s);
      dc.TextOut(Dev(-sigma * mx, my), label);
    }
    return;
  }
  if (w.Kind == kWeldCircular) {
    const double rx = w.End.x, ry = w.End.y;
    const double cx = -sigma * w.Start.x, cy = w.Start.y;
    const platform::Pen old = dc.SelectPen(platform::Pen::Solid(width, kWeldGrey));
    const platform::Brush oldBrush = dc.SelectBrush(platform::Brush::Null());
    // End holds the ring's radii, not a point. The stroke is centred on its path: r = 50 and a = 4
    // put the path at 52 and the strip from 50 to 54.
    WorldEllipse(dc, cx - (rx + a / 2), cy - (ry + a / 2), cx + rx + a / 2, cy + ry + a / 2);
    dc.SelectBrush(oldBrush);
    dc.SelectPen(old);
    if (FloatSign(a) != 0 && FloatSign(rx) > 0 && FloatSign(ry) > 0) {
      // Just outside the ring on the 45° diagonal, (r + a)/√2 out and the
      // label's height (in mm at this scale) beyond.
      const double hm = h / s;
      const double x = w.Start.x + (rx + a) / std::sqrt(2.0) + hm;
      const double y = w.Start.y + (ry + a) / std::sqrt(2.0) + hm - hm / 2;
      dc.TextOut(Dev(-sigma * x, y), label);
    }
  }
}

void PaintEndWelds(platform::Dc& dc, const checks::TEndConnection& c, double scale, std::int32_t fontHeight) {
  platform::Font font;
  font.face = "ARIAL";
  font.height = fontHeight;
  font.weight = platform::kFwBold;
  font.charSet = 0;  // ANSI
  const platform::Font oldFont = dc.SelectFont(font);
  const platform::Color oldColour = dc.SetTextColor(kWeldGrey);
  const platform::BkMode oldMode = dc.SetBkMode(platform::BkMode::Transparent);
  const platform::TextAlign oldAlign = dc.SetTextAlign(platform::kTaBottom | platform::kTaCenter);
  const int sigma = c.OrientationSign();
  for (const checks::EndWeld& weld : c.Welds) PaintWeld(dc, weld, sigma, scale, fontHeight);
  dc.SetTextAlign(oldAlign);
  dc.SetBkMode(oldMode);
  dc.SetTextColor(oldColour);
  dc.SelectFont(oldFont);
}

}  // namespace jointdes::drawing
