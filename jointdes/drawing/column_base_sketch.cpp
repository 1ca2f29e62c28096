/*
 * Paints a column base in plan straight onto a device context, for both kinds of base. The public
 * overloads gather the fields of their class into SketchData and pass them to one Draw template,
 * which paints the plates and ribs, the column section, the closing plates, the anchors, the welds
 * and, on request, the bearing strips. The sign S mirrors the picture by multiplying x
 * coordinates, so a newly drawn part has to apply it too. Plate corners come from PlateOf, which
 * BaseSketchPlateOf also returns to callers, so both agree on the plate's place. Text settings
 * changed for the weld labels are put back before the strips are painted.
 */
#include "jointdes/drawing/column_base_sketch.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "designkernel/drawing_objects.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "jointdes/checks/column_base.h"
#include "jointdes/checks/column_base_1985.h"
#include "jointdes/drawing/end_sketch.h"
#include "jointdes/drawing/sketch_support.h"
#include "platform/core/measuring_dc.h"

namespace jointdes::drawing {

namespace fk = framecalc::kernel;
namespace fs = framecalc::sections;
using fk::FloatSign;

namespace {

// A strip between x1..x2 and y1..y2 as a closed outline.
void Strip(platform::Dc& dc, double x1, double y1, double x2, double y2) {
  // The path returns to its start, so the corners may come in any order; mirrored calls pass x1
  // greater than x2.
  dc.MoveTo(Dev(x1, y1));
  dc.LineTo(Dev(x2, y1));
  dc.LineTo(Dev(x2, y2));
  dc.LineTo(Dev(x1, y2));
  dc.LineTo(Dev(x1, y1));
}

void Circle(platform::Dc& dc, double cx, double cy, double diameter) {
  // Dev may reverse an axis, so the corners are sorted before they form the rectangle for Ellipse.
  const platform::Point a = Dev(cx - diameter / 2, cy + diameter / 2);
  const platform::Point b = Dev(cx + diameter / 2, cy - diameter / 2);
  dc.Ellipse({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
}

// The fields of one kind as the sketch reads them.
struct SketchData {
  // S is the negated orientation sign, and d the bolt diameter rather than the hole.
  double b, L, tp, hp, lp, tr, lr, hr, N, es, w2, d;
  bool pinned;
  int S;
};

template <class Base>
SketchData DataOf(const Base& c, double L) {
  // Values are matched by position, so this order must follow the fields of SketchData. L is a
  // separate argument because the two classes name the plate length differently.
  return {c.PlateB,    L,   c.TrapezT,   c.TrapezH,           c.TrapezLength,
          c.RibT,      c.RibLength, c.RibH, static_cast<double>(c.AnchorsPerRow), c.AnchorEdge,
          c.AnchorHalfSpacing, c.AnchorD, c.Pinned != 0, -c.OrientationSign()};
}

BaseSketchPlate PlateOf(const fs::TPrzekroj& sec, const SketchData& s) {
  // Sums of the extremes are twice the centre, halved only at the end. A section from 0 to 200
  // with b = 400 gives X1 = -100 and X2 = 300; with S = -1 they are 100 and -300, so X1 is not
  // always the smaller.
  const double cx2 = sec.MinX + sec.MaxX, cy2 = sec.MinY + sec.MaxY;
  return {s.S * (cx2 - s.b) / 2, s.S * (cx2 + s.b) / 2, (cy2 + s.L) / 2, (cy2 - s.L) / 2};
}

void DrawSection(platform::Dc& dc, const fs::TPrzekroj& sec, int S) {
  for (const auto& ptr : sec.Profiles) {
    fs::TProfil& p = *ptr;
    // A tube needs no outline: two circles, the inner one smaller by two wall thicknesses.
    if (p.FKsztalt == 'R') {
      Circle(dc, S * p.Fx, p.Fy, p.Fh);
      Circle(dc, S * p.Fx, p.Fy, p.Fh - 2 * p.Fg);
      continue;
    }
    fs::TOutline outline;
    p.GetOutline(outline);
    p.PlaceOutline(outline);
    // The same points 3 to N - 5 are joined as in the elevation's channels. For an H shape the
    // segment from point 11 to 12 is left out.
    for (int i = 3; i <= outline.N - 6; ++i) {
      if (p.FKsztalt == 'H' && i == 11) continue;
      Line(dc, S * outline[i].x, outline[i].y, S * outline[i + 1].x, outline[i + 1].y);
    }
  }
}

void DrawClosingPlates(platform::Dc& dc, const fs::TPrzekroj& sec, int S, bool trapez) {
  const double xmin = sec.MinX, xmax = sec.MaxX, ymin = sec.MinY, ymax = sec.MaxY;
  // Closing plates are drawn with a fixed thickness of 10, outwards from the section's bounding
  // box.
  auto top = [&] { Strip(dc, S * xmin, ymax, S * xmax, ymax + 10); };
  auto bottom = [&] { Strip(dc, S * xmin, ymin, S * xmax, ymin - 10); };
  auto left = [&] { Strip(dc, S * xmin, ymax, S * (xmin - 10), ymin); };
  auto right = [&] { Strip(dc, S * xmax, ymax, S * (xmax + 10), ymin); };
  if (sec.Profiles.empty()) return;
  const fs::TProfil& p0 = *sec.Profiles[0];
  const fs::TProfil* p1 = sec.Profiles.size() > 1 ? sec.Profiles[1].get() : nullptr;
  // Half a turn leaves the profile's open sides where they were, so 0 and 180 degrees count as not
  // rotated.
  const bool rotated = FloatSign(p0.Ffi) != 0 && FloatSign(std::fabs(p0.Ffi) - 180) != 0;
  switch (sec.Kind) {
    case 1:
    case 2:
    case 3:
    case 4:
      if (!rotated) {
        top();
        bottom();
      } else if (!trapez) {
        left();
        right();
      }
      break;
    case 5:
    case 6: {
      if (p1 == nullptr) break;
      // The position of the first profile relative to the second tells which side is closed. Equal
      // coordinates give 0 and draw nothing in that direction.
      const int sx = FloatSign(p0.Fx - p1->Fx);
      if (sx < 0) bottom();
      if (sx > 0) top();
      if (!trapez) {
        const int sy = FloatSign(p0.Fy - p1->Fy);
        if (sy < 0) right();
        if (sy > 0) left();
      }
      break;
    }
    case 7:
    case 8:
      // The strip is 10 wide and centred on the origin. It runs along x when the profiles are set
      // apart in x, otherwise along y.
      if (p1 != nullptr && FloatSign(p0.Fx - p1->Fx) != 0) {
        Strip(dc, S * xmin, -5, S * xmax, 5);
      } else {
        Strip(dc, -5, ymax, 5, ymin);
      }
      break;
    case 9:
      top();
      bottom();
      if (!trapez) {
        left();
        right();
      }
      break;
    default:
      break;
  }
}

template <class Base>
void Draw(platform::Dc& dc, const Base& c, const SketchData& s, const std::vector<checks::BearingStrip>& strips,
          int governing, double scale, std::int32_t fontHeight, bool showStrips) {
  const fs::TPrzekroj& sec = ConnectionSectionAt(c.SectionIndex);
  const int S = s.S;
  const double cx2 = sec.MinX + sec.MaxX, cy2 = sec.MinY + sec.MaxY;
  const BaseSketchPlate p = PlateOf(sec, s);
  // Painted from the plate upwards, so later parts lie over earlier ones.
  Strip(dc, p.X1, p.Ytop, p.X2, p.Ybottom);
  const bool trapez = FloatSign(s.tp * s.lp * s.hp) != 0;
  if (trapez) {
    Strip(dc, S * sec.MinX, cy2 / 2 + s.lp / 2, S * (sec.MinX - s.tp), cy2 / 2 - s.lp / 2);
    Strip(dc, S * sec.MaxX, cy2 / 2 + s.lp / 2, S * (sec.MaxX + s.tp), cy2 / 2 - s.lp / 2);
  }
  if (FloatSign(s.tr * s.lr * s.hr) != 0) {
    const double xa = S * (cx2 - s.tr) / 2, xb = S * (cx2 + s.tr) / 2;
    Strip(dc, xa, sec.MaxY, xb, sec.MaxY + s.lr);
    Strip(dc, xa, sec.MinY, xb, sec.MinY - s.lr);
  }
  DrawSection(dc, sec, S);
  DrawClosingPlates(dc, sec, S, trapez);
  // Pinned bases have two anchors on the axis. Otherwise the rows are set es in from the plate
  // ends, and a negative es puts them outside.
  if (s.pinned) {
    Circle(dc, S * (cx2 / 2 + s.w2), cy2 / 2, s.d);
    Circle(dc, S * (cx2 / 2 - s.w2), cy2 / 2, s.d);
  } else {
    const double yUp = (cy2 + s.L) / 2 - s.es, yDown = (cy2 - s.L) / 2 + s.es;
    Circle(dc, S * (cx2 / 2 + s.w2), yUp, s.d);
    Circle(dc, S * (cx2 / 2 + s.w2), yDown, s.d);
    if (s.N > 1) {
      Circle(dc, S * (cx2 / 2 - s.w2), yUp, s.d);
      Circle(dc, S * (cx2 / 2 - s.w2), yDown, s.d);
    }
  }

  platform::Font font;
  font.face = "ARIAL";
  font.height = fontHeight;
  font.weight = platform::kFwBold;
  font.charSet = 0;
  // The previous font, colour, mode and alignment are kept so that the caller gets its context
  // back unchanged after the welds.
  const platform::Font oldFont = dc.SelectFont(font);
  const platform::Color oldColour = dc.SetTextColor(kWeldGrey);
  const platform::BkMode oldMode = dc.SetBkMode(platform::BkMode::Transparent);
  const platform::TextAlign oldAlign = dc.SetTextAlign(platform::kTaBottom | platform::kTaCenter);
  // PaintWeld mirrors by −sigma, so sigma = −S.
  for (const checks::BaseWeld& w : c.Welds) PaintWeld(dc, checks::EndWeld{w.Weld, w.Throat, w.WallT}, -S, scale, fontHeight);
  dc.SetTextAlign(oldAlign);
  dc.SetBkMode(oldMode);
  dc.SetTextColor(oldColour);
  dc.SelectFont(oldFont);

  if (!showStrips) return;
  platform::MeasuringDc measuring;
  for (std::size_t i = 0; i < strips.size(); ++i) {
    const checks::BearingStrip& strip = strips[i];
    std::uint8_t sides = strip.Edges;
    if (S < 0) {
      // Mirrored, right and left change places.
      const std::uint8_t right = sides & 2, left = sides & 8;
      // Bits 2 and 8 trade places and the others stay. For example, 3 (bits 1 and 2) becomes 9
      // (bits 1 and 8).
      sides = static_cast<std::uint8_t>((sides & ~10) | (right != 0 ? 8 : 0) | (left != 0 ? 2 : 0));
    }
    // A temporary rectangle painted at once and never added to a drawing list. An index in
    // governing that matches no strip simply leaves them all in the ordinary colour.
    designkernel::TProstokat copy({S * strip.X, strip.Y}, {1, 0}, strip.Dx, strip.Dy, sides, 1, 0,
                                  static_cast<int>(i) == governing ? kStripGoverning : kStripOther);
    copy.DrawSides(dc, measuring);
  }
}

}  // namespace

BaseSketchPlate BaseSketchPlateOf(const checks::TPolaczPS& c) {
  return PlateOf(ConnectionSectionAt(c.SectionIndex), DataOf(c, c.PlateA));
}
BaseSketchPlate BaseSketchPlateOf(const checks::TPolaczPSo& c) {
  return PlateOf(ConnectionSectionAt(c.SectionIndex), DataOf(c, c.PlateL));
}

void DrawBaseSketch(platform::Dc& dc, const checks::TPolaczPS& c, double scale, std::int32_t fontHeight, bool showStrips) {
  // The strips and the governing index must come from the same result. The other kind keeps them
  // as PlateFields and GoverningField.
  Draw(dc, c, DataOf(c, c.PlateA), c.BearingStrips, c.GoverningStrip, scale, fontHeight, showStrips);
}
void DrawBaseSketch(platform::Dc& dc, const checks::TPolaczPSo& c, double scale, std::int32_t fontHeight, bool showStrips) {
  Draw(dc, c, DataOf(c, c.PlateL), c.PlateFields, c.GoverningField, scale, fontHeight, showStrips);
}

}  // namespace jointdes::drawing
