/*
 * Runs the timber checks of a bar at one position, or scans the bar for the position where a
 * chosen check is worst. The forces at x go into a shared result record, and checks leave fields
 * there that later ones read, so the order of the calls matters. Several single-check functions
 * therefore repeat the earlier checks and return only the last utilisation. FindMaxAlongBar calls
 * such a function at sampled points, while GoverningCheckAt also leaves the panel of its largest
 * utilisation in the context.
 */
#include "timbdesold/checks/check_engine.h"

#include <cctype>
#include <cmath>
#include <string>

#include "designkernel/property_functions.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/sections/section.h"
#include "timbdesold/checks/characteristic_set.h"
#include "timbdesold/checks/check_arithmetic.h"
#include "timbdesold/checks/member_checks.h"
#include "timbdesold/checks/timber_run.h"
#include "timbdesold/checks/working_section.h"

namespace timbdesold {

namespace fm = framecalc::model;
using framecalc::kernel::FloatSign;
using framecalc::sections::TPrzekroj;

namespace {

constexpr int kWeakeningSlots = 5;

// Ignores letter case. A null material, or one of another type, gives a null cast and so false.
bool IsK21(const TPrzekroj& section) {
  const auto* timber = dynamic_cast<const framecalc::sections::TDrewno81Mat*>(section.Material);
  if (timber == nullptr) return false;
  std::string upper = timber->FKlasa;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper == "K21";
}

int BendingPanel(const TWynikiDrewna& wyniki) {
  return wyniki.SingleRect || wyniki.SingleRound ? kPanelBendingSingle : kPanelBendingBuiltUp;
}

// The record's fields that do not depend on x: kDefl and the bar-wide extremes.
void BarSetup(TimberDesignContext& context, int bar, const TPrzekroj& section, TWynikiDrewna& wyniki) {
  wyniki.kDefl = DeflectionFactor(context.Dane);
  MemberExtremes(context, section, bar, wyniki);
}

void Setup(TimberDesignContext& context, int bar, int side, const TPrzekroj& section, double x,
           TWynikiDrewna& wyniki) {
  MemberForcesAt(context, bar, side, section, x, wyniki);
  BarSetup(context, bar, section, wyniki);
}

// The joint checks of the two ends, each when the record has a joint there.
template <typename Visit>
void ForEachJoint(TimberDesignContext& context, Visit visit) {
  if (context.Joints == nullptr) return;
  if (context.Dane.JointA && context.Dane.JointA->Kind != kJointNone) {
    // The end must be selected before the visit, as JointEndUtilisation reads CurrentEnd.
    SelectBarEnd(context, context.EndA.Node);
    visit(*context.Dane.JointA, kPanelJointA);
  }
  if (context.Dane.JointB && context.Dane.JointB->Kind != kJointNone) {
    SelectBarEnd(context, context.EndB.Node);
    visit(*context.Dane.JointB, kPanelJointB);
  }
}

}  // namespace

TimberDesignContext::TimberDesignContext(TDaneDrewna& dane, TimberRun& run, TWynikiDrewna& wyniki,
                                         const SteelEngineServices& steel)
    : TimberDesignContext(dane, run.Bars(), wyniki, steel, run.Working) {
  // The delegated constructor is not given the run's ends, so they are set here; SelectBarEnd
  // chooses between them.
  EndA = run.EndA;
  EndB = run.EndB;
}

void SelectBarEnd(TimberDesignContext& context, std::int32_t node) {
  context.CurrentEnd = node == context.EndA.Node ? context.EndA : context.EndB;
}

void MemberForcesAt(TimberDesignContext& context, int bar, int side, const TPrzekroj& section, double x,
                    TWynikiDrewna& wyniki) {
  const TDaneDrewna& d = context.Dane;
  const double length = context.Bars.Bar(bar).Length;
  const double phi = -section.Alfa * framecalc::kernel::kPi / 180;
  wyniki.X = x;
  wyniki.N = fm::BarValueAt(context.Bars, fm::BarAxialAt, bar, side, x);
  const double m = fm::BarValueAt(context.Bars, fm::BarMomentAt, bar, side, x);
  const double v = fm::BarValueAt(context.Bars, fm::BarShearAt, bar, side, x);
  // The out-of-plane loads: a simply supported span with end moments and a uniform load.
  const double f = d.OutOfPlaneFactor, q = d.OutOfPlaneQ, ma = d.OutOfPlaneMa, mb = d.OutOfPlaneMb;
  // Start reaction of the span. Length 4, q 2 and no end moments give 4, so with factor 1 at x = 2
  // mo is -4 + 8 = 4 and vo is 0. At x = length the moment comes back to mb. The length must not
  // be 0.
  const double reaction = ((mb - ma) + q * length * length / 2) / length;
  const double mo = f * (ma - q * x * x / 2 + x * reaction);
  const double vo = f * (reaction - q * x);
  const double c = std::cos(phi), s = std::sin(phi);
  // Turns the in-plane and out-of-plane values into the section's axes. Alfa 0 gives Mx = -m, My =
  // mo, Vx = vo and Vy = v; Alfa 90 gives Mx = mo, My = m, Vx = v and Vy = -vo.
  wyniki.Mx = -c * m - s * mo;
  wyniki.Vx = -s * v + c * vo;
  wyniki.My = -s * m + c * mo;
  wyniki.Vy = c * v + s * vo;
}

// Compression is a negative axial force, so the bar's minimum shows it and the maximum shows
// tension; a bar can have both. HasMy later steers the choice of axis for lateral stability.
void MemberExtremes(TimberDesignContext& context, const TPrzekroj& section, int bar, TWynikiDrewna& wyniki) {
  wyniki.HasCompression = FloatSign(fm::BarMinOf(context.Bars, fm::BarAxialAt, bar).Value) < 0;
  wyniki.HasTension = FloatSign(fm::BarMaxOf(context.Bars, fm::BarAxialAt, bar).Value) > 0;
  const TDaneDrewna& d = context.Dane;
  const SteelMomentExtremes e = context.Steel.MemberMomentExtremes(context.Bars, section.Alfa, d.OutOfPlaneMa,
                                                                   d.OutOfPlaneMb, d.OutOfPlaneQ, d.OutOfPlaneFactor);
  wyniki.MxMax = e.MxMax;
  wyniki.MyMax = e.MyMax;
  wyniki.MxSign = e.MxSign;
  wyniki.MySign = e.MySign;
  wyniki.HasMx = FloatSign(e.MxMax) != 0;
  wyniki.HasMy = FloatSign(e.MyMax) != 0;
}

// Fills the record for one position. The utilisations that the checks return are dropped, since
// here the fields they leave behind are what counts.
void CheckBarAtPoint(TimberDesignContext& context, int bar, int side, const TPrzekroj& section, double x,
                     TWynikiDrewna& wyniki) {
  context.Warning = {};
  MemberForcesAt(context, bar, side, section, x, wyniki);
  // Glued timber of this class is not allowed; said before any check can warn.
  if (context.Dane.Glued != 0 && IsK21(section)) context.Warning.Set(kWarningTimberClass);
  BarSetup(context, bar, section, wyniki);
  CheckWeakenings(context, section, wyniki, x);
  CheckTension(context, section, wyniki);
  PrepareLateralStability(context, section, wyniki);
  CheckBending(context, section, wyniki);
  CheckCompression(context, section, wyniki);
  CheckCompressionBending(context, section, wyniki);
  CheckShear(context, section, wyniki);
  CheckBattens(context, section, wyniki);
  CheckTimberDeflection(context, section, wyniki);
  ForEachJoint(context, [&](TPolacz0& joint, int) { JointEndUtilisation(context, joint, wyniki); });
}

double NoCheckAt(TimberDesignContext&, int, int, const TPrzekroj&, double, TWynikiDrewna&) { return 0; }

// Returns a stress, not a utilisation, and needs no earlier check because it works from the forces
// alone.
double StressCheckAt(TimberDesignContext& context, int bar, int side, const TPrzekroj& section, double x,
                     TWynikiDrewna& wyniki) {
  MemberForcesAt(context, bar, side, section, x, wyniki);
  double sigma1 = 0, sigma2 = 0;
  context.Steel.BiaxialExtremeStresses(section, wyniki.N, wyniki.Mx, wyniki.My, sigma1, sigma2);
  return std::fmax(std::fabs(sigma1), std::fabs(sigma2));
}

double TensionCheckAt(TimberDesignContext& context, int bar, int side, const TPrzekroj& section, double x,
                      TWynikiDrewna& wyniki) {
  Setup(context, bar, side, section, x, wyniki);
  CheckWeakenings(context, section, wyniki, x);
  return CheckTension(context, section, wyniki);
}

double BendingCheckAt(TimberDesignContext& context, int bar, int side, const TPrzekroj& section, double x,
                      TWynikiDrewna& wyniki) {
  TensionCheckAt(context, bar, side, section, x, wyniki);
  PrepareLateralStability(context, section, wyniki);
  return CheckBending(context, section, wyniki);
}

// Sets kDefl itself instead of calling BarSetup, so HasMy and the moment extremes are those the
// record already holds on entry.
double CompressionCheckAt(TimberDesignContext& context, int bar, int side, const TPrzekroj& section, double x,
                          TWynikiDrewna& wyniki) {
  MemberForcesAt(context, bar, side, section, x, wyniki);
  wyniki.kDefl = DeflectionFactor(context.Dane);
  CheckWeakenings(context, section, wyniki, x);
  CheckTension(context, section, wyniki);
  PrepareLateralStability(context, section, wyniki);
  CheckBending(context, section, wyniki);
  return CheckCompression(context, section, wyniki);
}

double CompressionBendingCheckAt(TimberDesignContext& context, int bar, int side, const TPrzekroj& section, double x,
                                 TWynikiDrewna& wyniki) {
  BendingCheckAt(context, bar, side, section, x, wyniki);
  CheckCompression(context, section, wyniki);
  return CheckCompressionBending(context, section, wyniki);
}

double ShearCheckAt(TimberDesignContext& context, int bar, int side, const TPrzekroj& section, double x,
                    TWynikiDrewna& wyniki) {
  CompressionBendingCheckAt(context, bar, side, section, x, wyniki);
  return CheckShear(context, section, wyniki);
}

// Ends the longest chain: forces and bar setup, weakenings, tension, bending, compression,
// compression with bending and shear have run before the battens are checked.
double BattenCheckAt(TimberDesignContext& context, int bar, int side, const TPrzekroj& section, double x,
                     TWynikiDrewna& wyniki) {
  ShearCheckAt(context, bar, side, section, x, wyniki);
  return CheckBattens(context, section, wyniki);
}

// Uses neither bar, side nor x and sets no forces or kDefl, so the record must arrive with what
// the deflection check reads from it.
double DeflectionCheckAt(TimberDesignContext& context, int, int, const TPrzekroj& section, double,
                         TWynikiDrewna& wyniki) {
  return CheckTimberDeflection(context, section, wyniki);
}

double GoverningCheckAt(TimberDesignContext& context, int bar, int side, const TPrzekroj& section, double x,
                        TWynikiDrewna& wyniki) {
  context.Warning = {};
  double best = 0;
  context.GoverningCheck = -1;
  MemberForcesAt(context, bar, side, section, x, wyniki);
  // The scan evaluates x = 0 first; later points keep the bar-wide values.
  if (FloatSign(x) == 0 || &section == context.Working.Get()) BarSetup(context, bar, section, wyniki);
  const auto take = [&](double utilisation, int panel) {
    // Strictly greater, so on a tie the earlier check keeps the panel, and -1 remains when each
    // utilisation is 0. An infinite one, from a check that cannot hold, beats any finite value.
    if (std::fabs(utilisation) > best) {
      best = std::fabs(utilisation);
      context.GoverningCheck = panel;
    }
  };
  take(CheckWeakenings(context, section, wyniki, x), kPanelWeakenings);
  take(CheckTension(context, section, wyniki), kPanelTension);
  PrepareLateralStability(context, section, wyniki);
  take(CheckBending(context, section, wyniki), BendingPanel(wyniki));
  take(CheckCompression(context, section, wyniki), kPanelCompression);
  take(CheckCompressionBending(context, section, wyniki), kPanelCompressionBending);
  take(CheckShear(context, section, wyniki), kPanelShear);
  take(CheckBattens(context, section, wyniki), kPanelBattens);
  // Deflection and joints concern the whole bar or its ends, so they are taken once, at the start,
  // and not at each point.
  if (FloatSign(x) == 0) {
    take(CheckTimberDeflection(context, section, wyniki), kPanelDeflection);
    ForEachJoint(context, [&](TPolacz0& joint, int panel) { take(JointEndUtilisation(context, joint, wyniki), panel); });
  }
  return best;
}

// Gives the joint the forces at the selected end, then passes it on to be checked. Without
// context.Joints the utilisation is 0.
double JointEndUtilisation(TimberDesignContext& context, TPolacz0& joint, TWynikiDrewna&) {
  if (context.Joints == nullptr) return 0;
  context.Joints->BindToBar(joint, context);
  const auto& bars = context.CurrentEnd.Bars;
  // BarIndex counts from 1 in the end's bar list. An index out of range fails the test, and the
  // forces are then read at x = length.
  const bool atStart = joint.BarIndex >= 1 && joint.BarIndex <= static_cast<int>(bars.size()) &&
                       bars[static_cast<std::size_t>(joint.BarIndex - 1)].NodeA == context.CurrentEnd.Node;
  const double xEnd = atStart ? 0 : context.Bars.Bar(1).Length;
  const int side = atStart ? 1 : -1;
  const int digits = context.DisplayDecimals;
  if (!joint.ForcesFixed) {
    const auto endForces = [&](double& m, double& q, double& n) {
      m = designkernel::RoundToDigits(digits, fm::BarValueAt(context.Bars, fm::BarMomentAt, 1, side, xEnd));
      n = designkernel::RoundToDigits(digits, fm::BarValueAt(context.Bars, fm::BarAxialAt, 1, side, xEnd));
      // The sign follows the end: a shear of 5 becomes -5 at the start and 5 at the far end.
      q = -designkernel::RoundToDigits(digits, fm::BarValueAt(context.Bars, fm::BarShearAt, 1, side, xEnd)) * side;
    };
    endForces(joint.M, joint.Q, joint.N);
    // Exchanges the tables until this block ends, so the design forces have to be read before it,
    // and Check below sees the design tables again. Where the tables have no copies nothing is
    // exchanged and both sets of forces come out equal.
    const CharacteristicSet characteristic(context.Bars);
    endForces(joint.Mk, joint.Qk, joint.Nk);
  } else {
    // Forces given by hand: the characteristic ones are the design forces over the load factor.
    const double factor = joint.ForceDivisor > 0 ? joint.ForceDivisor : 1;
    joint.Mk = designkernel::RoundToDigits(digits, joint.M / factor);
    joint.Qk = designkernel::RoundToDigits(digits, joint.Q / factor);
    joint.Nk = designkernel::RoundToDigits(digits, joint.N / factor);
  }
  return context.Joints->Check(joint, context);
}

// Returns the largest absolute value of the check with its position and side. The record is taken
// by value as scratch space, so the caller's stays unchanged, but the context does not. sideAt is
// kept when no point exceeds the initial maximum.
ScanResult FindMaxAlongBar(TimberDesignContext& context, const CheckFunction& checkFn, int bar, TWynikiDrewna wyniki,
                           int sideAt) {
  ScanResult result;
  result.Side = sideAt;
  int governing = -1;
  const fm::TPretRec& record = context.Bars.Bar(bar);
  const double length = record.Length;
  const auto evaluate = [&](double x, int side) {
    // A bar with two different end sections gets its section by position: x 1.5 on a length of 6
    // asks for 0.25. Otherwise the working section must have been set before the scan.
    if (record.SectionA != record.SectionB) context.Working.Interpolate(record.SectionA, record.SectionB, x / length);
    const TPrzekroj* section = context.Working.Get();
    if (section == nullptr) return;
    const double v = std::fabs(checkFn(context, bar, side, *section, x, wyniki));
    if (v > result.MaxValue) {
      result.MaxValue = v;
      result.X = x;
      result.Side = side;
      // Later evaluations may overwrite GoverningCheck, so the panel of the maximum is held aside
      // and put back after the scan.
      governing = context.GoverningCheck;
    }
  };
  // A copy: the deflection check puts the other bar set in place while it runs.
  const std::vector<fm::TPrzedzialRec> intervals = record.Segments;
  // A single interval gives 17 points, three give 3 * 9 = 27. Where intervals meet, the position
  // is visited twice, with side 1 as the end of one and side -1 as the start of the next.
  const int n = intervals.size() > 1 ? kSamplesPerInterval : kSamplesOneInterval;
  for (const fm::TPrzedzialRec& interval : intervals) {
    const double h = (interval.XTo - interval.XFrom) / n;
    for (int j = 0; j <= n; ++j) evaluate(interval.XFrom + j * h, j == 0 ? -1 : 1);
  }
  for (int i = 1; i <= kWeakeningSlots; ++i) {
    // Slot 0 is not read, and a negative position skips its slot. The others add points that the
    // even steps could miss.
    const double x = context.Dane.WeakeningPositions[static_cast<std::size_t>(i)];
    if (FloatSign(x) < 0) continue;
    evaluate(x, FloatSign(x) == 0 ? -1 : 1);
  }
  context.GoverningCheck = governing;
  return result;
}

}  // namespace timbdesold
