// Section properties: the plane properties of each shape (the design
// programs' module kernel computes through them too), CheckDimensions of
// the user-defined shapes and CalcProperties of every shape. The formulas
// work in centimetres.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/sections/profile_internal.h"
#include "framecalc/sections/profile_properties.h"
#include "framecalc/sections/profile_shapes.h"

namespace framecalc::sections {
namespace {

using detail::Sign;
using std::sqrt;

using detail::Sq;
double Cube(double v) { return v * v * v; }
double Pow4(double v) { return Sq(Sq(v)); }

// The profile's stored dimensions in centimetres.
struct Cm {
  // Every length here is a tenth of its stored field, so a stored Fh of 300 becomes h = 30. It is
  // a copy: later writes to the profile do not reach it.
  double h, s, g, t, s2, t2, vx, vy, ex, ey;
  explicit Cm(const TProfil& p)
      : h(p.Fh / 10),
        s(p.Fs / 10),
        g(p.Fg / 10),
        t(p.Ft / 10),
        s2(p.Fs2 / 10),
        t2(p.Ft2 / 10),
        vx(p.Fvx / 10),
        vy(p.Fvy / 10),
        ex(p.Fex / 10),
        ey(p.Fey / 10) {}
  // Leaves out ex and ey, because the plane functions compute the centroid themselves. The
  // stability functions that need it take it as a separate argument.
  SectionDimensions Plane() const { return {h, s, g, t, s2, t2, vx, vy}; }
};

// The name of a user-defined profile: millimetres without decimals or
// centimetres with one, joined with "x", cut to 14 characters.
std::string DimensionName(const TProfil& p, bool star, std::initializer_list<double> values) {
  std::string name = star ? "*" : "";
  bool first = true;
  for (double v : values) {
    if (!first) name += "x";
    first = false;
    name += p.FMilimetry ? kernel::FloatToText(7, 0, v) : kernel::FloatToText(7, 1, v * 0.1);
  }
  // The cut takes characters off the end, so the thickness written last is what a long name loses
  // first.
  if (name.size() > 14) name.resize(14);
  return name;
}

// A corrugated web is a few millimetres thin, so "x3" for 2.5 mm would name
// another girder: the web's thickness is written as stored (2,5 mm, or
// 0,25 cm) when the name still fits the record's 14 characters, else
// rounded as the other dimensions are.
std::string CorrugatedGirderName(const TProfil& p) {
  const std::string rounded = DimensionName(p, false, {p.Fh, p.Fs, p.Ft, p.Fg});
  const double web = p.FMilimetry ? p.Fg : p.Fg * 0.1;
  const int usual = p.FMilimetry ? 0 : 1;
  int decimals = usual;
  // Looks for the fewest decimals that write the web exactly, at most two more than usual. For 2.5
  // mm, 2.5 is not whole but 25 is, so one decimal is used. A web of 2.125 mm leaves the loop at
  // two decimals and is written rounded.
  while (decimals < usual + 2) {
    const double scaled = web * std::pow(10.0, decimals);
    // The tolerance is needed because products such as 2.5 * 0.1 * 100 need not come out as exact
    // whole numbers in binary.
    if (std::abs(scaled - std::round(scaled)) < 1e-9) break;
    ++decimals;
  }
  if (decimals == usual) return rounded;
  // If the first three dimensions were already cut to 14 characters, the added "x" and web make
  // the name longer than 14, so the next line falls back to the rounded name.
  const std::string name = DimensionName(p, false, {p.Fh, p.Fs, p.Ft}) + "x" + kernel::FloatToText(7, decimals, web);
  return name.size() <= 14 ? name : rounded;
}

// "*" h "x" s "x" t, and "x" g when the walls differ.
std::string WallName(const TProfil& p) {
  if (Sign(p.Ft - p.Fg) != 0) return DimensionName(p, true, {p.Fh, p.Fs, p.Ft, p.Fg});
  return DimensionName(p, true, {p.Fh, p.Fs, p.Ft});
}

// Holds for shapes whose x and y axes are principal axes. Shapes with a product of area go through
// MinorRadius instead.
double LeastRadius(double F, double Jx, double Jy) { return sqrt(std::min(Jx, Jy) / F); }

// The minor principal radius of gyration.
double MinorRadius(double F, double Jx, double Jy, double Dxy) {
  // The smaller principal moment is the mean of Jx and Jy less the radius of Mohr's circle. With
  // Jx = Jy = 10 and Dxy = 5 the radius is sqrt(100) / 2 = 5, which leaves 5 to divide by F.
  return sqrt(((Jx + Jy) / 2 - sqrt(4 * Sq(Dxy) + Sq(Jx - Jy)) / 2) / F);
}

// Stores the basic properties; false when the area is not positive.
bool StoreBasic(TProfil& p, double F, double Jx, double Jy, double Dxy, double i1) {
  // The fields are written even when the result is false, so a refused profile no longer holds its
  // earlier area and moments.
  p.FPole = F;
  p.FJx = Jx;
  p.FJy = Jy;
  p.FDxy = Dxy;
  p.Fi1 = i1;
  p.FPole2 = F;
  return Sign(F) > 0;
}

// A property quotient whose denominator is 0 gives no constants at all.
bool Usable(std::initializer_list<double> denominators) {
  for (double d : denominators) {
    // The isfinite test also catches NaN, which compares unequal to 0. Negative values pass.
    if (d == 0 || !std::isfinite(d)) return false;
  }
  return true;
}

// Ftm and Ftm2 are not touched, so the mean flange thicknesses stored before the call remain.
void ZeroConstants(TProfil& p) { p.Fys = p.Frx = p.Fis = p.Fby = p.FJw = p.FJt = 0; }

}  // namespace

// The plane properties of each shape.

namespace {

// A power of a plate's lever arm times the plate's width and depth:
// framecalc multiplies by the width first, the module kernel by the depth.
double Moment(double armPower, double width, double depth, TermOrder order) {
  // Both products are equal in exact arithmetic and differ at most in rounding. Regrouping the
  // factors can change the last digits of a result for one of the two callers.
  return order == TermOrder::kDesignModule ? armPower * depth * width : armPower * width * depth;
}

// A plate's area times its lever arm squared.
double Transfer(double arm, double width, double depth, TermOrder order) {
  return Moment(Sq(arm), width, depth, order);
}

// The fillets' share with two plates' shares: framecalc adds the fillets
// first, the module kernel last.
double WithFillets(double fillets, double a, double b, TermOrder order) {
  return order == TermOrder::kDesignModule ? a + b + fillets : fillets + a + b;
}

}  // namespace

// The s by t flange is the upper one, s2 by t2 the lower, and vx by vy is the triangular fillet in
// each of the four corners between web and flanges. Each triangle has the area vx * vy / 2, hence
// 2 * vx * vy in F.
PlaneProperties PropertiesOfI(const SectionDimensions& d, TermOrder order) {
  const double h = d.h, s = d.s, g = d.g, t = d.t, s2 = d.s2, t2 = d.t2, vx = d.vx, vy = d.vy;
  PlaneProperties p;
  const double F = s * t + s2 * t2 + (h - t - t2) * g + 2 * vx * vy;
  // The centroid's offset from mid-height, positive towards the s by t flange. The web's own
  // centre lies (t2 - t) / 2 from mid-height, and the fillets' vy / 3 arms cancel, which gives
  // them the same arm. With h = 20, s = 20, s2 = 10, g = t = t2 = 1 and no fillets, ey = (190 -
  // 95) / 48 = 1.98.
  const double ey = (s * t * (h / 2 - t / 2) - s2 * t2 * (h / 2 - t2 / 2) + (h - t - t2) * g * (t2 - t) / 2 +
                     2 * vx * vy * (t2 - t) / 2) /
                    F;
  // Second moment about the lower outer edge. The web is taken over the full height h, so each
  // flange counts with its width less g, or the overlap would be counted twice.
  const double A = (s - g) * Cube(t) / 12 + Transfer(h - t / 2, s - g, t, order) + (s2 - g) * Cube(t2) / 12 +
                   Transfer(t2 / 2, s2 - g, t2, order) + g * Cube(h) / 12 + Transfer(h / 2, g, h, order) +
                   4 * vx * Cube(vy) / 36 + (2 * Sq(h - t - vy / 3) + 2 * Sq(t2 + vy / 3)) * vx * vy / 2;
  p.area = F;
  // Moves A from the lower edge to the centroid, which lies h / 2 + ey above it. With h = 20, s =
  // s2 = 10 and g = t = t2 = 1, A = 6092.67 and F = 38, so jx = 6092.67 - 100 * 38 = 2292.67.
  p.jx = A - Sq(h / 2 + ey) * F;
  p.jy = 4 * (Sq(g / 2 + vx / 3) * vx * vy / 2 + vy * Cube(vx) / 36) + t * Cube(s) / 12 + t2 * Cube(s2) / 12 +
         Cube(g) * (h - t - t2) / 12;
  p.minRadius = LeastRadius(F, p.jx, p.jy);
  p.ey = ey;
  return p;
}

// The same reference edge and signs as in PropertiesOfI, without the fillet terms: vx and vy have
// no influence here. The web counts with its full thickness g in the area and both moments.
PlaneProperties PropertiesOfS(const SectionDimensions& d, TermOrder order) {
  const double h = d.h, s = d.s, g = d.g, t = d.t, s2 = d.s2, t2 = d.t2;
  PlaneProperties p;
  const double F = s * t + s2 * t2 + (h - t - t2) * g;
  const double ey = (s * t * (h / 2 - t / 2) - s2 * t2 * (h / 2 - t2 / 2) + (h - t - t2) * g * (t2 - t) / 2) / F;
  const double A = (s - g) * Cube(t) / 12 + Transfer(h - t / 2, s - g, t, order) + (s2 - g) * Cube(t2) / 12 +
                   Transfer(t2 / 2, s2 - g, t2, order) + g * Cube(h) / 12 + Transfer(h / 2, g, h, order);
  p.area = F;
  p.jx = A - Sq(h / 2 + ey) * F;
  p.jy = t * Cube(s) / 12 + t2 * Cube(s2) / 12 + Cube(g) * (h - t - t2) / 12;
  p.minRadius = LeastRadius(F, p.jx, p.jy);
  p.ey = ey;
  return p;
}

PlaneProperties PropertiesOfU(const SectionDimensions& d, TermOrder order) {
  const double h = d.h, s = d.s, g = d.g, t = d.t, vx = d.vx, vy = d.vy;
  PlaneProperties p;
  // The full s by h rectangle less the opening between the flanges, plus two triangular fillets.
  const double F = s * h - (s - g) * (h - 2 * t) + vx * vy;
  const double fillets = 2 * (Sq(h / 2 - t - vy / 3) * vx * vy / 2 + vx * Cube(vy) / 36);
  // Outstanding flanges and fillets count positive, the web negative. For h = 20, s = 10, g = t =
  // 1 without fillets, e = (81 - 10) / 38 = 1.87, so ex = 2.87 from the web's outer face.
  const double e = (Sq(s - g) * t - h * Sq(g) / 2 + Sq(vx) * vy / 3) / F;  // from the inner face of the web
  p.area = F;
  p.jx = WithFillets(fillets, s * Cube(h) / 12, -(Cube(h - 2 * t) * (s - g) / 12), order);
  // The plates and fillets are taken about the web's inner face, the same line e is measured from,
  // so Sq(e) * F brings the sum to the centroid.
  p.jy = Cube(s - g) * 2 * t / 3 + h * Cube(g) / 3 + vy * Cube(vx) / 6 - Sq(e) * F;
  p.minRadius = LeastRadius(F, p.jx, p.jy);
  p.ex = g + e;
  return p;
}

PlaneProperties PropertiesOfT(const SectionDimensions& d) {
  const double h = d.h, s = d.s, g = d.g, t = d.t, vx = d.vx, vy = d.vy;
  PlaneProperties p;
  const double F = s * t + (h - t) * g + vx * vy;
  // Negative when the centroid lies inside the flange: h = 10, s = 20, g = 1, t = 2 without
  // fillets gives (32 - 40) / 48 = -0.17, and ey = 1.83 from the flange's outer face.
  const double e = (Sq(h - t) * g / 2 - s * Sq(t) / 2 + vx * Sq(vy) / 3) / F;  // below the flange's underside
  p.area = F;
  p.jx = Cube(h - t) * g / 3 + s * Cube(t) / 3 + vx * Cube(vy) / 6 - Sq(e) * F;
  p.jy = Sq(g / 2 + vx / 3) * vx * vy + t * Cube(s) / 12 + (h - t) * Cube(g) / 12 + vy * Cube(vx) / 18;
  p.minRadius = LeastRadius(F, p.jx, p.jy);
  p.ey = t + e;
  return p;
}

PlaneProperties PropertiesOfL(const SectionDimensions& d, TermOrder order) {
  const double h = d.h, s = d.s, g = d.g, t = d.t, vx = d.vx, vy = d.vy;
  const bool module = order == TermOrder::kDesignModule;
  PlaneProperties p;
  const double F = s * t + (h - t) * g + vx * vy / 2;
  // The first moments are taken about the mid-line of the other leg, which therefore drops out of
  // the sum. The two groupings differ at most in rounding.
  const double legX = module ? s * (s - g) * t : (s - g) * t * s;
  const double legY = module ? h * g * (h - t) : (h - t) * g * h;
  const double ex = g / 2 + (legX / 2 + (vx * vy / 2) * (g / 2 + vx / 3)) / F;
  const double ey = t / 2 + (legY / 2 + (vx * vy / 2) * (t / 2 + vy / 3)) / F;
  p.area = F;
  p.jx = Sq(vy / 3 + t) * vx * vy / 2 + g * Cube(h) / 3 + (s - g) * Cube(t) / 3 + vx * Cube(vy) / 36 - Sq(ey) * F;
  p.jy = Sq(vx / 3 + g) * vx * vy / 2 + t * Cube(s) / 3 + (h - t) * Cube(g) / 3 + vy * Cube(vx) / 36 - Sq(ex) * F;
  // Summed about the outer corner of the angle, with the upright leg at full height h and the
  // other leg reduced to s - g. Subtracting F * ex * ey moves it to the centroid; for h = s = 10
  // and g = t = 1 that gives 49.75 - 156.33 = -106.58.
  p.dxy = Sq(h) * Sq(g) / 4 + ((s - g) * Sq(t) / 2) * (s / 2 + g / 2) + (vx * vy / 2) * (vx / 3 + g) * (vy / 3 + t) -
          Sq(vx) * Sq(vy) / 72 - (module ? F * ex * ey : ex * ey * F);
  p.minRadius = MinorRadius(F, p.jx, p.jy, p.dxy);
  p.ex = ex;
  p.ey = ey;
  return p;
}

// The shape has point symmetry, so the centroid is the middle of the web. The moments are taken
// about it directly, with no shift, and ex and ey are not set.
PlaneProperties PropertiesOfZ(const SectionDimensions& d, TermOrder order) {
  const double h = d.h, s = d.s, g = d.g, t = d.t, vx = d.vx, vy = d.vy;
  PlaneProperties p;
  const double F = 2 * s * t + (h - 2 * t) * g + vx * vy;
  p.area = F;
  p.jx = WithFillets(2 * (Sq(h / 2 - t - vy / 3) * vx * vy / 2 + vx * Cube(vy) / 36),
                     2 * (Transfer(h / 2 - t / 2, s - g, t, order) + (s - g) * Cube(t) / 12), g * Cube(h) / 12, order);
  p.jy = WithFillets(2 * (Sq(g / 2 + vx / 3) * vx * vy / 2 + vy * Cube(vx) / 36),
                     2 * (Sq(s / 2) * (s - g) * t + Cube(s - g) * t / 12), h * Cube(g) / 12, order);
  // The flanges lie in opposite quadrants, so both contribute with the same negative sign. The
  // outstanding parts, s - g wide, have the arms s / 2 and (h - t) / 2.
  const double flanges = -s * t * (s - g) * (h - t) / 2;
  const double fillets = Sq(vx) * Sq(vy) / 36;
  const double filletArms = vx * vy * (g / 2 + vx / 3) * (h / 2 - t - vy / 3);
  p.dxy = order == TermOrder::kDesignModule ? flanges - fillets - filletArms : flanges - (fillets + filletArms);
  p.minRadius = MinorRadius(F, p.jx, p.jy, p.dxy);
  return p;
}

PlaneProperties PropertiesOfH(const SectionDimensions& d, TermOrder order) {
  const double h = d.h, s = d.s, g = d.g, t = d.t, vx = d.vx, vy = d.vy;
  PlaneProperties p;
  // A box with two walls of thickness g, two flanges of thickness t and a triangular fillet in
  // each inner corner. For h = 20, s = 10, g = t = 1 without fillets, F = 200 - 8 * 18 = 56.
  const double F = s * h - (s - 2 * g) * (h - 2 * t) + 2 * vx * vy;
  p.area = F;
  p.jx = WithFillets(4 * (Sq(h / 2 - t - vy / 3) * vx * vy / 2 + vx * Cube(vy) / 36), s * Cube(h) / 12,
                     -(Cube(h - 2 * t) * (s - 2 * g) / 12), order);
  p.jy = WithFillets(4 * (Sq(s / 2 - g - vx / 3) * vx * vy / 2 + vy * Cube(vx) / 36), h * Cube(s) / 12,
                     -(Cube(s - 2 * g) * (h - 2 * t) / 12), order);
  p.minRadius = LeastRadius(F, p.jx, p.jy);
  return p;
}

// h is the outer diameter and g the wall, so the bore is h - 2 * g. With h = 10 and g = 1 the area
// is pi * (100 - 64) / 4 = 28.27.
PlaneProperties PropertiesOfR(const SectionDimensions& d) {
  const double h = d.h, g = d.g;
  PlaneProperties p;
  p.area = kernel::kPi * (Sq(h) - Sq(h - 2 * g)) / 4;
  p.jx = p.jy = kernel::kPi * (Pow4(h) - Pow4(h - 2 * g)) / 64;
  p.minRadius = LeastRadius(p.area, p.jx, p.jy);
  return p;
}

PlaneProperties PropertiesOfB(const SectionDimensions& d) {
  const double h = d.h, s = d.s;
  PlaneProperties p;
  p.area = h * s;
  p.jx = s * Cube(h) / 12;
  p.jy = h * Cube(s) / 12;
  p.minRadius = LeastRadius(p.area, p.jx, p.jy);
  return p;
}

// A right-angled triangle with legs h and s, its centroid a third of each leg from the right
// angle. For h = s = 6, jx = jy = 36, dxy = -18 and the area is 18, so minRadius = sqrt((36 - 18)
// / 18) = 1.
PlaneProperties PropertiesOfD(const SectionDimensions& d) {
  const double h = d.h, s = d.s;
  PlaneProperties p;
  p.area = h * s / 2;
  p.jx = s * Cube(h) / 36;
  p.jy = h * Cube(s) / 36;
  p.dxy = -Sq(h) * Sq(s) / 72;
  p.minRadius = MinorRadius(p.area, p.jx, p.jy, p.dxy);
  p.ex = s / 3;
  p.ey = h / 3;
  return p;
}

// The stability constants of each shape.

double SlopingFlange(double t, double s, double g, double vy) { return t + 2 * (s * vy / 4) / (s - g); }

// The height limit is in centimetres, and exactly 30 takes the second form. For s = 8, g = 1, t =
// 1, vy = 0.7 the result is 1.4 at h = 20 and 1.35 at h = 32. The caller must rule out s equal to
// g.
double ChannelFlange(double t, double h, double s, double g, double vy) {
  return h > 30 ? t + vy / 2 : t + (s * vy / 2) / (s - g);
}

// As ChannelFlange above 30 cm, but with half its fillet share below.
double HollowFlange(double t, double h, double s, double g, double vy) {
  return h > 30 ? t + vy / 2 : t + (s * vy / 4) / (s - g);
}

// Works on the flanges' mid-planes with the mean thicknesses tm and tm2, while jx and jy are the
// profile's stored moments. It does not guard its quotients: the caller checks jx and jy
// beforehand and divisor afterwards.
StabilityConstants TwoFlangeConstants(const SectionDimensions& d, double tm, double tm2, double ey, double jx,
                                      double jy, bool unequal, TermOrder order) {
  const double h = d.h, s = d.s, g = d.g, s2 = d.s2;
  StabilityConstants k;
  const double between = h - tm / 2 - tm2 / 2;  // between the flanges' mid-planes
  // Distance from the centroid to the upper flange's mid-plane; b is the one to the lower. With
  // equal flanges a = b, so ys and rx both become 0.
  const double a = h / 2 - ey - tm / 2;
  const double b = between - a;
  const double I1 = Cube(s) * tm / 12;
  const double I2 = Cube(s2) * tm2 / 12;
  k.divisor = I1 + I2;
  k.ys = (a * I1 - b * I2) / jy;
  // For equal flanges I1 * I2 / (I1 + I2) is I1 / 2, and jy / 4 is the same apart from the web's
  // and fillets' share in jy. That form needs no divisor.
  k.jw = unequal ? Sq(between) * I1 * I2 / (I1 + I2) : Sq(between) * jy / 4;
  k.jt = (Cube(tm) * s + Cube(tm2) * s2 + Cube(g) * (h - tm - tm2)) / 3;
  k.rx = (Moment(Cube(a), s, tm, order) + k.ys * jy - Moment(Cube(b), s2, tm2, order) + (Pow4(a) - Pow4(b)) * g / 4) /
         jx;
  return k;
}

StabilityConstants ChannelConstants(const SectionDimensions& d, double tm, double ex, double jy, bool rolled,
                                    TermOrder order) {
  const double h = d.h, s = d.s, g = d.g;
  const bool module = order == TermOrder::kDesignModule;
  StabilityConstants k;
  const double web = rolled ? h - tm - 0.08 * (s - g) / 2 : h - tm;
  const double b = s - g / 2;   // flange width to the web's mid-line
  const double e = ex - g / 2;  // centroid to the web's mid-line
  // Four times the second moment of the channel's mid-line plates, the denominator of the shear
  // centre's distance. With h = 20, s = 10.5, g = tm = 1 and not rolled, web = 19, b = 10, the
  // divisor is 9513 and y0 = 36100 / 9513 = 3.79.
  k.divisor = (Sq(web) + Sq(tm) / 3) * 2 * b * tm + Cube(web) * g / 3;
  const double y0 = (module ? tm * Sq(web) * Sq(b) : Sq(web) * Sq(b) * tm) / k.divisor;
  const double warpingOfWeb = (module ? g * Cube(web) * Sq(y0) : Cube(web) * Sq(y0) * g) / 12;
  // The warping ordinate changes sign in the flange at y0 from the web's mid-line. This term
  // covers the strip from there to the free edge; warpingOfTip, despite its name, covers the y0
  // wide strip next to the web.
  const double warpingOfFlange = Sq(web) * tm * Cube(b - y0) / 6;
  const double warpingOfTip = (module ? Sq(web) * Cube(y0) * tm : Sq(web) * tm * Cube(y0)) / 6;
  k.jw = module ? warpingOfTip + warpingOfFlange + warpingOfWeb : warpingOfWeb + warpingOfFlange + warpingOfTip;
  // The shear centre and the centroid lie on opposite sides of the web, so their distances add.
  k.ys = y0 + e;
  k.jt = (Cube(g) * web + Cube(tm) * 2 * b) / 3;
  k.rx = ((Moment(Sq(e), h, g, order) + Cube(web) * g / 12) * e +
          Moment((2 * e - s + g / 2) * (Sq(web / 2) + Sq(tm)), b, tm, order) + (Pow4(e) - Pow4(b - e)) * tm / 2) /
         jy;
  // The factors come last and change jt and jw alone; ys and rx keep the values computed from the
  // plates.
  if (rolled) {
    k.jt *= 1.12;
    k.jw *= 0.92;
  }
  return k;
}

// The shear centre is taken where the flange's and web's mid-lines meet, so ys is the centroid's
// distance to the flange's mid-plane. jw is not set here; the caller stores 0.
StabilityConstants TeeConstants(const SectionDimensions& d, double tm, double ey, double jx, double jy,
                                TermOrder order) {
  const double h = d.h, s = d.s, g = d.g;
  StabilityConstants k;
  const double a = ey - tm / 2;
  k.ys = a;
  k.jt = (Cube(g) * (h - tm) + Cube(tm) * s) / 3;
  k.rx = (Moment(Cube(a), s, tm, order) + a * jy + (Pow4(a) - Pow4(h - tm / 2 - a)) * g / 4) / jx;
  return k;
}

StabilityConstants AngleConstants(const SectionDimensions& d, double ex, double ey) {
  const double h = d.h, s = d.s, g = d.g, t = d.t;
  StabilityConstants k;
  // Pythagoras from the centroid to the crossing of the legs' mid-lines. For h = s = 10, g = t = 1
  // and ex = ey = 2.87, both offsets are 2.37 and ys is 3.35.
  k.ys = sqrt(Sq(ex - g / 2) + Sq(ey - t / 2));
  k.jt = (Cube(t) * (s - g / 2) + Cube(g) * (h - t / 2)) / 3;
  return k;
}

StabilityConstants ZedConstants(const SectionDimensions& d, double area, TermOrder order) {
  const double h = d.h, s = d.s, g = d.g, t = d.t;
  const double b = s - g / 2;  // flange width to the web's mid-line
  StabilityConstants k;
  const double flanges = order == TermOrder::kDesignModule ? t * Cube(b) * Sq(h - t) : Sq(h - t) * Cube(b) * t;
  // The area is a divisor and is not checked here. TProfilZ::CalcProperties drops jw when the area
  // is unusable.
  k.jw = flanges * (1.0 / 6 - (b * t / 4) / area);
  k.jt = (Cube(t) * 2 * b + Cube(g) * (h - t)) / 3;
  return k;
}

// The longer side times the cube of the shorter, over 3, in both branches: 20 by 10 gives 20 *
// 1000 / 3 = 6666.67.
double RectangleTorsion(const SectionDimensions& d, TermOrder order) {
  if (order == TermOrder::kDesignModule) return d.h * d.s * Sq(std::min(d.h, d.s)) / 3;
  return d.h <= d.s ? Cube(d.h) * d.s / 3 : Cube(d.s) * d.h / 3;
}

double PolarRadiusAboutShearCentre(double ys, double area, double jx, double jy) {
  return sqrt(Sq(ys) + jx / area + jy / area);
}

// CheckDimensions.

namespace {

// Stores the plane properties; false, with only the area, when the area is
// not positive. A mirrored shape's product of area changes sign.
bool StorePlane(TProfil& p, const PlaneProperties& q, bool mirrors = false) {
  // The area must be tested first: the plane functions divide by it unchecked, so with an area of
  // 0 the other values may be infinite or NaN. Fex and Fey keep their earlier values in this case.
  if (Sign(q.area) <= 0) return StoreBasic(p, q.area, 0, 0, 0, 0);
  // The centroid goes back to millimetres like the other stored dimensions, while area and moments
  // stay in centimetre units.
  p.Fex = q.ex * 10;
  p.Fey = q.ey * 10;
  return StoreBasic(p, q.area, q.jx, q.jy, mirrors && p.FSymetria ? -q.dxy : q.dxy, q.minRadius);
}

}  // namespace

bool TProfilI::CheckDimensions() {
  // The flanges and fillets must fit into the height, and the web with a fillet on each side into
  // both flange widths. Exact fits pass. A refusal here leaves the name and the stored properties
  // as they were.
  if (Sign(Ft + Ft2 + 2 * Fvy - Fh) > 0 || Sign(2 * Fvx + Fg - Fs) > 0 || Sign(2 * Fvx + Fg - Fs2) > 0) return false;
  FNazwa = DimensionName(*this, false, {Fh, Fs, Ft, Fg});
  return StorePlane(*this, PropertiesOfI(Cm(*this).Plane(), TermOrder::kFramecalc));
}

bool TProfilS::CheckDimensions() {
  if (Sign(Ft + Ft2 - Fh) > 0 || Sign(Fg - Fs) > 0 || Sign(Fg - Fs2) > 0) return false;
  FNazwa = CorrugatedGirderName(*this);
  return StorePlane(*this, PropertiesOfS(Cm(*this).Plane(), TermOrder::kFramecalc));
}

bool TProfilU::CheckDimensions() {
  if (2 * Ft + 2 * Fvy > Fh || Fg + Fvx > Fs) return false;
  FNazwa = DimensionName(*this, true, {Fh, Fs, Ft, Fg});
  return StorePlane(*this, PropertiesOfU(Cm(*this).Plane(), TermOrder::kFramecalc));
}

bool TProfilT::CheckDimensions() {
  if (Sign(Ft + Fvy - Fh) > 0 || Sign(2 * Fvx + Fg - Fs) > 0) return false;
  FNazwa = WallName(*this);
  return StorePlane(*this, PropertiesOfT(Cm(*this).Plane()));
}

bool TProfilL::CheckDimensions() {
  if (Sign(Ft + Fvy - Fh) > 0 || Sign(Fg + Fvx - Fs) > 0) return false;
  FNazwa = WallName(*this);
  return StorePlane(*this, PropertiesOfL(Cm(*this).Plane(), TermOrder::kFramecalc), true);
}

bool TProfilZ::CheckDimensions() {
  if (Sign(2 * Ft + 2 * Fvy - Fh) > 0 || Sign(Fg + Fvx - Fs) > 0) return false;
  FNazwa = WallName(*this);
  return StorePlane(*this, PropertiesOfZ(Cm(*this).Plane(), TermOrder::kFramecalc), true);
}

bool TProfilH::CheckDimensions() {
  if (Sign(2 * Ft + 2 * Fvy - Fh) > 0 || Sign(2 * Fg + 2 * Fvx - Fs) > 0) return false;
  FNazwa = WallName(*this);
  return StorePlane(*this, PropertiesOfH(Cm(*this).Plane(), TermOrder::kFramecalc));
}

bool TProfilR::CheckDimensions() {
  // Keeps the bore from becoming negative. A wall of exactly half the diameter passes and gives a
  // solid circle.
  if (Sign(2 * Fg - Fh) > 0) return false;
  FNazwa = DimensionName(*this, true, {Fh, Fg});
  Ft = Fvx = Fvy = 0;
  return StorePlane(*this, PropertiesOfR(Cm(*this).Plane()));
}

// No dimension is tested up front; a side of 0 is refused by StorePlane through the area, after
// the name has been set.
bool TProfilB::CheckDimensions() {
  FNazwa = DimensionName(*this, false, {Fh, Fs});
  Fvx = Fvy = 0;
  return StorePlane(*this, PropertiesOfB(Cm(*this).Plane()));
}

bool TProfilD::CheckDimensions() {
  FNazwa = DimensionName(*this, false, {Fh, Fs});
  Fvx = Fvy = 0;
  return StorePlane(*this, PropertiesOfD(Cm(*this).Plane()), true);
}

// CalcProperties.

namespace {

// "I" and "S": two flanges of possibly different size.
void StoreTwoFlangeConstants(TProfil& p, double factorJt) {
  // Reads FPole, FJx, FJy and Fey, so these must be filled before the call, as CheckDimensions
  // does for user-defined shapes.
  const Cm c(p);
  double tm = c.t, tm2 = c.t2;
  // The flange counts as tapered when the two fillets cover more than half of its outstand. With s
  // = 10 and g = 1, vx = 3 gives 6 / 9 and a mean thickness, vx = 1 gives 2 / 9 and keeps t. The
  // first flange decides for both.
  if (Sign(c.s - c.g) != 0 && 2 * c.vx / (c.s - c.g) > 0.5) {  // tapered flanges
    tm = SlopingFlange(c.t, c.s, c.g, c.vy);
    if (Sign(c.s2 - c.g) != 0) tm2 = SlopingFlange(c.t2, c.s2, c.g, c.vy);
  }
  p.Ftm = tm * 10;
  p.Ftm2 = tm2 * 10;
  const double F = p.FPole, Jx = p.FJx, Jy = p.FJy;
  if (!Usable({F, Jx, Jy})) return ZeroConstants(p);
  const bool unequal = Sign(c.s - c.s2) != 0 || Sign(c.t - c.t2) != 0;
  const StabilityConstants k = TwoFlangeConstants(c.Plane(), tm, tm2, c.ey, Jx, Jy, unequal, TermOrder::kFramecalc);
  p.Fys = k.ys;
  // The divisor matters for unequal flanges alone, since the equal form does not use it.
  p.FJw = unequal && !Usable({k.divisor}) ? 0 : k.jw;
  p.FJt = k.jt * factorJt;
  p.Frx = k.rx;
  p.Fis = PolarRadiusAboutShearCentre(p.Fys, F, Jx, Jy);
  p.Fby = p.Fys - p.Frx / 2;
}

// "U" and "K": a channel of mean flange thickness.
void StoreChannelConstants(TProfil& p) {
  const Cm c(p);
  double tm = c.t;
  // A channel's flange has one fillet, so vx is compared without the factor 2 of the two-sided
  // shapes.
  if (Sign(c.s - c.g) != 0 && c.vx / (c.s - c.g) > 0.5) tm = ChannelFlange(c.t, c.h, c.s, c.g, c.vy);
  p.Ftm = p.Ftm2 = tm * 10;
  const double F = p.FPole, Jx = p.FJx, Jy = p.FJy;
  const StabilityConstants k = ChannelConstants(c.Plane(), tm, c.ex, Jy, p.FRodzaj == kRolled, TermOrder::kFramecalc);
  // The test follows the computation because the divisor is a result of it. Quotients with an
  // unusable denominator are discarded here before anything but Ftm and Ftm2 is stored.
  if (!Usable({F, Jy, k.divisor})) return ZeroConstants(p);
  p.FJw = k.jw;
  p.Fys = k.ys;
  p.FJt = k.jt;
  p.Frx = k.rx;
  p.Fis = PolarRadiusAboutShearCentre(p.Fys, F, Jx, Jy);
  p.Fby = p.Fys - p.Frx / 2;
}

// sqrt((Jx + Jy)/F), or 0 without an area.
double PolarRadius(const TProfil& p) {
  if (!Usable({p.FPole})) return 0;
  return sqrt(p.FJx / p.FPole + p.FJy / p.FPole);
}

}  // namespace

void TProfilI::CalcProperties() { StoreTwoFlangeConstants(*this, FRodzaj == kRolled ? 1.2 : 1.0); }
void TProfilS::CalcProperties() { StoreTwoFlangeConstants(*this, 1.0); }

void TProfilU::CalcProperties() {
  // Cold-formed channels use the base class calculation; TProfilK has no such branch and takes the
  // channel formulas for each FRodzaj.
  if (FRodzaj == kColdFormed) return TProfil::CalcProperties();
  StoreChannelConstants(*this);
}

void TProfilK::CalcProperties() { StoreChannelConstants(*this); }

void TProfilT::CalcProperties() {
  const Cm c(*this);
  double tm = c.t;
  if (Sign(c.s - c.g) != 0 && 2 * c.vx / (c.s - c.g) > 0.5) tm = SlopingFlange(c.t, c.s, c.g, c.vy);
  Ftm = Ftm2 = tm * 10;
  const double F = FPole, Jx = FJx, Jy = FJy;
  // Jy is not tested because the tee formulas only multiply by it.
  if (!Usable({F, Jx})) return ZeroConstants(*this);
  const StabilityConstants k = TeeConstants(c.Plane(), tm, c.ey, Jx, Jy, TermOrder::kFramecalc);
  Fys = k.ys;
  FJw = 0;
  FJt = k.jt * (FRodzaj == kRolled ? 1.2 : 1.0);
  Frx = k.rx;
  Fis = PolarRadiusAboutShearCentre(Fys, F, Jx, Jy);
  Fby = Fys - Frx / 2;
}

void TProfilL::CalcProperties() {
  if (FRodzaj == kColdFormed) return TProfil::CalcProperties();
  const Cm c(*this);
  const StabilityConstants k = AngleConstants(c.Plane(), c.ex, c.ey);
  // Ft is already in millimetres, so it is copied without the factor 10.
  Ftm = Ftm2 = Ft;
  Fys = k.ys;  // centroid to the legs' intersection
  FJw = 0;
  FJt = k.jt;
  Frx = 0;
  Fis = Usable({FPole}) ? PolarRadiusAboutShearCentre(Fys, FPole, FJx, FJy) : 0;
  Fby = Fys;
}

void TProfilZ::CalcProperties() {
  if (FRodzaj == kColdFormed) return TProfil::CalcProperties();
  const StabilityConstants k = ZedConstants(Cm(*this).Plane(), FPole, TermOrder::kFramecalc);
  Ftm = Ftm2 = Ft;
  // By point symmetry the shear centre coincides with the centroid, so Fis reduces to the plain
  // polar radius and Fby is 0.
  Fys = 0;
  FJw = Usable({FPole}) ? k.jw : 0;
  FJt = k.jt;
  Frx = 0;
  Fis = PolarRadius(*this);
  Fby = 0;
}

void TProfilH::CalcProperties() {
  const Cm c(*this);
  double tm = c.t;
  // Each wall's share of the flange is s / 2 - g: with s = 20 and g = 1 the fillet must exceed 4.5
  // cm. The first test guards the division by s - g inside HollowFlange, the second the one in
  // this condition.
  if (Sign(c.s - c.g) != 0 && Sign(c.s / 2 - c.g) != 0 && c.vx / (c.s / 2 - c.g) > 0.5) {
    tm = HollowFlange(c.t, c.h, c.s, c.g, c.vy);
  }
  Ftm = Ftm2 = tm * 10;
  Fys = FJw = FJt = Frx = Fby = 0;
  Fis = PolarRadius(*this);
}

void TProfilR::CalcProperties() {
  // CheckDimensions sets Ft to 0 for this shape, so after it both mean thicknesses are 0 as well.
  Ftm = Ftm2 = Ft;
  Fys = FJw = FJt = Frx = Fby = 0;
  Fis = PolarRadius(*this);
}

void TProfilD::CalcProperties() {
  // For the triangle, as for the rectangle below, these two fields carry the width and the height
  // instead of mean flange thicknesses.
  Ftm = Fs;
  Ftm2 = Fh;
  Fys = FJw = FJt = Frx = Fby = 0;
  Fis = PolarRadius(*this);
}

void TProfilB::CalcProperties() {
  Ftm = Fs;
  Ftm2 = Fh;
  // The torsion constant is the one stability value here that is computed from the sides; the
  // warping and shear centre values are set to 0.
  FJt = RectangleTorsion(Cm(*this).Plane(), TermOrder::kFramecalc);
  Fys = FJw = Frx = Fby = 0;
  if (Sign(FPole) > 0) Fis = sqrt(FJx / FPole + FJy / FPole);
}

}  // namespace framecalc::sections
