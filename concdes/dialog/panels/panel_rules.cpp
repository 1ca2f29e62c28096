#include "concdes/dialog/panels/panel_rules.h"

#include <algorithm>
#include <cmath>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "rcdesign/checks/member/member_forces.h"
#include "rcdesign/model/strengths.h"

namespace concdes {

namespace rc = rcdesign;

namespace fk = framecalc::kernel;

namespace {

constexpr double kNoRestraint = 1e20;  // a restraint number standing for a factor of 0

}  // namespace

double BarArea1(double phi) { return fk::kPi * phi * phi / 400.0; }

std::uint16_t BarCount(double area, double phi) {
  const double n = std::nearbyint(area / BarArea1(phi) + 0.49);
  return static_cast<std::uint16_t>(static_cast<long long>(n));
}

double MinimumCover(double phi) { return rc::RoundDiameterUp(phi); }

double CoverEntry(double typed, double phi) { return std::max(std::min(typed, kMaxCover), MinimumCover(phi)); }

double AxisDistance(double cover, double phi) { return (cover + phi / 2) / 1000.0; }

std::string MainReinforcementLabel(double lambda) {
  // A design without a solution leaves Lambda at -2, and a positive Lambda
  // is a capacity factor, not a design: either way the chapter is left out.
  return lambda > 0 || fk::FloatSign(lambda + 2) == 0 ? "*" : "2";
}

std::string CapacityLabel(double lambda) { return lambda > 0 ? "5" : "*"; }

bool DesignEnabled(const rc::SectionStateRec& s, int digits) {
  if (!(s.Eta1 > 0)) return false;
  if (fk::FloatSign(s.Ee2) != 0 && !(s.Eta2 > 0)) return false;
  if (s.Eta1 < 0 || s.Eta2 < 0) return false;
  // N in N, moments in N mm: compared with what the display shows in kN and kNm.
  return rc::RoundToDisplay(s.N / 1000, digits) != 0 || rc::RoundToDisplay(s.Mx / 1e6, digits) != 0 ||
         rc::RoundToDisplay(s.My / 1e6, digits) != 0;
}

bool CheckEnabled(bool designEnabled, int sectionBarCount, bool hasBarGroups, const rc::DesignOptionsRec& o) {
  if (!designEnabled) return false;
  if (sectionBarCount > 0) return true;
  // A plain concrete section is checked only with zero initial ratios.
  return !hasBarGroups && fk::FloatSign(o.InitialRatioFa + o.InitialRatioFac) == 0;
}

double EndFactor(double k) { return 1.0 / (k / 4 + 1); }
double SwayFactor(double k) { return 1.0 / (k + 1); }

bool RestraintEntry(PlaneRestraints& p, RestraintKind kind, double typed, bool swayByMethod0) {
  double c = std::fabs(typed);
  double& k = kind == RestraintKind::EndA ? p.A : kind == RestraintKind::EndB ? p.B : p.V;
  const double shown = kind == RestraintKind::Sway ? SwayFactor(k) : EndFactor(k);
  if (std::fabs(shown - c) <= 0.001) return false;
  if (c > 1) c = 1;
  if (kind == RestraintKind::Sway && swayByMethod0) c = c < 0.5 ? 0 : 1;
  // The three restraint numbers of a plane are never all 0.
  const double other1 = kind == RestraintKind::EndA ? p.B : p.A;
  const double other2 = kind == RestraintKind::Sway ? p.B : p.V;
  if (fk::FloatSign(c - 1) == 0 && fk::FloatSign(other1) == 0 && fk::FloatSign(other2) == 0) c = 0;
  if (c <= 1e-20) k = kNoRestraint;
  else k = kind == RestraintKind::Sway ? 1 / c - 1 : 4 * (1 / c - 1);
  return true;
}

bool ColumnLengthEntry(double& stored, double typed, double barLength) {
  double l = std::fabs(typed);
  if (fk::FloatSign(l - stored) == 0) return false;
  if (l == 0) l = barLength;
  else if (l < 0.1) l = 0.1;
  stored = l;
  return true;
}

std::uint8_t StoreysEntry(double typed) {
  const long long n = std::llabs(static_cast<long long>(std::nearbyint(typed)));
  const auto low = static_cast<std::uint8_t>(n & 0xFF);
  return low == 0 ? 1 : low;
}

double CreepEntry(double typed) { return std::max(std::min(std::fabs(typed), 5.4), 1.0); }

double LongTermEntry(double typed) { return std::min(std::fabs(typed), 1.0); }

double EccentricityXEntry(double typed, double barLength) { return std::min(std::fabs(typed), barLength / 100); }

}  // namespace concdes
