// Outlines and dimension points of the shapes.
#include <cmath>

#include "framecalc/kernel/math_constants.h"
#include "framecalc/sections/profile_internal.h"
#include "framecalc/sections/profile_shapes.h"

namespace framecalc::sections {
namespace {

using detail::Sign;

// Points `from`..`to` of the array as points `first`, `first`+1, ... (in the
// order given, which may run backwards), with the coordinates scaled.
void CopyPoints(TOutline& p, int first, int from, int to, double fx, double fy) {
  // The step follows the order of the two ends, and the loop tests for the end after copying, so
  // both ends are included and from == to copies one point. Sources and targets share one array:
  // the source points must be set before the call, and the target range must not overlap those
  // still to be read.
  const int step = to >= from ? 1 : -1;
  int k = first;
  for (int i = from;; i += step) {
    p.Set(k++, fx * p[i].x, fy * p[i].y);
    if (i == to) break;
  }
}

// The angle is in degrees. Testing the sine accepts 0, 180, 360 and negative turns alike, with a
// tolerance of about 0.06 degrees.
bool Horizontal(double fi) { return std::fabs(std::sin(fi * kernel::kPi / 180)) < 0.001; }
bool Vertical(double fi) { return std::fabs(std::cos(fi * kernel::kPi / 180)) < 0.001; }

// A chain that depends on the angle: the horizontal pair, exchanged when
// vertical, otherwise the general set for both.
void AngleChains(double fi, const TPointSet& general, const TPointSet& hx, const TPointSet& hy, TPointSet& x,
                 TPointSet& y) {
  // hx and hy name points by the profile's own axes. After a quarter turn its own y runs along the
  // world's x, so the two sets change places. At a slant neither set lines up with a world axis,
  // and both directions take the general set.
  if (Horizontal(fi)) {
    x = hx;
    y = hy;
  } else if (Vertical(fi)) {
    x = hy;
    y = hx;
  } else {
    x = y = general;
  }
}

bool HasLips(double c) { return Sign(c) != 0; }

}  // namespace

// "I": tapered flanges of a catalogue profile move the tip inwards by g/2.
void TProfilI::GetOutline(TOutline& p) const {
  // Points 3..18 are the polygon, starting on the +x face of the web and running round the upper
  // flange, down the other side and round the lower flange. s2 and t2 shape the lower flange, so
  // the two may differ. Fillets are drawn as straight cuts, vx wide and vy high.
  const double h = Fh, s = Fs, t = Ft, s2 = Fs2, t2 = Ft2, g = Fg, vx = Fvx, vy = Fvy;
  // Example: with g = 8 and s = 100, a tapered profile gets a = 8, so point 5 lies at x = 46 while
  // point 6 stays at 50, and the flange edge slopes. Equal vx and vy, or a user-defined profile,
  // leave a = 0 and square edges.
  const double a = FRodzaj != kUserDefined && vx != vy ? g : 0;
  const double S = std::max(s, s2);
  p.N = 24;
  p.Set(1, 0, Fey);
  p.Set(2, 0, 0);
  p.Set(3, g / 2, h / 2 - t - vy);
  p.Set(4, g / 2 + vx - a / 2, h / 2 - t);
  p.Set(5, s / 2 - a / 2, h / 2 - t);
  p.Set(6, s / 2, h / 2);
  p.Set(7, -s / 2, h / 2);
  p.Set(8, -(s / 2 - a / 2), h / 2 - t);
  p.Set(9, -(g / 2 + vx - a / 2), h / 2 - t);
  p.Set(10, -g / 2, h / 2 - t - vy);
  p.Set(11, -g / 2, -(h / 2 - t2 - vy));
  p.Set(12, -(g / 2 + vx - a / 2), -(h / 2 - t2));
  p.Set(13, -(s2 / 2 - a / 2), -(h / 2 - t2));
  p.Set(14, -s2 / 2, -h / 2);
  p.Set(15, s2 / 2, -h / 2);
  p.Set(16, s2 / 2 - a / 2, -(h / 2 - t2));
  p.Set(17, g / 2 + vx - a / 2, -(h / 2 - t2));
  p.Set(18, g / 2, -(h / 2 - t2 - vy));
  // Repeating the first polygon point closes the loop. It is copied, so it has to come after point
  // 3 is set; the other shapes do the same.
  p[19] = p[3];
  // Points 20..23 are the ends of two lines crossing at point 1. The horizontal one spans the
  // wider flange, the vertical one passes the section by a tenth of h at both ends.
  p.Set(20, -S / 2, Fey);
  p.Set(21, S / 2, Fey);
  p.Set(22, 0, 0.6 * h);
  p.Set(23, 0, -0.6 * h);
  p.Set(24, S / 2, h / 2);
}

void TProfilS::GetOutline(TOutline& p) const {
  const double h = Fh, s = Fs, t = Ft, s2 = Fs2, t2 = Ft2, g = Fg;
  const double S = std::max(s, s2);
  p.N = 20;
  p.Set(1, 0, Fey);
  p.Set(2, 0, 0);
  // The path crosses the web at the inner face of the flange on the way out (3 to 4) and again on
  // the way back (7 to 8). The two edges overlap from -g/2 to g/2, so the joint between flange and
  // web is part of the outline. The lower flange is traced in the same way by 9..14.
  p.Set(3, -g / 2, h / 2 - t);
  p.Set(4, s / 2, h / 2 - t);
  p.Set(5, s / 2, h / 2);
  p.Set(6, -s / 2, h / 2);
  p.Set(7, -s / 2, h / 2 - t);
  p.Set(8, g / 2, h / 2 - t);
  p.Set(9, g / 2, -(h / 2 - t2));
  p.Set(10, -s2 / 2, -(h / 2 - t2));
  p.Set(11, -s2 / 2, -h / 2);
  p.Set(12, s2 / 2, -h / 2);
  p.Set(13, s2 / 2, -(h / 2 - t2));
  p.Set(14, -g / 2, -(h / 2 - t2));
  p[15] = p[3];
  p.Set(16, -S / 2, Fey);
  p.Set(17, S / 2, Fey);
  p.Set(18, 0, 0.6 * h);
  p.Set(19, 0, -0.6 * h);
  p.Set(20, S / 2, h / 2);
}

// "T": flange on y = 0..t, web up to y = h.
void TProfilT::GetOutline(TOutline& p) const {
  const double h = Fh, s = Fs, t = Ft, g = Fg, vx = Fvx, vy = Fvy;
  // a tapers the flange and b pulls its tip in further when web and flange are equally thick.
  // Example: s = 100, t = g = 10 and unequal vx, vy give a = b = 5, so point 4 lies at x = 40
  // against 50 for point 3. With vx == vy, a returns to 0 but b stays, which puts point 4 at 45.
  double a = 0, b = 0;
  if (FRodzaj != kUserDefined) {
    a = t / 2;
    b = g == t ? t / 2 : 0;
    if (vx == vy) a = 0;
  }
  p.N = 18;
  p.Set(1, 0, Fey);
  p.Set(2, 0, 0);
  p.Set(3, s / 2, 0);
  p.Set(4, s / 2 - b - a, t);
  p.Set(5, g / 2 + vx - a, t);
  p.Set(6, g / 2, t + vy);
  p.Set(7, g / 2, h);
  // Points 7..3 are mirrored in x and written backwards as 8..12, which keeps the path continuous:
  // it crosses the end of the web from 7 to 8 and finishes at the mirror of point 3.
  CopyPoints(p, 8, 7, 3, -1, 1);
  p[13] = p[3];
  p.Set(14, -0.6 * s, Fey);
  p.Set(15, 0.6 * s, Fey);
  p.Set(16, 0, 1.2 * h);
  p.Set(17, 0, -0.3 * h);
  p.Set(18, 0.4 * s, 0.8 * h);
}

// "U": back of the web on x = 0, flanges towards +x.
void TProfilU::GetOutline(TOutline& p) const {
  const double h = Fh, s = Fs, t = Ft, g = Fg, vx = Fvx, vy = Fvy, c = Fc;
  p.Set(1, Fex, 0);
  p.Set(2, 0, 0);
  // The branches need different numbers of points. Each sets n to the index of its closing point
  // plus five, because the common code at the end fills the last five places counting back from n.
  int n = 0;
  if (FRodzaj != kColdFormed) {
    const double a = FRodzaj == kRolled ? t / 2 : 0;
    p.Set(3, g, h / 2 - t - vy);
    p.Set(4, g + vx - a, h / 2 - t);
    p.Set(5, s - a, h / 2 - t);
    p.Set(6, s, h / 2);
    p.Set(7, 0, h / 2);
    p.Set(8, 0, -h / 2);
    p.Set(9, s, -h / 2);
    p.Set(10, s - a, -(h / 2 - t));
    p.Set(11, g + vx - a, -(h / 2 - t));
    p.Set(12, g, -(h / 2 - t - vy));
    p[13] = p[3];
    n = 18;
  } else {
    // The bends become straight chords, with both distances measured from the outer faces: q for
    // the inside of the bend, pp for the outside. Example: Fr = 4 and g = 2 give q = 5 and pp =
    // 3.8, so the inner chord runs from (2, h/2 - 5) to (5, h/2 - 2) and the outer one from (3.8,
    // h/2) to (0, h/2 - 3.8).
    const double pp = 0.7 * Fr + g / 2, q = Fr + g / 2;
    if (!HasLips(c)) {
      p.Set(3, g, h / 2 - q);
      p.Set(4, q, h / 2 - g);
      p.Set(5, s, h / 2 - g);
      p.Set(6, s, h / 2);
      p.Set(7, pp, h / 2);
      p.Set(8, 0, h / 2 - pp);
      p.Set(9, 0, -(h / 2 - pp));
      p.Set(10, pp, -h / 2);
      p.Set(11, s, -h / 2);
      p.Set(12, s, -(h / 2 - g));
      p.Set(13, q, -(h / 2 - g));
      p.Set(14, g, -(h / 2 - q));
      p[15] = p[3];
      n = 20;
    } else {
      p.Set(3, g, h / 2 - q);
      p.Set(4, q, h / 2 - g);
      p.Set(5, s - q, h / 2 - g);
      p.Set(6, s - g, h / 2 - q);
      p.Set(7, s - g, h / 2 - c);
      p.Set(8, s, h / 2 - c);
      p.Set(9, s, h / 2 - pp);
      p.Set(10, s - pp, h / 2);
      p.Set(11, pp, h / 2);
      p.Set(12, 0, h / 2 - pp);
      // The upper half 12..3 is mirrored in y and written backwards as 13..22. A change to the
      // upper half therefore carries over to the lower one, and the web's back is the edge from 12
      // to 13.
      CopyPoints(p, 13, 12, 3, 1, -1);
      p[23] = p[3];
      n = 28;
    }
  }
  p.N = n;
  // These places depend on n alone, so code that counts from p.N finds the line ends and the last
  // point whichever branch ran.
  p.Set(n - 4, -0.25 * s, 0);
  p.Set(n - 3, s, 0);
  p.Set(n - 2, Fex, 0.6 * h);
  p.Set(n - 1, Fex, -0.6 * h);
  p.Set(n, s, 0.5 * h);
}

// "L": heel at the origin, leg s along +x (thickness t), leg h along +y (thickness g).
void TProfilL::GetOutline(TOutline& p) const {
  const double h = Fh, s = Fs, t = Ft, g = Fg, vx = Fvx, vy = Fvy, c = Fc;
  p.Set(1, Fex, Fey);
  p.Set(2, 0, 0);
  int n = 0;
  if (FRodzaj != kColdFormed) {
    // On a rolled angle the inner corner of both leg ends is cut back by 0.7·vx: point 5 along x,
    // point 8 along y. Other kinds keep square ends.
    const double a = FRodzaj == kRolled ? 0.7 * vx : 0;
    p.Set(3, 0, 0);
    p.Set(4, s, 0);
    p.Set(5, s - a, t);
    p.Set(6, g + vx, t);
    p.Set(7, g, t + vy);
    p.Set(8, g, h - a);
    p.Set(9, 0, h);
    p[10] = p[3];
    n = 15;
  } else {
    const double pp = 0.7 * Fr + g / 2, q = Fr + g / 2;
    if (!HasLips(c)) {
      p.Set(3, q, g);
      p.Set(4, s, g);
      p.Set(5, s, 0);
      p.Set(6, pp, 0);
      p.Set(7, 0, pp);
      p.Set(8, 0, h);
      p.Set(9, g, h);
      p.Set(10, g, q);
      p[11] = p[3];
      n = 16;
    } else {
      // The lips are measured over the outer faces, so c includes the leg's thickness: point 7
      // lies c above the outer face at y = 0, and point 14 lies c from the one at x = 0.
      p.Set(3, q, g);
      p.Set(4, s - q, g);
      p.Set(5, s - g, q);
      p.Set(6, s - g, c);
      p.Set(7, s, c);
      p.Set(8, s, pp);
      p.Set(9, s - pp, 0);
      p.Set(10, pp, 0);
      p.Set(11, 0, pp);
      p.Set(12, 0, h - pp);
      p.Set(13, pp, h);
      p.Set(14, c, h);
      p.Set(15, c, h - g);
      p.Set(16, q, h - g);
      p.Set(17, g, h - q);
      p.Set(18, g, q);
      p[19] = p[3];
      n = 24;
    }
  }
  p.N = n;
  p.Set(n - 4, -0.15 * s, Fey);
  p.Set(n - 3, s, Fey);
  p.Set(n - 2, Fex, h);
  p.Set(n - 1, Fex, -0.15 * h);
  p.Set(n, 0.8 * s, 0.8 * h);
}

// "Z": point-symmetric about the origin; the cold-formed one has its web's
// mid-line on x = 0.
void TProfilZ::GetOutline(TOutline& p) const {
  const double h = Fh, s = Fs, t = Ft, g = Fg, vx = Fvx, vy = Fvy, c = Fc, r = Fr;
  int n = 0;
  if (FRodzaj != kColdFormed) {
    const double a = FRodzaj == kRolled ? 0.7 * vx : 0;
    p.Set(1, 0, 0);
    p.Set(2, 0, 0);
    p.Set(3, -g / 2, -h / 2);
    p.Set(4, s - g / 2, -h / 2);
    p.Set(5, s - g / 2 - a, -h / 2 + t);
    p.Set(6, g / 2 + vx, -h / 2 + t);
    p.Set(7, g / 2, -h / 2 + t + vy);
    // Negating both coordinates is a half turn, which keeps the direction of travel, so 3..7 are
    // copied forwards here rather than backwards as in a mirror image. Point 3 at (-g/2, -h/2)
    // becomes point 8 at (g/2, h/2).
    CopyPoints(p, 8, 3, 7, -1, -1);
    p[13] = p[3];
    n = 18;
  } else {
    // w is the x of the upper flange's tip. Fr1 is that flange's width over the web, as s is for
    // the lower one: Fr1 = 50 and g = 2 give w = -49, which is 50 from the web face at x = 1. The
    // flanges may thus differ in width.
    const double w = g / 2 - Fr1;
    p.Set(1, Fex, Fey);
    p.Set(2, 0, 0);
    if (!HasLips(c)) {
      p.Set(3, g / 2, -(h / 2 - g / 2 - r));
      p.Set(4, r, -(h / 2 - g));
      p.Set(5, s - g / 2, -(h / 2 - g));
      p.Set(6, s - g / 2, -h / 2);
      p.Set(7, 0.7 * r, -h / 2);
      p.Set(8, -g / 2, -(h / 2 - g / 2 - 0.7 * r));
      p.Set(9, -g / 2, h / 2 - g / 2 - r);
      p.Set(10, -r, h / 2 - g);
      p.Set(11, w, h / 2 - g);
      p.Set(12, w, h / 2);
      p.Set(13, -0.7 * r, h / 2);
      p.Set(14, g / 2, h / 2 - g / 2 - 0.7 * r);
      p[15] = p[3];
      n = 20;
    } else {
      p.Set(3, g / 2, -(h / 2 - g / 2 - r));
      p.Set(4, r, -(h / 2 - g));
      p.Set(5, s - g - r, -(h / 2 - g));
      p.Set(6, s - 3 * g / 2, -(h / 2 - g / 2 - r));
      p.Set(7, s - 3 * g / 2, -(h / 2 - c));
      p.Set(8, s - g / 2, -(h / 2 - c));
      p.Set(9, s - g / 2, -(h / 2 - g / 2 - 0.7 * r));
      p.Set(10, s - g - 0.7 * r, -h / 2);
      p.Set(11, 0.7 * r, -h / 2);
      p.Set(12, -g / 2, -(h / 2 - g / 2 - 0.7 * r));
      p.Set(13, -g / 2, h / 2 - g / 2 - r);
      p.Set(14, -r, h / 2 - g);
      p.Set(15, w + g / 2 + r, h / 2 - g);
      p.Set(16, w + g, h / 2 - g / 2 - r);
      p.Set(17, w + g, h / 2 - c);
      p.Set(18, w, h / 2 - c);
      p.Set(19, w, h / 2 - g / 2 - 0.7 * r);
      p.Set(20, w + g / 2 + 0.7 * r, h / 2);
      p.Set(21, -0.7 * r, h / 2);
      p.Set(22, g / 2, h / 2 - g / 2 - 0.7 * r);
      p[23] = p[3];
      n = 28;
    }
  }
  p.N = n;
  // The line ends are taken from point 1, which differs between the branches, so it must be set
  // before this point.
  p.Set(n - 4, -s / 2, p[1].y);
  p.Set(n - 3, s / 2, p[1].y);
  p.Set(n - 2, p[1].x, 0.7 * h);
  p.Set(n - 1, p[1].x, -0.7 * h);
  p.Set(n, 0.8 * s, 0.4 * h);
}

// "H": the outside loop (3..11), then the inside loop (12..20).
void TProfilH::GetOutline(TOutline& p) const {
  const double h = Fh, s = Fs, t = Ft, g = Fg, vx = Fvx, vy = Fvy;
  p.N = 25;
  p.Set(1, 0, 0);
  p.Set(2, 0, 0);
  if (FRodzaj == kUserDefined) {
    // The corners are sharp here, but each is entered twice. That gives this branch as many points
    // as the one with cut corners, so the inside loop starts at 12 in both and the later indices
    // keep their meaning.
    p.Set(3, s / 2, h / 2);
    p.Set(4, s / 2, h / 2);
    p.Set(5, s / 2, -h / 2);
    p.Set(6, s / 2, -h / 2);
    p.Set(7, -s / 2, -h / 2);
    p.Set(8, -s / 2, -h / 2);
    p.Set(9, -s / 2, h / 2);
    p.Set(10, -s / 2, h / 2);
    p[11] = p[3];
    p.Set(12, -(s / 2 - g - vx), h / 2 - t);
    p.Set(13, -(s / 2 - g), h / 2 - t - vy);
    p.Set(14, -(s / 2 - g), -(h / 2 - t - vy));
    p.Set(15, -(s / 2 - g - vx), -(h / 2 - t));
    p.Set(16, s / 2 - g - vx, -(h / 2 - t));
    p.Set(17, s / 2 - g, -(h / 2 - t - vy));
    p.Set(18, s / 2 - g, h / 2 - t - vy);
    p.Set(19, s / 2 - g - vx, h / 2 - t);
  } else {
    const double pp = 0.7 * Fr + g / 2, q = Fr + g / 2;
    p.Set(3, s / 2 - pp, h / 2);
    p.Set(4, s / 2, h / 2 - pp);
    p.Set(5, s / 2, -(h / 2 - pp));
    p.Set(6, s / 2 - pp, -h / 2);
    p.Set(7, -(s / 2 - pp), -h / 2);
    p.Set(8, -s / 2, -(h / 2 - pp));
    p.Set(9, -s / 2, h / 2 - pp);
    p.Set(10, -(s / 2 - pp), h / 2);
    p[11] = p[3];
    p.Set(12, -(s / 2 - q), h / 2 - g);
    p.Set(13, -(s / 2 - g), h / 2 - q);
    p.Set(14, -(s / 2 - g), -(h / 2 - q));
    p.Set(15, -(s / 2 - q), -(h / 2 - g));
    p.Set(16, s / 2 - q, -(h / 2 - g));
    p.Set(17, s / 2 - g, -(h / 2 - q));
    p.Set(18, s / 2 - g, h / 2 - q);
    p.Set(19, s / 2 - q, h / 2 - g);
  }
  // The inside loop needs a closing point of its own; point 11 closes the outside one.
  p[20] = p[12];
  p.Set(21, -0.65 * s, 0);
  p.Set(22, 0.65 * s, 0);
  p.Set(23, 0, 0.65 * h);
  p.Set(24, 0, -0.65 * h);
  p.Set(25, 0.5 * s, 0.5 * h);
}

// "K": crown at y = h, brims at y = 0..g.
void TProfilK::GetOutline(TOutline& p) const {
  const double h = Fh, s = Fs, c = Fc, g = Fg, r = Fr;
  const double pp = 0.7 * r + g / 2, q = r + g / 2;
  p.N = 28;
  p.Set(1, 0, Fey);
  p.Set(2, 0, 0);
  p.Set(3, s / 2 - g / 2 - r, h - g);
  p.Set(4, s / 2 - g, h - q);
  p.Set(5, s / 2 - g, pp);
  p.Set(6, s / 2 - g / 2 + 0.7 * r, 0);
  // c counts from the inner face of the web, so the brim's width includes the thickness g.
  // Example: s = 100, g = 4 and c = 30 put the tip at x = 76.
  p.Set(7, s / 2 - g + c, 0);
  p.Set(8, s / 2 - g + c, g);
  p.Set(9, s / 2 - g / 2 + r, g);
  p.Set(10, s / 2, q);
  p.Set(11, s / 2, h - pp);
  p.Set(12, s / 2 - pp, h);
  // The half at +x is mirrored backwards into 13..22. Edge 12 to 13 then forms the top of the
  // crown, and the closing edge 22 to 23 its underside.
  CopyPoints(p, 13, 12, 3, -1, 1);
  p[23] = p[3];
  p.Set(24, -s / 2 - c, Fey);
  p.Set(25, s / 2 + c, Fey);
  p.Set(26, 0, 1.2 * h);
  p.Set(27, 0, -0.1 * h);
  p.Set(28, s / 2, h);
}

// "R": no polygon; the circles are the tube's own business.
void TProfilR::GetOutline(TOutline& p) const {
  const double h = Fh;
  // Fh is the outer diameter. Points 3..6 lie 0.7·h from the centre, beyond the circle's 0.5·h, so
  // the axis lines stick out of the tube.
  p.N = 7;
  p.Set(1, 0, 0);
  p.Set(2, FKotwicaX - Fx, FKotwicaY - Fy);
  p.Set(3, -0.7 * h, 0);
  p.Set(4, 0.7 * h, 0);
  p.Set(5, 0, 0.7 * h);
  p.Set(6, 0, -0.7 * h);
  p.Set(7, 0.35 * h, 0.35 * h);
}

void TProfilB::GetOutline(TOutline& p) const {
  const double h = Fh, s = Fs;
  const double m = std::max(h, s);
  p.N = 12;
  p.Set(1, 0, 0);
  p.Set(2, 0, 0);
  p.Set(3, s / 2, h / 2);
  p.Set(4, -s / 2, h / 2);
  p.Set(5, -s / 2, -h / 2);
  p.Set(6, s / 2, -h / 2);
  p[7] = p[3];
  // The overrun is a tenth of the longer side in both directions, so it stays visible on a thin
  // plate: h = 10 and s = 200 give 20 on all four sides, where a tenth of h would give 1.
  p.Set(8, -s / 2 - 0.1 * m, 0);
  p.Set(9, s / 2 + 0.1 * m, 0);
  p.Set(10, 0, h / 2 + 0.1 * m);
  p.Set(11, 0, -h / 2 - 0.1 * m);
  if (s <= h) {
    p.Set(12, 0.5 * s, 0.25 * h);
  } else {
    p.Set(12, 0.25 * s, 0.5 * h);
  }
}

void TProfilD::GetOutline(TOutline& p) const {
  const double h = Fh, s = Fs;
  p.N = 11;
  // The right angle lies at the origin, so the centroid is a third of the way along both legs. The
  // two lines in points 7..10 cross there.
  p.Set(1, s / 3, h / 3);
  p.Set(2, 0, 0);
  p.Set(3, 0, 0);
  p.Set(4, s, 0);
  p.Set(5, 0, h);
  p[6] = p[3];
  p.Set(7, -s / 4, h / 3);
  p.Set(8, 1.2 * s, h / 3);
  p.Set(9, s / 3, 1.2 * h);
  p.Set(10, s / 3, -h / 4);
  p.Set(11, s / 2, h / 2);
}

// The round tube's picking.

void TProfilR::GetExtents(const TOutline& p, double& minX, double& maxX, double& maxY, double& minY) const {
  // The limits are widened, not set, so the caller must give them starting values. The circle is
  // added around point 1 because the outline holds no points on its edge; a turn of the profile
  // does not change these limits.
  const double r = Fh / 2;
  minX = std::min(minX, p[1].x - r);
  maxX = std::max(maxX, p[1].x + r);
  maxY = std::max(maxY, p[1].y + r);
  minY = std::min(minY, p[1].y - r);
}

bool TProfilR::ContainsPoint(double x, double y) {
  // A hit means the wall of the tube, both edges included; the bore does not count. With Fh = 100
  // and Fg = 10, distances from 40 to 50 from the centre are hits and 30 is not.
  const double d = std::hypot(x - Fx, y - Fy);
  return Fh / 2 - Fg <= d && d <= Fh / 2;
}

double TProfilR::DistanceToPoint(std::uint8_t& pointNumber, double& nearestX, double x, double y,
                                 double& nearestY) {
  const double d = std::hypot(x - Fx, y - Fy);
  const double outer = Fh / 2;
  const double inner = Fh / 2 - Fg;
  const double dOuter = std::fabs(d - outer);
  const double dInner = std::fabs(d - inner);
  // The nearer circle wins, and a tie goes to the outer one. With Fh = 100 and Fg = 10, a point 44
  // from the centre is 4 from the inner circle and 6 from the outer, so it is projected onto
  // radius 40 and the result is 4.
  const double radius = dInner < dOuter ? inner : outer;
  pointNumber = 2;
  // At the exact centre there is no direction to project along, and the division below would be by
  // zero.
  if (d == 0) {
    nearestX = Fx;
    nearestY = Fy;
  } else {
    nearestX = Fx + (x - Fx) / d * radius;
    nearestY = Fy + (y - Fy) / d * radius;
  }
  return std::min(dOuter, dInner);
}

// Dimension points.

void TProfilI::GetDimensionPoints(TPointSet& x, TPointSet& y) const {
  // The numbers here and in the methods below are indices into the same shape's GetOutline, so
  // renumbering an outline means changing these sets with it. A catalogue profile gives its four
  // outer corners.
  x = y = FRodzaj == kUserDefined ? PointRange(3, 18) : PointSet({6, 7, 14, 15});
}

void TProfilI::GetDimensionPoints2(TPointSet& x, TPointSet& y) const {
  if (FRodzaj == kUserDefined) {
    x = y = PointRange(3, 18);
  } else if (2 * Fvx / (Fs - Fg) >= 0.5) {
    x = y = PointSet({3, 6, 7, 10, 11, 14, 15, 18});
  } else {
    x = y = PointRange(5, 8) | PointRange(13, 16);
  }
}

void TProfilS::GetDimensionPoints(TPointSet& x, TPointSet& y) const {
  x = y = FRodzaj == kUserDefined ? PointRange(3, 16) : PointSet({5, 6, 11, 12});
}

void TProfilS::GetDimensionPoints2(TPointSet& x, TPointSet& y) const { x = y = PointRange(3, 16); }

void TProfilT::GetDimensionPoints(TPointSet& x, TPointSet& y) const {
  x = y = FRodzaj == kUserDefined ? PointRange(3, 12) : PointSet({3, 7, 8, 12});
}

void TProfilT::GetDimensionPoints2(TPointSet& x, TPointSet& y) const {
  x = y = FRodzaj == kUserDefined ? PointRange(3, 12) : PointSet({3}) | PointRange(5, 10) | PointSet({12});
}

void TProfilU::GetDimensionPoints(TPointSet& x, TPointSet& y) const {
  switch (FRodzaj) {
    case kRolled: x = y = PointRange(6, 9); break;
    case kColdFormed:
      if (!HasLips(Fc)) {
        // The sets pick points with distinct coordinates along one axis. Unturned, 9, 14 and 11
        // lie at x = 0, g and s, while 6, 5, 12 and 11 lie at the outer and inner faces of both
        // flanges, so the chains show thicknesses as well as overall sizes.
        AngleChains(Ffi, PointRange(6, 11), PointSet({9, 11, 14}), PointSet({5, 6, 11, 12}), x, y);
      } else {
        AngleChains(Ffi, PointRange(8, 17), PointSet({13, 17, 18, 22}), PointSet({4, 7, 11, 14, 18, 21}), x, y);
      }
      break;
    default: x = y = PointRange(3, 12); break;
  }
}

void TProfilU::GetDimensionPoints2(TPointSet& x, TPointSet& y) const {
  switch (FRodzaj) {
    case kRolled: x = y = PointSet({3}) | PointRange(6, 9) | PointSet({12}); break;
    case kColdFormed: x = y = PointRange(3, 23); break;
    default: x = y = PointRange(3, 12); break;
  }
}

void TProfilL::GetDimensionPoints(TPointSet& x, TPointSet& y) const {
  switch (FRodzaj) {
    case kRolled: x = y = PointSet({3, 4, 9}); break;
    case kColdFormed:
      if (!HasLips(Fc)) {
        AngleChains(Ffi, PointRange(5, 8), PointSet({5, 7, 10}), PointSet({3, 6, 8}), x, y);
      } else {
        // With lips the chains also take in the lip: in x the points give 0, g, c, s - g and s, in
        // y they give 0, g, c, h - g and h.
        AngleChains(Ffi, PointRange(7, 14), PointSet({6, 7, 11, 14, 18}), PointSet({3, 6, 10, 14, 15}), x, y);
      }
      break;
    default: x = y = PointRange(3, 8); break;
  }
}

void TProfilL::GetDimensionPoints2(TPointSet& x, TPointSet& y) const {
  switch (FRodzaj) {
    case kRolled: x = y = PointSet({3, 4, 6, 7, 9}); break;
    case kColdFormed: x = y = PointRange(3, 20); break;
    default: x = y = PointRange(3, 8); break;
  }
}

void TProfilZ::GetDimensionPoints(TPointSet& x, TPointSet& y) const {
  switch (FRodzaj) {
    case kRolled: x = y = PointSet({3, 4, 8, 9}); break;
    case kColdFormed:
      AngleChains(Ffi, PointSet({3, 4, 8, 9}), PointSet({5, 8, 14, 17}), PointSet({3, 6, 12, 15}), x, y);
      break;
    default: x = y = PointRange(3, 12); break;
  }
}

void TProfilZ::GetDimensionPoints2(TPointSet& x, TPointSet& y) const {
  switch (FRodzaj) {
    case kRolled: x = y = PointSet({3, 4}) | PointRange(6, 9) | PointSet({11, 12}); break;
    case kColdFormed: x = y = PointRange(3, 23); break;
    default: x = y = PointRange(3, 12); break;
  }
}

void TProfilH::GetDimensionPoints(TPointSet& x, TPointSet& y) const {
  if (FRodzaj == kUserDefined) {
    // Leaving out 3 and 20 loses nothing, as they coincide with 4 and 12.
    x = y = PointRange(4, 19);
  } else {
    AngleChains(Ffi, PointRange(4, 11), PointSet({5, 8, 14, 17}), PointSet({3, 6, 12, 15}), x, y);
  }
}

void TProfilH::GetDimensionPoints2(TPointSet& x, TPointSet& y) const {
  if (FRodzaj == kUserDefined) {
    x = y = PointRange(4, 19);
    return;
  }
  x = y = PointRange(4, 11);
  // One side of the section already holds every height, so the chain in y drops the opposite side,
  // which would repeat them. Unturned that is the side at +x, points 3..6; after a quarter turn it
  // is the bottom, points 5..8.
  if (Horizontal(Ffi)) {
    y = PointRange(3, 6);
  } else if (Vertical(Ffi)) {
    y = PointRange(5, 8);
  }
}

void TProfilK::GetDimensionPoints(TPointSet& x, TPointSet& y) const {
  // Unturned, the chain in x runs over both brim tips and both faces of each web, the one in y
  // over 0, g, h - g and h.
  AngleChains(Ffi, PointRange(5, 7) | PointRange(11, 14) | PointRange(18, 20), PointSet({5, 7, 10, 15, 17, 20}),
              PointSet({3, 7, 8, 12}), x, y);
}

void TProfilK::GetDimensionPoints2(TPointSet& x, TPointSet& y) const { GetDimensionPoints(x, y); }

// The centre is the one point given, since the tube has no corners to measure between.
void TProfilR::GetDimensionPoints(TPointSet& x, TPointSet& y) const { x = y = PointSet({1}); }
void TProfilR::GetDimensionPoints2(TPointSet& x, TPointSet& y) const { x = y = PointSet({1}); }
void TProfilB::GetDimensionPoints(TPointSet& x, TPointSet& y) const { x = y = PointRange(3, 6); }
void TProfilB::GetDimensionPoints2(TPointSet& x, TPointSet& y) const { x = y = PointRange(3, 6); }
void TProfilD::GetDimensionPoints(TPointSet& x, TPointSet& y) const { x = y = PointRange(3, 5); }
void TProfilD::GetDimensionPoints2(TPointSet& x, TPointSet& y) const { x = y = PointRange(3, 5); }

}  // namespace framecalc::sections
