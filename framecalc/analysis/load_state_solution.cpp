/*
 * Solves the frame for one load case and leaves displacements, bar polynomials and node resultants
 * in the model. SolveLoadCase drives it: it activates the cables, then repeats load vector,
 * solution and cable check until no cable changes state, stores the result, and for second order
 * goes on with IterateSecondOrder. The assembled rows in `system` are patched in place whenever a
 * cable is switched, while `working` is a copy that solving uses up. A cable's HasResults, its EA
 * and its share in `system` must change together, which is the task of SwitchCable.
 * TCableCorrection can replace the repeated factoring in first-order runs.
 */
#include "framecalc/analysis/load_state_solution.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "framecalc/analysis/load_vector.h"
#include "framecalc/analysis/model_preparation.h"
#include "framecalc/analysis/second_order.h"
#include "framecalc/analysis/solver_state.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/model/bar_polynomials.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"

namespace framecalc::analysis {

using model::Model;
using model::TModelTables;
using model::TPretRec;

namespace {

// Below this measure a bar counts as unmoved, which avoids dividing by zero in the relative
// change.
constexpr double kZeroMeasure = 1e-20;
// A rotation times this share of the bar length becomes a length, so it can be added to
// displacements.
constexpr double kRotationWeight = 0.15;
constexpr double kCableTensionTolerance = 1e-5;

// Equations are numbered from 1, vectors from 0.
std::size_t Idx(int equation) { return static_cast<std::size_t>(equation - 1); }

bool IsCable(const TPretRec& bar) { return bar.Release == model::kReleaseCable && !bar.IsTapered(); }

// A letter without a group gives 0, so its loads add nothing. The factors must already be
// computed, as SolveLoadCase does before its first pass.
double GroupFactor(char letter) {
  const TModelTables& m = Model();
  for (int i = 1; i <= m.GroupCount && i <= model::kMaxGroups; ++i) {
    if (m.Group(i).Letter == letter) return m.Group(i).Factor;
  }
  return 0;
}

// Free elongation of a cable under its active temperature loads.
double ThermalElongation(const TPretRec& bar) {
  const sections::TPrzekroj* s = sections::SectionTable().Get(bar.SectionA);
  if (s == nullptr) return 0;
  // The divisors 1000 and 100 bring the two lengths to one unit before they are subtracted.
  const double dMax = std::abs(s->MaxY / 1000 - s->Yc / 100);
  const double dMin = std::abs(s->MinY / 1000 - s->Yc / 100);
  // Both distances zero would make the division below 0/0.
  if (dMin + dMax == 0) return 0;
  double tau = 0;
  for (const model::TObcPretaRec& load : bar.Loads) {
    if (load.Kind != model::kLoadTemperature || !model::GroupSetHas(Model().ActiveGroups, load.Group)) continue;
    const double t1 = load.P1, t2 = load.P2;
    // The first term weights the two temperatures by the distances: with equal distances, 30 and
    // 10 count as 20. The second depends on their difference and vanishes when they are equal.
    tau += (s->AlfaT * (t2 * dMin + t1 * dMax) / (dMin + dMax) * bar.Length +
            (t2 - t1) * s->AlfaTOffset / (dMin + dMax) * bar.Length) *
           GroupFactor(load.Group);
  }
  return tau;
}

// Takes the bar out of the rows with its old EA, changes EA, and puts it back with the new one;
// another order would leave a remainder in the rows. Call it only on a real change of state, since
// a second call the same way would scale EA again.
void SwitchCable(int n, TBandMatrix& rows, bool on) {
  TPretRec& bar = Model().Bar(n);
  AddBarStiffness(n, rows, -1);
  bar.HasResults = on ? 1 : 0;
  bar.EA *= on ? 1 / kSlackCableFactor : kSlackCableFactor;
  AddBarStiffness(n, rows, 1);
}

void FreeResults() { model::FreeBarResults(Model().BarRecordCount); }

// Zero counts as positive, so a bar that has not deflected still gets an imperfection of full
// size.
double Sign(double x) { return x < 0 ? -1.0 : 1.0; }

// Turns the bow and sway of the user's bars after their current deflection.
void OrientImperfections() {
  TModelTables& m = Model();
  for (int n = 1; n <= m.BarCount; ++n) {
    TPretRec& bar = m.Bar(n);
    const double l = bar.Length;
    const double w0 = model::BarValueAt(model::BarDeflectionAt, n, -1, 0);
    const double wl = model::BarValueAt(model::BarDeflectionAt, n, 1, l);
    const double wm = model::BarValueAt(model::BarDeflectionAt, n, 1, l / 2);
    // The bow follows the middle of the bar measured from the chord, the sway follows the
    // difference of the ends; abs keeps the size and lets only the sign turn. With end deflections
    // 0 and 2 and 1.5 in the middle, the bow is 0.5 above the chord and both come out positive.
    bar.BowImperfection = std::abs(bar.BowImperfection) * Sign(wm - (w0 + wl) / 2);
    bar.SwayImperfection = std::abs(bar.SwayImperfection) * Sign(wl - w0);
  }
}

// The user node and direction of the largest displacement relative to its
// limit.
TNodeDof LargestDisplacement() {
  const TModelTables& m = Model();
  // The tiny lower bound avoids 0/0 when the limit is 0.
  const double limit = std::max(DisplacementLimit(), std::numeric_limits<double>::min());
  double worst = -1;
  TNodeDof at{1, 1};
  for (int n = 1; n <= m.NodeCount; ++n) {
    const model::TWezelRec& w = m.Node(n);
    const double r[3] = {std::abs(w.Ux) / limit, std::abs(w.Uy) / limit, std::abs(w.Phi) / kRotationLimit};
    for (int d = 0; d < 3; ++d) {
      // A value that is not finite would be lost in the comparison if it is not a number, so it
      // counts as the largest possible.
      const double v = std::isfinite(r[d]) ? r[d] : std::numeric_limits<double>::max();
      if (v > worst) {
        worst = v;
        at = {n, d + 1};
      }
    }
  }
  return at;
}

// The second-order iteration; false when it failed (message shown or not).
bool IterateSecondOrder(TBandMatrix& working, TBandMatrix& system, std::vector<double>& load,
                        std::vector<double>& work, std::vector<double>& current, std::vector<double>& previous) {
  TModelTables& m = Model();
  TSolverState& state = SolverState();
  const int equations = 3 * m.NodeRecordCount;
  const std::span<double> workSpan(work.data(), static_cast<std::size_t>(equations));
  double accuracy = 1;
  for (int n = 1;; ++n) {
    // The signs are turned only in the first iterations. Later they stay fixed, so a flip cannot
    // keep the measures from settling.
    if (n <= kImperfectionIterations) OrientImperfections();
    // Must follow the turning of the signs, as it passes them on to the sub-bars and to the
    // imperfection polynomials.
    UpdateImperfections(m.BarCount, m.BarRecordCount);
    for (int pass = 1;; ++pass) {
      if (!ContinueCalculation(kTextStopCalculation, kTextCalcCaption)) return false;
      // Solving destroys the rows and the right side, so each pass starts again from the assembled
      // rows and the load vector.
      working.CopyFrom(system);
      std::copy(load.begin(), load.begin() + equations, work.begin());
      // The measure of each bar starts from what AddSecondOrderBars leaves here, so nothing of an
      // earlier pass may remain.
      std::fill(current.begin(), current.end(), 0.0);
      if (!AddSecondOrderBars(working, workSpan, current)) {
        FreeResults();
        return false;
      }
      ApplySupports(working, workSpan);
      if (const std::optional<int> pivot = SolveBand(equations, working, workSpan)) {
        ShowCalcFailure(kTextSystemUnstable, DofText(*pivot, 0));
        FreeResults();
        return false;
      }
      // No change means that the solution belongs to the cable states it was computed with.
      // Otherwise the load vector is built anew and the system solved again.
      if (!UpdateCableStates(system, workSpan)) break;
      BuildLoadVector(std::span<double>(load.data(), static_cast<std::size_t>(equations)));
      // Cables can switch back and forth without end, so the number of passes is limited.
      if (pass > kCablePasses) {
        ShowCalcFailure(kTextCables);
        FreeResults();
        return false;
      }
    }
    // A displacement beyond the limit is accepted in this phase (it only
    // names the node of a failure below).
    const std::optional<TNodeDof> beyond = StoreSolution(workSpan);

    accuracy = 0;
    for (int b = 1; b <= m.BarRecordCount; ++b) {
      const TPretRec& bar = m.Bar(b);
      if (bar.IsTapered() || bar.HasResults == 0) continue;
      const std::size_t i = static_cast<std::size_t>(b - 1);
      const model::TWezelRec& a = m.Node(bar.NodeA);
      const model::TWezelRec& e = m.Node(bar.NodeB);
      double c = current[i];
      const double weight = kRotationWeight * bar.Length;
      // Only a rigid end counts the rotation of its node; behind a hinge that rotation does not
      // bend the bar.
      if (bar.Release == model::kReleaseRigidRigid || bar.Release == model::kReleaseRigidHinge) {
        c += (weight * a.Phi) * (weight * a.Phi);
      }
      if (bar.Release == model::kReleaseRigidRigid || bar.Release == model::kReleaseHingeRigid) {
        c += (weight * e.Phi) * (weight * e.Phi);
      }
      c += a.Ux * a.Ux + a.Uy * a.Uy + e.Ux * e.Ux + e.Uy * e.Uy;
      current[i] = c;
      // A change from 4 to 5 gives 0.2. In the first iteration the previous measure is 0, so a bar
      // that moves gives 1.
      const double change = c > kZeroMeasure ? std::abs(c - previous[i]) / c : 0;
      if (!std::isfinite(change)) {
        // std::max would pass over a value that is not a number, such as infinity divided by
        // infinity. Infinity set here survives the bars that follow.
        accuracy = std::numeric_limits<double>::infinity();
      } else {
        accuracy = std::max(accuracy, change);
      }
      previous[i] = c;
    }
    if (state.StanObliczen) {
      state.StanObliczen->SetItemText(kProgressIteration, kernel::FloatToText(4, 0, n));
      state.StanObliczen->SetItemText(kProgressAccuracy, kernel::FloatToText(8, 4, accuracy));
    }
    // A measure that is no longer a number would never fall below the
    // accuracy (nor is it a result to keep on a stop): the frame has run away.
    if (!std::isfinite(accuracy)) {
      // Prefers the node that StoreSolution found beyond the limit; the search is the fallback.
      const TNodeDof at = beyond ? *beyond : LargestDisplacement();
      ShowCalcFailure(kTextBadSupport, DofText(at.Node, at.Dof));
      FreeResults();
      return false;
    }
    // A stop confirmed here ends the iteration with what it reached, as if
    // it had converged.
    if (!ContinueCalculation(kTextStopIterations, kTextCalcCaption)) return true;
    if (accuracy < kSecondOrderAccuracy) return true;
    // Nobody can stop a run for the DDE server, so it has a cap; an
    // interactive run goes on until it settles or the user stops it.
    if (state.ObliczeniaDDE && n >= state.MaxIterations) {
      const TNodeDof at = LargestDisplacement();
      ShowCalcFailure(kTextSystemUnstable, DofText(at.Node, at.Dof));
      FreeResults();
      return false;
    }
  }
}

}  // namespace

double DisplacementLimit() {
  // The setting is a percentage of the size of the frame: 5 with a size of 20 allows 1.
  return kernel::Parametry2D().OgraniczeniePrzemieszczen / 100 * SolverState().WymiarUkladu;
}

// Every case starts with its cables pulling, and the passes then find the slack ones. True tells
// the caller that `rows` has changed and that earlier copies of it are stale.
bool ActivateCables(TBandMatrix& rows) {
  TModelTables& m = Model();
  bool switched = false;
  for (int n = 1; n <= m.BarCount; ++n) {
    if (IsCable(m.Bar(n)) && m.Bar(n).HasResults == 0) {
      SwitchCable(n, rows, true);
      switched = true;
    }
  }
  return switched;
}

bool UpdateCableStates(TBandMatrix& rows, std::span<const double> solution) {
  bool changed = false;
  TModelTables& m = Model();
  for (int n = 1; n <= m.BarCount; ++n) {
    TPretRec& bar = m.Bar(n);
    if (!IsCable(bar)) continue;
    const int a = NodeEquation(bar.NodeA);
    const int b = NodeEquation(bar.NodeB);
    // The difference of the end displacements, projected on the bar axis. If a cable along X has
    // ends that move 0.001 and 0.004, it is 0.003 longer; with a free thermal elongation of 0.005,
    // CablePulls is asked about -0.002.
    const double elongation = (solution[Idx(b)] - solution[Idx(a)]) * bar.CosA +
                              (solution[Idx(b + 1)] - solution[Idx(a + 1)]) * bar.SinA;
    const bool pulls = CablePulls(elongation - ThermalElongation(bar));
    // A cable already in the right state must be left alone, or its EA would be scaled twice.
    if (pulls == (bar.HasResults != 0)) continue;
    SwitchCable(n, rows, pulls);
    if (!pulls) {
      // StoreSolution passes over a cable that is switched off, so the polynomials of an earlier
      // solution would otherwise remain.
      bar.W1 = {};
      bar.W2 = {};
      bar.U1 = {};
      bar.U2 = {};
      if (!bar.LoadIntervals.empty()) bar.LoadIntervals.front().K = {};
    }
    changed = true;
  }
  return changed;
}

bool CableInTension(int bar) {
  const double largest = model::BarMaxOf(model::BarAxialAt, bar).Value;
  const double smallest = model::BarMinOf(model::BarAxialAt, bar).Value;
  // The sum of the extremes stands for twice their mean: 3 and -1 count as tension, 1 and -3 do
  // not. The bar results must be stored before this is called.
  return largest + smallest > kCableTensionTolerance;
}

std::optional<TNodeDof> StoreSolution(std::span<const double> solution) {
  TModelTables& m = Model();
  for (int n = 1; n <= m.NodeRecordCount; ++n) {
    // A node without a number has no equations to read.
    if (NumeracjaWezlow()[static_cast<std::size_t>(n)] < 1) continue;
    const int e = NodeEquation(n);
    model::TWezelRec& w = m.Node(n);
    w.Ux = solution[Idx(e)];
    w.Uy = solution[Idx(e + 1)];
    w.Phi = solution[Idx(e + 2)];
  }
  for (int b = 1; b <= m.BarRecordCount; ++b) {
    TPretRec& bar = m.Bar(b);
    // A tapered bar is skipped here because its sub-bars, which are bar records of their own,
    // carry the solution.
    if (bar.IsTapered() || bar.HasResults == 0 || bar.Length <= 0) continue;
    const model::TWezelRec& p = m.Node(bar.NodeA);
    const model::TWezelRec& q = m.Node(bar.NodeB);
    const double c = bar.CosA, s = bar.SinA, l = bar.Length;
    // Turns the displacements into the bar's axes, w across and u along. For a bar with CosA = 0
    // and SinA = 1, w is -Ux and u is Uy.
    const double w0 = p.Uy * c - p.Ux * s;
    const double w1 = q.Uy * c - q.Ux * s;
    const double u0 = p.Uy * s + p.Ux * c;
    const double u1 = q.Uy * s + q.Ux * c;
    const double dw = (w1 - w0) / l;
    const double t0 = p.Phi, t1 = q.Phi;
    double a1 = 0, a2 = 0, a3 = 0;
    switch (bar.Release) {
      case model::kReleaseRigidRigid:
        a1 = t0;
        // The cubic through both end deflections with both end rotations. With l = 2, no
        // deflections, t0 = 1 and t1 = 0, it is x - x² + x³/4, which is 0 with slope 0 at x = 2.
        a2 = (3 * dw - 2 * t0 - t1) / l;
        a3 = (t0 + t1 - 2 * dw) / (l * l);
        break;
      case model::kReleaseRigidHinge:
        a1 = t0;
        // With a hinge at the far end the curvature there is zero, and t1 plays no part.
        a2 = 3 * (dw - t0) / (2 * l);
        a3 = (t0 - dw) / (2 * l * l);
        break;
      case model::kReleaseHingeRigid:
        // The hinge is at the start, so a2 stays 0 and t0 is not used.
        a1 = (3 * dw - t1) / 2;
        a3 = (t1 - dw) / (2 * l * l);
        break;
      default:
        // Without a rigid end the bar stays straight between its nodes.
        a1 = dw;
        break;
    }
    // The coefficients are stored multiplied by EJ and EA, so a reader must divide to get a
    // displacement.
    bar.W2 = {bar.EJ * w0, bar.EJ * a1, bar.EJ * a2, bar.EJ * a3};
    bar.U2 = {bar.EA * u0, bar.EA * (u1 - u0) / l};
    // In a second-order run W1 and U1 keep the first-order solution that SolveLoadCase saved
    // there.
    if (m.SecondOrder == 0) {
      bar.W1 = bar.W2;
      bar.U1 = bar.U2;
    }
  }
  // Everything is already stored when the limit is tested, so a caller may accept a solution that
  // is beyond it. The nodes of the user are tested, not those added for sub-bars.
  const double limit = DisplacementLimit();
  for (int n = 1; n <= m.NodeCount; ++n) {
    const model::TWezelRec& w = m.Node(n);
    // Written so that a value that is not a number is beyond the limit too.
    const bool x = !(std::abs(w.Ux) <= limit);
    const bool y = !(std::abs(w.Uy) <= limit);
    const bool r = !(std::abs(w.Phi) <= kRotationLimit);
    if (x || y || r) return TNodeDof{n, x ? 1 : (y ? 2 : 3)};
  }
  return std::nullopt;
}

// Adds the end forces of the bars to the node resultants, on top of what these hold on entry. The
// signs at the two ends are opposite: with an axial force of 10 in a bar along X and no slope,
// node A gets -10 and node B gets +10 in X.
void ComputeNodeResultants() {
  TModelTables& m = Model();
  const bool second = m.SecondOrder != 0;
  for (int b = 1; b <= m.BarRecordCount; ++b) {
    const TPretRec& bar = m.Bar(b);
    if (bar.IsTapered() || bar.HasResults == 0) continue;
    const double c = bar.CosA, s = bar.SinA, l = bar.Length;
    const double c0 = bar.ImperfectionW[1], c1 = bar.ImperfectionW[2];
    const model::TBarEndForces ends = model::BarEndForces(b);
    {
      const model::TBarForces& f = ends.A;
      const double mo = f.M, no = f.N, to = f.T;
      // In second order the forces turn with the deformed bar, so the slope of the imperfection,
      // c0 at the start, joins that of the deflection.
      const double g = second ? model::BarValueAt(model::BarSlopeAt, b, -1, 0) + c0 : 0;
      // Dividing by r makes the direction (1, g) a unit vector, so the turn keeps the size of the
      // force.
      const double r = std::sqrt(1 + g * g);
      model::TWezelRec& node = m.Node(bar.NodeA);
      node.ReactM -= mo;
      const double p = -no / r - g * to / r;
      const double q = to / r - g * no / r;
      node.ReactX += p * c - q * s;
      node.ReactY += p * s + q * c;
    }
    {
      const model::TBarForces& f = ends.B;
      const double mo = f.M, no = f.N, to = f.T;
      // The imperfection is c0·x + c1·x², so its slope at the end is c0 + 2·c1·l.
      const double g = second ? model::BarValueAt(model::BarSlopeAt, b, 1, l) + 2 * c1 * l + c0 : 0;
      const double r = std::sqrt(1 + g * g);
      model::TWezelRec& node = m.Node(bar.NodeB);
      node.ReactM += mo;
      const double p = no / r + g * to / r;
      const double q = -to / r + g * no / r;
      // Turns the parts along and across the bar back to the global axes.
      node.ReactX += p * c - q * s;
      node.ReactY += p * s + q * c;
    }
  }
}

void UpdateImperfections(int barCount, int barRecordCount) {
  TModelTables& m = Model();
  const int k = m.SubBarsPerTaperedBar;
  for (int n = 1; n <= barCount; ++n) {
    const TPretRec& parent = m.Bar(n);
    if (!parent.IsTapered() || k < 1 || parent.Length <= 0) continue;
    const double l = parent.Length;
    // The length of a sub-bar is rounded to hundredths: 10 divided by 3 counts as 3.33.
    const double h = std::round(l / k * 100) / 100;
    const double b = parent.BowImperfection, phi = parent.SwayImperfection;
    for (int j = 0; j < k && parent.Link + j <= barRecordCount; ++j) {
      TPretRec& sub = m.Bar(parent.Link + j);
      // The sub-bar gets the chord slope of its piece of the parent's parabola, and the next line
      // keeps the same curvature. With l = 10, k = 2, a bow of 0.02 and no sway, the pieces get
      // slopes 0.04 and -0.04 and a bow of 0.01 each.
      sub.SwayImperfection = (1 + 2 * j) * h * (-4 * b / l) + 4 * b + phi;
      sub.BowImperfection = h * b / l;
    }
  }
  const bool on = m.SecondOrder != 0 && m.Imperfections != 0;
  for (int n = 1; n <= barRecordCount; ++n) {
    TPretRec& bar = m.Bar(n);
    if (on && bar.Length > 0) {
      // Coefficients of a parabola that is 0 at the start and sway times length at the end, with
      // the bow as a share of the length added in the middle. This loop must come after the one
      // above, whose values it reads for the sub-bars.
      bar.ImperfectionW = {0, 4 * bar.BowImperfection + bar.SwayImperfection, -4 * bar.BowImperfection / bar.Length};
    } else {
      // Clearing matters when the option is turned off, as the values of an earlier run would stay
      // in force.
      bar.ImperfectionW = {};
    }
  }
}

// Factors the rows once with the cables active and solves for a unit pair of forces along each
// cable, so that Solve can switch cables without factoring again. Run it after ActivateCables,
// because one inactive cable makes it refuse.
bool TCableCorrection::Prepare(const TBandMatrix& system) {
  ready_ = false;
  // Set before the first exit, so a refusal is remembered and the caller does not try again.
  tried_ = true;
  TModelTables& m = Model();
  if (m.SecondOrder != 0 || SupportPenaltiesFromRows()) return false;
  equations_ = 3 * m.NodeRecordCount;
  if (equations_ < 1 || system.Equations() < equations_) return false;
  cables_.clear();
  for (int n = 1; n <= m.BarCount; ++n) {
    const TPretRec& bar = m.Bar(n);
    if (!IsCable(bar)) continue;
    // Only an active cable of some length is a term of the rows.
    if (bar.HasResults == 0 || !(bar.Length > 0) || bar.NodeA == bar.NodeB) return false;
    TCable c;
    c.Bar = n;
    c.X1 = NodeEquation(bar.NodeA);
    c.Y1 = c.X1 + 1;
    c.X2 = NodeEquation(bar.NodeB);
    c.Y2 = c.X2 + 1;
    c.C = bar.CosA;
    c.S = bar.SinA;
    // The stiffness contained in the factor; Solve measures later changes against it.
    c.Stiffness = bar.EA / bar.Length;
    if (c.X1 < 1 || c.X2 < 1 || c.Y1 > equations_ || c.Y2 > equations_) return false;
    cables_.push_back(c);
  }
  if (cables_.empty() || cables_.size() > kMaxCorrectedCables) return false;

  factor_.CopyFrom(system);
  // Only the factor is wanted here, so the right side is zero.
  std::vector<double> zero(static_cast<std::size_t>(equations_), 0.0);
  ApplySupports(factor_, zero);
  if (SolveBand(equations_, factor_, zero)) return false;

  const std::size_t n = static_cast<std::size_t>(equations_);
  const std::size_t count = cables_.size();
  unit_.assign(n * count, 0.0);
  for (std::size_t j = 0; j < count; ++j) {
    const TCable& c = cables_[j];
    double* z = &unit_[j * n];
    // One column for each cable: unit forces along it, opposite at its two ends, replaced in place
    // by the displacements they cause.
    z[Idx(c.X1)] += c.C;
    z[Idx(c.Y1)] += c.S;
    z[Idx(c.X2)] -= c.C;
    z[Idx(c.Y2)] -= c.S;
    SubstituteFactored(equations_, factor_, std::span<double>(z, n));
  }
  coupling_.assign(count * count, 0.0);
  for (std::size_t i = 0; i < count; ++i) {
    // Entry (i, j) tells how far the ends of cable i approach each other under the unit pair of
    // cable j.
    for (std::size_t j = 0; j < count; ++j) coupling_[i * count + j] = Along(cables_[i], &unit_[j * n]);
  }
  ready_ = true;
  return true;
}

double TCableCorrection::Along(const TCable& c, const double* x) const {
  // First end minus second, so a positive value is a shortening, the opposite of the elongation in
  // UpdateCableStates. It must match the signs of the unit forces in Prepare.
  return (x[Idx(c.X1)] - x[Idx(c.X2)]) * c.C + (x[Idx(c.Y1)] - x[Idx(c.Y2)]) * c.S;
}

// Takes the load with the support terms already added and replaces it by the solution. After a
// false return the contents may be half changed, so the caller must start again from its load
// vector.
bool TCableCorrection::Solve(std::span<double> load) {
  if (!ready_ || load.size() < static_cast<std::size_t>(equations_)) return false;
  const TModelTables& m = Model();
  const std::size_t n = static_cast<std::size_t>(equations_);
  SubstituteFactored(equations_, factor_, load);
  // The cables whose stiffness differs from the factor's: K = K0 + V·D·Vᵀ,
  // solved by K⁻¹ = K0⁻¹ − Z·(D⁻¹ + Vᵀ·Z)⁻¹·Vᵀ·K0⁻¹ with Z = K0⁻¹·V.
  switched_.clear();
  change_.clear();
  for (std::size_t i = 0; i < cables_.size(); ++i) {
    const TCable& c = cables_[i];
    const TPretRec& bar = m.Bar(c.Bar);
    const double d = bar.EA / bar.Length - c.Stiffness;
    // The tolerance passes over a cable that was switched off and on again, whose EA may differ by
    // rounding.
    if (std::abs(d) <= 1e-12 * std::abs(c.Stiffness)) continue;
    switched_.push_back(static_cast<int>(i));
    change_.push_back(d);
  }
  const std::size_t r = switched_.size();
  // With no cable changed, the solution from the factor is already the answer.
  if (r == 0) return true;
  const std::size_t count = cables_.size();
  small_.assign(r * r, 0.0);
  right_.assign(r, 0.0);
  for (std::size_t a = 0; a < r; ++a) {
    const std::size_t i = static_cast<std::size_t>(switched_[a]);
    for (std::size_t b = 0; b < r; ++b)
      small_[a * r + b] = coupling_[i * count + static_cast<std::size_t>(switched_[b])];
    // The reciprocal is defined, since unchanged cables were left out above. For one cable with
    // coupling 0.002, a change of -400 and a shortening of 0.01, the entry is 0.002 - 0.0025 =
    // -0.0005 and the factor -20, which raises the shortening to 0.05.
    small_[a * r + a] += 1 / change_[a];
    right_[a] = Along(cables_[i], load.data());
  }
  // Gaussian elimination with partial pivoting; a pivot lost in rounding
  // leaves the state to the plain path.
  double largest = 0;
  for (double v : small_) largest = std::max(largest, std::abs(v));
  for (std::size_t k = 0; k < r; ++k) {
    std::size_t p = k;
    for (std::size_t i = k + 1; i < r; ++i)
      if (std::abs(small_[i * r + k]) > std::abs(small_[p * r + k])) p = i;
    // Negated so that a pivot that is not a number is refused as well.
    if (!(std::abs(small_[p * r + k]) > 1e-12 * largest)) return false;
    if (p != k) {
      for (std::size_t j = 0; j < r; ++j) std::swap(small_[k * r + j], small_[p * r + j]);
      std::swap(right_[k], right_[p]);
    }
    for (std::size_t i = k + 1; i < r; ++i) {
      const double f = small_[i * r + k] / small_[k * r + k];
      if (f == 0) continue;
      for (std::size_t j = k; j < r; ++j) small_[i * r + j] -= f * small_[k * r + j];
      right_[i] -= f * right_[k];
    }
  }
  // Tests before it decrements, so the unsigned index reaches 0 and stops there.
  for (std::size_t k = r; k-- > 0;) {
    double sum = right_[k];
    for (std::size_t j = k + 1; j < r; ++j) sum -= small_[k * r + j] * right_[j];
    right_[k] = sum / small_[k * r + k];
  }
  for (std::size_t a = 0; a < r; ++a) {
    const double f = right_[a];
    if (!std::isfinite(f)) return false;
    const double* z = &unit_[static_cast<std::size_t>(switched_[a]) * n];
    // Subtracts the effect of the switched cables, one unit solution at a time.
    for (std::size_t e = 0; e < n; ++e) load[e] -= f * z[e];
  }
  return true;
}

// The order of the steps matters: the cables are activated before the correction is prepared, and
// the group factors are computed before a load vector is built. A false return means that the case
// has no usable results.
bool SolveLoadCase(TBandMatrix& working, TBandMatrix& system, TCableCorrection* correction, TKeptFactor* kept,
                   bool rowsAlike) {
  TModelTables& m = Model();
  const bool switched = ActivateCables(system);
  // Whether the working rows are still a copy of the assembled ones.
  bool workingIsSystem = rowsAlike && !switched;
  model::ComputeGroupFactors();
  if (correction != nullptr && !correction->Tried() && m.SecondOrder == 0) {
    // Ready() keeps the answer, for this candidate and the later ones.
    static_cast<void>(correction->Prepare(system));
  }
  const bool corrected = correction != nullptr && correction->Ready() && m.SecondOrder == 0;

  const int equations = 3 * m.NodeRecordCount;
  // At least one element, so the vector is not empty even without nodes.
  std::vector<double> load(static_cast<std::size_t>(std::max(equations, 1)));
  std::vector<double> work(load.size());
  std::vector<double> current(model::kMaxBars);
  std::vector<double> previous(model::kMaxBars);
  const std::span<double> loadSpan(load.data(), static_cast<std::size_t>(equations));
  const std::span<double> workSpan(work.data(), static_cast<std::size_t>(equations));

  const bool noMemory =
      !model::ComputeBarSegmentFunctions(m.BarRecordCount, kept != nullptr ? &kept->LoadSolutions() : nullptr);
  if (noMemory) {
    ShowCalcFailure(model::kTextOutOfMemory);
    FreeResults();
    return false;
  }

  for (int pass = 1;; ++pass) {
    BuildLoadVector(loadSpan);
    bool solved = false;
    if (corrected) {
      std::copy(load.begin(), load.end(), work.begin());
      // The factor already contains the supports, so here they act on the load side alone.
      ApplySupportLoads(workSpan);
      solved = correction->Solve(workSpan);
    }
    std::optional<int> pivot;
    // Also reached when the correction gives up, which is why the load is copied into `work`
    // again.
    if (!solved) {
      // On the first pass the copy can be saved if the caller says the rows are alike and no cable
      // was activated.
      if (!workingIsSystem) working.CopyFrom(system);
      std::copy(load.begin(), load.end(), work.begin());
      ApplySupports(working, workSpan);
      // The working rows are copied again before any later use.
      pivot = kept != nullptr ? kept->SolveLoad(equations, working, workSpan) : SolveBand(equations, working, workSpan);
    }
    workingIsSystem = false;
    if (pivot) {
      ShowCalcFailure(kTextNoEquilibrium, DofText(*pivot, 0));
      FreeResults();
      return false;
    }
    if (!UpdateCableStates(system, workSpan)) break;
    // The limit ends a run in which the cables keep changing state.
    if (pass > kCablePasses) {
      ShowCalcFailure(kTextCables);
      FreeResults();
      return false;
    }
  }

  // Here a displacement beyond the limit fails the case, unlike in the second-order iteration.
  if (const std::optional<TNodeDof> beyond = StoreSolution(workSpan)) {
    ShowCalcFailure(kTextBadSupport, DofText(beyond->Node, beyond->Dof));
    FreeResults();
    return false;
  }
  for (int b = 1; b <= m.BarRecordCount; ++b) {
    TPretRec& bar = m.Bar(b);
    // Saves the first-order solution before the iteration overwrites W2 and U2.
    bar.W1 = bar.W2;
    bar.U1 = bar.U2;
  }

  if (m.SecondOrder != 0 && !IterateSecondOrder(working, system, load, work, current, previous)) return false;

  // Must come before the cables are switched off below, because a bar with HasResults 0 adds
  // nothing to its nodes.
  ComputeNodeResultants();
  for (int b = 1; b <= m.BarRecordCount; ++b) {
    const TPretRec& bar = m.Bar(b);
    // Switched off for good (EA reduced too), so that the next call's
    // ActivateCables restores the cable's stiffness exactly.
    if (IsCable(bar) && bar.HasResults != 0 && !CableInTension(b)) SwitchCable(b, system, false);
  }
  return true;
}

}  // namespace framecalc::analysis
