/*
 * Checks a section's walls for shear, for combined forces in its web panels and for elastic
 * stresses at a point. The walls and panels come from the engine's lists, which must be built for
 * the section before the calls; some reduction factors are written back into them. Stresses are
 * taken at wall ends, turned into a stress ratio, then a plate slenderness, then a buckling factor
 * that lowers the resistance. Compression is negative. Wall dimensions are in mm and section
 * properties in cm, hence the many powers of ten.
 */
#include "steeldes/checks/shear_stresses.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "designkernel/biaxial_stresses.h"
#include "designkernel/property_functions.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "steeldes/checks/code_values.h"
#include "steeldes/checks/effective_section.h"
#include "steeldes/checks/wall_model.h"

namespace steeldes {

namespace fs = framecalc::sections;
namespace dk = designkernel;
using framecalc::kernel::FloatSign;

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// A wall within this slope of an axis runs along it.
constexpr double kAlongAxis = 0.087;
// Points of the member within this distance of x are hole points.
constexpr double kAtHole = 0.01;

// At the reference strength, b/t = 112 and K = 0.5 give exactly 1.
double Slenderness(double fd, double b, double t, double K) { return std::sqrt(fd / kReferenceFd) * (b / t) * K / 56; }

// K of an internal plate under the stress ratio ν, corrected for a short
// plate (a < b, ν >= 0.5) unless DistA is 0 (unlimited).
double InternalK(double nu, double a, double b) {
  // Both branches meet at 0.4 for ν = 0; ν = 1 gives 1 and ν = -1 gives 0.2.
  double K = nu >= 0 ? 0.4 + 0.6 * nu : 0.4 / (1 - nu);
  // At a = b the divisor is 2 and K is unchanged, so there is no jump; a/b = 0.5 divides by 2.5
  // and gives 0.8 K.
  if (FloatSign(a) != 0 && a / b < 1 && nu >= 0.5) K = 2 * K / (a / b + b / a);
  return K;
}

double StressAt(const fs::TPrzekroj& section, double x, double y, double N, double MxC, double MyC) {
  return dk::NormalStress(section, N, MxC, MyC, x / 10, y / 10);
}

// The bending or uniform factor of a panel's resistance by the state.
double ResistanceFactor(EngineState& engine, dk::TSrodnik& panel, const WebPanelResult& r, std::uint8_t state,
                        bool flag, std::uint8_t weldingStresses, double sigmaA, double sigmaB, double distA,
                        double fd) {
  if (FloatSign(r.PanelP) != 0 || state == kStateCritical) {
    return WallBucklingFactor(engine, flag, sigmaA, sigmaB, panel, distA, fd);
  }
  if (state == kStatePostCritical || state == kStateLimitedPostCritical) {
    return WebModulusRatio(engine, panel, sigmaA, sigmaB, weldingStresses, distA, fd);
  }
  // An unknown state gives no resistance, which the panel check then replaces by a tiny value.
  return 0;
}

double RatioOf(double acting, double resistance) { return acting / resistance; }

}  // namespace

// Result in mm². A tube or box wall loses one thickness of its length at the corners: 200 by 10
// gives 1900. A wall with no supported end counts at 90 %.
double WallShearArea(const dk::TScianka& w) {
  const double L = w.Length;
  const double t = w.Thickness;
  if (w.IsTubeWall != 0 || w.IsBoxWall != 0) return t * (L - t);
  if (w.SupportedEnds == 0) return 0.9 * L * t;
  return L * t;
}

// The quotient is the sine of the wall's angle, so the limit is about 5 degrees. A wall inclined
// further to both axes belongs to neither direction.
bool WallAlongX(const dk::TScianka& w) { return std::fabs(w.Y2 - w.Y1) / w.Length < kAlongAxis; }
bool WallAlongY(const dk::TScianka& w) { return std::fabs(w.X2 - w.X1) / w.Length < kAlongAxis; }

