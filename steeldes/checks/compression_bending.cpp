/*
 * Combines the axial force with bending about both axes into two left-hand sides and one
 * utilisation. The bar's axial force and the moments, shifted by the effective centroid's offset,
 * first give the corrections Δ. The lateral buckling coefficient may then be lowered, and the
 * closing sums use both. The corrections must be taken before the flexural coefficients are raised
 * off zero.
 */
#include "steeldes/checks/compression_bending.h"

#include <algorithm>
#include <cmath>

#include "designkernel/property_functions.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/section.h"
#include "steeldes/checks/bending_resistance.h"
#include "steeldes/checks/code_values.h"

namespace steeldes {

namespace fs = framecalc::sections;
namespace model = framecalc::model;
using framecalc::kernel::FloatSign;

namespace {

constexpr double kDeltaCap = 0.1;
constexpr double kSmallestPhi = 1e-10;

// factor · term, 0 when the factor is 0 (also for an infinite term).
double Scaled(double factor, double term) { return factor == 0 ? 0 : factor * term; }

}  // namespace

InteractionSection InteractionSectionOf(const fs::TPrzekroj& section) {
  return {section.SymX, section.SymY, section.ThinWalledError, section.Area, section.J2};
}

CompressionBendingResult CompressionBendingInteraction(const model::TModelTables& m, const InteractionSection& section,
                                                       int member, const CompressionBendingInput& in) {
  const double fd = in.Fd, psi = in.Psi, lambdaLGiven = in.LambdaLGiven, phiL = in.PhiL;
  const double bracingL1 = in.BracingL1, eccX = in.EccX, eccY = in.EccY;
  const double NRc = in.NRc, MRx = in.MRx, MRy = in.MRy;
  double phix = in.PhiX, phiy = in.PhiY;  // kept off 0 below
  const double lambdaBarX = in.LambdaBarX, lambdaBarY = in.LambdaBarY;
  const double maxAbsMx = in.MaxAbsMx, maxAbsMy = in.MaxAbsMy, betaX = in.BetaX, betaY = in.BetaY;
  CompressionBendingResult result;
  double N = model::BarMinOf(m, model::BarAxialAt, member).Value;
  if (!std::isfinite(N)) N = 0;  // a bar without results
  // The 0.001 turns kN·mm into kNm: N = -200 kN with a 5 mm shift changes the moment by -1 kNm
  // before the absolute value is taken.
  const double mx = std::fabs(maxAbsMx + N * eccY * 0.001);
  const double my = std::fabs(maxAbsMy - N * eccX * 0.001);
  const double bx = std::fabs(betaX), by = std::fabs(betaY);
  const double axial = MomentTerm(std::fabs(N), NRc);

  // A coefficient of exactly 0 gives Δ = 0 here even when a moment term is infinite; the raised
  // value would send that product to the cap.
  const double deltaX = std::min(kDeltaCap, Scaled(1.25 * phix * lambdaBarX * lambdaBarX * bx, Scaled(axial, MomentTerm(mx, MRx))));
  const double deltaY = std::min(kDeltaCap, Scaled(1.25 * phiy * lambdaBarY * lambdaBarY * by, Scaled(axial, MomentTerm(my, MRy))));

  double phiL1 = phiL;
  double lambdaL1 = std::fabs(lambdaLGiven);
  if (section.SymX == 0 && section.SymY == 0 && section.ThinWalledError == 0 && section.Area > 0) {
    const double iy = std::sqrt(section.J2 / section.Area);
    double l1 = bracingL1;
    // The negated test also catches a NaN spacing; the whole bar length, in metres, then stands in
    // as the restraint spacing.
    if (!(l1 > 0) && member >= 1) l1 = m.Bar(member).Length * 1000;
    const double lambdaBar1 = l1 / 10 / iy * std::sqrt(psi) / (84 * std::sqrt(kReferenceFd / fd));
    const double phi1 = designkernel::BucklingCoefficient('c', lambdaBar1);
    // Only a lower coefficient replaces the given one, and its slenderness goes with it so that
    // the reported pair matches.
    if (FloatSign(phiL1 - phi1) > 0) {
      phiL1 = phi1;
      lambdaL1 = lambdaBar1;
    }
  }
  result.Terms = {deltaX, deltaY, lambdaL1, phiL1};

  // Keeps axial / φ finite, and makes it 0 instead of NaN when there is no axial force.
  if (std::fabs(phix) < kSmallestPhi) phix = kSmallestPhi;
  if (std::fabs(phiy) < kSmallestPhi) phiy = kSmallestPhi;
  const double bending = Scaled(bx, MomentTerm(mx, phiL1 * MRx)) + Scaled(by, MomentTerm(my, MRy));
  const double sx = axial / phix + bending;
  const double sy = axial / phiy + bending;
  result.LeftSides = {sx, sy};
  // With sx = 0.80, Δx = 0.05 and sy = 0.83, Δy = 0, x governs: 0.842 against 0.83.
  result.Utilisation = std::max(sx / (1 - deltaX), sy / (1 - deltaY));
  return result;
}

}  // namespace steeldes
