#include "concdesold/checks/capacity_check84.h"

#include <cmath>

#include "concdesold/checks/limit_forces84.h"
#include "framecalc/sections/section.h"

namespace concdesold {

void AssembleCapacitySystem(const StrainPlane& plane, const ExtremeFibres& fibres, const StrainStateSums& sums,
                            const SectionStateRec84& rec, double g, double eb, concdes::Matrix5& m,
                            concdes::Vector5& rhs) {
  m = {};
  rhs = {};
  double epsA = sums.barA != nullptr ? StrainAt(plane, sums.barA->Centre) : StrainAt(plane, fibres.ptMax);
  if (std::abs(epsA) < 1e-15) epsA = StrainAt(plane, fibres.ptMax);
  const double ra = rec.Ra;
  switch (rec.state) {
    case 0:
    case 1: {
      double kc = eb;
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
      concdes::Point2 c{0, 0};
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
  m[0][3] = -rec.NDes;
  m[1][3] = -rec.MxDes;
  m[2][3] = -rec.MyDes;
  m[3][3] = 0;
}

bool CheckSectionCapacity(DesignContext& context, const framecalc::sections::TPrzekroj& section,
                          const concdes::OutlinePoints& vertices, const concdes::TEdgeList& edges,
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
  const double ra = rec.Ra;
  StrainStateSums sums = EvaluateStrainState(context, plane, vertices, edges, bars, epsMax0, epsMin0, rec);

  // Large eccentricity: start from the balanced strains. Without a
  // compression block (xi 0) there is nothing to scale by, so the elastic
  // plane stays as it is.
  if (rec.state == 0 && FloatSign(rec.xi) != 0) {
    const double a = (2 * ksi - (1 + ksi) * rec.xi) * ra / ((1 - ksi) * rec.xi * kEs);
    const double b = -g * ra / kEs;
    plane = RescalePlane(plane, refMax, refMin, a, b);
    refMax = a;
    refMin = b;
    sums = EvaluateStrainState(context, plane, vertices, edges, bars, epsMax0, epsMin0, rec);
  }

  int counter = 0;
  double lamNew = 0;
  double lamPrev = 0;
  double lamAvg = 1;
  double lamPrevAvg = 0;
  double xiPrev = 0;
  StrainPlane start = plane;
  StrainPlane current = plane;
  StrainPlane trial = plane;
  bool stop = false;
  const int maxIterations = context.Options.MaxIterations;
  for (;;) {
    const double scale = FloatSign(lamAvg) == 0 ? 1 : std::abs(lamAvg);
    stop = (std::abs(rec.xi - xiPrev) < tol.xi && std::abs(lamAvg - lamPrevAvg) / scale < tol.other &&
            FloatSign(lamNew) > 0) ||
           (FloatSign(lamAvg) <= 0 && counter > 10);

    concdes::Matrix5 m;
    concdes::Vector5 rhs;
    AssembleCapacitySystem(trial, fibres, sums, rec, g, context.Eb, m, rhs);
    lamPrev = lamNew;
    lamPrevAvg = lamAvg;
    current = trial;
    xiPrev = rec.xi;

    concdes::Vector5 x{trial.e0, trial.k1, trial.k2, lamNew, 0};
    const bool solved = concdes::SolveLinearSystem(m, rhs, 4, x);
    trial = {x[0], x[1], x[2]};
    lamNew = x[3];

    if (!solved || lamNew < 0) {
      if (std::abs(refMax - refMin) > 1e-15) {
        // Restart from the start plane with one reference strain shrunk.
        double a = refMax;
        double b = refMin;
        if (rec.state == 0) {
          b = refMin / 1.5;
        } else {
          a = refMax / 1.5;
        }
        start = RescalePlane(start, refMax, refMin, a, b);
        refMax = a;
        refMin = b;
        trial = start;
        lamNew = 0;
        lamPrev = 1;
      }
    } else if (rec.state != 3) {
      trial = {(trial.e0 + current.e0) / 2, (trial.k1 + current.k1) / 2, (trial.k2 + current.k2) / 2};
    }

    fibres = FindExtremeFibres(trial, vertices, edges);
    sums = EvaluateStrainState(context, trial, vertices, edges, bars, fibres.epsMax, fibres.epsMin, rec);
    lamAvg = (lamNew + lamPrev) / 2;
    ++counter;
    // Neither the stop test nor the pass limit counts before the eleventh pass.
    if (counter > 10 && (stop || counter > maxIterations)) break;
  }
  rec.iterations = counter;

  bool ok = false;
  if (stop && FloatSign(lamNew) > 0) {
    rec.lambda = lamAvg;
    ok = true;
  } else {
    rec.lambda = -1;
    context.Shared.ZoneSegments.clear();
  }
  ComputeCapacityForces(context, trial, rec, vertices, edges, bars);
  return ok;
}

}  // namespace concdesold