double ShearBucklingFactor(EngineState& engine, double t, double b, double distA, double fd) {
  const double a = distA;
  double Kv = 0;
  if (b > 0) {
    if (a / b >= 1) {
      // Both branches give 0.65 at a = b; for long panels the value levels off at 0.8.
      Kv = std::min(0.65 * std::sqrt(2 - b / a), 0.8);
    } else {
      Kv = 0.65 * (a / b) * std::sqrt(2 - a / b);
    }
  }
  const double lambda = Slenderness(fd, b, t, Kv);
  if (lambda > 5) WarnWallSlendernessOnce(engine, true);
  // The factor is 1 up to a slenderness of 1 and falls as 1/λ beyond it: λ = 2 gives 0.5.
  const double phi = FloatSign(lambda) != 0 ? 1 / lambda : 1;
  return std::min(phi, 1.0);
}

ShearResistanceResult ShearResistance(EngineState& engine, const fs::TPrzekroj& section, double fd, double distA,
                                      double distB1) {
  static_cast<void>(distB1);
  ShearResistanceResult result;
  double& avX = result.Areas.AvX;
  double& avY = result.Areas.AvY;
  double& jwY = result.Areas.JwY;
  double& jwX = result.Areas.JwX;
  double& phiPvX = result.Areas.PhiPvX;
  double& phiPvY = result.Areas.PhiPvY;
  phiPvX = phiPvY = kInfinity;
  dk::TSciankaList& walls = engine.ShearWallModel;
  for (auto& wall : walls) {
    dk::TScianka& w = *wall;
    const double L = w.Length;
    const double t = w.Thickness;
    // The wall's second moment about its own middle, in mm⁴; the loop adds the parallel-axis share
    // and converts to cm⁴.
    const double own = L * L * L * t / 12;
    if (WallAlongX(w)) {
      avX += WallShearArea(w);
      w.ReductionFactor = ShearBucklingFactor(engine, t, L, distA, fd);
      // The weakest wall governs: its factor applies to the whole shear area in this direction.
      phiPvX = std::min(phiPvX, w.ReductionFactor);
      const double xm = (w.X1 + w.X2) / 2;
      jwX += (own + std::pow(xm - 10 * section.Xc, 2) * L * t) * 1e-4;
    }
    if (WallAlongY(w)) {
      avY += WallShearArea(w);
      w.ReductionFactor = ShearBucklingFactor(engine, t, L, distA, fd);
      phiPvY = std::min(phiPvY, w.ReductionFactor);
      const double ym = (w.Y1 + w.Y2) / 2;
      jwY += (own + std::pow(ym - 10 * section.Yc, 2) * L * t) * 1e-4;
    }
  }
  // Without a wall along an axis, two thirds of the walls' projections.
  if (avX < 0.01) {
    for (const auto& w : walls) avX += std::fabs(w->Y2 - w->Y1) * (2.0 / 3) * w->Thickness;
  }
  if (avY < 0.01) {
    for (const auto& w : walls) avY += std::fabs(w->X2 - w->X1) * (2.0 / 3) * w->Thickness;
  }
  avX /= 100;
  avY /= 100;
  if (phiPvX == kInfinity) phiPvX = 0;
  if (phiPvY == kInfinity) phiPvY = 0;
  // 20 cm² at 215 MPa with a factor of 1 give 0.58 · 20 · 215 / 10 = 249.4 kN.
  result.VRx = 0.58 * phiPvX * avX * fd / 10;
  result.VRy = 0.58 * phiPvY * avY * fd / 10;
  return result;
}

double WallBucklingFactor(EngineState& engine, bool flag, double sigmaA, double sigmaB, const dk::TSrodnik& panel,
                          double distA, double fd) {
  const double sigmaMin = std::min(sigmaA, sigmaB);
  // A panel without compression at either end can't buckle, so nothing is reduced; this also keeps
  // the division below off zero.
  if (FloatSign(sigmaMin) >= 0) return 1;
  // Mean over largest compression: 1 for uniform stress, 0 for pure bending; -100 and 50 give -25
  // / -100 = 0.25.
  const double nu = ((sigmaA + sigmaB) / 2) / sigmaMin;
  const double b = panel.InitialLength;
  const double K = InternalK(nu, distA, b);
  return LocalBucklingFactorA(engine, flag, nu, Slenderness(fd, b, panel.Thickness, K));
}

