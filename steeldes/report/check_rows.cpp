/*
 * Turns the check results of one bar into one fixed-width report line, with a function for each
 * check chapter. Functions that return an optional give nullopt when the bar does not belong in
 * their chapter; the others write a row for whatever bar they get. The row is built by joining
 * numbers of set widths with blanks, so a changed width or blank shifts the columns after it. The
 * row context carries the bar, its length, the utilisation and the run, and the run decides
 * between the plain form and the governing form with small font and combination letters. The check
 * data must already be evaluated for the bar, because the rows mostly format it and derive little
 * more than ratios and shifted moments.
 */
#include "steeldes/report/check_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "framecalc/kernel/float_text.h"
#include "framecalc/results/report_text.h"
#include "steeldes/report/report_format.h"

namespace steeldes::report {

namespace res = framecalc::results;
using framecalc::kernel::FloatSign;

namespace {

// The report run of the row; a row without one is of the current load
// state at the plain width.
const SteelReportRun& RunOf(const RowContext& row) {
  // Built on first use and kept for the life of the program, so the reference handed out for a row
  // without a run stays valid after the call.
  static const SteelReportRun kPlain;
  return row.Run != nullptr ? *row.Run : kPlain;
}
bool Gov(const RowContext& row) { return RunOf(row).Governing(); }
// S and SE belong together: one opens the small font, the other closes it. Both are empty in a
// plain run, so rows insert them without asking for the variant.
std::string S(const RowContext& row) { return Gov(row) ? Small() : std::string{}; }
std::string SE(const RowContext& row) { return Gov(row) ? SmallEnd() : std::string{}; }

// The resistance that matches the sign of N: tension takes the axial one, compression and N = 0
// take the buckling one.
double NR(const CheckData& d) { return d.N > 0 ? d.Axial.NR : d.Buckling.NRc; }

// Divisors n of the allowed deflection span / n, looked up by limit index. Entry 0 only fills the
// place of "no limit". Index 1 on a span of 7000 mm allows 7000 / 350 = 20 mm.
constexpr int kSpanLimits[9] = {0, 350, 250, 150, 200, 400, 500, 600, 1000};
// The same for drift, with its own order: index 1 means 250 here but 350 for spans.
constexpr int kDriftLimits[5] = {0, 250, 150, 300, 500};

}  // namespace

// Empty in a plain run, so callers append it unconditionally. `blanks` must not be negative, since
// the cast would turn it into a huge count.
std::string LettersTail(const RowContext& row, int blanks) {
  if (!Gov(row)) return {};
  return std::string(static_cast<std::size_t>(blanks), ' ') + Small() + row.Letters + SmallEnd();
}

std::string BendingRow(const RowContext& row, const CheckData& d) {
  // N acting off the axis adds a moment, with opposite signs for the two planes; 0.001 brings the
  // product to the unit of the moments. N = -100, EccY = 20 and Mx = 5 give 5 - 2 = 3.
  const double mx = d.Mx + d.N * d.EccY * 0.001;
  const double my = d.My - d.N * d.EccX * 0.001;
  std::string s = R(3, 0, row.Bar) + "  " + R(5, 3, d.X / row.Length) + "  " + S(row) + R(5, 3, d.BendingData2) + " " +
                  RD(7, mx) + " " + RD(7, d.Bending.MRx) + " " + RD(7, my) + " " + RD(7, d.Bending.MRy) + " " +
                  R(7, 3, std::abs(d.N / NR(d))) + SE(row) + " " + UtilisationMark(d.BendingValue);
  return s + LettersTail(row);
}

std::optional<std::string> WebRow(const RowContext& row, const CheckData& d, bool hasPanel, double p, double prc,
                                  bool stiffeners, double loadLengthC, double distA1) {
  if (!(d.BendsX != 0 || d.BendsY != 0) || !hasPanel) return std::nullopt;
  // A zero resistance becomes infinity so that the finite test below drops the row; a resistance
  // that is not a number is dropped there too.
  if (FloatSign(prc) == 0) prc = std::numeric_limits<double>::infinity();
  if (!std::isfinite(prc)) return std::nullopt;
  // Padded to eight places even when empty, which keeps the columns behind it in line.
  const std::string remark = stiffeners ? res::GetReportString(848) : std::string{};
  const std::string v = R(8, 3, stiffeners ? 0.0 : row.Utilisation);
  const std::string last = FloatSign(row.Utilisation - 1) >= 0 ? Bold() + v + BoldEnd() : v;
  std::string s = R(3, 0, row.Bar) + "  " + R(5, 3, d.X / row.Length) + "  " + Small() + PadText(remark, 8) +
                  SmallEnd() + "  " + S(row) + R(8, 1, loadLengthC) + " " + R(8, 1, distA1) + "  " +
                  RD(8, std::abs(p)) + " " + RD(8, prc) + "  " + SE(row) + last;
  return s + LettersTail(row);
}

// Picks the limit with the largest ratio of deflection to allowed value. A deflection of 15 over a
// span of 6000 with divisor 250 gives 15 / 6000 * 250 = 0.625, the same as 15 against the allowed
// 24. The comparison is strict, so of equal ratios the earlier one stays, in the order span x,
// span y, drift.
DeflectionLimit GoverningDeflectionLimit(const DeflectionInput& in, const CheckData& d) {
  DeflectionLimit g;
  // Set in advance so that a result without a governing limit, for example with zero deflections,
  // still carries the x span.
  g.Length = in.DeflSpanX;
  auto consider = [&](int j, double length, int index, double f, int divisor) {
    const double ratio = std::abs(f / length * divisor);
    // The values follow the field order of DeflectionLimit, so the two must change together. The
    // deflection keeps its sign; only the ratio is absolute.
    if (ratio > g.Ratio) g = {ratio, j, index, length, length / divisor, f};
  };
  // The range test protects the table lookup, and the test for a zero span protects the division
  // in `consider`.
  if (FloatSign(in.DeflSpanX) != 0 && in.DeflLimitX >= 1 && in.DeflLimitX <= 8)
    consider(0, in.DeflSpanX, in.DeflLimitX, d.Deflection.MaxX, kSpanLimits[in.DeflLimitX]);
  if (FloatSign(in.DeflSpanY) != 0 && in.DeflLimitY > 0 && in.DeflLimitY <= 8)
    consider(1, in.DeflSpanY, in.DeflLimitY, d.Deflection.MaxY, kSpanLimits[in.DeflLimitY]);
  // The drift height comes from the check data, not from the input, and its table ends at index 4.
  if (FloatSign(d.Deflection.DriftHeight) != 0 && in.DriftLimit > 0 && in.DriftLimit <= 4)
    consider(2, d.Deflection.DriftHeight, in.DriftLimit, d.Deflection.DriftValue, kDriftLimits[in.DriftLimit]);
  return g;
}

std::optional<std::string> DeflectionRow(const RowContext& row, const DeflectionInput& in, const CheckData& d) {
  if (!(in.DeflLimitY > 0 || in.DeflLimitX > 0 || in.DriftLimit > 0)) return std::nullopt;
  const DeflectionLimit g = GoverningDeflectionLimit(in, d);
  // Spans use texts 768 + index, at most 776, and drift uses 777 + index, so the ranges do not
  // meet. J = 2 with index 3 reads texts 859 and 780.
  const std::string label = PadText(res::GetReportString(857 + g.J), 14) + " " +
                            PadText(res::GetReportString(g.J == 2 ? 777 + g.Index : 768 + g.Index), 7);
  // A governing row marks the utilisation found over the combinations; a plain row marks the ratio
  // just worked out from its own data.
  std::string s = R(3, 0, row.Bar) + "    " + S(row) + label + " " + R(8, 1, g.Length) + " " +
                  R(8, 1, g.Allowed) + " " + R(8, 1, g.Deflection) + "  " + SE(row) +
                  UtilisationMark(Gov(row) ? row.Utilisation : g.Ratio);
  return s + LettersTail(row);
}

// This row ignores the run's variant: no small font and no letters. A slenderness above 250 turns
// bold only in compression, so 260 is bold with N < 0 and normal in tension. The bold marks go
// round text that is already padded, which leaves the column width alone.
std::string BucklingLengthRow(const RowContext& row, const CheckData& d, double muOmega, double lengthOmega) {
  auto slender = [&](double l) {
    const std::string t = R(7, 2, l);
    return FloatSign(d.N) < 0 && l > 250 ? Bold() + t + BoldEnd() : t;
  };
  return R(3, 0, row.Bar) + "  " + R(6, 3, d.Buckling.MuX) + " " + R(6, 3, d.Buckling.MuY) + " " +
         R(6, 3, muOmega) + "  " + R(7, 3, d.Buckling.Lx) + " " + R(7, 3, d.Buckling.Ly) + " " +
         R(7, 3, lengthOmega) + " " + slender(d.Buckling.LambdaX) + " " + slender(d.Buckling.LambdaY);
}

std::string DeflectionHeader2(const std::string& header2, const std::string& t662, const std::string& t663) {
  // The empty text must be caught first, because searching for an empty string succeeds at
  // position 0 and would skip the branch that adds the blank.
  const std::size_t at = t663.empty() ? std::string::npos : header2.find(t663);
  // In front of the caller's own text (framecalc's project name) a blank keeps the two apart.
  if (at == std::string::npos) return header2.empty() || t662.empty() ? t662 + header2 : t662 + " " + header2;
  std::string out = header2;
  out.replace(at, t663.size(), t662);
  return out;
}

}  // namespace steeldes::report

