#include "steeldes/report/check_rows.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/results/report_text.h"
#include "steeldes/report/report_format.h"

namespace steeldes::report {

namespace res = framecalc::results;
using framecalc::kernel::FloatSign;
using framecalc::kernel::PadRightStr;

namespace {

bool Gov() { return ReportRunState().Governing(); }
std::string S() { return Gov() ? Small() : std::string{}; }
std::string SE() { return Gov() ? SmallEnd() : std::string{}; }

double NR(const CheckData& d) { return d.N > 0 ? d.AxialData[2] : d.BucklingData[8]; }

constexpr int kSpanLimits[9] = {0, 350, 250, 150, 200, 400, 500, 600, 1000};
constexpr int kDriftLimits[5] = {0, 250, 150, 300, 500};

}  // namespace

std::string LettersTail(const RowContext& row, int blanks) {
  if (!Gov()) return {};
  return std::string(static_cast<std::size_t>(blanks), ' ') + Small() + row.Letters + SmallEnd();
}

std::string BendingRow(const RowContext& row, const CheckData& d) {
  const double mx = d.Mx + d.N * d.EccY * 0.001;
  const double my = d.My - d.N * d.EccX * 0.001;
  std::string s = R(3, 0, row.Bar) + "  " + R(5, 3, d.X / row.Length) + "  " + S() + R(5, 3, d.BendingData2) + " " +
                  RD(7, mx) + " " + RD(7, d.BendingData1[2]) + " " + RD(7, my) + " " + RD(7, d.BendingData1[3]) + " " +
                  R(7, 3, std::abs(d.N / NR(d))) + SE() + " " + UtilisationMark(d.BendingValue);
  return s + LettersTail(row);
}

std::optional<std::string> WebRow(const RowContext& row, const CheckData& d, bool hasPanel, double p, double prc,
                                  bool stiffeners, double loadLengthC, double distA1) {
  if (!(d.BendsX != 0 || d.BendsY != 0) || !hasPanel) return std::nullopt;
  if (FloatSign(prc) == 0) prc = std::numeric_limits<double>::infinity();
  if (!std::isfinite(prc)) return std::nullopt;
  const std::string remark = stiffeners ? res::GetReportString(848) : std::string{};
  const std::string v = R(8, 3, stiffeners ? 0.0 : row.Utilisation);
  const std::string last = FloatSign(row.Utilisation - 1) >= 0 ? Bold() + v + BoldEnd() : v;
  std::string s = R(3, 0, row.Bar) + "  " + R(5, 3, d.X / row.Length) + "  " + Small() + PadRightStr(remark, 8) +
                  SmallEnd() + "  " + S() + R(8, 1, loadLengthC) + " " + R(8, 1, distA1) + "  " + RD(8, std::abs(p)) +
                  " " + RD(8, prc) + "  " + SE() + last;
  return s + LettersTail(row);
}

DeflectionLimit GoverningDeflectionLimit(const DeflectionInput& in, const CheckData& d) {
  DeflectionLimit g;
  g.Length = in.DeflSpanX;
  auto consider = [&](int j, double length, int index, double f, int divisor) {
    const double ratio = std::abs(f / length * divisor);
    if (ratio > g.Ratio) g = {ratio, j, index, length, length / divisor, f};
  };
  if (FloatSign(in.DeflSpanX) != 0 && in.DeflLimitX >= 1 && in.DeflLimitX <= 8)
    consider(0, in.DeflSpanX, in.DeflLimitX, d.DeflectionData[0], kSpanLimits[in.DeflLimitX]);
  if (FloatSign(in.DeflSpanY) != 0 && in.DeflLimitY > 0 && in.DeflLimitY <= 8)
    consider(1, in.DeflSpanY, in.DeflLimitY, d.DeflectionData[1], kSpanLimits[in.DeflLimitY]);
  if (FloatSign(d.DeflectionData[4]) != 0 && in.DriftLimit > 0 && in.DriftLimit <= 4)
    consider(2, d.DeflectionData[4], in.DriftLimit, d.DeflectionData[5], kDriftLimits[in.DriftLimit]);
  return g;
}

std::optional<std::string> DeflectionRow(const RowContext& row, const DeflectionInput& in, const CheckData& d) {
  if (!(in.DeflLimitY > 0 || in.DeflLimitX > 0 || in.DriftLimit > 0)) return std::nullopt;
  const DeflectionLimit g = GoverningDeflectionLimit(in, d);
  const std::string label = PadRightStr(res::GetReportString(857 + g.J), 14) + " " +
                            PadRightStr(res::GetReportString(g.J == 2 ? 777 + g.Index : 768 + g.Index), 7);
  std::string s = R(3, 0, row.Bar) + "    " + S() + label + " " + R(8, 1, g.Length) + " " + R(8, 1, g.Allowed) + " " +
                  R(8, 1, g.Deflection) + "  " + SE() + UtilisationMark(Gov() ? row.Utilisation : g.Ratio);
  return s + LettersTail(row);
}

std::string BucklingLengthRow(const RowContext& row, const CheckData& d, double muOmega, double lengthOmega) {
  auto slender = [&](double l) {
    const std::string t = R(7, 2, l);
    return FloatSign(d.N) < 0 && l > 250 ? Bold() + t + BoldEnd() : t;
  };
  return R(3, 0, row.Bar) + "  " + R(6, 3, d.BucklingData[0]) + " " + R(6, 3, d.BucklingData[1]) + " " +
         R(6, 3, muOmega) + "  " + R(7, 3, d.BucklingData[2]) + " " + R(7, 3, d.BucklingData[3]) + " " +
         R(7, 3, lengthOmega) + " " + slender(d.BucklingData[4]) + " " + slender(d.BucklingData[6]);
}

std::string DeflectionHeader2(const std::string& header2, const std::string& t662, const std::string& t663) {
  const std::size_t at = t663.empty() ? std::string::npos : header2.find(t663);
  if (at == std::string::npos) return t662 + header2;
  std::string out = header2;
  out.replace(at, t663.size(), t662);
  return out;
}

}  // namespace steeldes::report
