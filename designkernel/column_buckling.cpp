/*
 * Works out how a column buckles: slendernesses and Euler forces first, then torsional forces
 * built on them, then the buckling coefficients, of which the smallest governs. ColumnBucklingData
 * runs these steps in that fixed order and passes one ColumnBuckling record through them;
 * CurveChoice carries the record together with the caller's curves into the branch for single or
 * for built-up sections. FlexuralTorsionalForce solves the coupled problem of a section without
 * symmetry as an eigenvalue problem. ColumnWallSectionProperties stands apart and derives the
 * section class and the reduction factors from the walls.
 */
#include "designkernel/column_buckling.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "designkernel/design_warning.h"
#include "designkernel/plane_geometry.h"
#include "designkernel/property_functions.h"
#include "designkernel/section_class.h"
#include "designkernel/section_walls.h"
#include "designkernel/wall_buckling.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"

namespace designkernel {

namespace fs = framecalc::sections;

namespace detail {

// π²E and G in kN/m².
constexpr double kPi2E = framecalc::kernel::kPi * framecalc::kernel::kPi * 2.05e8;
constexpr double kShearModulus = 8e7;
// The force of a buckling mode that cannot occur.
constexpr double kNoBuckling = 1e20;
// A welded profile (the profile's fabrication kind).
constexpr std::uint8_t kWeldedProfile = fs::kUserDefined;
// Guards the rotations against inputs that never settle; a 3 × 3 problem
// settles in a few dozen.
constexpr int kMaxRotations = 10000;

using Matrix3 = double[4][4];  // indices 1..3

// The buckling curves of a single profile and whether it can buckle in
// torsion.
struct SingleProfileCurves {
  char X = 'c', Y = 'c';
  bool Torsion = true;
};

SingleProfileCurves CurvesOfProfile(const fs::TProfil& p, std::uint8_t hollowOption, std::uint8_t annealed) {
  SingleProfileCurves c;
  const bool welded = p.FRodzaj == kWeldedProfile;
  switch (p.FKsztalt) {
    case 'B':
      break;
    case 'D':
      c.Torsion = false;
      break;
    case 'H':
      c.Torsion = false;
      if (welded) {
        c.X = c.Y = annealed != 0 ? 'a' : 'b';
      } else {
        c.X = c.Y = hollowOption != 0 ? 'b' : 'a';
      }
      break;
    case 'I':
    case 'S':
      if (welded || p.FKsztalt == 'S') {
        c.X = annealed != 0 ? 'a' : 'b';
        c.Y = annealed != 0 ? 'b' : 'c';
      } else if (p.Fh / p.Fs <= 1.2) {
        c.X = 'b';
        c.Y = 'c';
      } else {
        c.X = 'a';
        c.Y = 'b';
      }
      // The curves above are chosen with x as the stiffer axis, so a profile stiffer about y
      // exchanges them.
      if (p.FJx < p.FJy) std::swap(c.X, c.Y);
      break;
    case 'R':
      c.Torsion = false;
      // When Fg is half of Fh the profile keeps curve c.
      if (FloatSign(p.Fh / 2 - p.Fg) != 0) c.X = c.Y = hollowOption != 0 ? 'b' : 'a';
      break;
    default:  // K, L, T, U, Z
      break;
  }
  return c;
}

// The buckling coefficients and lengths turned into the principal axes, the
// slendernesses and the Euler forces.
void PrincipalAxesBuckling(ColumnBuckling& r, const fs::TPrzekroj& section, const ColumnBucklingInputs& in) {
  const double alpha = section.Alfa * framecalc::kernel::kDegToRad;
  const double cos2 = std::cos(alpha) * std::cos(alpha);
  const double sin2 = std::sin(alpha) * std::sin(alpha);
  // The weights cos² and sin² add up to 1. With Alfa = 30°, MuX0 = 1 and MuY0 = 2, MuX is 0.75 +
  // 0.5 = 1.25 and MuY is 1.75; at 90° the two change places.
  r.MuX = cos2 * in.MuX0 + sin2 * in.MuY0;
  r.MuY = sin2 * in.MuX0 + cos2 * in.MuY0;
  // The products of coefficient and length are weighted, so BucklingLengthX is in general not MuX
  // times a length. Neither result may be 0, as the Euler forces divide by their squares.
  r.BucklingLengthX = cos2 * in.MuX0 * in.LengthX + sin2 * in.MuY0 * in.LengthY;
  r.BucklingLengthY = sin2 * in.MuX0 * in.LengthX + cos2 * in.MuY0 * in.LengthY;

  const double A = section.Area;
  const double Ix = section.J1;
  const double Iy = section.J2;
  // The radius of gyration comes out in cm and the length is in m, hence the 100: 4 m with a
  // radius of 8 cm gives 50.
  r.SlendernessX = r.BucklingLengthX / std::sqrt(Ix / A) * 100;
  r.SlendernessY = r.BucklingLengthY / std::sqrt(Iy / A) * 100;
  r.NEulerX = kPi2E * Ix * 1e-8 / (r.BucklingLengthX * r.BucklingLengthX);
  r.NEulerY = kPi2E * Iy * 1e-8 / (r.BucklingLengthY * r.BucklingLengthY);
}

// The torsional and flexural-torsional forces. The thin-walled values keep
// the shear centre in the section axes; the forces want it in the principal
// axes.
void TorsionalForces(ColumnBuckling& r, const fs::TPrzekroj& section, const ColumnBucklingInputs& in) {
  const double alpha = section.Alfa * framecalc::kernel::kDegToRad;
  const double A = section.Area;
  const double Ix = section.J1;
  const double Iy = section.J2;
  const double x0 = section.Xs * std::cos(alpha) + section.Ys * std::sin(alpha);
  const double y0 = -section.Xs * std::sin(alpha) + section.Ys * std::cos(alpha);
  const bool excluded = in.TorsionExcluded != 0;
  if (section.Kind == 0) {
    const bool symX = section.SymX != 0;
    const bool symY = section.SymY != 0;
    const bool symC = section.SymC != 0;
    // These values stand when the section is symmetric about both axes or about neither; with
    // exactly one axis of symmetry, the bending mode that couples with torsion replaces them.
    double ratio = r.MuY;
    double p = r.NEulerY;
    double e0 = 0;
    if (symY && !symX) {
      ratio = r.MuY;
      p = r.NEulerY;
      e0 = y0;
    }
    if (symX && !symY) {
      ratio = r.MuX;
      p = r.NEulerX;
      e0 = x0;
    }
    const double lw = in.MuTorsion * in.BarLength;
    const double i0 = in.I0 / 100;
    // The factors 1e-12 and 1e-8 bring Jw from cm⁶ and Jt from cm⁴ to metres. The torsion length
    // lw must not be 0, and neither may I0.
    r.NTors = excluded ? kNoBuckling : (kPi2E * section.Jw * 1e-12 / (lw * lw) + kShearModulus * section.Jt * 1e-8) /
                                           (i0 * i0);
    // The smaller over the larger keeps the ratio at 1 or below, whichever coefficient is greater.
    r.TorsionRatio = std::sqrt(std::min(in.MuTorsion, ratio) / std::max(in.MuTorsion, ratio));
    if (symC || symX == symY || excluded) {
      r.NFlexTors = kNoBuckling;
    } else {
      const double k = 1 - e0 * e0 * r.TorsionRatio / (in.I0 * in.I0);
      const double sum = p + r.NTors;
      // The smaller root of k·N² − (p + NTors)·N + p·NTors = 0. With p = 1000, NTors = 3000 and k
      // = 1 it is 1000, the lesser of the two forces; k = 0.75 lowers it to about 903.
      r.NFlexTors = (sum - std::sqrt(sum * sum - 4 * k * p * r.NTors)) / (2 * k);
    }
    // A section without any symmetry was given kNoBuckling just above, and the coupled force
    // replaces it here. The lengths and second moments go in with Y first, so that each length
    // stays paired with its own axis.
    if (!symX && !symY && !symC && !excluded) {
      r.NFlexTors = FlexuralTorsionalForce(lw, r.BucklingLengthY, r.BucklingLengthX, y0, x0, A, section.Jt,
                                           section.Jw, Iy, Ix);
    }
    r.NMin = std::min(r.NTors, r.NFlexTors);
  } else {
    r.NTors = r.NFlexTors = r.NMin = kNoBuckling;
  }
}

// The choice of the buckling curves and the governing pair of relative
// slenderness and coefficient.
struct CurveChoice {
  // In, R and the two curves are references: whatever is set here lands directly in the caller's
  // variables, and the object must not outlive them.
  const ColumnBucklingInputs& In;
  ColumnBuckling& R;
  char& CurveX;
  char& CurveY;
  double LambdaP = 0;
  double RootPsi = 0;