namespace steeldes::report {

namespace {
double Ratio(double a, double b) { return a / b; }
}  // namespace

// The row grows with the case: bar and class alone for classes other than 4, the state text and
// three ratios for class 4, the moments from the eccentricity for section kind 0, and the
// stability value on top of these in a plain run.
std::optional<std::string> LocalStabilityRow(const RowContext& row, const CheckData& d, int localStabilityState,
                                             int sectionKind) {
  if (!(d.Compressed != 0 || d.BendsX != 0 || d.BendsY != 0)) return std::nullopt;
  std::string s = R(3, 0, row.Bar) + "     " + R(1, 0, d.SectionClass);
  if (d.SectionClass != 4) return s;
  s += "  " + Small() + PadText(res::GetReportString(833 + localStabilityState), 14) + SmallEnd() + " " +
       R(5, 3, d.EffRatio1) + "  " + R(5, 3, d.EffRatio2) + "  " + R(5, 3, d.EffRatio3) + "  ";
  if (sectionKind == 0) {
    s += RD(6, d.N * d.EccY * 0.001) + " " + RD(6, -d.N * d.EccX * 0.001);
    if (!Gov(row)) s += " " + R(8, 3, d.LocalStabilityValue);
  }
  return s;
}

// Uses the same shifted moments as BendingRow, but sets them against MRVx and MRVy and marks
// BendingShearValue instead of the row's utilisation.
std::optional<std::string> BendingShearRow(const RowContext& row, const CheckData& d) {
  if (!(d.BendsX != 0 || d.BendsY != 0)) return std::nullopt;
  const double mx = d.Mx + d.N * d.EccY * 0.001;
  const double my = d.My - d.N * d.EccX * 0.001;
  return R(3, 0, row.Bar) + "  " + R(5, 3, d.X / row.Length) + "  " + S(row) + RD(8, mx) + " " + RD(8, d.Bending.MRVx) +
         " " + RD(8, my) + " " + RD(8, d.Bending.MRVy) + " " + R(8, 3, std::abs(d.N / NR(d))) + "  " + SE(row) +
         UtilisationMark(d.BendingShearValue) + LettersTail(row);
}

std::optional<std::string> ShearRow(const RowContext& row, const CheckData& d) {
  // Bending about x goes with the shear force along y and the other way round; a bent plane counts
  // only if its shear resistance is not zero.
  if (!((d.BendsX != 0 && FloatSign(d.VRy) != 0) || (d.BendsY != 0 && FloatSign(d.VRx) != 0))) return std::nullopt;
  std::string s = R(3, 0, row.Bar) + "  " + R(5, 3, d.X / row.Length) + "  " + S(row);
  // A direction without resistance leaves 23 blanks, the width of its columns: 7 + 1 + 7 + 2 + 5 +
  // 1.
  s += FloatSign(d.VRy) != 0 ? RD(7, d.Vy) + " " + RD(7, d.VRy) + "  " + R(5, 3, d.ShearAreas.PhiPvY) + " "
                              : std::string(23, ' ');
  s += FloatSign(d.VRx) != 0 ? RD(7, d.Vx) + " " + RD(7, d.VRx) + "  " + R(5, 3, d.ShearAreas.PhiPvX) + " "
                              : std::string(23, ' ');
  return s + SE(row) + UtilisationMark(row.Utilisation) + LettersTail(row);
}

std::optional<std::string> ShearAxialRow(const RowContext& row, const CheckData& d) {
  if (!((d.BendsX != 0 && FloatSign(d.VRNy) != 0) || (d.BendsY != 0 && FloatSign(d.VRNx) != 0))) return std::nullopt;
  std::string s = R(3, 0, row.Bar) + "  " + R(5, 3, d.X / row.Length) + "  " + S(row);
  // Here the blank part is 8 + 1 + 8 + 1 = 18 places.
  s += FloatSign(d.VRNy) != 0 ? RD(8, d.Vy) + " " + RD(8, d.VRNy) + " " : std::string(18, ' ');
  s += FloatSign(d.VRNx) != 0 ? RD(8, d.Vx) + " " + RD(8, d.VRNx) + " " : std::string(18, ' ');
  s += R(8, 3, std::abs(d.N / NR(d))) + "  " + SE(row);
  return s + UtilisationMark(row.Utilisation) + LettersTail(row);
}

std::optional<std::string> TensionRow(const RowContext& row, const CheckData& d, bool eccentric, bool singleFastener,
                                      double area) {
  // An eccentric connection or a single fastener brings the row in even when the member is not
  // marked as tensioned.
  if (!(d.Tensioned != 0 || eccentric || singleFastener)) return std::nullopt;
  std::string remark;
  if (eccentric) remark += res::GetReportString(844);
  if (singleFastener) remark += res::GetReportString(845);
  const double v = Gov(row) ? row.Utilisation : std::abs(d.N / d.Axial.NR);
  // The tail is written out here because its three blanks stand inside the small font, while
  // LettersTail puts them in front of it.
  return R(3, 0, row.Bar) + "   " + Small() + PadText(remark, ScaledWidth(RunOf(row), 14)) + SmallEnd() + " " + S(row) +
         R(8, 2, area) + " " + R(8, 2, d.Axial.Area) + " " + RD(8, d.N) + " " + RD(8, d.Axial.NR) + "  " + SE(row) +
         UtilisationMark(v) + (Gov(row) ? Small() + "   " + row.Letters + SmallEnd() : std::string{});
}

std::optional<std::string> CompressionRow(const RowContext& row, const CheckData& d) {
  if (d.Compressed == 0) return std::nullopt;
  const double v = Gov(row) ? row.Utilisation : d.CompressionValue;
  return R(3, 0, row.Bar) + " " + S(row) + R(7, 3, d.Buckling.Lx) + " " + R(7, 3, d.Buckling.Ly) + " " +
         R(7, 3, d.Buckling.LambdaBar) + " " + R(5, 3, d.Buckling.Phi) + " " + R(5, 3, d.EffRatio1) + " " +
         RD(8, d.N) + " " + RD(8, d.Buckling.NRc) + " " + SE(row) + UtilisationMark(v) + LettersTail(row);
}

// Works with MaxAbsMx and MaxAbsMy rather than the Mx and My of BendingRow. The axial part appears
// once for each plane: |N| = 100, NRc = 500 and PhiX = 0.8 print 100 / 400 = 0.250. PhiL reduces
// the resistance in the x term alone.
std::optional<std::string> CompressionBendingRow(const RowContext& row, const CheckData& d, double betaX,
                                                 double betaY) {
  if (!(d.Compressed != 0 && (d.BendsX != 0 || d.BendsY != 0))) return std::nullopt;
  const double bx = std::abs(betaX), by = std::abs(betaY);
  const double nrc = d.Buckling.NRc;
  const double phiL = d.Interaction.PhiL;
  return R(3, 0, row.Bar) + "  " + S(row) + R(7, 3, std::abs(d.N) / (nrc * d.Buckling.PhiX)) + " " +
         R(7, 3, std::abs(d.N) / (nrc * d.Buckling.PhiY)) + "  " + R(5, 3, phiL) + " " +
         R(7, 3, std::abs(d.MaxAbsMx + d.N * d.EccY * 0.001) * bx / (phiL * d.Bending.MRx)) + " " +
         R(7, 3, std::abs(d.MaxAbsMy - d.N * d.EccX * 0.001) * by / d.Bending.MRy) + "  " +
         R(5, 3, d.Interaction.DeltaX) + " " + R(5, 3, d.Interaction.DeltaY) + "  " + SE(row) +
         UtilisationMark(row.Utilisation) + LettersTail(row);
}

std::string HoleRow(const RowContext& row, const CheckData& d) {
  const auto& s = d.Stress;
  double v = row.Utilisation;
  if (!Gov(row)) {
    // The leading 0.0 keeps the result from going negative. Ratios of 0.75, 0.5 and 0.8 give 0.8.
    v = std::max({0.0, Ratio(s.Sigma, s.FdSigma), Ratio(s.TauMax, 0.58 * s.FdTau), Ratio(s.SigmaRed, s.FdRed)});
  }
  const double side = FloatSign(d.N) > 0 ? s.PsiT : s.PsiC;
  return R(3, 0, row.Bar) + " " + R(7, 2, s.HoleArea) + " " + S(row) + R(5, 3, side) + " " + R(5, 3, s.PsiVy) +
         " " + R(5, 3, s.PsiVx) + " " + R(6, 3, Ratio(s.Sigma, s.FdSigma)) + " " +
         R(6, 3, Ratio(s.TauY, 0.58 * s.FdTau)) + " " + R(6, 3, Ratio(s.TauX, 0.58 * s.FdTau)) + " " +
         R(6, 3, Ratio(s.SigmaRed, s.FdRed)) + " " + SE(row) + UtilisationMark(v) + LettersTail(row, 4);
}

std::optional<std::string> WebComplexStressRow(const RowContext& row, const CheckData& d, bool hasPanel,
                                               std::array<double, 10> w) {
  if (d.SectionClass != 4 || !hasPanel) return std::nullopt;
  // These are the divisors of the four quotients. A zero one becomes infinity, so its quotient
  // prints as 0 for a finite numerator. The array is passed by value, so the caller's results stay
  // untouched.
  for (const std::size_t i : {2u, 4u, 7u, 9u})
    if (FloatSign(w[i]) == 0) w[i] = std::numeric_limits<double>::infinity();
  return R(3, 0, row.Bar) + "  " + R(5, 3, d.X / row.Length) + "    " + S(row) + R(5, 3, w[0]) + "  " +
         R(8, 3, std::abs(w[1] / w[2])) + " " + R(8, 3, std::abs(w[3] / w[4])) + " " + R(8, 3, std::abs(w[6] / w[7])) +
         " " + R(8, 3, std::abs(w[8] / w[9])) + "  " + SE(row) + UtilisationMark(row.Utilisation) + LettersTail(row);
}

}  // namespace steeldes::report
