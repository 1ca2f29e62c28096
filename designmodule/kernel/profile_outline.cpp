// The kinds' outlines in their own axes (mm), their dimension points, and
// the drawing and hit tests that the round tube and the hollow section
// replace. Fillets show as straight chamfers between the ends of the fillet
// triangle; bends of cold-formed profiles as chamfers whose ends lie r - g/2
// from the inner corner and 0.7 r + g/2 from the outer one.
#include <cmath>
#include <limits>
#include <numbers>

#include "designmodule/kernel/profile_kinds.h"
#include "designmodule/kernel/profile_support.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/sections/material.h"

namespace designmodule {

using namespace detail;
using framecalc::kernel::clWindow;

namespace {

// An outline from its points, closed by repeating the first unless `closed`
// is false, with its reference, axes and label point.
TProfilOutline Make(std::initializer_list<TModelPoint> points, bool close, TModelPoint reference,
                    TModelPoint axis1a, TModelPoint axis1b, TModelPoint axis2a, TModelPoint axis2b,
                    TModelPoint label) {
  // Anchor is left unset here; each caller assigns it once the rest of the outline is complete.
  // When closing, the list must not be empty, because its first point is read back.
  TProfilOutline o;
  o.Points.assign(points);
  // The closing copy goes at the end, so the numbers of the listed points, which
  // GetDimensionPoints relies on, do not shift: 16 listed points become 17, numbered 0 to 16.
  if (close) o.Points.push_back(o.Points.front());
  o.Reference = reference;
  o.Axes = {axis1a, axis1b, axis2a, axis2b};
  o.LabelPoint = label;
  return o;
}

}  // namespace

// --- outlines ---

TProfilOutline TProfilI::GetOutline() const {
  // Points run from the web's upper right fillet along the top flange, down the left side, along
  // the bottom flange and back up the right. The origin is at mid-height of the section, not at
  // the centroid; with unequal flanges CentroidY is non-zero and moves only the reference and the
  // horizontal axis.
  const double h = Height, s = Width, g = Web, t = Flange, s2 = Width2, t2 = Flange2, vx = FilletX, vy = FilletY;
  // Sloping flanges of a catalogue I: the tips are cut in by g/2.
  const double e = Production != kProductionUserDefined && vx != vy ? g : 0;
  // The wider flange sets the length of the horizontal axis and the label's position, so both
  // clear the section when the flanges differ.
  const double m = std::max(s, s2);
  const double ey = CentroidY;
  TProfilOutline o = Make(
      {Pt(g / 2, h / 2 - t - vy), Pt(g / 2 + vx - e / 2, h / 2 - t), Pt(s / 2 - e / 2, h / 2 - t), Pt(s / 2, h / 2),
       Pt(-s / 2, h / 2), Pt(-s / 2 + e / 2, h / 2 - t), Pt(-g / 2 - vx + e / 2, h / 2 - t),
       Pt(-g / 2, h / 2 - t - vy), Pt(-g / 2, -h / 2 + t2 + vy), Pt(-g / 2 - vx + e / 2, -h / 2 + t2),
       Pt(-s2 / 2 + e / 2, -h / 2 + t2), Pt(-s2 / 2, -h / 2), Pt(s2 / 2, -h / 2), Pt(s2 / 2 - e / 2, -h / 2 + t2),
       Pt(g / 2 + vx - e / 2, -h / 2 + t2), Pt(g / 2, -h / 2 + t2 + vy)},
      true, Pt(0, ey), Pt(-m / 2, ey), Pt(m / 2, ey), Pt(0, 0.6 * h), Pt(0, -0.6 * h), Pt(m / 2, h / 2));
  o.Anchor = ChooseAnchor(o);
  return o;
}

// Twelve points plus the closing copy. The edges 0-1 and 4-5 both cross the web under the top
// flange, and 6-7 and 10-11 do the same above the bottom one, which is what draws the joint lines
// without a separate shape.
TProfilOutline TProfilS::GetOutline() const {
  const double h = Height, s = Width, g = Web, t = Flange, s2 = Width2, t2 = Flange2;
  const double m = std::max(s, s2);
  const double ey = CentroidY;
  // Along each flange's underside across the web, so the plates' joints show.
  TProfilOutline o = Make({Pt(-g / 2, h / 2 - t), Pt(s / 2, h / 2 - t), Pt(s / 2, h / 2), Pt(-s / 2, h / 2),
                           Pt(-s / 2, h / 2 - t), Pt(g / 2, h / 2 - t), Pt(g / 2, -h / 2 + t2),
                           Pt(-s2 / 2, -h / 2 + t2), Pt(-s2 / 2, -h / 2), Pt(s2 / 2, -h / 2),
                           Pt(s2 / 2, -h / 2 + t2), Pt(-g / 2, -h / 2 + t2)},
                          true, Pt(0, ey), Pt(-m / 2, ey), Pt(m / 2, ey), Pt(0, 0.6 * h), Pt(0, -0.6 * h),
                          Pt(m / 2, h / 2));
  o.Anchor = ChooseAnchor(o);
  return o;
}

TProfilOutline TProfilU::GetOutline() const {
  const double h = Height, s = Width, g = Web, t = Flange, vx = FilletX, vy = FilletY, r = RootRadius, c = Lip;
  // The section is symmetric about y = 0, so only the x of the centroid is needed.
  const double ex = CentroidX;
  const TModelPoint ref = Pt(ex, 0), a1 = Pt(-s / 4, 0), a2 = Pt(s, 0), a3 = Pt(ex, 0.6 * h), a4 = Pt(ex, -0.6 * h),
                    label = Pt(s, h / 2);
  TProfilOutline o;
  if (Production != kProductionColdFormed) {
    // Rolled channels have sloping flanges: the inner point at the tip and the fillet's end on the
    // flange both move back by t/2. With t = 10 and s = 80 the inner tip point lies at x = 75
    // while the outer corner stays at 80.
    const double e = Production == kProductionRolled ? t / 2 : 0;
    o = Make({Pt(g, h / 2 - t - vy), Pt(g + vx - e, h / 2 - t), Pt(s - e, h / 2 - t), Pt(s, h / 2), Pt(0, h / 2),
              Pt(0, -h / 2), Pt(s, -h / 2), Pt(s - e, -h / 2 + t), Pt(g + vx - e, -h / 2 + t),
              Pt(g, -h / 2 + t + vy)},
             true, ref, a1, a2, a3, a4, label);
  } else if (IsZero(c)) {
    // The sheet is g thick throughout, so Flange plays no part. With g = 4 and r = 6 the inner
    // chamfer ends at x = 2 + 6 = 8, which is r - g/2 = 4 past the web's inner face at x = 4, and
    // the outer one at x = 2 + 4.2 = 6.2.
    o = Make({Pt(g, h / 2 - g / 2 - r), Pt(g / 2 + r, h / 2 - g), Pt(s, h / 2 - g), Pt(s, h / 2),
              Pt(g / 2 + 0.7 * r, h / 2), Pt(0, h / 2 - g / 2 - 0.7 * r), Pt(0, -h / 2 + g / 2 + 0.7 * r),
              Pt(g / 2 + 0.7 * r, -h / 2), Pt(s, -h / 2), Pt(s, -h / 2 + g), Pt(g / 2 + r, -h / 2 + g),
              Pt(g, -h / 2 + g / 2 + r)},
             true, ref, a1, a2, a3, a4, label);
  } else {
    // The lip length c is measured from the flange's outer face, so the upper lip ends at y = h/2
    // - c. This form has 20 points plus the closing copy, numbered 0 to 20.
    o = Make({Pt(g, h / 2 - g / 2 - r), Pt(g / 2 + r, h / 2 - g), Pt(s - g / 2 - r, h / 2 - g),
              Pt(s - g, h / 2 - g / 2 - r), Pt(s - g, h / 2 - c), Pt(s, h / 2 - c), Pt(s, h / 2 - g / 2 - 0.7 * r),
              Pt(s - g / 2 - 0.7 * r, h / 2), Pt(g / 2 + 0.7 * r, h / 2), Pt(0, h / 2 - g / 2 - 0.7 * r),
              Pt(0, -h / 2 + g / 2 + 0.7 * r), Pt(g / 2 + 0.7 * r, -h / 2), Pt(s - g / 2 - 0.7 * r, -h / 2),
              Pt(s, -h / 2 + g / 2 + 0.7 * r), Pt(s, -h / 2 + c), Pt(s - g, -h / 2 + c),
              Pt(s - g, -h / 2 + g / 2 + r), Pt(s - g / 2 - r, -h / 2 + g), Pt(g / 2 + r, -h / 2 + g),
              Pt(g, -h / 2 + g / 2 + r)},
             true, ref, a1, a2, a3, a4, label);
  }
  o.Anchor = ChooseAnchor(o);
  return o;
}

// With the web centred on x = 0, Width is measured from the web's far face: the bottom flange
// starts at -g/2 and ends at s - g/2. The reference is at the centroid, but the axes are drawn
// through the origin.
TProfilOutline TProfilZ::GetOutline() const {
  const double h = Height, s = Width, g = Web, t = Flange, vx = FilletX, vy = FilletY, r = RootRadius, c = Lip,
               r1 = ToeRadius;
  const TModelPoint ref = Pt(CentroidX, CentroidY), a1 = Pt(-s / 2, 0), a2 = Pt(s / 2, 0), a3 = Pt(0, 0.7 * h),
                    a4 = Pt(0, -0.7 * h), label = Pt(0.8 * s, 0.4 * h);
  TProfilOutline o;
  if (Production != kProductionColdFormed) {
    // Only rolled sections have the inner edge of each flange tip set back, by 0.7 vx: with vx =
    // 10 it moves 7 mm while the outer corner stays put.
    const double k = Production == kProductionRolled ? 0.7 * vx : 0;
    o = Make({Pt(-g / 2, -h / 2), Pt(s - g / 2, -h / 2), Pt(s - g / 2 - k, -h / 2 + t), Pt(g / 2 + vx, -h / 2 + t),
              Pt(g / 2, -h / 2 + t + vy), Pt(g / 2, h / 2), Pt(-s + g / 2, h / 2), Pt(-s + g / 2 + k, h / 2 - t),
              Pt(-g / 2 - vx, h / 2 - t), Pt(-g / 2, h / 2 - t - vy)},
             true, ref, a1, a2, a3, a4, label);
  } else if (IsZero(c)) {
    // The top flange, r1 wide, reaches x = g/2 - r1.
    o = Make({Pt(g / 2, -h / 2 + g / 2 + r), Pt(r, -h / 2 + g), Pt(s - g / 2, -h / 2 + g), Pt(s - g / 2, -h / 2),
              Pt(0.7 * r, -h / 2), Pt(-g / 2, -h / 2 + g / 2 + 0.7 * r), Pt(-g / 2, h / 2 - g / 2 - r),
              Pt(-r, h / 2 - g), Pt(g / 2 - r1, h / 2 - g), Pt(g / 2 - r1, h / 2), Pt(-0.7 * r, h / 2),
              Pt(g / 2, h / 2 - g / 2 - 0.7 * r)},
             true, ref, a1, a2, a3, a4, label);
  } else {
    // The lips are one sheet thick, inwards from the flange ends. With s = 60 and g = 2 the bottom
    // lip's faces are at x = 59 and 57. The top lip's faces are at g/2 - r1 and 3g/2 - r1, because
    // ToeRadius holds the top flange's width in this branch, not a radius.
    o = Make({Pt(g / 2, -h / 2 + g / 2 + r), Pt(r, -h / 2 + g), Pt(s - g - r, -h / 2 + g),
              Pt(s - 3 * g / 2, -h / 2 + g / 2 + r), Pt(s - 3 * g / 2, -h / 2 + c), Pt(s - g / 2, -h / 2 + c),
              Pt(s - g / 2, -h / 2 + g / 2 + 0.7 * r), Pt(s - g - 0.7 * r, -h / 2), Pt(0.7 * r, -h / 2),
              Pt(-g / 2, -h / 2 + g / 2 + 0.7 * r), Pt(-g / 2, h / 2 - g / 2 - r), Pt(-r, h / 2 - g),
              Pt(g + r - r1, h / 2 - g), Pt(3 * g / 2 - r1, h / 2 - g / 2 - r), Pt(3 * g / 2 - r1, h / 2 - c),
              Pt(g / 2 - r1, h / 2 - c), Pt(g / 2 - r1, h / 2 - g / 2 - 0.7 * r), Pt(g + 0.7 * r - r1, h / 2),
              Pt(-0.7 * r, h / 2), Pt(g / 2, h / 2 - g / 2 - 0.7 * r)},
             true, ref, a1, a2, a3, a4, label);
  }
  o.Anchor = ChooseAnchor(o);
  return o;
}

TProfilOutline TProfilT::GetOutline() const {
  const double h = Height, s = Width, g = Web, t = Flange, vx = FilletX, vy = FilletY;
  // a sets back the inner edge of the flange tips, b the fillet's end on the flange. Both stay 0
  // for user-defined sections, which keep square tips.
  double a = 0, b = 0;
  if (Production != kProductionUserDefined) {
    // Exact comparisons: the catalogue's own values.
    if (g == t) a = t / 2;
    // Unequal fillet legs mean a sloping flange, and this setback adds to the one for equal
    // thicknesses. With g = t = 10, equal legs give a = 5 and b = 0; unequal legs give a = 10 and
    // b = 5.
    if (vx != vy) {
      a += t / 2;
      b = t / 2;
    }
  }
  const double ey = CentroidY;
  TProfilOutline o = Make({Pt(s / 2, 0), Pt(s / 2 - a, t), Pt(g / 2 + vx - b, t), Pt(g / 2, t + vy), Pt(g / 2, h),
                           Pt(-g / 2, h), Pt(-g / 2, t + vy), Pt(-g / 2 - vx + b, t), Pt(-s / 2 + a, t),
                           Pt(-s / 2, 0)},
                          true, Pt(0, ey), Pt(-0.6 * s, ey), Pt(0.6 * s, ey), Pt(0, 1.2 * h), Pt(0, -0.3 * h),
                          Pt(0.4 * s, 0.8 * h));
  o.Anchor = ChooseAnchor(o);
  return o;
}

// All three forms start from the outer corner at (0, 0), so CentroidX and CentroidY can be used
// directly as the reference.
TProfilOutline TProfilL::GetOutline() const {
  const double h = Height, s = Width, g = Web, t = Flange, vx = FilletX, vy = FilletY, r = RootRadius, c = Lip;
  const double ex = CentroidX, ey = CentroidY;
  const TModelPoint ref = Pt(ex, ey), a1 = Pt(-0.15 * s, ey), a2 = Pt(s, ey), a3 = Pt(ex, h), a4 = Pt(ex, -0.15 * h),
                    label = Pt(0.8 * s, 0.8 * h);
  TProfilOutline o;
  if (Production != kProductionColdFormed) {
    // The same setback is applied to both leg tips, at (s - k, t) and (g, h - k); it is 0 unless
    // the angle is rolled.
    const double k = Production == kProductionRolled ? 0.7 * vx : 0;
    o = Make({Pt(0, 0), Pt(s, 0), Pt(s - k, t), Pt(g + vx, t), Pt(g, t + vy), Pt(g, h - k), Pt(0, h)}, true, ref, a1,
             a2, a3, a4, label);
  } else if (IsZero(c)) {
    o = Make({Pt(g / 2 + r, g), Pt(s, g), Pt(s, 0), Pt(g / 2 + 0.7 * r, 0), Pt(0, g / 2 + 0.7 * r), Pt(0, h), Pt(g, h),
              Pt(g, g / 2 + r)},
             true, ref, a1, a2, a3, a4, label);
  } else {
    // Each lip length c is measured from the outer face of the other leg's side, so the lips end
    // at y = c and x = c. Sixteen points, plus the closing copy.
    o = Make({Pt(g / 2 + r, g), Pt(s - g / 2 - r, g), Pt(s - g, g / 2 + r), Pt(s - g, c), Pt(s, c),
              Pt(s, g / 2 + 0.7 * r), Pt(s - g / 2 - 0.7 * r, 0), Pt(g / 2 + 0.7 * r, 0), Pt(0, g / 2 + 0.7 * r),
              Pt(0, h - g / 2 - 0.7 * r), Pt(g / 2 + 0.7 * r, h), Pt(c, h), Pt(c, h - g), Pt(g / 2 + r, h - g),
              Pt(g, h - g / 2 - r), Pt(g, g / 2 + r)},
             true, ref, a1, a2, a3, a4, label);
  }
  o.Anchor = ChooseAnchor(o);
  return o;
}

// The hat stands on y = 0 with its crown at y = h. Width is taken over the webs' outer faces and c
// from a web's inner face, so with s = 100, g = 2 and c = 20 a lip ends at x = 50 - 2 + 20 = 68.
// Point i mirrors point 19 - i; GetDimensionPoints relies on this numbering.
TProfilOutline TProfilK::GetOutline() const {
  const double h = Height, s = Width, g = Web, r = RootRadius, c = Lip;
  const double ey = CentroidY;
  TProfilOutline o = Make(
      {Pt(s / 2 - g / 2 - r, h - g), Pt(s / 2 - g, h - g / 2 - r), Pt(s / 2 - g, g / 2 + 0.7 * r),
       Pt(s / 2 - g / 2 + 0.7 * r, 0), Pt(s / 2 - g + c, 0), Pt(s / 2 - g + c, g), Pt(s / 2 - g / 2 + r, g),
       Pt(s / 2, g / 2 + r), Pt(s / 2, h - g / 2 - 0.7 * r), Pt(s / 2 - g / 2 - 0.7 * r, h),
       Pt(-s / 2 + g / 2 + 0.7 * r, h), Pt(-s / 2, h - g / 2 - 0.7 * r), Pt(-s / 2, g / 2 + r),
       Pt(-s / 2 + g / 2 - r, g), Pt(-s / 2 + g - c, g), Pt(-s / 2 + g - c, 0), Pt(-s / 2 + g / 2 - 0.7 * r, 0),
       Pt(-s / 2 + g, g / 2 + 0.7 * r), Pt(-s / 2 + g, h - g / 2 - r), Pt(-s / 2 + g / 2 + r, h - g)},
      true, Pt(0, ey), Pt(-s / 2 - c, ey), Pt(s / 2 + c, ey), Pt(0, 1.2 * h), Pt(0, -0.1 * h), Pt(s / 2, h));
  o.Anchor = ChooseAnchor(o);
  return o;
}

// Built without Make, since each contour has to close itself: points 0 to 8 are the outer one, 9
// to 17 the inner one, and 8 and 17 repeat 0 and 9. The outer runs clockwise and the inner
// anticlockwise, which ContainsPoint needs to tell wall from hollow.
TProfilOutline TProfilH::GetOutline() const {
  const double h = Height, s = Width, g = Web, t = Flange, vx = FilletX, vy = FilletY, r = RootRadius;
  TProfilOutline o;
  if (Production == kProductionUserDefined) {
    // Square outer corners are entered twice so that this contour has the same nine points as the
    // chamfered one below. Here the side walls are g thick and the top and bottom t.
    o.Points = {Pt(s / 2, h / 2),
                Pt(s / 2, h / 2),
                Pt(s / 2, -h / 2),
                Pt(s / 2, -h / 2),
                Pt(-s / 2, -h / 2),
                Pt(-s / 2, -h / 2),
                Pt(-s / 2, h / 2),
                Pt(-s / 2, h / 2),
                Pt(s / 2, h / 2),
                Pt(-s / 2 + g + vx, h / 2 - t),
                Pt(-s / 2 + g, h / 2 - t - vy),
                Pt(-s / 2 + g, -h / 2 + t + vy),
                Pt(-s / 2 + g + vx, -h / 2 + t),
                Pt(s / 2 - g - vx, -h / 2 + t),
                Pt(s / 2 - g, -h / 2 + t + vy),
                Pt(s / 2 - g, h / 2 - t - vy),
                Pt(s / 2 - g - vx, h / 2 - t),
                Pt(-s / 2 + g + vx, h / 2 - t)};
  } else {
    // Every wall g thick.
    const double k = g / 2 + 0.7 * r;
    // With g = 4 and r = 6, k is 2 + 4.2 = 6.2, the distance of the outer chamfer's ends from the
    // outer corner.
    o.Points = {Pt(s / 2 - k, h / 2),
                Pt(s / 2, h / 2 - k),
                Pt(s / 2, -h / 2 + k),
                Pt(s / 2 - k, -h / 2),
                Pt(-s / 2 + k, -h / 2),
                Pt(-s / 2, -h / 2 + k),
                Pt(-s / 2, h / 2 - k),
                Pt(-s / 2 + k, h / 2),
                Pt(s / 2 - k, h / 2),
                Pt(-s / 2 + g / 2 + r, h / 2 - g),
                Pt(-s / 2 + g, h / 2 - g / 2 - r),
                Pt(-s / 2 + g, -h / 2 + g / 2 + r),
                Pt(-s / 2 + g / 2 + r, -h / 2 + g),
                Pt(s / 2 - g / 2 - r, -h / 2 + g),
                Pt(s / 2 - g, -h / 2 + g / 2 + r),
                Pt(s / 2 - g, h / 2 - g / 2 - r),
                Pt(s / 2 - g / 2 - r, h / 2 - g),
                Pt(-s / 2 + g / 2 + r, h / 2 - g)};
  }
  o.Reference = Pt(0, 0);
  o.Axes = {Pt(-0.65 * s, 0), Pt(0.65 * s, 0), Pt(0, 0.65 * h), Pt(0, -0.65 * h)};
  o.LabelPoint = Pt(s / 2, h / 2);
  o.Anchor = ChooseAnchor(o);
  return o;
}

// Point 1 is the lower left corner of the square around the tube and is the one GetDimensionPoints
// uses. The label point lies just inside the outer edge: for h = 100 it is 49.5 from the centre,
// against a radius of 50.
TProfilOutline TProfilR::GetOutline() const {
  const double h = Height, g = Web;
  // Loose points for the dimension chains, not a contour.
  TProfilOutline o = Make({Pt(h / 2, h / 2 - g), Pt(-h / 2, -h / 2), Pt(h / 2, -h / 2), Pt(-h / 2 + g, h / 2),
                           Pt(h / 2 - g, h / 2)},
                          false, Pt(0, 0), Pt(-0.7 * h, 0), Pt(0.7 * h, 0), Pt(0, 0.7 * h), Pt(0, -0.7 * h),
                          Pt(0.35 * h, 0.35 * h));
  o.Anchor = o.Reference;
  return o;
}

TProfilOutline TProfilB::GetOutline() const {
  const double h = Height, s = Width;
  // The axes stick out by a tenth of the longer side, so they remain visible on a thin plate: with
  // s = 20 and h = 300 the horizontal one runs from -40 to 40. The label goes on whichever side is
  // longer.
  const double m = std::max(h, s);
  TProfilOutline o =
      Make({Pt(s / 2, h / 2), Pt(-s / 2, h / 2), Pt(-s / 2, -h / 2), Pt(s / 2, -h / 2)}, true, Pt(0, 0),
           Pt(-s / 2 - m / 10, 0), Pt(s / 2 + m / 10, 0), Pt(0, h / 2 + m / 10), Pt(0, -h / 2 - m / 10),
           s <= h ? Pt(s / 2, h / 4) : Pt(s / 4, h / 2));
  o.Anchor = ChooseAnchor(o);
  return o;
}

// The centroid of a right triangle is a third of each leg from the right angle, so the reference
// needs no calculated property.
TProfilOutline TProfilD::GetOutline() const {
  const double h = Height, s = Width;
  TProfilOutline o = Make({Pt(0, 0), Pt(s, 0), Pt(0, h)}, true, Pt(s / 3, h / 3), Pt(-s / 4, h / 3),
                          Pt(1.2 * s, h / 3), Pt(s / 3, 1.2 * h), Pt(s / 3, -h / 4), Pt(s / 2, h / 2));
  o.Anchor = ChooseAnchor(o);
  return o;
}

// --- dimension points ---
//
// A set may name numbers beyond a short outline (a cold-formed U without
// lips has 13 points); the users take only the numbers that exist.

void TProfilI::GetDimensionPoints(TPointSet& first, TPointSet& second) const {
  if (Production == kProductionUserDefined) {
    first = PointRangeOf(0, 15);
  } else if (!IsZero(Width - Web) && 2 * FilletX / (Width - Web) >= 0.5) {
    // The fillet covers at least half of the flange's outstand, (s - g)/2. Its ends on the web are
    // used together with the outer corners, and the flange's inner tip points are left out. With s
    // = 100, g = 6 and vx = 24 the ratio is 48/94 = 0.51. The zero test before it guards the
    // division.
    first = PointSetOf({0, 3, 4, 7, 8, 11, 12, 15});
  } else {
    // With a smaller fillet, such as vx = 12 above (24/94 = 0.26), the flange tips are used, inner
    // and outer, and the web's points are left out.
    first = PointSetOf({2, 3, 4, 5, 10, 11, 12, 13});
  }
  second = first;
}

void TProfilS::GetDimensionPoints(TPointSet& first, TPointSet& second) const {
  first = second = PointRangeOf(0, 13);
}

void TProfilU::GetDimensionPoints(TPointSet& first, TPointSet& second) const {
  if (Production == kProductionRolled) {
    // The outer corners and the web's inner face; 1, 2, 7 and 8 are left out because GetOutline
    // shifts them by t/2 on a rolled channel.
    first = PointSetOf({0, 3, 4, 5, 6, 9});
  } else if (Production == kProductionColdFormed) {
    first = PointRangeOf(0, 20);
  } else {
    first = PointRangeOf(0, 9);
  }
  second = first;
}

void TProfilZ::GetDimensionPoints(TPointSet& first, TPointSet& second) const {
  if (Production == kProductionRolled) {
    // Leaves out 2 and 7, the inner tip points that are set back on rolled sections.
    first = PointSetOf({0, 1, 3, 4, 5, 6, 8, 9});
  } else if (Production == kProductionColdFormed) {
    first = PointRangeOf(0, 20);
  } else {
    first = PointRangeOf(0, 9);
  }
  second = first;
}

void TProfilL::GetDimensionPoints(TPointSet& first, TPointSet& second) const {
  if (Production == kProductionRolled) {
    // Leaves out 2 and 5, the leg tips that are set back on rolled angles.
    first = PointSetOf({0, 1, 3, 4, 6});
  } else if (Production == kProductionColdFormed) {
    first = PointRangeOf(0, 17);
  } else {
    first = PointRangeOf(0, 5);
  }
  second = first;
}

void TProfilT::GetDimensionPoints(TPointSet& first, TPointSet& second) const {
  // Except for user-defined sections, 1 and 8 are left out: they are the flange tips that a may
  // have set back.
  first = Production == kProductionUserDefined ? PointRangeOf(0, 9) : PointSetOf({0, 2, 3, 4, 5, 6, 7, 9});
  second = first;
}

void TProfilK::GetDimensionPoints(TPointSet& first, TPointSet& second) const {
  // Angle is in degrees. The sine and cosine tests catch every multiple of 90, within about 0.06
  // degrees, whatever the sign or number of turns.
  const double rad = Angle * std::numbers::pi / 180;
  if (std::fabs(std::sin(rad)) < 0.001) {
    // Unrotated or upside down, the first set has one point for each distinct x (lip ends and both
    // faces of each web) and the second one for each distinct y: 0, g, h - g and h. A quarter turn
    // exchanges the two sets.
    first = PointSetOf({2, 4, 7, 12, 14, 17});
    second = PointSetOf({0, 4, 5, 9});
  } else if (std::fabs(std::cos(rad)) < 0.001) {
    first = PointSetOf({0, 4, 5, 9});
    second = PointSetOf({2, 4, 7, 12, 14, 17});
  } else {
    // At a slant neither set lines up with an axis, so both take the chamfer ends at the sheet's
    // outer corners and the lip ends, in mirrored pairs.
    first = second = PointSetOf({2, 3, 4, 8, 9, 10, 11, 15, 16, 17});
  }
}

void TProfilH::GetDimensionPoints(TPointSet& first, TPointSet& second) const {
  if (Production == kProductionUserDefined) {
    // Points 0 and 17 can be skipped because they coincide with 1 and 9 in this form.
    first = second = PointRangeOf(1, 16);
    return;
  }
  first = PointSetOf({0, 2, 3, 4, 5, 6, 7, 8});
  const double rad = Angle * std::numbers::pi / 180;
  if (std::fabs(std::sin(rad)) < 0.001) {
    // The right-hand side alone gives all four distinct heights: h/2, h/2 - k, -h/2 + k and -h/2.
    // After a quarter turn the bottom side, points 2 to 5, does the same job.
    second = PointRangeOf(0, 3);
  } else if (std::fabs(std::cos(rad)) < 0.001) {
    second = PointRangeOf(2, 5);
  } else {
    second = PointRangeOf(1, 8);
  }
}

void TProfilR::GetDimensionPoints(TPointSet& first, TPointSet& second) const { first = second = PointSetOf({1}); }
void TProfilB::GetDimensionPoints(TPointSet& first, TPointSet& second) const { first = second = PointRangeOf(0, 3); }
void TProfilD::GetDimensionPoints(TPointSet& first, TPointSet& second) const { first = second = PointRangeOf(0, 2); }

// --- the round tube ---

void TProfilR::AddToBounds(const TProfilOutline&, double& minX, double& maxX, double& minY, double& maxY) const {
  // The circle is the same at any rotation, so Position and the radius are enough. The outline's
  // points would not do: for h = 100 turned by 45 degrees, the corner of its square reaches 70.7
  // from the centre instead of 50. The bounds are only widened, so the caller has to initialise
  // them.
  const double ro = Height / 2;
  minX = std::min(minX, Position.X - ro);
  maxX = std::max(maxX, Position.X + ro);
  minY = std::min(minY, Position.Y - ro);
  maxY = std::max(maxY, Position.Y + ro);
}

void TProfilR::AddShapes(TRysunek& drawing, const TProfilOutline&) const {
  drawing.Add(TOkrag::CreateCircle(Position, Height / 2, 0));
  drawing.Add(TOkrag::CreateCircle(Position, Height / 2 - Web, 0));
}

void TProfilR::DrawXorShapes(const TRysCanvas& canvas, const TProfilOutline&) const {
  for (const double radius : {Height / 2, Height / 2 - Web}) {
    // Ellipse takes the box around each circle; the box's world corners are upper left and lower
    // right, as y points up in the model.
    const platform::Point a = canvas.WorldXYToScreen(Position.X - radius, Position.Y + radius);
    const platform::Point b = canvas.WorldXYToScreen(Position.X + radius, Position.Y - radius);
    canvas.Dc->Ellipse({a.x, a.y, b.x, b.y});
  }
}

void TProfilR::DrawFill(TRysunek& drawing) {
  const TColor m = MaterialColour(Material);
  if (m == clWindow) return;
  // A tube whose area is not positive is painted in the window colour, so it shows as an opening.
  // The brush and pen are added ahead of the ring because they have to be in force when it is
  // drawn.
  drawing.Add(TPedzel::Create(Sign5(Area) > 0 ? m : clWindow, kBrushSolid));
  drawing.Add(TPioro::Create(1, 0, kPenClear, kPenModeCopy));
  drawing.Add(TPierscien::Create(Position, Height / 2, Height / 2 - Web));
}

bool TProfilR::ContainsPoint(const TModelPoint& point) {
  // Only the wall counts, both edges included: for h = 100 and g = 5, distances from 45 to 50 are
  // inside and the hollow is not.
  const double d = std::hypot(point.X - Position.X, point.Y - Position.Y);
  return Height / 2 - Web <= d && d <= Height / 2;
}

double TProfilR::NearestPoint(const TModelPoint& point, std::uint8_t& number, TModelPoint& nearest) {
  const TModelPoint c = Position;
  const double d = std::hypot(point.X - c.X, point.Y - c.Y);
  const auto onCircle = [&](double radius) {
    // At the exact centre there is no direction to project along, and dividing by d would fail, so
    // the centre itself is returned.
    if (d == 0) return c;
    return Pt(c.X + (point.X - c.X) * radius / d, c.Y + (point.Y - c.Y) * radius / d);
  };
  const double ro = Height / 2, ri = Height / 2 - Web;
  // Three candidates compete: the outer circle, the inner circle and the centre; on a tie the
  // earlier one stays. With h = 100, g = 10 and a point 10 from the centre, the distances are 40,
  // 30 and 10, so the centre is chosen.
  double best = std::fabs(d - ro);
  nearest = onCircle(ro);
  if (std::fabs(d - ri) < best) {
    best = std::fabs(d - ri);
    nearest = onCircle(ri);
  }
  if (d < best) {
    best = d;
    nearest = c;
  }
  // The number is 2 whichever candidate was chosen, so a caller has to look at `nearest` to tell
  // them apart.
  number = 2;
  return best;
}

// --- the hollow section: two contours ---

void TProfilH::AddShapes(TRysunek& drawing, const TProfilOutline& placed) const {
  // Drawn as two polylines, because a single one through all 18 points would add a stray line from
  // point 8 to point 9.
  drawing.Add(TPoliLine::Create(std::span(placed.Points).subspan(0, 9)));
  drawing.Add(TPoliLine::Create(std::span(placed.Points).subspan(9, 9)));
}

void TProfilH::DrawXorShapes(const TRysCanvas& canvas, const TProfilOutline& placed) const {
  for (std::size_t from : {std::size_t{0}, std::size_t{9}}) {
    platform::PointList screen;
    for (std::size_t i = from; i < from + 9; ++i) screen.push_back(canvas.WorldToScreen(placed.Points[i]));
    canvas.Dc->Polyline(screen);
  }
}

bool TProfilH::ContainsPoint(const TModelPoint& point) {
  // Adds up the signed angles under which the point sees each edge of the placed outline. A
  // contour around the point contributes a full turn, one that leaves it outside contributes 0.
  const TProfilOutline o = PlacedOutline();
  double sum = 0;
  // The two contours run in opposite senses: the hollow sums to 0.
  for (std::size_t from : {std::size_t{0}, std::size_t{9}}) {
    // Eight edges per contour; the step from point 8 to point 9 is not an edge and must stay out
    // of the sum.
    for (std::size_t i = from; i < from + 8; ++i) {
      sum += AngleBetweenVectors(SubPoint2D(o.Points[i + 1], point), SubPoint2D(o.Points[i], point));
    }
  }
  // Only a point in the wall, inside the outer contour but outside the inner one, leaves one full
  // turn. Taking the absolute value makes the direction of turning irrelevant, and Sign5 replaces
  // an exact comparison of the rounded sum.
  return Sign5(std::fabs(sum) - 2 * std::numbers::pi) == 0;
}

}  // namespace designmodule