  // curve is set unless the caller gave the curves.
  void SetCurve(char& curve, char value) const {
    if (In.CurvesGiven == 0) curve = value;
  }
  // On a tie the Y axis governs.
  void GoverningPair() {
    if (R.PhiX < R.PhiY) {
      R.GoverningPhi = R.PhiX;
      R.GoverningRelSlenderness = R.RelSlendernessX;
    } else {
      R.GoverningPhi = R.PhiY;
      R.GoverningRelSlenderness = R.RelSlendernessY;
    }
  }
  // Both curves must be set before this call, since the coefficients are read from them.
  void BothAxes() {
    R.RelSlendernessX = RootPsi * R.SlendernessX / LambdaP;
    R.RelSlendernessY = RootPsi * R.SlendernessY / LambdaP;
    R.PhiX = BucklingCoefficient(CurveX, R.RelSlendernessX);
    R.PhiY = BucklingCoefficient(CurveY, R.RelSlendernessY);
    GoverningPair();
  }
};

// A single section (kind 0): the profile's curves, and torsional buckling
// where the profile can buckle so.
void SingleSectionBuckling(CurveChoice& choice, const fs::TPrzekroj& section, std::uint8_t hollowOption,
                           std::uint8_t annealed) {
  ColumnBuckling& r = choice.R;
  const auto& profiles = section.Profiles;
  SingleProfileCurves curves;  // c / c for several profiles
  if (profiles.size() == 1) curves = CurvesOfProfile(*profiles[0], hollowOption, annealed);
  choice.SetCurve(choice.CurveX, curves.X);
  choice.SetCurve(choice.CurveY, curves.Y);
  choice.BothAxes();
  if (curves.Torsion) {
    // With NRc = 1000 and NMin = 4000 this is 1.15 · 0.5 = 0.575. A force of kNoBuckling brings it
    // close to 0. Curve c is used here even when the caller gave the curves.
    const double relTorsion = 1.15 * std::sqrt(r.NRc / r.NMin);
    const double phiTorsion = BucklingCoefficient('c', relTorsion);
    if (phiTorsion < r.GoverningPhi) {
      r.GoverningPhi = phiTorsion;
      r.GoverningRelSlenderness = relTorsion;
    }
  }
}

// A built-up column (kinds 1 to 10): the chords' slenderness across the
// spread of the profiles raised by the connectors' or the lacing's.
void BuiltUpBuckling(CurveChoice& choice, const fs::TPrzekroj& section) {
  ColumnBuckling& r = choice.R;
  const auto& profiles = section.Profiles;
  const int kind = section.Kind;
  const double A = section.Area;
  // Starts at the top value, so that each axis below can only lower it.
  r.GoverningPhi = 1;
  const fs::TProfil& first = *profiles[0];
  const double n = (kind >= 5 && kind <= 8) || kind == 10 ? 1 : 2;
  const bool unturned = FloatSign(section.Alfa) == 0;
  bool builtX = false;
  bool builtY = false;
  double spreadX = 0;
  double spreadY = 0;
  // Up to kind 6 the profiles are spread in one direction only. A difference in Fy makes X the
  // built-up axis and one in Fx makes Y, as long as the section is unturned; a turned section
  // exchanges them. With fewer than two profiles neither axis is treated as built up.
  if (kind <= 6 && profiles.size() >= 2) {
    const fs::TProfil& second = *profiles[1];
    const fs::TProfil& last = *profiles.back();
    if (FloatSign(first.Fy - second.Fy) != 0) {
      const double d = std::fabs(last.Fy - first.Fy);
      (unturned ? builtX : builtY) = true;
      (unturned ? spreadX : spreadY) = d;
    } else {
      const double d = std::fabs(last.Fx - first.Fx);
      (unturned ? builtY : builtX) = true;
      (unturned ? spreadY : spreadX) = d;
    }
  } else if (kind >= 7 && kind <= 9 && profiles.size() >= 3) {
    const fs::TProfil* offsetInY = profiles[1].get();
    const fs::TProfil* other = profiles[2].get();
    // The second and third profiles may come in either order; after the exchange offsetInY is the
    // one that differs from the first in Fy.
    if (FloatSign(offsetInY->Fy - first.Fy) == 0) std::swap(offsetInY, other);
    const double yDistance = std::fabs(offsetInY->Fy - first.Fy);
    const double xDistance = std::fabs(other->Fx - first.Fx);
    builtX = builtY = true;
    spreadX = unturned ? yDistance : xDistance;
    spreadY = unturned ? xDistance : yDistance;
  } else if (kind == 10 && profiles.size() >= 2) {
    builtX = true;
    spreadX = std::hypot(profiles[1]->Fx - first.Fx, profiles[1]->Fy - first.Fy);
  }
  const double m = kind == 2 ? 3 : 2;
  // Lacing types 0, 1 and 2 give 5.3, 6.625 and 7.95.
  const double c = 5.3 * (1 + 0.25 * choice.In.LacingType);
  const auto axis = [&](bool built, double spread, double lambda, double& lambdaV, double& lambdaM, char& curve,
                        double& rel, double& phi) {
    if (built) {
      // With the connector spacing given, the slenderness is that of one chord between connectors:
      // 600 mm with Fi1 = 2 cm gives 30. Otherwise it comes from the area of the lacing, with
      // spread over spacing capped at 1. Both ways need their divisors non-zero.
      lambdaV = choice.In.ConnectorSpacingGiven != 0
                    ? choice.In.ConnectorSpacing / first.Fi1 / 10
                    : c * std::sqrt(A / n / std::min(spread / choice.In.ConnectorSpacing, 1.0) /
                                    choice.In.LacingArea);
      // With m = 2 the slendernesses combine as a plain root of squares, 40 and 30 giving 50. Kind
      // 2 has m = 3 and weights the second square by 1.5.
      lambdaM = std::sqrt(lambda * lambda + lambdaV * lambdaV * m / 2);
      rel = choice.RootPsi * lambdaM / choice.LambdaP;
      choice.SetCurve(curve, 'b');
    } else {
      rel = lambda / choice.LambdaP;
      choice.SetCurve(curve, first.FKsztalt == 'I' ? (first.Fh / first.Fs <= 1.2 ? 'b' : 'a') : 'c');
    }
    phi = BucklingCoefficient(curve, rel);
    if (phi < r.GoverningPhi) {
      r.GoverningPhi = phi;
      r.GoverningRelSlenderness = rel;
    }
  };
  // X is taken first and only a strictly smaller coefficient replaces it, so on a tie X governs,
  // unlike in GoverningPair.
  axis(builtX, spreadX, r.SlendernessX, r.LambdaVX, r.LambdaMX, choice.CurveX, r.RelSlendernessX, r.PhiX);
  axis(builtY, spreadY, r.SlendernessY, r.LambdaVY, r.LambdaMY, choice.CurveY, r.RelSlendernessY, r.PhiY);
}

}  // namespace detail

// The critical forces N satisfy K·v = N·B·v. Factoring B = UᵀU turns this into an ordinary
// symmetric problem for C, whose eigenvalues are found by Jacobi rotations; the smallest is the
// answer. The lengths and the area are divisors and must not be 0.
double FlexuralTorsionalForce(double lw, double l1, double l2, double y0, double x0, double a, double jt, double iw,
                              double i1, double i2) {
  using namespace detail;
  Matrix3 K{};
  K[1][1] = kPi2E * i1 * 1e-8 / (l1 * l1);
  K[2][2] = kPi2E * i2 * 1e-8 / (l2 * l2);
  K[3][3] = kPi2E * iw * 1e-12 / (lw * lw) + kShearModulus * jt * 1e-8;

  Matrix3 B{};
  B[1][1] = B[2][2] = 1;
  B[1][3] = B[3][1] = 0.01 * y0;
  B[2][3] = B[3][2] = -0.01 * x0;
  // The square of the polar radius about the shear centre, brought from cm² to m². The terms in x0
  // and y0 cancel during the factoring, which leaves (i1 + i2) / a · 1e-4 for the last pivot, for
  // example 0.001 for 500 cm⁴ and 50 cm².
  B[3][3] = (y0 * y0 + x0 * x0 + (i1 + i2) / a) * 1e-4;

  // B = UᵀU.
  Matrix3 U{};
  for (int i = 1; i <= 3; ++i) {
    double s = B[i][i];
    for (int k = 1; k < i; ++k) s -= U[k][i] * U[k][i];
    // Written as a negation so that a NaN also ends here with 0, before the square root.
    if (!(s > 0)) return 0;
    U[i][i] = std::sqrt(s);
    for (int j = i + 1; j <= 3; ++j) {
      double t = B[i][j];
      for (int k = 1; k < i; ++k) t -= U[k][i] * U[k][j];
      U[i][j] = t / U[i][i];
    }
  }
  // W: U⁻¹ above the diagonal, its transpose below.
  Matrix3 W{};
  for (int i = 1; i <= 3; ++i) {
    W[i][i] = 1 / U[i][i];
    // j runs downwards because each element needs those below it in the same column.
    for (int j = i - 1; j >= 1; --j) {
      double t = 0;
      for (int k = j + 1; k <= i; ++k) t += U[j][k] * W[k][i];
      W[j][i] = -t / U[j][j];
      W[i][j] = W[j][i];
    }
  }
  // C = U⁻ᵀ K U⁻¹; K is diagonal and U⁻¹ upper triangular.
  Matrix3 C{};
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) {
      double t = 0;
      // The sum stops at the smaller index: beyond it U⁻¹ is zero, but W holds the mirrored half
      // there and would add wrong terms.
      for (int k = 1; k <= std::min(i, j); ++k) t += W[i][k] * K[k][k] * W[k][j];
      C[i][j] = t;
    }
  }

  // Jacobi rotations.
  const double tol = 1e-20 * std::min({C[1][1], C[2][2], C[3][3]});
  constexpr int kPairs[3][2] = {{1, 2}, {1, 3}, {2, 3}};
  for (int rotation = 0; rotation < kMaxRotations; ++rotation) {
    int p = 1;
    int q = 2;
    double largest = -1;
    for (const auto& pair : kPairs) {
      const double v = std::fabs(C[pair[0]][pair[1]]);
      if (v > largest) {
        largest = v;
        p = pair[0];
        q = pair[1];
      }
    }
    // Also ends the loop when the off-diagonal elements are all NaN, since largest then stays at
    // -1.
    if (!(largest > tol)) break;
    const double m = (C[p][p] - C[q][q]) / 2;
    const double r = std::sqrt(m * m + C[p][q] * C[p][q]);
    if (r < 1e-30) break;
    // The angle that makes C[p][q] vanish. For a diagonal of 3 and 3 with 1 beside it, m = 0 and r
    // = 1, so c = 0.707 and s = -0.707, and the diagonal becomes 4 and 2.
    const double c = std::sqrt((std::fabs(m) + r) / (2 * r));
    const double s = -(m >= 0 ? 1.0 : -1.0) * C[p][q] / (2 * r * c);
    for (int k = 1; k <= 3; ++k) {
      if (k == p || k == q) continue;
      // The old value is kept because the next line overwrites it while the one after still needs
      // it.
      const double pk = C[p][k];
      C[p][k] = C[k][p] = c * pk - s * C[q][k];
      C[q][k] = C[k][q] = s * pk + c * C[q][k];
    }
    const double pp = C[p][p];
    const double qq = C[q][q];
    const double pq = C[p][q];
    C[p][p] = c * c * pp - 2 * s * c * pq + s * s * qq;
    C[q][q] = s * s * pp + 2 * s * c * pq + c * c * qq;
    C[p][q] = C[q][p] = 0;
  }
  double smallest = 1e25;
  for (int i = 1; i <= 3; ++i) smallest = std::min(smallest, C[i][i]);
  return smallest;
}

