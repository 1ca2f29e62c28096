#pragma once
// Helpers shared by the profile sources; not for other code.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "designmodule/kernel/number_geometry.h"
#include "designmodule/kernel/profile.h"
#include "framecalc/sections/profile_properties.h"

namespace designmodule::detail {

// Zero, positive and negative as the profile family compares: within 10^-5.
inline int Sign5(double x) { return SignEps(5, x); }
inline bool IsZero(double x) { return SignEps(5, x) == 0; }

// The RGB value of an option colour, system colours resolved.
TColor RgbOf(TColor colour);
// The fill colour of the material's kind.
TColor MaterialColour(const TMaterial* material);

inline double Sq(double v) { return v * v; }
inline double Cube(double v) { return v * v * v; }

// Catalogue values are decimal tenths, so a product that lands a hair below
// a whole tenth (0.655 * 20) keeps that tenth; otherwise towards zero.
inline double Trunc01(double v) {
  const double tenths = 10 * v;
  const double nearest = std::round(tenths);
  if (std::fabs(tenths - nearest) < 1e-9 * std::max(1.0, std::fabs(tenths))) return nearest / 10;
  return std::trunc(tenths) / 10;
}
// To 0.1 mm, halves to even.
inline double Round01(double v) { return std::nearbyint(10 * v) / 10; }

// Rounds to even; a value that does not fit 32 bits is a range error.
inline std::int32_t RoundInt32(double v) {
  const double r = std::nearbyint(v);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw std::range_error("profile: value out of range");
  return static_cast<std::int32_t>(r);
}

inline TModelPoint Pt(double x, double y) {
  TModelPoint p;
  p.X = x;
  p.Y = y;
  return p;
}

// The dimensions of a profile in cm, for the property formulas.
struct Cm {
  explicit Cm(const TProfil& p)
      : h(p.Height / 10), s(p.Width / 10), c(p.Lip / 10), g(p.Web / 10), t(p.Flange / 10), vx(p.FilletX / 10),
        vy(p.FilletY / 10), ex(p.CentroidX / 10), ey(p.CentroidY / 10), s2(p.Width2 / 10), t2(p.Flange2 / 10),
        r(p.RootRadius / 10), r1(p.ToeRadius / 10) {}
  framecalc::sections::SectionDimensions Plane() const { return {h, s, g, t, s2, t2, vx, vy}; }
  double h, s, c, g, t, vx, vy, ex, ey, s2, t2, r, r1;
};

}  // namespace designmodule::detail