// Returns the effective section modulus of the buckled panel over that of the full one, and leaves
// the reduction factor in the panel.
double WebModulusRatio(EngineState& engine, dk::TSrodnik& panel, double sigmaA, double sigmaB,
                       std::uint8_t weldingStresses, double distA, double fd) {
  const double L = panel.Length;
  const double t = panel.Thickness;
  const double sigmaMin = std::min(sigmaA, sigmaB);
  double nu = 0;
  double phi = 1;
  if (FloatSign(sigmaMin) < 0 && panel.SupportedEnds == 2) {
    nu = ((sigmaA + sigmaB) / 2) / sigmaMin;
    const bool flag = (panel.IsBoxWall != 0 || panel.IsTubeWall != 0) && weldingStresses != 0;
    phi = LocalBucklingFactorB(engine, flag, nu, Slenderness(fd, L, t, InternalK(nu, distA, L)));
  }
  panel.ReductionFactorBending = phi;
  double c1 = L * phi;
  double c2 = 0;
  if (panel.SupportedEnds == 2) {
    // The effective length splits into a strip at each end: ν = 0 gives shares of 0.3 and 0.7, ν =
    // 1 two equal halves.
    c1 = L * phi * (0.2 * nu + 0.3);
    c2 = L * phi - c1;
    if (sigmaB > sigmaA) std::swap(c1, c2);
  }
  double W = 0;
  if (phi > 0) {
    const double h = L / 2;
    const double d1 = h - c1 / 2;
    const double d2 = h - c2 / 2;
    // Shift of the centroid of the two strips from mid-length. With no reduction the strips meet,
    // e is 0 and W equals the full L²t/6.
    const double e = (c1 * d1 - c2 * d2) / (c1 + c2);
    W = (c1 * c1 * c1 * t / 12 + (d1 - e) * (d1 - e) * c1 * t + c2 * c2 * c2 * t / 12 + (d2 + e) * (d2 + e) * c2 * t) /
        (std::fabs(e) + h);
  }
  // Under uniform stress there is no bending to compare moduli for, so the plain reduction factor
  // is returned.
  if (FloatSign(sigmaB - sigmaA) != 0) return W / (L * L * t / 6);
  return phi;
}

WebPanelsResult WebPanelsUtilisation(EngineState& engine, const fs::TPrzekroj& section, std::uint8_t state,
                                     std::uint8_t weldingStresses, double fd, double distA, double MxC, double MyC,
                                     double Vx, double Vy, double N, double localForceY, double localForceX, double VRx,
                                     double VRy, double effRatio1, double effRatio2, double effRatio3) {
  WebPanelsResult result;
  static_cast<void>(localForceY);
  static_cast<void>(localForceX);
  static_cast<void>(effRatio1);
  static_cast<void>(effRatio2);
  static_cast<void>(effRatio3);
  dk::TSrodnikList& panels = engine.WebList;
  // Results pair with panels by index, so both lists must have the same length.
  engine.WebResults.resize(panels.size());
  double& best = result.Utilisation;
  for (std::size_t i = 0; i < panels.size(); ++i) {
    dk::TSrodnik& p = *panels[i];
    WebPanelResult& r = engine.WebResults[i];
    const double L = p.Length;
    const double t = p.Thickness;
    const bool flag = p.IsBoxWall != 0 && weldingStresses != 0;
    // The entries outlive the call; without this a panel along neither axis would keep an earlier
    // shear.
    r.PanelV = r.PanelVR = r.PanelM = r.PanelMR = 0;
    const double s1 = StressAt(section, p.X1, p.Y1, N, MxC, MyC);
    const double s2 = StressAt(section, p.X2, p.Y2, N, MxC, MyC);
    r.PanelPhi = WallBucklingFactor(engine, flag, s2, s1, p, distA, fd);
    // Half the stress difference times L²t/6. Stresses come in kN/m² and lengths in mm, so 1e-9
    // gives kNm.
    r.PanelM = std::fabs(s1 - s2) * L * L * t / 12 * 1e-9;
    const double bending =
        ResistanceFactor(engine, p, r, state, flag, weldingStresses, (s1 - s2) / 2, (s2 - s1) / 2, distA, fd);
    r.PanelMR = L * L * bending * t / 6 * fd * 1e-6;
    if (WallAlongX(p)) {
      r.PanelV = Vx;
      r.PanelVR = VRx;
    }
    if (WallAlongY(p)) {
      r.PanelV = Vy;
      r.PanelVR = VRy;
    }
    const double mean = (s1 + s2) / 2;
    r.PanelN = mean * L * t * 1e-6;
    const double uniform = ResistanceFactor(engine, p, r, state, flag, weldingStresses, mean, mean, distA, fd);
    r.PanelNR = L * t * fd * 0.001;
    // Buckling lowers the axial resistance only in compression; a panel in tension keeps its full
    // strength.
    if (r.PanelN < 0) r.PanelNR *= uniform;

    // A missing resistance never divides.
    if (FloatSign(r.PanelPR) == 0) r.PanelPR = kInfinity;
    if (FloatSign(r.PanelVR) == 0) r.PanelVR = kInfinity;
    if (FloatSign(r.PanelMR) == 0) r.PanelMR = 1e-10;
    if (FloatSign(r.PanelNR) == 0) r.PanelNR = 1e-10;
    const double s = std::fabs(r.PanelN) / r.PanelNR + r.PanelM / r.PanelMR;
    const double pr = std::fabs(RatioOf(r.PanelP, r.PanelPR));
    const double v = RatioOf(r.PanelV, r.PanelVR);
    // A quadratic sum, not a linear ratio: s = 0.5, v = 0.4 and no local force give 0.25 + 0.16 =
    // 0.41.
    const double value = (s + pr) * (s + pr) - 3 * r.PanelPhi * s * pr + v * v;
    // The comparison is strict, so the first of equal panels is reported.
    if (std::fabs(value) > std::fabs(best)) {
      best = value;
      result.WorstPanel = static_cast<std::int32_t>(i);
    }
    for (auto [acting, resistance] :
         {std::pair{&r.PanelP, &r.PanelPR}, std::pair{&r.PanelV, &r.PanelVR}, std::pair{&r.PanelM, &r.PanelMR}}) {
      if (*resistance == kInfinity) *acting = *resistance = 0;
    }
  }
  return result;
}