ColumnBuckling ColumnBucklingData(const fs::TPrzekroj& section, std::uint8_t hollowOption, std::uint8_t annealed,
                                  char& curveX, char& curveY, const ColumnBucklingInputs& in,
                                  DesignWarningGate& warnings) {
  using namespace detail;
  ColumnBuckling r;
  PrincipalAxesBuckling(r, section, in);
  TorsionalForces(r, section, in);

  // Must be set before the single-section branch, which relates it to NMin. An area of 100 cm²
  // with Psi = 1 and Fd = 215 gives 2150 kN.
  r.NRc = section.Area * 1e-4 * in.Psi * in.Fd * 1000;
  // The values fill the members in the order of their declaration, so the last two are LambdaP and
  // RootPsi. LambdaP is 84 at Fd = 215 and about 70.5 at 305.
  CurveChoice choice{in, r, curveX, curveY, 84 * std::sqrt(215 / in.Fd), std::sqrt(in.Psi)};

  const auto& profiles = section.Profiles;
  const int kind = section.Kind;
  if (kind == 0 && !profiles.empty()) SingleSectionBuckling(choice, section, hollowOption, annealed);

  r.LambdaVX = r.LambdaVY = 0;
  // The plain slendernesses stand unless the built-up branch replaces them for an axis, so these
  // lines have to come before it.
  r.LambdaMX = r.SlendernessX;
  r.LambdaMY = r.SlendernessY;

  // A kind that no branch takes, such as 11, keeps the coefficients at their initial 1.
  if (kind >= 1 && kind <= 10 && !profiles.empty()) {
    BuiltUpBuckling(choice, section);
  } else if (kind >= 12 && kind <= 14) {
    choice.SetCurve(curveX, annealed != 0 ? 'a' : 'b');
    choice.SetCurve(curveY, annealed != 0 ? 'a' : 'b');
    choice.BothAxes();
  }

  // The limit is checked on the plain slendernesses, not on the raised ones of a built-up column.
  if (FloatSign(in.N) < 0 && (r.SlendernessX > 250 || r.SlendernessY > 250)) WarnMemberSlenderness(warnings);
  // Keeps the coefficient away from zero, so that it can stand as a divisor.
  if (std::fabs(r.GoverningPhi) < 1e-10) r.GoverningPhi = 1e-10;
  return r;
}

