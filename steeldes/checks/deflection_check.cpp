/*
 * Checks the member's deflections and end drifts against their limits and keeps the largest ratio.
 * Length and stiffness reduction come from one set of tables, in-plane deflections and node
 * displacements from the characteristic set. The out-of-plane curve is computed here in closed
 * form, and both are sampled along the bar, coupled for a skew section and turned to the section
 * axes. Whether the chord is the reference must be settled before sampling, since it also sets the
 * spans.
 */
#include "steeldes/checks/deflection_check.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/section.h"

namespace steeldes {

namespace fs = framecalc::sections;
namespace model = framecalc::model;
using framecalc::kernel::FloatSign;

namespace {

double Denominator(int index, const auto& table, const char* what) {
  // A bad index throws before any result is computed, and the message names the kind of limit.
  if (index < 0 || index >= static_cast<int>(table.size())) {
    throw std::out_of_range(std::string(what) + " limit " + std::to_string(index));
  }
  return table[static_cast<std::size_t>(index)].Denominator;
}

}  // namespace

DeflectionSection DeflectionSectionOf(const fs::TPrzekroj& section) {
  return {section.Alfa, section.J1, section.J2, section.JBend, section.E0};
}

DeflectionResult DeflectionCheck(const model::TModelTables& m, const model::TModelTables& characteristic,
                                 const DeflectionInput& in) {
  const DeflectionSection& section = in.Section;
  const int limitY = static_cast<int>(in.LimitY), limitX = static_cast<int>(in.LimitX);
  const int limitH = static_cast<int>(in.LimitH);
  const double q = in.Q, Ma = in.Ma, Mb = in.Mb, c2 = in.C2, ho = in.Ho;
  double spanY = in.SpanY, spanX = in.SpanX;
  const auto fromChord = static_cast<std::uint8_t>(in.FromChord);
  const double denominatorY = Denominator(limitY, kDeflectionLimits, "deflection");
  const double denominatorX = Denominator(limitX, kDeflectionLimits, "deflection");
  const double denominatorH = Denominator(limitH, kDriftLimits, "drift");
  const model::TPretRec& member = m.Bar(1);
  const double L = member.Length;
  const double theta = section.Alfa * framecalc::kernel::kDegToRad;
  const double sn = std::sin(theta);
  const double cs = std::cos(theta);
  const double J1 = section.J1;
  const double J2 = section.J2;
  const double J0 = section.JBend;

  // The out-of-plane simple beam.
  const double C3 = -(q * L * L - 2 * Ma + 2 * Mb) / (2 * L);
  // With this constant the curve is zero at both ends; for q alone it gives 5qL⁴ / 384EI at
  // midspan.
  const double C1 = L * (q * L * L + 4 * (2 * Ma + Mb)) / 24;
  const double jqDenominator = J2 * sn * sn + J1 * cs * cs;
  // The section's stiffness for out-of-plane bending at its angle: at 0° it reduces to J2, at 90°
  // to J1. Zero moments give 0, and with it no out-of-plane deflection.
  const double Jq = jqDenominator != 0 ? J1 * J2 / jqDenominator : 0;
  const double EI = std::fabs(member.EJReduction) * section.E0 * 1e-8 * Jq;
  // The skew coupling needs both principal moments.
  const bool coupled = FloatSign(J1) > 0 && FloatSign(J2) > 0;

  DeflectionResult result;
  // For c2 of 0 or more, this means c2 below 9: c2 = 4 gives 0.2 and counts as free, c2 = 9 gives
  // 0.1 and does not.
  result.OutOfPlane =
      1 / (1 + c2) > 0.1 && (FloatSign(q) != 0 || FloatSign(Ma) != 0 || FloatSign(Mb) != 0) ? 1 : 0;
  result.FromChord = result.OutOfPlane != 0 ? 1 : fromChord;
  if (result.FromChord != 0) spanY = spanX = L * 1000;
  result.SpanY = spanY, result.SpanX = spanX;

  DeflectionValues& out = result.Deflections;

  // Horizontal displacement of the end nodes above ho.
  const model::TWezelRec& start = characteristic.Node(1);
  const model::TWezelRec& end = characteristic.Node(2);
  double h = start.Y * 1000 - ho;
  double U = std::fabs(start.Ux) * 1000;
  const double w = FloatSign(h) != 0 ? U / h : 0;
  const double endHeight = end.Y - ho * 0.001;
  // The heights here are in metres on both sides of the ratio, so it compares directly with the
  // start node's. A start node at the reference level has w = 0, so a drifting end node above that
  // level takes over: 20 mm at 6000 mm against h/150 gives 0.5.
  if (FloatSign(endHeight) != 0 && std::fabs(end.Ux) / endHeight > w) {
    h = end.Y * 1000 - ho;
    U = std::fabs(end.Ux) * 1000;
  }
  out.DriftHeight = h;
  out.DriftValue = U;
  double r = FloatSign(h) != 0 ? U / h * denominatorH : 0;

  // Deflections along the member.
  const model::TPretRec& bar = characteristic.Bar(1);
  const double w0 = model::BarValueAt(characteristic, model::BarDeflectionAt, 1, 1, 0);
  const double wL = model::BarValueAt(characteristic, model::BarDeflectionAt, 1, 1, L);
  // A bar in one segment is sampled twice as finely, since no segment ends add points along it.
  const int n = bar.Segments.size() > 1 ? 8 : 16;
  const double chord = result.FromChord != 0 ? 1 : 0;
  // Below any squared length, so the first sample is recorded even when nothing deflects.
  double worst = -1;
  for (const model::TPrzedzialRec& segment : bar.Segments) {
    for (int j = 0; j <= n; ++j) {
      const double x = segment.XFrom + j * (segment.XTo - segment.XFrom) / n;
      // From the chord, the line through both end deflections is taken off: ends of 2 and 6 mm and
      // 9 mm at midspan leave 5 mm.
      const double wp =
          (model::BarValueAt(characteristic, model::BarDeflectionAt, 1, 1, x) + chord * (-x * (wL - w0) / L - w0)) * 1000;
      const double wo =
          EI != 0 ? (q * std::pow(x, 4) / 24 + C3 * std::pow(x, 3) / 6 - Ma * x * x / 2 + C1 * x) / EI * 1000 : 0;
      double uo = wo;
      double up = wp;
      // Bending a skew section in one plane also moves it in the other. The coupling vanishes at
      // 0° and 90° and for equal principal moments; both lines read the uncoupled values.
      if (coupled) {
        uo = wo + sn * cs * (1 / J2 - 1 / J1) * wp * J0;
        up = wp - sn * cs * (1 / J1 - 1 / J2) * wo * Jq;
      }
      const double dX = cs * uo + sn * up;
      const double dY = -sn * uo + cs * up;
      out.MaxY = std::max(out.MaxY, std::fabs(dY));
      out.MaxX = std::max(out.MaxX, std::fabs(dX));
      const double total = dX * dX + dY * dY;
      // The two maxima may come from different points, while this pair belongs to the one point
      // with the largest resultant.
      if (total > worst) {
        worst = total;
        out.AtWorstX = std::fabs(dX);
        out.AtWorstY = std::fabs(dY);
      }
    }
  }
  // 18 mm on a 6000 mm span against L/250 gives 0.75; a denominator of 0 gives 0, so that limit
  // cannot govern.
  const double rY = spanY != 0 ? out.MaxY / spanY * denominatorY : 0;
  const double rX = spanX != 0 ? out.MaxX / spanX * denominatorX : 0;
  result.Utilisation = std::max({r, rY, rX});
  return result;
}

}  // namespace steeldes