ElasticStressResult ElasticStressUtilisation(EngineState& engine, const fs::TPrzekroj& section,
                                             std::uint8_t enlargedHoles, dk::TOtworList& wallHoles,
                                             const std::array<double, 8>& points, double x, double fd, double MxC,
                                             double MyC, double Vx, double Vy, double N) {
  ElasticStressResult result;
  StressValues& d = result.Values;
  bool atHole = false;
  for (int i = 1; i <= 5; ++i) {
    const double p = points[static_cast<std::size_t>(i)];
    // Negative entries are inactive. The tolerance is 10 mm, as both positions are in m.
    if (FloatSign(p) >= 0 && std::fabs(p - x) <= kAtHole) atHole = true;
  }
  d.PsiT = d.PsiC = d.PsiVx = d.PsiVy = 1;
  d.FdSigma = d.FdTau = d.FdRed = fd;
  const fs::TMaterial* material = section.Material;
  const auto tensileToYield = [material](double t) { return dk::SteelTensileToYield(material, t); };
  const auto holeAt = [&wallHoles](std::size_t i) { return i < wallHoles.size() ? wallHoles[i].Area : 0.0; };

  // Shear areas and their hole deductions.
  const dk::TSciankaList& shearWalls = engine.ShearWallModel;
  double tX = 0, tY = 0;
  for (std::size_t i = 0; i < shearWalls.size(); ++i) {
    const dk::TScianka& w = *shearWalls[i];
    const double area = w.Length * w.Thickness / 100;
    // At least a tenth of each wall remains, so the net factor can't reach zero through holes
    // alone.
    const double deduction = std::min(holeAt(i), 0.9 * area);
    if (WallAlongX(w)) {
      d.AvX += area;
      d.AvXHoles += deduction;
      tX = std::max(tX, w.Thickness);
    }
    if (WallAlongY(w)) {
      d.AvY += area;
      d.AvYHoles += deduction;
      tY = std::max(tY, w.Thickness);
    }
  }
  const auto shearStress = [&](double V, double av, double holes, double& psi, double& tau, double t) {
    if (FloatSign(av) == 0) return;
    psi = 0.8 * tensileToYield(t) * (av - holes) / av;
    // Away from a hole point the gross area counts, and at one the factor never exceeds 1.
    if (!atHole || psi > 1) psi = 1;
    // kN over cm² times 10 gives MPa: 100 kN on 20 cm² is 50 MPa.
    tau = std::fabs(V) / av / psi * 10;
  };
  shearStress(Vx, d.AvX, d.AvXHoles, d.PsiVx, d.TauX, tX);
  shearStress(Vy, d.AvY, d.AvYHoles, d.PsiVy, d.TauY, tY);
  d.TauMax = std::max(d.TauX, d.TauY);

  // Net areas at a hole point.
  if (atHole) {
    double psiT = 0, psiC = 0, gross = 0, total = 0;
    const dk::TSciankaList& walls = engine.WallModel;
    for (std::size_t i = 0; i < walls.size() && i < wallHoles.size(); ++i) {
      const dk::TScianka& w = *walls[i];
      const double area = w.Thickness * w.Length / 100;
      double& h = wallHoles[i].Area;
      // The reference writes the cap back into the caller's hole list, so later readers see the
      // reduced area.
      h = std::min(h, 0.9 * area);
      total += h;
      gross += area;
      psiT += h > 0 ? (area - h) * 0.8 * tensileToYield(w.Thickness) : area;
      psiC += h;
    }
    const double A = section.Area;
    // For this shape one net area of the whole section replaces the sum over walls.
    if (!section.Profiles.empty() && section.Profiles[0]->FKsztalt == 'R') {
      psiT = tensileToYield(section.Profiles[0]->Fg) * 0.8 * (A - total);
      gross = A;
    }
    if (FloatSign(gross) == 0) gross = A;
    psiT = gross != 0 ? std::min(psiT / gross, 1.0) : 0;
    // Compression loses area to enlarged holes only: 5 cm² out of 50 give 0.9.
    psiC = enlargedHoles != 0 && A != 0 ? (A - psiC) / A : 1;
    // Sigma is divided by one of these factors below, so a zero falls back to 1.
    d.PsiT = FloatSign(psiT) == 0 ? 1 : psiT;
    d.PsiC = FloatSign(psiC) == 0 ? 1 : psiC;
    d.HoleArea = total;
  }

  double ratio1 = 0, ratio2 = 0, sigma1 = 0, sigma2 = 0;
  designkernel::BiaxialExtremeStresses(section, 0, ratio1, N, MxC, MyC, ratio2, sigma1, sigma2);
  // Mean and half difference of the extreme stresses, in MPa: -150 and 50 give -50 axial and 100
  // bending.
  d.SigmaN = (sigma1 + sigma2) / 2 * 0.001;
  d.SigmaM = std::fabs(sigma1 - sigma2) / 2 * 0.001;
  const double net = FloatSign(N) > 0 ? d.PsiT : d.PsiC;
  // Only the axial part is raised for the net area; bending stays on the gross section.
  d.Sigma = std::fabs(d.SigmaN) / net + d.SigmaM;

  for (const auto& wall : shearWalls) {
    const dk::TScianka& w = *wall;
    double tau = 0;
    if (WallAlongX(w)) tau = d.TauX;
    if (WallAlongY(w)) tau = d.TauY;
    for (const auto& [ex, ey] : {std::pair{w.X1, w.Y1}, std::pair{w.X2, w.Y2}}) {
      const double s = StressAt(section, ex, ey, N, MxC, MyC) * 0.001;
      // Each wall end combines its own normal stress with the direction's mean shear: 100 and 50
      // MPa give 132.3.
      const double reduced = std::sqrt(s * s + 3 * tau * tau);
      if (reduced > d.SigmaRed) {
        d.SigmaRed = reduced;
        d.SigmaAtRed = s;
        d.TauAtRed = tau;
      }
    }
  }
  // The extreme stress may exceed every wall-end value; it then governs, and the shear is set to
  // zero so the three values belong together.
  if (d.SigmaRed < d.Sigma) {
    d.SigmaRed = d.Sigma;
    d.SigmaAtRed = d.Sigma;
    d.TauAtRed = 0;
  }
  result.Utilisation = std::max({0.0, d.Sigma / fd, d.TauMax / 0.58 / fd, d.SigmaRed / fd});
  return result;
}

}  // namespace steeldes
