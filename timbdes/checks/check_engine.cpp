/*
 * Runs the timber checks of one bar and keeps the governing results. A recompute first fills the
 * values shared by the checks, such as design strengths and fastener capacities, and binds the end
 * joints. It then evaluates the checks at a marked point, scans the bar for the worst points, or
 * repeats that scan for each listed load combination. Scans go through the kernel's result
 * functions, which call back into the checks; they write into a scratch record, and only the worst
 * point is evaluated again into the lasting results. Finally the check with the highest
 * utilisation is selected with its forces and short name.
 */
#include "timbdes/checks/check_engine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "designmodule/kernel/number_geometry.h"
#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/sections/material.h"
#include "timbdes/checks/built_up.h"
#include "timbdes/checks/check_support.h"
#include "timbdes/checks/end_offsets.h"

namespace timbdes {

namespace dm = designmodule;

using namespace checks::detail;

// Indexed by the check kind, so the order of the names has to follow the kind constants.
const std::array<const char*, kCheckKindCount> kCheckShortNames = {
    "Rozciag.",  "Ściskanie", "Ścisk.Zg.", "Zginanie",  "Zgin.Roz.", "Zgin.Śc.", "Zginanie",
    "Ścinanie",  "Skręcanie", "Skr.Ścin.", "Przewiąz.", "SGU",       "Połącz.A", "Połącz.B"};

namespace {

// Used as the deflection limit when no limit is chosen.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// kmod: load-duration class by service class 1 or 2, and 3.
constexpr double kKmod[5][2] = {{0.6, 0.5}, {0.7, 0.55}, {0.8, 0.65}, {0.9, 0.7}, {1.1, 0.9}};
// kdef of the variable loads: load-duration class by service class 1, 2, 3.
constexpr double kKdef[5][3] = {{0.6, 0.8, 2.0}, {0.5, 0.5, 1.5}, {0.25, 0.25, 0.75}, {0, 0, 0.3}, {0, 0, 0}};
// The deflection limits L/n of the limit list's items 1 to 6.
constexpr double kDeflectionRatios[] = {150, 200, 250, 300, 400, 600};

// A section without a material gets a shared default one, so callers can read its fields without
// testing the pointer.
const dm::TMaterial& MaterialOf(const dm::TPrzekroj& s) {
  static const dm::TMaterial none;
  return s.Material ? *s.Material : none;
}

// The interval of the whole bar's list that the kernel mapped to interval
// `i` of a piece of a tapered bar (as the kernel maps them), holding x.
template <typename Interval>
int WholeInterval(const std::vector<Interval>& whole, const std::vector<Interval>& piece, int i, double shift,
                  double x) {
  // At a boundary x lies in two intervals, and the mapped index decides between them. With whole
  // intervals 0-2, 2-3, 3-4 and a piece shifted by 2 holding 0-1 and 1-2, x = 3 with i = 1 passes
  // over 2-3, which maps to 0, and returns the third. Without such a match the first interval
  // holding x is taken, or 0 if none does.
  int found = -1;
  for (std::size_t w = 0; w < whole.size(); ++w) {
    const Interval& v = whole[w];
    if (Sign5(x - v.Xs) < 0 || Sign5(v.Xe - x) < 0) continue;
    int mapped = 0;
    for (std::size_t k = 0; k < piece.size(); ++k) {
      if (Sign5(piece[k].Xs - (v.Xs - shift)) == 0 || Sign5(piece[k].Xe - (v.Xe - shift)) == 0) {
        mapped = static_cast<int>(k);
      }
    }
    if (mapped == i) return static_cast<int>(w);
    if (found < 0) found = static_cast<int>(w);
  }
  return std::max(found, 0);
}

// Check `kind` of the engine on the whole bar's results `res`, its values
// written into `r`, where the kernel calls it with the bar (or a piece of a
// tapered bar) and its results.
double CheckFunction(TCheckEngine& e, TWynikiWym& r, const dm::TWynikiPreta& res, const dm::TPret& called,
                     const dm::TWynikiPreta& calledResults, int i, int kind, int j, double x) {
  const dm::TPret& bar = *res.Owner;
  const bool builtUp = bar.Task && bar.Task->Przekroje.GetItem(bar.SectionA)->Kind != 0;
  if (&called != &bar && bar.Task && bar.Task->PiecesPerTaperedBar > 0) {
    // The kernel hands a tapered bar's piece over; the checks work on the
    // whole bar, whose results go through the pieces themselves.
    const int n = bar.Task->PiecesPerTaperedBar;
    // The piece's place is found by identity among the task's bars; if it is not found, it counts
    // as the first piece.
    int k = 0;
    for (int p = 0; p < n; ++p) {
      const std::size_t index = static_cast<std::size_t>(bar.FirstPiece + p);
      if (index < bar.Task->Prety.size() && bar.Task->Prety[index].get() == &called) k = p;
    }
    const double shift = k * called.L;
    // x has to be moved to the whole bar before the intervals are looked up, since the lookup
    // tests them against it. In a 6 m bar of three pieces, 0.5 m on the second piece becomes 2.5
    // m.
    x += bar.L / n * k;
    i = WholeInterval(res.Intervals, calledResults.Intervals, i, shift, x);
    j = WholeInterval(res.SecondOrderIntervals, calledResults.SecondOrderIntervals, j, shift, x);
  }
  switch (kind) {
    case kTension:
      return e.TensionCheck(res, i, j, x, r);
    case kCompression:
      return e.CompressionCheck(res, i, j, x, r, r.Compression);
    case kCompressionBending:
      return e.CompressionBendingCheck(res, i, j, x, r);
    case kBendingStability:
      return e.BendingStabilityCheck(res, i, j, x, r);
    case kBendingTension:
      return e.BendingTensionCheck(res, i, j, x, r);
    case kBendingCompression:
      return e.BendingCompressionCheck(res, i, j, x, r);
    case kJointedBending:
      return e.JointedBendingCheck(res, i, j, x, r);
    case kShear:
      // Both shear checks share one kind, so the section decides which runs and which block is
      // filled. Code that reads a shear result back has to make the same choice.
      return builtUp ? e.JointedShearCheck(res, i, j, x, r, r.BuiltUpShear) : e.ShearCheck(res, i, j, x, r, r.Shear);
    case kPacks:
      return e.SpacerCheck(res, i, j, x, r);
    case kTorsionShear:
      return e.TorsionCheck(res, i, j, x, r);
    case kDeflection:
      return e.DeflectionCheck(res, i, j, x, r);
    default:
      return 0;
  }
}

// The checks as a result function on `res` that writes into `r`.
auto ChecksOn(TCheckEngine& e, TWynikiWym& r, const dm::TWynikiPreta& res) {
  // The references are captured, not copied, so the function may be used only while the engine,
  // the record and the results live. The choice of `r` decides whether a run touches the lasting
  // results or the scratch.
  return [&e, &r, &res](const dm::TPret& called, const dm::TWynikiPreta& calledResults, int i, int kind, int j,
                        double x) { return CheckFunction(e, r, res, called, calledResults, i, kind, j, x); };
}

}  // namespace

// For shear this gives the plain section's value only; callers take the built-up one from its own
// block. Torsion alone has no stored utilisation and is derived here, with 0 when the shear
// strength is zero.
double HeldUtilisation(const TWynikiWym& r, int kind) {
  switch (kind) {
    case kTension:
      return r.Tension.Utilisation;
    case kCompression:
      return r.Compression.Utilisation;
    case kCompressionBending:
      return r.CompressionBending.Utilisation2;
    case kBendingStability:
      return r.BendingStability.Utilisation;
    case kBendingTension:
      return r.BendingTension.Utilisation2;
    case kBendingCompression:
      return r.BendingCompression.Utilisation2;
    case kJointedBending:
      return r.JointedBending.Utilisation;
    case kShear:
      return r.Shear.Utilisation;
    case kTorsion:
      return r.fvd != 0 ? r.Torsion.TauTor / r.fvd : 0;
    case kTorsionShear:
      return r.Torsion.Utilisation;
    case kPacks:
      return r.Packs.Utilisation;
    case kDeflection:
      return r.Deflection.Utilisation;
    case kJointA:
      return r.JointA.Utilisation;
    case kJointB:
      return r.JointB.Utilisation;
    default:
      return 0;
  }
}

// Returns a reference into `r`, so it is valid only as long as that record. Tension and unknown
// kinds share the default; built-up shear forces have to be read from their own block.
const TSilyPunktu& ForcesOf(const TWynikiWym& r, int kind) {
  switch (kind) {
    case kCompression:
      return r.Compression.Forces;
    case kCompressionBending:
      return r.CompressionBending.Compression.Forces;
    case kBendingStability:
      return r.BendingStability.Forces;
    case kBendingTension:
      return r.BendingTension.Forces;
    case kBendingCompression:
      return r.BendingCompression.Compression.Forces;
    case kJointedBending:
      return r.JointedBending.Forces;
    case kShear:
      return r.Shear.Forces;
    case kTorsion:
    case kTorsionShear:
      return r.Torsion.Shear.Forces;
    case kPacks:
      return r.Packs.Forces;
    case kDeflection:
      return r.Deflection.Forces;
    case kJointA:
      return r.JointA.Forces;
    case kJointB:
      return r.JointB.Forces;
    default:
      return r.Tension.Forces;
  }
}

// --- tables ---

double KmodFactor(int durationClass, int serviceClass) {
  // A class outside the table gives 0, which turns the design strengths computed from it into 0.
  // Service classes 1 and 2 share a column: duration class 2 gives 0.8 for both and 0.65 for class
  // 3.
  if (durationClass < 0 || durationClass > 4 || serviceClass < 1 || serviceClass > 3) return 0;
  return kKmod[durationClass][serviceClass == 3 ? 1 : 0];
}

double KdefFactor(int durationClass, int serviceClass) {
  if (durationClass < 0 || durationClass > 4 || serviceClass < 1 || serviceClass > 3) return 0;
  return kKdef[durationClass][serviceClass - 1];
}

// These are the same values as the first row of the table for variable loads, so the two should be
// changed together.
double KdefPermanent(int serviceClass) {
  switch (serviceClass) {
    case 1:
      return 0.6;
    case 2:
      return 0.8;
    case 3:
      return 2.0;
    default:
      return 0;
  }
}

// Linear between 19.2 at a ratio of 1, 30 at 0.5, 40 at 0.33 and 51 at 0.25, and constant outside.
// A ratio of 0.75 gives 19.2 + 10.8 * 0.25 / 0.5 = 24.6.
double ShearDeflectionCoefficient(double r) {
  if (r >= 1) return 19.2;
  if (r >= 0.5) return 19.2 + 10.8 * (1 - r) / 0.5;
  if (r >= 0.33) return 30 + 10 * (0.5 - r) / 0.17;
  if (r >= 0.25) return 40 + 11 * (0.33 - r) / 0.08;
  return 51;
}

// A table interpolated between whole values of d, each piece starting where the one before ends: 2
// gives 1.36, 2.5 gives 1.305, and from 10 on it stays 1.07. Below 1 the first piece simply runs
// on above 1.61.
double TorsionEta(double d) {
  if (d < 2) return 1.61 - 0.25 * (d - 1);
  if (d < 3) return 1.36 - 0.11 * (d - 2);
  if (d < 4) return 1.25 - 0.07 * (d - 3);
  if (d < 5) return 1.18 - 0.04 * (d - 4);
  if (d < 6) return 1.14 - 0.02 * (d - 5);
  if (d < 7) return 1.12 - 0.02 * (d - 6);
  if (d < 8) return 1.10 - 0.01 * (d - 7);
  if (d < 9) return 1.09 - 0.01 * (d - 8);
  if (d < 10) return 1.08 - 0.01 * (d - 9);
  return 1.07;
}

double KcritOf(double lambdaRelM, bool braced) {
  if (braced || lambdaRelM <= 0.75) return 1.0;
  if (lambdaRelM <= 1.4) return 1.56 - 0.75 * lambdaRelM;
  return 1 / (lambdaRelM * lambdaRelM);
}

// For a relative slenderness of 1 and betaC 0.2, k is 1.05 and kc about 0.73. kc is exactly 1 at
// 0.5 and is not capped below that, where it comes out above 1.
void BucklingFactors(double lambdaRel, double betaC, double& k, double& kc) {
  k = 0.5 * (1 + betaC * (lambdaRel - 0.5) + lambdaRel * lambdaRel);
  kc = 1 / (k + std::sqrt(k * k - lambdaRel * lambdaRel));
}

bool HolesSymmetric(const std::vector<TOtwor>& holes) {
  // A single hole has no partner to mirror, so it must sit at the centre. With no holes the loop
  // below does not run and the result is true.
  if (holes.size() == 1) return Sign5(holes[0].Y) == 0 && Sign5(holes[0].Z) == 0;
  const auto near = [](double a, double b) { return std::fabs(a - b) <= 0.1; };
  for (std::size_t i = 0; i < holes.size(); ++i) {
    const TOtwor& h = holes[i];
    bool partner = false;
    for (std::size_t k = 0; k < holes.size() && !partner; ++k) {
      if (k == i) continue;
      const TOtwor& o = holes[k];
      if (!near(h.B, o.B) || !near(h.H, o.H)) continue;
      // A partner is a different hole of the same size mirrored across one of the two axes, within
      // 0.1. Holes at (30, 0) and (-30, 0) pass; moving the second to (-30, 10) fails.
      partner = (near(o.Y, -h.Y) && near(o.Z, h.Z)) || (near(o.Y, h.Y) && near(o.Z, -h.Z));
    }
    if (!partner) return false;
  }
  return true;
}

dm::TLoadSetPair GoverningCombination(const TWynikiWym& r, const dm::TLoadSetPair& fallback) {
  // The second shear of the order is the built-up one.
  static constexpr int kOrder[] = {kTension,         kCompression,       kCompressionBending, kBendingStability,
                                   kBendingTension,  kBendingCompression, kShear,             kTorsionShear,
                                   kJointedBending,  kShear,             kPacks,              kJointA,
                                   kJointB,          kDeflection};
  double best = std::max(r.Tension.Utilisation, 0.0);
  dm::TLoadSetPair chosen = fallback;
  if (r.Tension.Utilisation > 0) chosen = {r.Tension.Forces.GroupSets[0], r.Tension.Forces.GroupSets[1]};
  for (std::size_t n = 0; n < std::size(kOrder); ++n) {
    const int kind = kOrder[n];
    // Entry 9 is the second shear, told apart by its position alone, so inserting a kind before it
    // means changing this number in both places. Only a strictly greater value replaces the
    // choice: ties go to the earlier kind, and with nothing above zero the fallback stands.
    const double u = n == 9 ? r.BuiltUpShear.Utilisation : HeldUtilisation(r, kind);
    if (u > best) {
      best = u;
      const TSilyPunktu& f = n == 9 ? r.BuiltUpShear.Forces : ForcesOf(r, kind);
      chosen = {f.GroupSets[0], f.GroupSets[1]};
    }
  }
  return chosen;
}

// --- engine ---

TCheckEngine::TCheckEngine(TDesignState& state, dm::TCombinationHost* host, TJointChecks* joints,
                           const TFastenerRules* fasteners)
    : state_(state), host_(host), joints_(joints), fasteners_(fasteners) {}

const dm::TPrzekroj& TCheckEngine::SectionA() const { return *state_.Task->Przekroje.GetItem(state_.Bar().SectionA); }
const dm::TPrzekroj& TCheckEngine::SectionB() const { return *state_.Task->Przekroje.GetItem(state_.Bar().SectionB); }

bool TCheckEngine::Build(bool weakening, double x) {
  const dm::TPret& bar = state_.Bar();
  // The section is addressed by its relative place along the bar, and a bar of no length is built
  // at its start. The result lies in the shared working section, so a caller has to read it before
  // the next build at another place.
  return BuildSectionAt(working_, *state_.Task, bar, *state_.Dane, weakening, bar.L > 0 ? x / bar.L : 0);
}

void TCheckEngine::Recompute() {
  // A call arriving while a recompute is running returns at once, leaving the records to the run
  // that is filling them.
  if (busy_) return;
  state_.Status.Clear();
  const dm::TPret& bar = state_.Bar();
  const TDane& d = *state_.Dane;
  const double x = bar.L * state_.MarkerPosition;
  // Offsets count from either end. On a 5 m bar with 0.2 at A and 0.3 at B the marker is in range
  // from 0.2 to 4.7 m, both limits included.
  markerInRange_ = Sign5(x - d.OdWezlaA) >= 0 && Sign5(bar.L - x - d.OdWezlaB) >= 0;
  // Offsets stored before the bar was shortened may leave nothing to scan.
  rangeEmpty_ = (state_.Komb || state_.Ekstremalne) && !OffsetsLeaveRange(d.OdWezlaA, d.OdWezlaB, bar.L);
  noCombinationResults_ = false;
  busy_ = true;
  // Busy ends with the recompute, also when a step throws.
  struct TBusyEnd {
    bool& Flag;
    ~TBusyEnd() { Flag = false; }
  } busyEnd{busy_};
  // The order matters: the records are emptied first, then the common values are set, because the
  // checks read their strengths from the record and the scratch is later copied from it.
  results_ = TWynikiWym{};
  working_.Invalidate();
  SetCommonValues();
  BindJoints();
  if (rangeEmpty_) state_.Status.SetStatusText(kTextNoRangeToCheck);
  // Combinations take precedence when both scan modes are on.
  if (state_.Komb) {
    CheckCombinations();
  } else if (state_.Ekstremalne) {
    CheckExtremes();
  } else {
    CheckAtPoint(state_.MarkerSide, x);
  }
  SelectGoverning();
}

void TCheckEngine::SetCommonValues() {
  TWynikiWym& r = results_;
  const TDane& d = *state_.Dane;
  const dm::TPrzekroj& a = SectionA();
  const dm::TPrzekroj& b = SectionB();
  const dm::TMaterial& m = MaterialOf(a);
  r.HolesSymmetric = HolesSymmetric(d.Oslabienia);
  r.Aot = 0;
  for (const TOtwor& h : d.Oslabienia) r.Aot += h.B * h.H;
  r.LambdaLimit = a.Kind == 0 ? 150 : 175;
  // Timber counts as glued when its class name starts with G; it then gets the lower imperfection
  // factor and the higher kn.
  const bool glued = !m.FKlasa.empty() && m.FKlasa[0] == 'G';
  r.BetaC = glued ? 0.1 : 0.2;
  r.kn = glued ? 6.5 : 5.0;
  r.Kmod = KmodFactor(d.KlasaTrwania, d.KlasaUzytkowania);
  r.Kdef = KdefFactor(d.KlasaTrwaniaZm, d.KlasaUzytkowania);
  r.KdefS = KdefPermanent(d.KlasaUzytkowania);
  // Kmod must be set before this is used. It scales every strength below, and the fastener steps
  // at the end of this method read it too.
  const auto design = [&r](double fk) { return fk * r.Kmod / kGammaM; };
  r.ft0d = design(m.FFt0k);
  r.ft90d = design(m.FFt90k);
  r.fc0d = design(m.FFc0k);
  r.fc90d = design(m.FFc90k);
  r.fmd = design(m.FFmk);
  r.fvd = design(m.FFvk);
  double hA = 0, bA = 0, hB = 0, bB = 0;
  SectionHeightWidth(a, hA, bA);
  SectionHeightWidth(b, hB, bB);
  double factor = 1.0;
  switch (d.ZwichrzPrzypadek) {
    case 2:
    case 3:
      factor = 0.85;
      break;
    case 4:
      factor = 0.6;
      break;
    default:
      break;
  }
  // The effective length is in mm, and the place of the load shifts it by section heights. With Lw
  // 3 m, case 2 and 200 mm at both ends it is 2550; place 0 adds 400 and place 2 takes off 200.
  r.ld = factor * d.Lw * 1000;
  if (d.ZwichrzMiejsce == 0) r.ld += hA + hB;
  if (d.ZwichrzMiejsce == 2) r.ld -= hA / 2 + hB / 2;
  r.km = a.Kind == 0 && FirstShape(a) == 'B' ? 0.7 : 1.0;
  r.SectionHA = hA;
  r.SectionHB = hB;
  // A notched end uses the remaining height entered for it, while SectionHA and SectionHB above
  // keep the full heights.
  r.hA = d.PodciecieA ? d.HeA : hA;
  r.bA = bA;
  r.hB = d.PodciecieB ? d.HeB : hB;
  r.bB = bB;
  SetDeflectionFactors();
  // Cleared before the fastener steps, since those raise the flags again. Without this a warning
  // from an earlier recompute would remain for a kind that runs no step.
  state_.FastenerDiameterRed = state_.PackFastenerDiameterRed = false;
  r.FastenerGrid.clear();
  if (IsJointedKind(a.Kind)) {
    BranchFastenerStep();
  } else if (HasGussets(a.Kind)) {
    GussetFastenerStep();
  } else if (HasPacks(a.Kind)) {
    PackFastenerStep();
  }
  SpacedFactors();
}

void TCheckEngine::SetDeflectionFactors() {
  TDeflectionBlock& f = results_.Deflection;
  const TDane& d = *state_.Dane;
  const dm::TPret& bar = state_.Bar();
  const dm::TPrzekroj& a = SectionA();
  // The list counts from 1, so 0 and anything past 6 mean no limit. For item 4 and a length of 6 m
  // the limit is 6 / 300 * 1000 = 20 mm, and 30 mm with the renovation flag.
  if (d.GranicaSGU <= 0 || d.GranicaSGU > 6) {
    f.ugr = kInfinity;
  } else {
    f.ugr = d.Lsgu / kDeflectionRatios[d.GranicaSGU - 1] * 1000;
    if (d.Remont) f.ugr *= 1.5;
  }
  f.kz = f.ky = 1;
  double hA = 0, bA = 0, hB = 0, bB = 0;
  SectionHeightWidth(a, hA, bA);
  SectionHeightWidth(SectionB(), hB, bB);
  const double hmax = std::max(hA, hB), hmin = std::min(hA, hB);
  const double bmax = std::max(bA, bB), bmin = std::min(bA, bB);
  const double l = d.Lsgu * 1000;
  // Increase of the deflection by shear. A size of 300 mm over 6000 mm with 19.2 gives 1 + 19.2 *
  // 0.0025 = 1.048.
  const auto kOf = [l](double eta, double size) { return 1 + eta * (size / l) * (size / l); };
  const int count = a.Profiles.Count();
  // Yields null for a profile the section does not have, so each case below tests the ones it
  // reads.
  const auto profile = [&a, count](int i) -> const dm::TProfil* { return i < count ? a.Profiles.GetItem(i) : nullptr; };
  const dm::TProfil* p0 = profile(0);
  const dm::TProfil* p1 = profile(1);
  const dm::TProfil* p2 = profile(2);
  const bool aligned = p0 && Sign5(a.Alfa - p0->Angle) == 0;
  if ((a.Kind == 0 || a.Kind == 15) && p0 && p0->Kind == 'B') {
    f.eta1z = f.eta1y = 19.2;
    // Rectangular sections get the shear increase only when the bar is shorter than 20 times the
    // size; otherwise the factor stays 1.
    if (bar.L * 1000 / hmax < 20) f.kz = kOf(19.2, hmax);
    if (bar.L * 1000 / bmax < 20) f.ky = kOf(19.2, bmax);
  } else if (a.Kind == 16 && p0 && p1) {
    // Only the axis across which the branches are stacked gets a factor here; the other keeps 1.
    // Which one that is follows from the first profile's angle.
    const double eta = ShearDeflectionCoefficient(p1->Width / p0->Width);
    if (aligned) {
      f.eta1z = eta;
      f.kz = kOf(eta, hmax);
    } else {
      f.eta1y = eta;
      f.ky = kOf(eta, bmax);
    }
  } else if (a.Kind == 17 && p0 && p2) {
    // The coefficients depend on the share of the section's width or height that the webs or
    // flanges fill, and the two swap axes when the profiles are turned.
    const double widths = ShearDeflectionCoefficient(2 * p2->Width / p0->Width);
    const double heights = ShearDeflectionCoefficient(2 * p0->Height / (p2->Height + 2 * p0->Height));
    f.eta1z = aligned ? widths : heights;
    f.eta1y = aligned ? heights : widths;
    f.kz = kOf(f.eta1z, hmax);
    f.ky = kOf(f.eta1y, bmax);
  } else if (a.Kind == 18 && p0 && p1) {
    const double eta = ShearDeflectionCoefficient(p1->Height / (p1->Height + 2 * p0->Height));
    if (aligned) {
      f.eta1y = eta;
      f.ky = kOf(eta, bmax);
    } else {
      f.eta1z = eta;
      f.kz = kOf(eta, hmax);
    }
  }
  // The factors were taken with the larger end, so a taper raises them. A solid section half as
  // high at one end divides by 0.85 * 0.5 + 0.15 = 0.575. A factor still at 1 has no shear part
  // and is left alone.
  if (bar.IsTapered()) {
    const double c1 = a.Kind == 0 ? 0.85 : 0.6;
    const double c2 = a.Kind == 0 ? 0.15 : 0.4;
    if (Sign5(f.kz - 1) != 0) f.kz /= c1 * hmin / hmax + c2;
    if (Sign5(f.ky - 1) != 0) f.ky /= c1 * bmin / bmax + c2;
  }
}

void TCheckEngine::BindJoints() {
  if (!joints_) return;
  TDane& d = *state_.Dane;
  const auto bind = [&](std::unique_ptr<TPolacz0>& joint, std::uint8_t endA, int& item) {
    if (!joint) return;
    // A joint kind not allowed for this bar is replaced in the design data by a default joint, and
    // the selected list item goes back to 0 with it. This precedes the binding, so that the joint
    // bound is the one that stays.
    if (!joints_->JointKindAllowed(state_, *joint)) {
      joint = std::make_unique<TPolacz0>(endA);
      item = 0;
    }
  };
  bind(d.WezelA, 1, state_.JointKindItemA);
  bind(d.WezelB, 0, state_.JointKindItemB);
  if (d.WezelA) joints_->BindToBar(state_, *d.WezelA);
  if (d.WezelB) joints_->BindToBar(state_, *d.WezelB);
}

void TCheckEngine::PointForcesAt(const dm::TWynikiPreta& res, int interval, TSilyPunktu& f,
                                 const dm::TPrzekroj& section, int secondInterval, double x) const {
  const dm::TPret& bar = *res.Owner;
  const TDane& d = *state_.Dane;
  // An interval outside the list is taken to start at 0. The side is -1 exactly at the interval's
  // start and 1 elsewhere.
  const double start = interval >= 0 && static_cast<std::size_t>(interval) < res.Intervals.size()
                           ? res.Intervals[static_cast<std::size_t>(interval)].Xs
                           : 0;
  f.Side = Sign5(x - start) != 0 ? 1 : -1;
  // The load sets are stored with the forces, so that the combination behind a governing result
  // can be found again later.
  f.GroupSets = {state_.Task->ActiveGroups, state_.Task->SecondGroups};
  f.X = x;
  f.N = res.Evaluate(dm::FunNormalna, interval, 0, secondInterval, x);
  f.MPlane = res.Evaluate(dm::FunMoment, interval, 0, secondInterval, x);
  f.VPlane = res.Evaluate(dm::FunTnaca, interval, 0, secondInterval, x);
  const double L = bar.L;
  // Out of the plane the bar is simply supported, with end moments and a uniform load. With Q 2, L
  // 4 m, no end moments and GammaF 1, the middle has a moment of 4 and no shear, and the start has
  // a shear of 4.
  f.MPerp = d.GammaF * (d.Ma + (d.Mb - d.Ma) * x / L + d.Q * x * (L - x) / 2);
  f.VPerp = d.GammaF * ((d.Mb - d.Ma) / L + d.Q * (L / 2 - x));
  const double c = std::cos(-Rad(section.Alfa)), s = std::sin(-Rad(section.Alfa));
  // Turns the plane's values into the section's axes. Unturned, My is the negative in-plane moment
  // and Vz the in-plane shear; at 90 degrees the in-plane moment becomes Mz and the in-plane shear
  // Vy.
  f.My = -c * f.MPlane - s * f.MPerp;
  f.Mz = -s * f.MPlane + c * f.MPerp;
  f.Vy = -s * f.VPlane + c * f.VPerp;
  f.Vz = c * f.VPlane + s * f.VPerp;
}

// --- modes ---

double TCheckEngine::EvaluateAt(const dm::TWynikiPreta& res, int kind, int side, double x, TWynikiWym& r) {
  return res.ValueAt(ChecksOn(*this, r, res), side, kind, x);
}

double TCheckEngine::ScanFor(const dm::TWynikiPreta& res, int kind, double offsetA, double offsetB, double& x,
                             int& side, TWynikiWym& r) {
  // The check runs at each scanned point and overwrites its block in `r`, so afterwards `r` need
  // not hold the worst point. That point is returned through x and side for a second evaluation.
  return res.MaxAbsValue(ChecksOn(*this, r, res), kind, offsetA, offsetB, x, side);
}

void TCheckEngine::ChordDeflections(TWynikiWym& r) const {
  TDeflectionBlock& f = r.Deflection;
  // Zeroed first, so without the chord option no end displacement is taken off. The permanent part
  // stays zero when there are no kept results.
  f.ChordA = f.ChordB = f.ChordPermA = f.ChordPermB = 0;
  if (!state_.Dane->SGUOdCieciwy) return;
  const dm::TPret& bar = state_.Bar();
  f.ChordA = bar.CurrentResults->ValueAt(dm::FunUgiecie, -1, 0, 0);
  f.ChordB = bar.CurrentResults->ValueAt(dm::FunUgiecie, 1, 0, bar.L);
  if (bar.KeptResults) {
    f.ChordPermA = bar.KeptResults->ValueAt(dm::FunUgiecie, -1, 0, 0);
    f.ChordPermB = bar.KeptResults->ValueAt(dm::FunUgiecie, 1, 0, bar.L);
  }
}

// The checks of the pages that apply, in the pages' order (deflection and
// joints apart).
namespace {
// Count tells how many of the three kinds are meant; the rest is filled with 0 and must not be
// read as a kind.
struct TPageChecks {
  int TPageTags::*Page;
  std::array<int, 3> Kinds;
  int Count;
};
constexpr TPageChecks kPageChecks[] = {
    {&TPageTags::Osiowa, {kTension, kCompression, kCompressionBending}, 3},
    {&TPageTags::Zginanie, {kBendingStability, kBendingTension, kBendingCompression}, 3},
    {&TPageTags::ZginanieZloz, {kJointedBending, kBendingTension, kBendingCompression}, 3},
    {&TPageTags::Scinanie, {kShear, 0, 0}, 1},
    {&TPageTags::Skrecanie, {kTorsionShear, 0, 0}, 1},
    {&TPageTags::Przewiazki, {kPacks, 0, 0}, 1},
};
}  // namespace

void TCheckEngine::EvaluateChecks(bool extremes, int pointSide, double x0) {
  const dm::TPret& bar = state_.Bar();
  const TDane& d = *state_.Dane;
  const dm::TWynikiPreta& model = *bar.TaskResults;
  const bool builtUp = SectionA().Kind != 0;
  for (const TPageChecks& page : kPageChecks) {
    // A negative tag marks a page that does not apply to this bar.
    if (state_.Pages.*page.Page < 0) continue;
    for (int k = 0; k < page.Count; ++k) {
      const int kind = page.Kinds[static_cast<std::size_t>(k)];
      if (!extremes) {
        EvaluateAt(model, kind, pointSide, x0, results_);
        continue;
      }
      // A scan over no point finds nothing: no check is evaluated there.
      if (rangeEmpty_) continue;
      double x = d.OdWezlaA;
      int side = -1;
      const double u = ScanFor(model, kind, d.OdWezlaA, d.OdWezlaB, x, side, scratch_);
      const double held = kind == kShear && builtUp ? results_.BuiltUpShear.Utilisation : HeldUtilisation(results_, kind);
      // Equality is let through so that a check with zero utilisation still gets its forces and
      // details filled. Since the lasting record is not reset between combinations, the comparison
      // also keeps the worst of the pairs gone through so far.
      if (u >= held) EvaluateAt(model, kind, side, x, results_);
    }
  }
}

void TCheckEngine::JointsAtEnds(bool keepWorst) {
  if (!joints_) return;
  TDane& d = *state_.Dane;
  const dm::TPret& bar = state_.Bar();
  const dm::TWynikiPreta& model = *bar.TaskResults;
  const auto end = [&](int tag, std::unique_ptr<TPolacz0>& joint, bool endA, TJointSummary& summary) {
    if (tag < 0 || !joint) return;
    const double x = endA ? 0 : bar.L;
    // End B lies in the last interval of each list; an empty list gives 0.
    const int interval = endA || model.Intervals.empty() ? 0 : static_cast<int>(model.Intervals.size()) - 1;
    const int second =
        endA || model.SecondOrderIntervals.empty() ? 0 : static_cast<int>(model.SecondOrderIntervals.size()) - 1;
    Build(false, x);
    TSilyPunktu forces;
    PointForcesAt(model, interval, forces, working_.Section(), second, x);
    joints_->SetForces(*joint, forces);
    // Over several load states the joint is calculated anew for the forces of each before it is
    // checked. At a single point it is only checked.
    if (keepWorst) joints_->Calculate(state_, *joint);
    const double u = joints_->Check(state_, *joint);
    if (!keepWorst || u > summary.Utilisation) {
      summary.Utilisation = u;
      summary.Forces = forces;
    }
  };
  end(state_.Pages.WezelA, d.WezelA, true, results_.JointA);
  end(state_.Pages.WezelB, d.WezelB, false, results_.JointB);
}

void TCheckEngine::CheckAtPoint(int side, double x) {
  const dm::TPret& bar = state_.Bar();
  // The chord values go in first because the deflection evaluated at the end works on the same
  // record. Deflection reads the bar's current results, the other checks its task results.
  ChordDeflections(results_);
  EvaluateChecks(false, side, x);
  JointsAtEnds(false);
  if (state_.Pages.SGU >= 0) EvaluateAt(*bar.CurrentResults, kDeflection, side, x, results_);
}

void TCheckEngine::CheckExtremes() {
  const dm::TPret& bar = state_.Bar();
  // The scratch needs the strengths and factors of the lasting record, which the checks read from
  // the record they write to.
  scratch_ = results_;
  ChordDeflections(scratch_);
  EvaluateChecks(true, 0, 0);
  JointsAtEnds(true);
  if (state_.Pages.SGU >= 0) {
    double x = 0;
    int side = -1;
    // Deflection is scanned over the whole bar without the node offsets, and so also when these
    // leave no range for the strength checks.
    const double u = ScanFor(*bar.CurrentResults, kDeflection, 0, 0, x, side, scratch_);
    if (std::fabs(u) >= std::fabs(results_.Deflection.Utilisation)) {
      // The chord values must come from the load state now loaded, and be in place before the
      // evaluation that follows; otherwise the deflection would be paired with the chord of
      // another combination.
      results_.Deflection.ChordA = scratch_.Deflection.ChordA;
      results_.Deflection.ChordB = scratch_.Deflection.ChordB;
      results_.Deflection.ChordPermA = scratch_.Deflection.ChordPermA;
      results_.Deflection.ChordPermB = scratch_.Deflection.ChordPermB;
      EvaluateAt(*state_.Bar().CurrentResults, kDeflection, side, x, results_);
    }
  }
}

void TCheckEngine::CheckCombinations() {
  // Without a host the load sets cannot be switched, so only the loaded results are scanned.
  if (!host_) {
    CheckExtremes();
    return;
  }
  const dm::TLoadSetPair original{state_.Task->ActiveGroups, state_.Task->SecondGroups};
  int evaluated = 0;
  for (const dm::TLoadSetPair& pair : state_.CombinationList) {
    // Results that are not this pair's must not be taken for it.
    if (!host_->PokeActiveGroups(pair) || !host_->FetchModel()) continue;
    // Results pile up over the pairs: each scan replaces a check only where it is at least as bad
    // as what is held.
    CheckExtremes();
    ++evaluated;
  }
  if (evaluated == 0) {
    // The zeros of the record are no verdict; framecalc goes back to the
    // task's own load state.
    noCombinationResults_ = true;
    state_.Status.SetStatusText(designmodule::kTextNoCombinationResults);
    host_->PokeActiveGroups(original);
    host_->FetchModel();
    host_->PostModelChanged(framecalc::kernel::kChangeActiveGroups);
    return;
  }
  TDane& d = *state_.Dane;
  if (joints_) {
    // The joint objects still hold the last pair's calculation, while the summary holds the worst
    // forces. Calculating again brings the details of the joint in line with the reported
    // utilisation.
    const auto again = [&](int tag, std::unique_ptr<TPolacz0>& joint, const TJointSummary& summary) {
      if (tag < 0 || !joint) return;
      joints_->SetForces(*joint, summary.Forces);
      joints_->Calculate(state_, *joint);
      joints_->Check(state_, *joint);
    };
    again(state_.Pages.WezelA, d.WezelA, results_.JointA);
    again(state_.Pages.WezelB, d.WezelB, results_.JointB);
  }
  // The governing pair is made active and its model fetched before the change is announced, so
  // that the bar's loaded results match the reported ones. If no check is above zero the original
  // pair is restored.
  const dm::TLoadSetPair chosen = GoverningCombination(results_, original);
  host_->PokeActiveGroups(chosen);
  host_->FetchModel();
  host_->PostModelChanged(framecalc::kernel::kChangeActiveGroups);
}

void TCheckEngine::SelectGoverning() {
  TWynikiWym& r = results_;
  const TPageTags& p = state_.Pages;
  struct TPageOrder {
    int Tag;
    std::array<int, 3> Kinds;
    int Count;
  };
  // Unlike the scanning list, this one also includes pure torsion, the deflection and both joints.
  // The order settles ties, because only a strictly greater utilisation takes over.
  const TPageOrder order[] = {
      {p.Osiowa, {kTension, kCompression, kCompressionBending}, 3},
      {p.Zginanie, {kBendingStability, kBendingTension, kBendingCompression}, 3},
      {p.ZginanieZloz, {kJointedBending, kBendingTension, kBendingCompression}, 3},
      {p.Scinanie, {kShear, 0, 0}, 1},
      {p.Skrecanie, {kTorsion, kTorsionShear, 0}, 2},
      {p.Przewiazki, {kPacks, 0, 0}, 1},
      {p.SGU, {kDeflection, 0, 0}, 1},
      {p.WezelA, {kJointA, 0, 0}, 1},
      {p.WezelB, {kJointB, 0, 0}, 1},
  };
  r.GoverningUtilisation = 0;
  // With nothing above zero, tension remains as the governing kind with a utilisation of 0.
  r.GoverningKind = kTension;
  const bool builtUp = SectionA().Kind != 0;
  for (const TPageOrder& page : order) {
    if (page.Tag < 0) continue;
    for (int k = 0; k < page.Count; ++k) {
      const int kind = page.Kinds[static_cast<std::size_t>(k)];
      const double u = kind == kShear && builtUp ? r.BuiltUpShear.Utilisation : HeldUtilisation(r, kind);
      if (u > r.GoverningUtilisation) {
        r.GoverningUtilisation = u;
        r.GoverningKind = static_cast<std::uint8_t>(kind);
      }
    }
  }
  // Shear needs the same distinction here as in the loop, or the forces would come from the plain
  // shear block, which a built-up section does not fill.
  governingForces_ = r.GoverningKind == kShear && builtUp ? r.BuiltUpShear.Forces : ForcesOf(r, r.GoverningKind);
  governingText_ = kCheckShortNames[r.GoverningKind];
}

}  // namespace timbdes