ColumnWallProperties ColumnWallSectionProperties(const framecalc::model::TModelTables& m, fs::TPrzekroj& section,
                                                 const ColumnWallSettings& settings, int barNumber, double N,
                                                 double Mx, double My, DesignWarningGate& warnings) {
  ColumnWallProperties out;
  TSciankaList sectionWalls;
  TSciankaList columnWalls;
  TOtworList holes;
  TSrodnikList internalWalls;
  double fd = SteelFd(section.Material, 0);
  double thickness = 0;
  // The moments go in as My, then Mx, the reverse of this function's own order.
  BuildSectionWalls(section, sectionWalls, holes, internalWalls, My, Mx, fd, thickness);
  out.Fd = fd;
  // The column walls are built with a strength of their own, so that fd and out.Fd stay those of
  // the section walls.
  double columnFd = fd;
  double columnThickness = 0;
  BuildColumnWalls(section, settings.HotFinished, columnWalls, 0, columnFd, columnThickness);
  out.SectionClass =
      GoverningExtremeCheck(m, section, sectionWalls, columnWalls, settings.HotFinished, barNumber,
                            settings.MemberLength, settings.MomentStart, settings.MomentEnd, settings.TransverseLoad,
                            settings.TransverseFactor, fd);
  // Classes 1 to 3 leave with the factors at 1 and the shifts at 0; only class 4 has an effective
  // section worked out.
  if (out.SectionClass <= 3) return out;
  const EffectiveSection e = EffectiveColumnSection(section, columnWalls, settings.ClosedWallsCurve,
                                                    settings.ReductionMethod, fd, settings.MemberLength, N, Mx, My,
                                                    0, 0, warnings);
  out.PsiN = e.PsiN;
  out.PsiX = e.PsiX;
  out.PsiY = e.PsiY;
  out.PhiMin = e.PhiMin;
  out.ExShift = e.ExShift;
  out.EyShift = e.EyShift;
  return out;
}

}  // namespace designkernel
