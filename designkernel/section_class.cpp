/*
 * Finds the class of a steel section, 1 to 4, from the slenderness of its walls under given
 * forces, with compression negative. ClassOf picks a rule for each wall; all rules but TubeRule
 * take the stresses at the wall's two ends from StressesAlong, and they lift one shared class
 * through RaiseClass. A last loop over the shear walls may set it to 4. GoverningClassOf runs
 * ClassOf for the lowest axial force and for the extreme bending components of a bar, one at a
 * time, and keeps the highest result. The public functions feed these two with either form of
 * walls.
 */
#include "designkernel/section_class.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "designkernel/plane_geometry.h"
#include "designkernel/property_functions.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/section.h"

namespace designkernel {

namespace fs = framecalc::sections;
namespace fm = framecalc::model;

namespace detail {

// The stresses along one wall and what the class limits take from them.
struct ClassStresses {
  // S1 belongs to the wall's end X1, Y1 and S2 to X2, Y2; Min is the largest compression, as
  // compression is negative.
  double S1 = 0, S2 = 0, Min = 0, Max = 0;
  double Psi = 0;     // mean stress over the largest compression
  double AlphaC = 1;  // compressed fraction of the wall's length
};

// As NormalStress (property_functions.h), from the section's facts.
double NormalStressOf(const SectionClassFacts& section, double N, double M1, double M2, double c2, double c1) {
  if (section.NoProfiles != 0) return 0;
  return N / section.Area * 1e4 + (M1 * c1 / section.J1 - M2 * c2 / section.J2) * 1e6;
}

ClassStresses StressesAlong(const SectionClassFacts& section, const SectionClassWall& w, double N, double Mx,
                            double My) {
  ClassStresses s;
  // X goes in as c2, which pairs it with My and J2, and Y as c1 with Mx and J1; swapping them
  // would still compile.
  s.S1 = NormalStressOf(section, N, Mx, My, w.X1 / 10, w.Y1 / 10);
  s.S2 = NormalStressOf(section, N, Mx, My, w.X2 / 10, w.Y2 / 10);
  s.Min = std::min(s.S1, s.S2);
  s.Max = std::max(s.S1, s.S2);
  // With S1 = -200 and S2 = 100 this is -50 / -200 = 0.25. A Min of zero gives no usable number,
  // so the rules test Compressed before they read it.
  s.Psi = ((s.S1 + s.S2) / 2) / s.Min;
  // A uniformly stressed wall is compressed over its whole length.
  if (w.SupportedEnds == 1) {
    // Measured from whichever end is compressed: -100 and 50 give 100 / 150, and 50 and -100 give
    // -100 / -150, both 0.667.
    if (FloatSign(s.S2 - s.S1) != 0) s.AlphaC = FloatSign(s.S1) < 0 ? -s.S1 / (s.S2 - s.S1) : s.S2 / (s.S2 - s.S1);
  } else if (FloatSign(s.Max - s.Min) != 0) {
    s.AlphaC = -s.Min / (s.Max - s.Min);
  }
  return s;
}

bool Compressed(const ClassStresses& s) { return FloatSign(s.Min) < 0; }

// Raises the class by three limits of slenderness, each tested only when
// the one before was exceeded; a rule without a third limit stops at 3.
void RaiseClass(int& cls, double lambda, double limit2, double limit3, std::optional<double> limit4) {
  if (!(lambda > limit2)) return;
  // max keeps a higher class that an earlier wall has set, so the order of the walls does not
  // matter.
  cls = std::max(cls, 2);
  if (!(lambda > limit3)) return;
  cls = std::max(cls, 3);
  if (limit4 && lambda > *limit4) cls = 4;
}

double InternalK(double psi, double a, double length) {
  double k = FloatSign(psi) >= 0 ? 0.6 * psi + 0.4 : 0.4 / (1 - psi);
  // For a wall longer than the member the sum is above 2, so k falls: a / length = 0.5 gives 2.5
  // and 0.8 k. At equal lengths the sum is 2 and k would not change.
  if (a / length < 1 && psi >= 0.5) k = 2 * k / (a / length + length / a);
  return k;
}

struct ClassContext {
  const SectionClassFacts& Section;
  double N, Mx, My;
  double Eps;
  double MemberLength;
};

void InternalRule(const ClassContext& c, const SectionClassWall& w, int& cls) {
  const ClassStresses s = StressesAlong(c.Section, w, c.N, c.Mx, c.My);
  if (!Compressed(s)) return;
  const double lambda = w.Length / w.Thickness;
  const double e = c.Eps;
  if (FloatSign(s.Max) <= 0) {
    RaiseClass(cls, lambda, 33 * e, 39 * e, 42 * e);
  } else {
    // In pure bending, -200 and 200, AlphaC is 0.5 and Psi is 0, so k is 0.4 and the limits are
    // 66, 78 and 105 times e.
    const double k = InternalK(s.Psi, c.MemberLength, w.Length);
    RaiseClass(cls, lambda, 33 * e / s.AlphaC, 39 * e / s.AlphaC, 42 * e / k);
  }
}

void BoxRule(const ClassContext& c, const SectionClassWall& w, int& cls) {
  const ClassStresses s = StressesAlong(c.Section, w, c.N, c.Mx, c.My);
  if (!Compressed(s)) return;
  const double lambda = w.Length / w.Thickness;
  const double e = c.Eps;
  const double ac = s.AlphaC;
  if (std::fabs(ac - 1) <= 1e-5 && std::fabs(s.Psi - 1) <= 1e-5) {
    RaiseClass(cls, lambda, 23 * e, 25 * e, 28 * e);
  } else if (ac >= 0.5 && ac < 1 && s.Psi >= 0 && s.Psi < 1) {
    const double k = InternalK(s.Psi, c.MemberLength, w.Length);
    // An AlphaC of 0.64 gives 0.64 × 0.8 = 0.512, which widens 23 e to about 44.9 e.
    const double root = ac * std::sqrt(ac);
    RaiseClass(cls, lambda, 23 * e / root, 25 * e / root, (42 - 14 * s.Psi) * e / k);
  }
}

void OutstandRule(const ClassContext& c, const SectionClassWall& w, int& cls) {
  const ClassStresses s = StressesAlong(c.Section, w, c.N, c.Mx, c.My);
  if (!Compressed(s)) return;
  if (!(c.MemberLength / w.Length >= 1.6) || FloatSign(s.Psi) < 0) return;
  const double lambda = w.Length / w.Thickness;
  const double e = c.Eps;
  const double ac = s.AlphaC;
  // At a Psi of 1 k is 3 and 42 / k is 14, the limit of the fully compressed wall; at 0 k is 2.2
  // and the limit 19.1.
  const double k = 0.8 * s.Psi + 2.2;
  const bool heldCompressed = FloatSign(s.S1) < 0;
  const bool freeCompressed = FloatSign(s.S2) < 0;
  if (heldCompressed && freeCompressed) {
    RaiseClass(cls, lambda, 9 * e, 10 * e, 14 * e);
  } else if (freeCompressed) {
    RaiseClass(cls, lambda, 9 * e / ac, 10 * e / ac, 42 * e / k);
  } else {
    const double root = ac * std::sqrt(ac);
    RaiseClass(cls, lambda, 9 * e / root, 10 * e / root, std::nullopt);
  }
}

void TubeRule(const ClassContext& c, const SectionClassWall& w, int& cls) {
  // No stress is looked at, so the wall counts under any forces. With fd = 305 e2 is 0.705 and the
  // first limit 35.2.
  const double e2 = c.Eps * c.Eps;
  RaiseClass(cls, w.Length / w.Thickness, 50 * e2, 70 * e2, 100 * e2);
}

// The bending components about x and about y at one point of the bar.
struct Components {
  double X = 0, Y = 0;
};

// A wall of either list as the rules read it.
const SectionClassWall& WallOf(const SectionClassWall& wall) { return wall; }
SectionClassWall WallOf(const std::unique_ptr<TScianka>& wall) { return SectionClassWallOf(*wall); }

template <class Walls, class ShearWalls>
int ClassOf(const SectionClassFacts& section, const Walls& walls, const ShearWalls& shearWalls,
            std::uint8_t hotFinished, double fd, double N, double Mx, double My, double bendingAboutX,
            double bendingAboutY, double memberLength) {
  int cls = 1;
  // Eps is 1 at fd = 215 and falls for stronger steel, tightening the limits; fd must be above
  // zero.
  const ClassContext c{section, N, Mx, My, std::sqrt(215 / fd), memberLength};
  for (const auto& wall : walls) {
    // WallOf may return a temporary; the const reference keeps it alive for this pass of the loop.
    const SectionClassWall& w = WallOf(wall);
    if (w.SupportedEnds == 1) {
      OutstandRule(c, w, cls);
    } else if (w.IsTubeWall != 0) {
      if (hotFinished != 0) {
        InternalRule(c, w, cls);
      } else {
        TubeRule(c, w, cls);
      }
    } else if (w.IsBoxWall != 0) {
      if (hotFinished != 0) {
        InternalRule(c, w, cls);
      } else {
        BoxRule(c, w, cls);
      }
    } else {
      InternalRule(c, w, cls);
    }
  }
  // Walls in an evaluated plane of bending, too slender in shear.
  for (const auto& wall : shearWalls) {
    const SectionClassWall& w = WallOf(wall);
    // The rise over the length is the sine of the wall's slope, so 0.087 admits about 5 degrees.
    // Of the bending values it counts only whether they are zero.
    const bool alongX = std::fabs(w.Y2 - w.Y1) / w.Length < 0.087 && FloatSign(bendingAboutY) != 0;
    const bool alongY = std::fabs(w.X2 - w.X1) / w.Length < 0.087 && FloatSign(bendingAboutX) != 0;
    if (!alongX && !alongY) continue;
    const double limit = (w.SupportedEnds == 0 ? 15 : w.SupportedEnds == 1 ? 25 : 70) * c.Eps;
    if (w.Length / w.Thickness > limit) cls = 4;
  }
  return cls;
}

template <class Walls, class ShearWalls>
int GoverningClassOf(const fm::TModelTables& tables, const SectionClassFacts& section, const Walls& walls,
                     const ShearWalls& shearWalls, std::uint8_t hotFinished, int barNumber, double memberLength,
                     double momentStart, double momentEnd, double transverseLoad, double transverseFactor, double fd) {
  if (section.Kind >= 1 && section.Kind <= 10) return 4;

  const double L = tables.Bar(barNumber).Length;
  const double alpha = section.Alfa * framecalc::kernel::kDegToRad;
  const double ca = std::cos(alpha);
  const double sa = std::sin(alpha);
  const auto componentsAt = [&](double x, int side) {
    const double m = fm::BarValueAt(tables, fm::BarMomentAt, barNumber, side, x);
    const double t = transverseFactor *
                     (momentStart + (momentEnd - momentStart) * x / L + transverseLoad * x * (L - x) / 2);
    // At an alpha of 0 this is X = -m and Y = t: the bar's own moment bends about x, the
    // transverse one about y.
    return Components{-m * ca + t * sa, m * sa + t * ca};
  };
  // The extreme components: at the bar's own extreme moment, at the vertex
  // of the transverse parabola and at sixteenths of the bar.
  const auto extremes = [&](fm::TBarExtreme (*find)(const fm::TModelTables&, fm::TBarResultFunction, int), double outside, auto better) {
    Components e{outside, outside};
    const fm::TBarExtreme at = find(tables, fm::BarMomentAt, barNumber);
    if (FloatSign(at.X) >= 0 && FloatSign(at.X - L) <= 0) e = componentsAt(at.X, at.Side);
    const auto keep = [&](const Components& c) {
      // X and Y are kept apart, so the two may come from different points of the bar.
      if (better(c.X, e.X)) e.X = c.X;
      if (better(c.Y, e.Y)) e.Y = c.Y;
    };
    if (FloatSign(transverseLoad) != 0) {
      // Where the slope of t is zero: with L = 6, load 2 and end moments 0 and -6 it is (36 - 6) /
      // 12 = 2.5. Equal end moments give the middle.
      const double x0 = (L * L * transverseLoad / 2 + momentEnd - momentStart) / (L * transverseLoad);
      if (x0 >= 0 && x0 <= L) keep(componentsAt(x0, 1));
    }
    // The turned sum of m and t can peak where neither does, so 17 points, both ends included, are
    // tried as well.
    for (int i = 0; i <= 16; ++i) keep(componentsAt(i * L / 16, 1));
    return e;
  };

  int result = 1;
  const auto classOf = [&](double n, double mx, double my, double aboutX, double aboutY) {
    result = std::max(result, ClassOf(section, walls, shearWalls, hotFinished, fd, n, mx, my, aboutX, aboutY,
                                      memberLength));
  };
  const double n = fm::BarMinOf(tables, fm::BarAxialAt, barNumber).Value;
  if (FloatSign(n) < 0) classOf(n, 0, 0, 0, 0);
  const Components smallest = extremes(fm::BarMinOf, 1e20, [](double v, double kept) { return v < kept; });
  if (FloatSign(smallest.X) < 0) classOf(0, smallest.X, 0, 1, 0);
  if (FloatSign(smallest.Y) < 0) classOf(0, 0, smallest.Y, 0, 1);
  const Components largest = extremes(fm::BarMaxOf, 1e-20, [](double v, double kept) { return v > kept; });
  // The opposite sign compresses the other side of the section, so both signs are run.
  if (FloatSign(largest.X) > 0) classOf(0, largest.X, 0, 1, 0);
  if (FloatSign(largest.Y) > 0) classOf(0, 0, largest.Y, 0, 1);
  return result;
}

}  // namespace detail

SectionClassFacts SectionClassFactsOf(const fs::TPrzekroj& section) {
  SectionClassFacts f;
  f.Kind = section.Kind, f.NoProfiles = section.Profiles.empty() ? 1 : 0;
  f.Alfa = section.Alfa, f.Area = section.Area, f.J1 = section.J1, f.J2 = section.J2;
  return f;
}

SectionClassWall SectionClassWallOf(const TScianka& wall) {
  SectionClassWall w;
  w.X1 = wall.X1, w.Y1 = wall.Y1, w.X2 = wall.X2, w.Y2 = wall.Y2, w.Length = wall.Length, w.Thickness = wall.Thickness;
  w.IsTubeWall = wall.IsTubeWall, w.IsBoxWall = wall.IsBoxWall, w.SupportedEnds = wall.SupportedEnds;
  return w;
}

// Takes all forces at once, while GoverningExtremeCheck runs them one by one.
int SectionClass(const fs::TPrzekroj& section, const TSciankaList& walls, const TSciankaList& shearWalls,
                 std::uint8_t hotFinished, double fd, double N, double Mx, double My, double bendingAboutX,
                 double bendingAboutY, double memberLength) {
  return detail::ClassOf(SectionClassFactsOf(section), walls, shearWalls, hotFinished, fd, N, Mx, My, bendingAboutX,
                         bendingAboutY, memberLength);
}

int GoverningExtremeCheck(const fm::TModelTables& m, const SectionClassFacts& section,
                          std::span<const SectionClassWall> walls, std::span<const SectionClassWall> shearWalls,
                          std::uint8_t hotFinished, int barNumber, double memberLength, double momentStart,
                          double momentEnd, double transverseLoad, double transverseFactor, double fd) {
  return detail::GoverningClassOf(m, section, walls, shearWalls, hotFinished, barNumber, memberLength, momentStart,
                                  momentEnd, transverseLoad, transverseFactor, fd);
}

// The section's facts are copied out once here; the walls are converted on each read in WallOf.
int GoverningExtremeCheck(const fm::TModelTables& m, const fs::TPrzekroj& section, const TSciankaList& walls,
                          const TSciankaList& shearWalls, std::uint8_t hotFinished, int barNumber,
                          double memberLength, double momentStart, double momentEnd, double transverseLoad,
                          double transverseFactor, double fd) {
  return detail::GoverningClassOf(m, SectionClassFactsOf(section), walls, shearWalls, hotFinished, barNumber,
                                  memberLength, momentStart, momentEnd, transverseLoad, transverseFactor, fd);
}

}  // namespace designkernel
