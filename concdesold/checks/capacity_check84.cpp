/*
 * Finds by iteration the factor lambda by which the design forces can grow until the section
 * reaches its capacity. CheckSectionCapacity classifies a first strain plane, then repeats one
 * pass: AssembleCapacitySystem builds four linear equations for the plane and the factor, the
 * solver answers, and Settle damps the step or restarts. The sums and extreme fibres must be
 * computed again after each change of the plane, because the next system is built from them. rec
 * carries the state and xi between these steps.
 */
#include "concdesold/checks/capacity_check84.h"

#include <cmath>

#include "concdesold/checks/limit_forces84.h"
#include "framecalc/sections/section.h"

namespace concdesold {

void AssembleCapacitySystem(const StrainPlane& plane, const ExtremeFibres& fibres, const StrainStateSums& sums,
                            const SectionStateRec84& rec, double g, double eb, rcdesign::Matrix5& m,
                            rcdesign::Vector5& rhs) {
  m = {};
  rhs = {};
  double epsA = sums.barA != nullptr ? StrainAt(plane, sums.barA->Centre) : StrainAt(plane, fibres.ptMax);
  // A strain near zero would blow up the division by epsA below, so the extreme fibre's strain
  // takes its place.
  if (std::abs(epsA) < 1e-15) epsA = StrainAt(plane, fibres.ptMax);
  const double ra = rec.Ra;
  switch (rec.state) {
    case 0:
    case 1: {
      double kc = eb;
      // A secant stiffness that keeps the stress at Ra: with Ra 350 and a strain of 0.0035 it is
      // 100000.
      double ks = ra / std::abs(epsA);
      double r3 = -ra * g;
      // The concrete governs near the balanced depth while bar A is elastic.
      if (rec.state == 0 && std::nearbyint(500 * rec.xi / rec.KsiGr + 1) >= 500 && FloatSign(epsA * kEs - ra) <= 0) {
        kc = rec.RbUsed / std::abs(StrainAt(plane, fibres.ptMin));
        ks = kEs * g;
        r3 = -epsA * kEs * g;
      }
      AddStiffnessBlock(m, kc, sums.Cc);
      AddStiffnessBlock(m, kEs, sums.CE);
      AddStiffnessBlock(m, kEs, sums.TE);
      AddStiffnessBlock(m, ks, sums.B);
      AddPlaneV(rhs, kc, sums.Cc, plane);
      AddPlaneV(rhs, ks, sums.B, plane);
      AddForceW(rhs, rec.RbUsed, sums.Cc);
      AddForceW(rhs, -ra, sums.TY);
      AddForceW(rhs, ra, sums.CY);
      SetStrainRow(m, kEs, fibres.ptMin);
      rhs[3] = r3;
      break;
    }
    case 2: {
      AddStiffnessBlock(m, kEs, sums.CE);
      AddStiffnessBlock(m, kEs, sums.TE);
      AddForceW(rhs, -ra, sums.TY);
      AddForceW(rhs, -ra, sums.CY);
      const double area = sums.TY.A + sums.TE.A + sums.CE.A;
      // Without any steel area the strain row refers to the origin, which avoids a division by
      // zero.
      rcdesign::Point2 c{0, 0};
      if (area != 0) {
        c = {(sums.TY.Sx + sums.TE.Sx + sums.CE.Sx) / area, (sums.TY.Sy + sums.TE.Sy + sums.CE.Sy) / area};
      }
      SetStrainRow(m, kEs, c);
      rhs[3] = ra;
      break;
    }
    default: {
      AddStiffnessBlock(m, eb, sums.Cc);
      AddForceW(rhs, -rec.Rbbz, sums.Ct);
      SetStrainRow(m, eb, fibres.ptMax);
      rhs[3] = 2 * rec.Rbbz;
      break;
    }
  }
  // The fourth unknown multiplies the design forces, so they stand on the left with a minus. Row 3
  // prescribes a strain only and has no such term.
  m[0][3] = -rec.NDes;
  m[1][3] = -rec.MxDes;
  m[2][3] = -rec.MyDes;
  m[3][3] = 0;
}

StrainPlane BalancedStartPlane(const StrainPlane& plane, double xi, const SectionStateRec84& rec, double& refMax,
                               double& refMin) {
  // The formula for a divides by xi, so a zero xi leaves the plane and both reference strains as
  // they were.
  if (FloatSign(xi) == 0) return plane;
  const double ksi = rec.KsiGr;
  const double g = (1 + ksi) / (1 - ksi);
  // At xi equal to KsiGr this is just Ra / kEs. With KsiGr 0.6 and xi 0.3 it is 0.72 / 0.12 = 6
  // times that, while g is 4.
  const double a = (2 * ksi - (1 + ksi) * xi) * rec.Ra / ((1 - ksi) * xi * kEs);
  const double b = -g * rec.Ra / kEs;
  const StrainPlane scaled = RescalePlane(plane, refMax, refMin, a, b);
  // Replaced only now, because RescalePlane needs the old reference strains.
  refMax = a;
  refMin = b;
  return scaled;
}

void CapacityPass84::Settle(bool solved) {
  if (!solved || lamNew < 0) {
    if (RestartFromReducedPlane(start, refMax, refMin, state)) {
      trial = start;
      lamNew = 0;
      lamPrev = 1;
    }
  } else if (state != 3) {
    trial = {(trial.e0 + current.e0) / 2, (trial.k1 + current.k1) / 2, (trial.k2 + current.k2) / 2};
  }
}

bool CheckSectionCapacity(DesignContext& context, const framecalc::sections::TPrzekroj& section,
                          const rcdesign::OutlinePoints& vertices, const rcdesign::TEdgeList& edges,
                          const TZCollection& bars, SectionStateRec84& rec) {
  rec.iterations = 0;
  StrainPlane plane;
  PhaseIStrainPlane(context, true, section, bars, plane, rec);
  ExtremeFibres fibres = FindExtremeFibres(plane, vertices, edges);
  const double epsMax0 = fibres.epsMax;
  const double epsMin0 = fibres.epsMin;
  double refMax = fibres.epsMax;
  double refMin = fibres.epsMin;
  IterationTolerances tol;
  ClassifySectionCase(plane, rec, fibres.ptMin, fibres.ptMax, bars, context.DisplayDecimals, tol);
  rec.lambda = 0;
  if (rec.state == 4) return false;

  const double ksi = rec.KsiGr;
  const double g = (1 + ksi) / (1 - ksi);
  StrainStateSums sums = EvaluateStrainState(context, plane, vertices, edges, bars, epsMax0, epsMin0, rec);

  if (rec.state == 0) {
    const double xiStart = rec.xi;
    plane = BalancedStartPlane(plane, xiStart, rec, refMax, refMin);
    // Tests the same xi as BalancedStartPlane, so the sums are computed again exactly when the
    // plane was rescaled.
    if (FloatSign(xiStart) != 0) {
      sums = EvaluateStrainState(context, plane, vertices, edges, bars, epsMax0, epsMin0, rec);
    }
  }

  int counter = 0;
  CapacityPass84 pass;
  pass.start = pass.current = pass.trial = plane;
  pass.refMax = refMax;
  pass.refMin = refMin;
  pass.state = rec.state;
  double lamAvg = 1;
  double lamPrevAvg = 0;
  double xiPrev = 0;
  bool stop = false;
  const int maxIterations = context.Options.MaxIterations;
  for (;;) {
    const double scale = FloatSign(lamAvg) == 0 ? 1 : std::abs(lamAvg);
    // Judges the results of the previous pass, yet the loop is left only at its bottom, so one
    // more pass is solved after the test succeeds.
    stop = (std::abs(rec.xi - xiPrev) < tol.xi && std::abs(lamAvg - lamPrevAvg) / scale < tol.other &&
            FloatSign(pass.lamNew) > 0) ||
           (FloatSign(lamAvg) <= 0 && counter > 10);

    rcdesign::Matrix5 m;
    rcdesign::Vector5 rhs;
    AssembleCapacitySystem(pass.trial, fibres, sums, rec, g, context.Eb, m, rhs);
    pass.lamPrev = pass.lamNew;
    lamPrevAvg = lamAvg;
    // Has to be kept before the solution overwrites trial, since Settle averages the two.
    pass.current = pass.trial;
    xiPrev = rec.xi;

    rcdesign::Vector5 x{pass.trial.e0, pass.trial.k1, pass.trial.k2, pass.lamNew, 0};
    const bool solved = rcdesign::SolveLinearSystem(m, rhs, 4, x);
    pass.trial = {x[0], x[1], x[2]};
    pass.lamNew = x[3];
    pass.Settle(solved);

    fibres = FindExtremeFibres(pass.trial, vertices, edges);
    sums = EvaluateStrainState(context, pass.trial, vertices, edges, bars, fibres.epsMax, fibres.epsMin, rec);
    lamAvg = pass.Average();
    // With MaxIterations 999 the limit ends the loop after pass 1000.
    ++counter;
    // Neither the stop test nor the pass limit counts before the eleventh pass.
    if (counter > 10 && (stop || counter > maxIterations)) break;
  }
  rec.iterations = counter;

  bool ok = false;
  // stop is also set when the average factor is not positive after ten passes, so the sign is
  // tested again here.
  if (stop && FloatSign(pass.lamNew) > 0) {
    rec.lambda = lamAvg;
    ok = true;
  } else {
    // Tells a failed iteration from state 4, which returns early with lambda 0.
    rec.lambda = -1;
    context.Shared.ZoneSegments.clear();
  }
  ComputeCapacityForces(context, pass.trial, rec, vertices, edges, bars);
  return ok;
}

}  // namespace concdesold
