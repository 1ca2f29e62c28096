// The deflection of the bar under the characteristic loads.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/sections/section.h"
#include "timbdesold/checks/characteristic_set.h"
#include "timbdesold/checks/check_arithmetic.h"
#include "timbdesold/checks/member_checks.h"

namespace timbdesold {

namespace fm = framecalc::model;
using framecalc::kernel::FloatSign;

namespace {

constexpr std::array<int, 10> kLimitDivisors{0, 350, 250, 150, 200, 300, 400, 500, 600, 1000};

}  // namespace

// The reductions multiply: moisture class 3 at raised temperature gives 0.85·0.8 = 0.68.
double DeflectionFactor(const TDaneDrewna& dane) {
  double k = 1.0;
  if (dane.MoistureClass == 3) k *= 0.85;
  if (dane.HasCondition(kConditionRaisedTemperature)) k *= 0.8;
  return k;
}

// Index 0 and any index outside the table give 0, which makes the utilisation of
// CheckTimberDeflection 0 whatever the deflection.
int DeflectionLimitDivisor(int index) {
  return index >= 0 && index < static_cast<int>(kLimitDivisors.size()) ? kLimitDivisors[static_cast<std::size_t>(index)]
                                                                          : 0;
}

double CheckTimberDeflection(TimberDesignContext& context, const TPrzekroj& section, TWynikiDrewna& w) {
  TDaneDrewna& d = context.Dane;
  const fm::TPretRec& current = context.Bars.Bar(1);
  const double length = current.Length;
  const double ma = d.OutOfPlaneMa, mb = d.OutOfPlaneMb, q = d.OutOfPlaneQ;
  const double alpha = section.Alfa * framecalc::kernel::kPi / 180;
  const double ca = std::cos(alpha), sa = std::sin(alpha);
  const double i1 = section.J1, i2 = section.J2;
  // Inertia against loads across the frame plane for a turned section: J2 at 0°, J1 at 90°.
  const double iOut = i1 * i2 / (i1 * ca * ca + i2 * sa * sa);
  const double iIn = section.JBend;
  const double eiOut = std::fabs(current.EJReduction) * section.E0 * 1e-8 * iOut;
  // The constants make the curve zero at both ends. With q alone, midspan gives the familiar
  // 5/384·q·L⁴ over the stiffness.
  const double c1 = (ma - mb) / length - q * length / 2;
  const double c2 = q * length * length * length / 24 + (2 * ma + mb) * length / 6;
  const auto outOfPlane = [&](double x) {
    return StressOver(q * std::pow(x, 4) / 24 + c1 * x * x * x / 6 - ma * x * x / 2 + c2 * x, eiOut);
  };

  // A bar free to sway out of the plane takes no out-of-plane loads here.
  w.OutOfPlaneLoads = false;
  // A sway of 0 gives 1 and keeps the loads; from 9 upwards the ratio is no more than 0.1 and they
  // drop out.
  if (1 / (d.OutRestraintSway + 1) > 0.1) {
    w.OutOfPlaneLoads = FloatSign(q) != 0 || FloatSign(ma) != 0 || FloatSign(mb) != 0;
  }
  // The out-of-plane curve is measured from the chord, so the in-plane one must be too. Both this
  // flag and the span are written back to the design record.
  if (w.OutOfPlaneLoads) d.DeflectionFromChord = 1;
  if (d.DeflectionFromChord != 0) d.DeflectionSpan = length * 1000;

  const bool single = w.SingleRect || w.SingleRound;
  const double iRedYPrime = w.AxesAligned ? w.IredX : w.IredY;
  const double iRedXPrime = w.AxesAligned ? w.IredY : w.IredX;
  {
    // Has to be in place before the first deflection is read, and the sampling stays inside its
    // scope.
    CharacteristicSet characteristic(context.Bars);
    w.fxMax = w.fyMax = w.fMax = 0;
    const double w0 = fm::BarValueAt(context.Bars, fm::BarDeflectionAt, 1, 1, 0);
    const double wl = fm::BarValueAt(context.Bars, fm::BarDeflectionAt, 1, 1, length);
    const double chord = d.DeflectionFromChord != 0 ? 1 : 0;
    const auto sample = [&](double x, int side) {
      const double inPlane = fm::BarValueAt(context.Bars, fm::BarDeflectionAt, 1, side, x);
      // Takes off the line through the displaced ends: with ends at 2 and 6 mm, a midspan value of
      // 10 mm leaves 6 mm.
      const double fin = (inPlane + chord * (-(wl - w0) / length * x - w0)) * 1000;
      const double fout = w.OutOfPlaneLoads ? outOfPlane(x) * 1000 : 0;
      // Skew bending couples the two planes.
      const double g = fout + ca * sa * (StressOver(1, i2) - StressOver(1, i1)) * fin * iIn;
      const double k = fin + ca * (-sa) * (StressOver(1, i1) - StressOver(1, i2)) * fout * iOut;
      double fx = ca * g + sa * k;
      double fy = -sa * g + ca * k;
      if (single) {
        fx /= w.kDefl;
        fy /= w.kDefl;
      } else {
        // Deflections worked out with the full inertias grow in the ratio of full to reduced
        // inertia.
        fy = fy * StressOver(i1, iRedYPrime) / w.kDefl;
        fx = fx * StressOver(i2, iRedXPrime) / w.kDefl;
      }
      w.fyMax = std::max(w.fyMax, std::fabs(fy));
      w.fxMax = std::max(w.fxMax, std::fabs(fx));
      const double f = std::hypot(fx, fy);
      // fxMax and fyMax may come from different points, while fxAtMax and fyAtMax belong to the
      // point of the largest resultant, the first one on a tie.
      if (f > w.fMax) {
        w.fMax = f;
        w.fyAtMax = std::fabs(fy);
        w.fxAtMax = std::fabs(fx);
      }
    };
    const fm::TPretRec& bar = context.Bars.Bar(1);
    const int n = bar.Segments.size() > 1 ? kSamplesPerInterval : kSamplesOneInterval;
    for (const fm::TPrzedzialRec& interval : bar.Segments) {
      const double h = (interval.XTo - interval.XFrom) / n;
      // Both ends of an interval are sampled, its start from the right of the border and its end
      // from the left, so a jump at a border is seen from both sides.
      for (int j = 0; j <= n; ++j) sample(interval.XFrom + j * h, j == 0 ? -1 : 1);
    }
  }
  if (FloatSign(d.DeflectionSpan) == 0) return 0;
  // Both lengths are in mm: 12 mm over 3000 mm against 1/300 gives 1.2.
  return std::max(0.0, w.fMax / d.DeflectionSpan * DeflectionLimitDivisor(d.DeflectionLimit));
}

}  // namespace timbdesold
