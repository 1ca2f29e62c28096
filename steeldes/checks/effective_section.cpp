/*
 * Reduces a section for local buckling of its walls and gives the ratios of effective to gross
 * properties. The actual forces give the utilisation; then unit compression and unit bending about
 * each axis are run in turn. Each run first finds every wall's reduction factor, may lower the
 * weakest walls' strength, and then takes the ineffective strips off a fresh copy of the gross
 * section. The walls carry strength and factors between these steps, so the order within a run
 * matters. For built-up kinds the buckling of a single branch finally caps the ratios.
 */
#include "steeldes/checks/effective_section.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "designkernel/plane_geometry.h"
#include "designkernel/property_functions.h"
#include "designkernel/wall_buckling.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/sections/section.h"
#include "steeldes/checks/code_values.h"
#include "steeldes/checks/wall_model.h"

namespace steeldes {

namespace fs = framecalc::sections;
namespace dk = designkernel;
using dk::Point2;
using framecalc::kernel::FloatSign;

namespace {

constexpr std::uint16_t kTextDimensioning = 701;
constexpr std::uint16_t kTextWallSlenderness = 703;
constexpr double kLimitSlenderness = 3;

// Sign of the value, else the fallback, else +1, so a unit moment is not zero. Mx = 0 with
// fallback -1 gives -1.
double SignOr(double value, int fallback) {
  if (FloatSign(value) != 0) return FloatSign(value);
  return fallback != 0 ? fallback : 1;
}

bool ClosedCurve(const dk::TScianka& wall, std::uint8_t weldingStresses) {
  return (wall.IsTubeWall != 0 || wall.IsBoxWall != 0) && weldingStresses != 0;
}

// What one pass of the local stability over the walls keeps.
struct StabilityPass {
  double MaxUtilisation = 0;
  double MinProduct = 1e20;  // the smallest φp·fd
  double Phi = 1;            // φp of the wall that gives it
  int Index = 0;             // its 1-based index
};

// Finds each wall's factor and utilisation for the given forces. It sets every wall's strength
// back to fd first, which undoes any lowering from an earlier run and must precede the
// slenderness, which reads that strength. The stored factors are what the search for the second
// weakest wall compares.
StabilityPass WallLocalStability(EngineState& engine, const fs::TPrzekroj& section, dk::TSciankaList& walls,
                                 std::uint8_t weldingStresses, double fd, double a, double N, double Mx, double My) {
  StabilityPass pass;
  for (std::size_t i = 0; i < walls.size(); ++i) {
    dk::TScianka& w = *walls[i];
    w.DesignStrength = fd;
    const WallSlenderness s = WallSlendernessOf(section, w, N, Mx, My, a);
    w.ReductionFactor = s.Checked ? LocalBucklingFactorC(engine, ClosedCurve(w, weldingStresses), s.Nu, s.Lambda) : 1.0;
    // Compression is negative, so the smaller stress is the most compressed end. 120 MPa with a
    // factor of 0.8 at fd = 215 gives 0.698.
    w.WallUtilisation = std::fabs(std::min(s.Sigma1, s.Sigma2)) * 0.001 / w.ReductionFactor / fd;
    pass.MaxUtilisation = std::max(pass.MaxUtilisation, w.WallUtilisation);
    const double product = w.ReductionFactor * w.DesignStrength;
    // Of equally weak walls the first one is kept.
    if (product < pass.MinProduct) {
      pass.MinProduct = product;
      pass.Phi = w.ReductionFactor;
      pass.Index = static_cast<int>(i) + 1;
    }
  }
  return pass;
}

// Several walls can share the smallest product, such as two equal flanges, so they are matched by
// value and not by index.
bool AtProduct(const dk::TScianka& w, double product) {
  return FloatSign(w.ReductionFactor * w.DesignStrength - product) == 0;
}

// The weakest wall among those that do not give the smallest product.
const dk::TScianka* SecondWeakest(const dk::TSciankaList& walls, double minProduct) {
  // Stays null when all walls share the smallest product; the callers then lower nothing and keep
  // a second factor of 1.
  const dk::TScianka* second = nullptr;
  double product = 1e20;
  for (const auto& w : walls) {
    if (AtProduct(*w, minProduct)) continue;
    if (w->ReductionFactor * w->DesignStrength < product) {
      product = w->ReductionFactor * w->DesignStrength;
      second = w.get();
    }
  }
  return second;
}

// The section in mm units with the ineffective strips taken away.
struct Accumulators {
  // Sx sums area times y and Sy area times x, so the centroid is x = Sy / A and y = Sx / A.
  double A = 0, Jx = 0, Jy = 0, Jxy = 0, Sx = 0, Sy = 0;
};

// Moves a point of the wall's centre line half a thickness away from the axes, to the outer face.
// A horizontal wall 10 mm thick at y = 95 gives y = 100 with x unchanged. A coordinate on an axis
// stays there.
Point2 Outward(double x, double y, const dk::TScianka& w) {
  const double half = w.Thickness / 2;
  return {x + FloatSign(x) * std::fabs((w.Y2 - w.Y1) * half / w.Length),
          y + FloatSign(y) * std::fabs((w.X2 - w.X1) * half / w.Length)};
}

// Subtracts the wall's ineffective strip from the sums and adds the wall's effective extremes to
// the points. The slenderness is worked out again because the wall's strength may have been
// lowered since the stability run.
void RemoveIneffectiveWallPart(EngineState& engine, const fs::TPrzekroj& section, dk::TScianka& w,
                               std::uint8_t weldingStresses, double a, double N, double Mx, double My,
                               Accumulators& acc, std::vector<Point2>& points) {
  const WallSlenderness s = WallSlendernessOf(section, w, N, Mx, My, a);
  const double phi = s.Checked ? LocalBucklingFactorD(engine, ClosedCurve(w, weldingStresses), s.Nu, s.Lambda) : 1.0;
  w.ReductionFactorBending = phi;
  const double b = w.Length;
  const double t = w.Thickness;
  // Equals the strip's area As below, because the two effective parts add up to φ·b.
  acc.A -= (1 - phi) * b * t;
  const EffectiveParts parts = EffectivePartsOf(w, phi, s.Checked ? s.Nu : 1, s.Sigma1, s.Sigma2);
  const double dx = w.X2 - w.X1;
  const double dy = w.Y2 - w.Y1;
  // With b = 200, φ = 0.7 and ν = 1 both parts are 70, so a 60 mm strip is removed, centred at mid
  // = 0.5.
  const double ls = b - parts.C1 - parts.C2;
  const double As = ls * t;
  const double mid = (parts.C1 + ls / 2) / b;
  const double xm = w.X1 + mid * dx;
  const double ym = w.Y1 + mid * dy;
  // The strip's own inertias, across its thickness and along its length.
  const double G = t * t * As / 12;
  const double H = ls * ls * As / 12;
  const double c2 = (dx * dx - dy * dy) / (b * b);
  const double s2 = dx * dy / (b * b);
  // Turns the strip's own inertia to the section axes and adds the parallel-axis term: a
  // horizontal strip takes G from Jx and H from Jy, a vertical one the reverse.
  acc.Jx -= (G + H) / 2 + c2 * (G - H) / 2 + As * ym * ym;
  acc.Jy -= (G + H) / 2 - c2 * (G - H) / 2 + As * xm * xm;
  acc.Jxy -= s2 * (G - H) + As * xm * ym;
  acc.Sx -= As * ym;
  acc.Sy -= As * xm;
  points.push_back(Outward(w.X1, w.Y1, w));
  // A wall held at both ends loses its middle, so both ends remain as extremes. An outstanding
  // wall loses its free end and stops at C1.
  if (w.SupportedEnds == 2) {
    points.push_back(Outward(w.X2, w.Y2, w));
  } else {
    points.push_back(Outward(w.X1 + parts.C1 / b * dx, w.Y1 + parts.C1 / b * dy, w));
  }
}

// The wall ends on the compressed side of a unit moment: `coordinate`
// gives the end's distance across the axis, positive on that side.
template <typename Coordinate>
double CompressedFibreMax(const dk::TScianka& w, Coordinate coordinate) {
  // A result of 0 means that neither end is compressed; the caller then lowers no strength.
  double far = 0;
  for (const double c : {coordinate(w.X1, w.Y1), coordinate(w.X2, w.Y2)}) {
    if (c > 0) far = std::max(far, c);
  }
  return far;
}

template <typename Coordinate>
double CompressedFibreMin(const dk::TScianka& w, Coordinate coordinate) {
  double near = 1e20;
  for (const double c : {coordinate(w.X1, w.Y1), coordinate(w.X2, w.Y2)}) {
    if (c > 0) near = std::min(near, c);
  }
  return near;
}

// The effective section's own inertia about its centroid and principal
// axes; the points follow.
struct Inertia {
  double J1 = 0, J2 = 0;
};

// Moves the sums and points to the effective centroid and turns them to the principal axes. The
// sums are a copy, while the points change in place for the modulus that follows.
Inertia CentreAndTurn(const fs::TPrzekroj& section, Accumulators acc, std::vector<Point2>& points) {
  const double xc = acc.Sy / acc.A;
  const double yc = acc.Sx / acc.A;
  acc.Jx -= acc.A * yc * yc;
  acc.Jy -= acc.A * xc * xc;
  acc.Jxy -= acc.A * xc * yc;
  for (Point2& p : points) {
    p.x -= xc;
    p.y -= yc;
  }
  double angle = 0;
  // Equal moments would make the divisor below zero; the principal axes then lie at 45° on the
  // side given by the sign of Jxy.
  if (FloatSign(acc.Jx - acc.Jy) == 0) {
    angle = FloatSign(acc.Jxy / ((acc.Jx + acc.Jy) / 2)) * -45.0;
  } else {
    angle = std::atan(-2 * acc.Jxy / (acc.Jx - acc.Jy)) / 2 * framecalc::kernel::kRadToDeg;
    // The halved arctangent stays within 45°, so when Jy is the larger a quarter turn brings the
    // first axis onto the major one. Jx = 100, Jy = 300, Jxy = 0 gives 90°.
    if (acc.Jx - acc.Jy < 0) angle = FloatSign(angle) == 0 ? angle + 90 : angle - FloatSign(angle) * 90;
  }
  Inertia j{acc.Jx, acc.Jy};
  // A gross section with equal principal moments keeps its axes: moments and points are only
  // shifted, not turned.
  if (FloatSign(section.J1 - section.J2) != 0) {
    const double mean = (acc.Jx + acc.Jy) / 2;
    // Jx = 300, Jy = 100 and Jxy = 50 give 200 ± 111.8, so 311.8 and 88.2.
    const double radius = std::sqrt(acc.Jxy * acc.Jxy + (acc.Jx - acc.Jy) * (acc.Jx - acc.Jy) / 4);
    j = {mean + radius, mean - radius};
    const double r = angle * framecalc::kernel::kDegToRad;
    const double c = std::cos(r);
    const double s = std::sin(r);
    for (Point2& p : points) p = {p.x * c + p.y * s, -p.x * s + p.y * c};
  }
  return j;
}

// The modulus of the effective section at its compressed extreme fibre,
// the one with the smaller s·coordinate.
double EffectiveModulus(const std::vector<Point2>& points, bool alongY, double J, double s) {
  if (points.empty()) return 0;
  double low = 1e300, high = -1e300;
  for (const Point2& p : points) {
    const double v = alongY ? p.y : p.x;
    low = std::min(low, v);
    high = std::max(high, v);
  }
  // For J = 2e7 mm⁴ and edges at -95 and 105, s = 1 picks -95 and gives 210.5 cm³, while s = -1
  // picks 105 and gives 190.5 cm³.
  const double a = s * high / J;
  const double b = s * low / J;
  return (a < b ? 1 / std::fabs(a) : 1 / std::fabs(b)) * 0.001;
}

double ByState(std::uint8_t state, double phi, double secondPhi, double ratio) {
  double v = Round3(phi);
  if (state == kStatePostCritical) v = Round3(ratio);
  if (state == kStateLimitedPostCritical) v = Round3(secondPhi * ratio);
  return std::min(v, 1.0);
}

}  // namespace

// Reports an overly slender wall once per bar, since the factors are asked for wall by wall and
// run by run. Batch mode only sets a flag; otherwise the notifier is used if there is one, else a
// message box.
void WarnWallSlendernessOnce(EngineState& engine, bool dimensioningCaption) {
  EngineState& e = engine;
  if (e.CurrentBar == e.WallWarnedBar) return;
  if (e.BatchMode != 0) {
    e.SlendernessWarningWall = 1;
  } else {
    const std::string text = framecalc::kernel::LoadResText(kTextWallSlenderness);
    const unsigned icon = framecalc::kernel::kMbIconError;
    if (e.Notifier != nullptr) {
      if (dimensioningCaption) {
        e.Notifier->NotifyWithCaption(framecalc::kernel::LoadResText(kTextDimensioning), text, icon);
      } else {
        e.Notifier->Notify(text, icon);
      }
    } else if (dimensioningCaption) {
      framecalc::kernel::ShowMessageBox(framecalc::kernel::LoadResText(kTextDimensioning), text,
                                        framecalc::kernel::kMbOk | icon);
    } else {
      framecalc::kernel::AppMessageBox(text, framecalc::kernel::kMbOk | icon);
    }
  }
  // Set in batch mode too; without it every further slender wall of the bar would report again.
  e.WallWarnedBar = e.CurrentBar;
}

// Up to λ = 3 the kernel's two curves of the code give the values; beyond
// it each variant has its own result and the message.
double LocalBucklingFactorA(EngineState& engine, bool flag, double nu, double lambda) {
  if (lambda > kLimitSlenderness) {
    WarnWallSlendernessOnce(engine, true);
    // This variant leaves the wall unreduced beyond the limit, unlike the other three.
    return 1;
  }
  return dk::WallBucklingFactor(flag, nu, lambda, engine.KernelWarnings);
}

double LocalBucklingFactorB(EngineState& engine, bool flag, double nu, double lambda) {
  if (lambda > kLimitSlenderness) {
    WarnWallSlendernessOnce(engine, true);
    return 0.001;
  }
  return dk::WallEffectiveFactor(flag, nu, lambda, engine.KernelWarnings);
}

double LocalBucklingFactorC(EngineState& engine, bool flag, double nu, double lambda) {
  if (lambda > kLimitSlenderness) {
    WarnWallSlendernessOnce(engine, false);
    // Not 0, because the stability run divides the wall's stress by this factor.
    return 0.001;
  }
  return dk::WallBucklingFactor(flag, nu, lambda, engine.KernelWarnings);
}

double LocalBucklingFactorD(EngineState& engine, bool flag, double nu, double lambda) {
  if (lambda > kLimitSlenderness) {
    WarnWallSlendernessOnce(engine, false);
    // With 0 both effective parts vanish, so the whole wall is taken out of the effective section.
    return 0;
  }
  return dk::WallEffectiveFactor(flag, nu, lambda, engine.KernelWarnings);
}

// Gives the wall's end stresses and, if it is compressed, its relative slenderness. The caller
// must have set the wall's design strength. The coordinates are in mm and go to the stress
// function in cm.
WallSlenderness WallSlendernessOf(const fs::TPrzekroj& section, const dk::TScianka& w, double N, double Mx,
                                  double My, double distA) {
  WallSlenderness s;
  s.Sigma1 = dk::NormalStress(section, N, Mx, My, w.X1 / 10, w.Y1 / 10);
  s.Sigma2 = dk::NormalStress(section, N, Mx, My, w.X2 / 10, w.Y2 / 10);
  const double sigmaMin = std::min(s.Sigma1, s.Sigma2);
  // Without compression at either end the wall cannot buckle; only the stresses are filled in and
  // Checked stays false.
  if (FloatSign(sigmaMin) >= 0) return s;
  // Mean stress over the most compressed one: -200 and -100 give 0.75, pure bending gives 0, and a
  // wall mostly in tension a negative value.
  const double nu = ((s.Sigma1 + s.Sigma2) / 2) / sigmaMin;
  const double b = w.Length;
  const bool unlimited = FloatSign(distA) == 0;
  double K = 0;
  if (w.SupportedEnds == 2) {
    // Both formulas meet at 0.4 for ν = 0; uniform compression gives 1.
    K = nu >= 0 ? 0.4 + 0.6 * nu : 0.4 / (1 - nu);
    // A panel shorter than the wall's width is stiffer: a / b = 0.5 cuts K to 2K / 2.5 = 0.8K.
    if (!unlimited && distA / b < 1 && nu >= 0.5) K = 2 * K / (distA / b + b / distA);
  } else {
    // A short outstanding wall, or one whose mean stress is tension, is treated as not needing
    // reduction.
    if ((!unlimited && distA / b < 1.6) || nu < 0) return s;
    K = 0.8 * nu + 2.2;
  }
  s.Checked = true;
  s.Nu = nu;
  s.K = K;
  // b / t = 60 with K = 1 at 215 MPa gives 1.071. The slenderness falls with the strength, so
  // lowering a wall's strength enlarges its effective part.
  s.Lambda = std::sqrt(w.DesignStrength / kReferenceFd) * (b / w.Thickness) * K / 56;
  return s;
}

EffectiveParts EffectivePartsOf(const dk::TScianka& w, double phi, double nu, double sigma1, double sigma2) {
  const double b = w.Length;
  // An outstanding wall keeps one part, measured from its first end.
  if (w.SupportedEnds != 2) return {phi * b, 0};
  EffectiveParts p{b * phi * (0.2 * nu + 0.3), 0};
  p.C2 = phi * b - p.C1;
  // The first share is the smaller one and belongs at the more compressed end, so the parts swap
  // when that is the second end. b = 200, φ = 0.7 and ν = 0.5 give 56 and 84.
  if (sigma1 > sigma2) std::swap(p.C1, p.C2);
  return p;
}

EffectiveSectionResult EffectiveSection(EngineState& engine, const fs::TPrzekroj& section, dk::TSciankaList& walls,
                                        std::uint8_t weldingStresses, std::uint8_t state, double fd, double distA,
                                        double Mx, double My, double Vx, double Vy, double N, std::int32_t signMx,
                                        std::int32_t signMy) {
  static_cast<void>(Vx);
  static_cast<void>(Vy);
  EffectiveSectionResult result;
  const auto& profiles = section.Profiles;
  // A single profile of either shape returns the result's defaults, without even a utilisation.
  if (profiles.size() == 1 && (profiles[0]->FKsztalt == 'B' || profiles[0]->FKsztalt == 'D')) return result;
  const double a = distA;
  // The only run with the actual forces; the unit runs below overwrite what it leaves in the
  // walls.
  result.Value = WallLocalStability(engine, section, walls, weldingStresses, fd, a, N, Mx, My).MaxUtilisation;
  if (profiles.empty()) return result;

  double& effRatio1 = result.Ratio1;
  double& effRatio2 = result.Ratio2;
  double& effRatio3 = result.Ratio3;
  // For this shape the factors themselves serve as ratios: no strips are removed, and bending
  // about y takes the factor found about x.
  if (profiles[0]->FKsztalt == 'R') {
    const double phiN = WallLocalStability(engine, section, walls, weldingStresses, fd, a, -1, 0, 0).Phi;
    effRatio1 = phiN;
    double phiMin = phiN;
    const double phiM = WallLocalStability(engine, section, walls, weldingStresses, fd, a, 0, SignOr(Mx, 0), 0).Phi;
    effRatio2 = effRatio3 = phiM;
    if (phiM < phiMin) phiMin = phiM;
    result.PhiMin = phiMin;
    return result;
  }

  double& eccX = result.EccX;
  double& eccY = result.EccY;
  EffectiveSectionValues& data = result.Section;
  EffectiveSectionWalls& flags = result.GoverningWalls;
  result.UnitStates = true;
  double phiMin = 0;

  // Converted from cm to mm units. The static moments and the product of inertia start at 0, so
  // coordinates must be measured from the gross centroid along its principal axes.
  const Accumulators gross{section.Area * 100, section.J1 * 1e4, section.J2 * 1e4, 0, 0, 0};
  std::vector<Point2> points;
  const bool limited = state == kStateLimitedPostCritical;

  // Unit compression.
  {
    const StabilityPass pass = WallLocalStability(engine, section, walls, weldingStresses, fd, a, -1, 0, 0);
    flags.Compression = pass.Index;
    data.PhiSecondN = 1;
    if (limited) {
      if (const dk::TScianka* second = SecondWeakest(walls, pass.MinProduct)) {
        const double m2 = second->ReductionFactor * second->DesignStrength;
        data.PhiSecondN = second->ReductionFactor;
        for (auto& w : walls) {
          // The weakest walls may work past buckling only up to the second weakest wall's level.
          // At fd = 215 with factors 0.6 and 0.8 their strength drops to 172.
          if (AtProduct(*w, pass.MinProduct) && w->DesignStrength > m2) w->DesignStrength = m2;
        }
      }
    }
    Accumulators acc = gross;
    for (auto& w : walls) RemoveIneffectiveWallPart(engine, section, *w, weldingStresses, a, -1, 0, 0, acc, points);
    data.Ae = acc.A / 100;
    eccX = acc.Sy / acc.A;
    eccY = acc.Sx / acc.A;
    phiMin = Round3(pass.Phi);
    effRatio1 = ByState(state, pass.Phi, data.PhiSecondN, section.Area != 0 ? data.Ae / section.Area : 0);
  }

  // Unit bending about x (compressed where Mx·y < 0) and about y (where
  // My·x > 0).
  for (const bool aboutX : {true, false}) {
    // Extremes gathered for the previous state, already moved and turned in the bending case, must
    // not enter this one.
    points.clear();
    const double m = aboutX ? SignOr(Mx, signMx) : SignOr(My, signMy);
    const double mx = aboutX ? m : 0;
    const double my = aboutX ? 0 : m;
    const auto across = [aboutX, m](double x, double y) { return aboutX ? -m * y : m * x; };
    const StabilityPass pass = WallLocalStability(engine, section, walls, weldingStresses, fd, a, 0, mx, my);
    (aboutX ? flags.BendingX : flags.BendingY) = pass.Index;
    double& secondPhi = aboutX ? data.PhiSecondX : data.PhiSecondY;
    secondPhi = 1;
    if (limited) {
      if (const dk::TScianka* second = SecondWeakest(walls, pass.MinProduct)) {
        const double m2 = second->ReductionFactor * second->DesignStrength;
        const double far = CompressedFibreMax(*second, across);
        if (far > 0) {
          for (auto& w : walls) {
            if (AtProduct(*w, pass.MinProduct) && w->DesignStrength > m2) {
              // Stress grows with distance from the axis, so the limit is scaled by it: m2 = 172
              // at 100 mm allows 163.4 at 95 mm.
              w->DesignStrength = CompressedFibreMin(*w, across) * m2 / far;
            }
          }
        }
        secondPhi = second->ReductionFactor;
      }
    }
    Accumulators acc = gross;
    for (auto& w : walls) RemoveIneffectiveWallPart(engine, section, *w, weldingStresses, a, 0, mx, my, acc, points);
    const Inertia j = CentreAndTurn(section, acc, points);
    // The compressed fibre gives the smaller s·coordinate.
    const double s = aboutX ? m : -m;
    const double effective = EffectiveModulus(points, aboutX, aboutX ? j.J1 : j.J2, s);
    const double w1 = aboutX ? section.W1Top : section.W2Left;
    const double w2 = aboutX ? section.W1Bottom : section.W2Right;
    // Reversing the moment reverses s and so picks the modulus of the opposite edge.
    const double grossModulus = std::fabs(std::min(s * w1, s * w2));
    (aboutX ? data.Wecx : data.Wecy) = effective;
    (aboutX ? data.Wcx : data.Wcy) = grossModulus;
    if (pass.Phi < phiMin) phiMin = Round3(pass.Phi);
    (aboutX ? effRatio2 : effRatio3) =
        ByState(state, pass.Phi, secondPhi, grossModulus != 0 ? effective / grossModulus : 0);
  }

  // The shift is reported as zero in this state, though the unit compression run has worked one
  // out.
  if (state == kStateCritical) eccX = eccY = 0;
  result.PhiMin = phiMin;

  if (section.Kind >= 1 && section.Kind <= 10) {
    const fs::TProfil& first = *profiles[0];
    // The slenderness of one branch between connectors; the 10 turns the radius from cm to mm. a =
    // 800 mm with a radius of 2 cm gives 40 / 84 = 0.476 at 215 MPa.
    const double lambda1 =
        FloatSign(a) != 0 ? (a / (10 * first.Fi1)) / (84 * std::sqrt(kReferenceFd / fd)) : 0;
    const char curve = first.FKsztalt == 'I' && first.Fh / first.Fs > 1.2 ? 'b' : 'c';
    const double branchPhi = dk::BucklingCoefficient(curve, lambda1);
    result.BranchPhi = branchPhi;
    // Compression loads every branch, so its ratio is capped for all built-up kinds. PhiMin is
    // already stored and is not affected.
    effRatio1 = std::min(effRatio1, branchPhi);
    const bool turned = FloatSign(section.Alfa) != 0;
    const auto lower = [&](double& ratio) { ratio = std::min(ratio, branchPhi); };
    if (section.Kind <= 6) {
      if (profiles.size() >= 2) {
        const fs::TProfil& second = *profiles[1];
        // Branches spread along x are pushed and pulled by bending about y, so that ratio is
        // capped; a turned section swaps the two axes.
        if (FloatSign(first.Fy - second.Fy) == 0) lower(turned ? effRatio2 : effRatio3);
        if (FloatSign(first.Fx - second.Fx) == 0) lower(turned ? effRatio3 : effRatio2);
      }
    } else if (section.Kind <= 9) {
      // Here the branches are spread in both directions, so bending about either axis compresses
      // some of them.
      lower(effRatio2);
      lower(effRatio3);
    } else {
      lower(effRatio2);
    }
  }
  return result;
}

}  // namespace steeldes
