/*
 * Finds the load factor λ at which a section with given bars reaches its ultimate strain state,
 * then the strain plane it is left in. The plane is C + A·y - B·x with tension positive, in N and
 * mm. StartPlanes supplies an elastic first guess; each iteration solves a secant system for a new
 * plane, takes the outline's extreme strains and integrates concrete and bars again.
 * CheckActualReinforcement runs this with λ unknown and, if λ exceeds 1, once more with the forces
 * as given. Results go to the section state and the segment lists of the shared DesignContext.
 */
#include "rcdesign/checks/section/capacity_check.h"

#include <cmath>

#include "framecalc/kernel/math_constants.h"
#include "framecalc/sections/section.h"

namespace rcdesign {

namespace {

// Moments of area about the origin, in mm. The names do not match across orders: Sx sums area·x
// and Sy area·y, while Ixx sums area·y² and Iyy area·x².
struct TransformedProperties {
  double At = 0, Sx = 0, Sy = 0, Ixx = 0, Ixy = 0, Iyy = 0;
};

// Moves the properties to the centroid, turns to the principal axes, where the curvatures k1 and
// k2 are independent, and turns the result back to x and y. At must not be 0.
StrainPlaneValues ElasticPlane(const TransformedProperties& t, double ecm, const SectionStateRec& state,
                               Point2& centroid) {
  const double xc = t.Sx / t.At;
  const double yc = t.Sy / t.At;
  centroid = {xc, yc};
  const double jy = t.Iyy - xc * xc * t.At;
  const double jx = t.Ixx - yc * yc * t.At;
  const double jxy = t.Ixy - xc * yc * t.At;
  double phi = 0;
  // Equal inertias leave the quotient undefined: with a product of inertia the principal axes then
  // lie at ±45°, without one every axis is principal and φ stays 0.
  if (FloatSign((jy - jx) / (jy + jx)) != 0) {
    phi = std::atan(2 * jxy / (jy - jx)) / 2;
  } else if (FloatSign(jxy / (jy + jx)) != 0) {
    phi = FloatSign(jxy) * framecalc::kernel::kPi / 4;
  }
  const double s = std::sin(phi);
  const double co = std::cos(phi);
  const double m1 = state.Mx - yc * state.N;
  const double m2 = xc * state.N + state.My;
  const double k1 = (co * m1 + s * m2) / (ecm * (co * co * jx + s * s * jy - 2 * co * s * jxy));
  const double k2 = (-s * m1 + co * m2) / (ecm * (co * co * jy + s * s * jx + 2 * co * s * jxy));
  StrainPlaneValues p;
  p.C = state.N / (ecm * t.At) + (s * xc - co * yc) * k1 + (co * xc + s * yc) * k2;
  p.A = co * k1 - s * k2;
  p.B = s * k1 + co * k2;
  return p;
}

}  // namespace

double ForceTolerance(int decimals) {
  switch (decimals) {
    case 0: return 1;
    case 1: return 0.1;
    case 2: return 0.01;
    case 3: return 0.001;
    default: return 0;
  }
}

bool ForcesWorthChecking(const SectionStateRec& state, int decimals) {
  const double t = ForceTolerance(decimals);
  return std::fabs(state.N) / 1000 > t || std::fabs(state.Mx) / 1e6 > t || std::fabs(state.My) / 1e6 > t;
}

void StartPlanes(const MemberContext& member, const framecalc::sections::TPrzekroj& section, SectionStateRec& state,
                 const TZCollection& bars, bool withBars, StrainPlaneValues& plane, StrainPlaneValues& start) {
  const double ecm = member.Design.Ecm;
  const double n = member.Design.Es / ecm;
  TransformedProperties t;
  t.At = 100 * section.Area;
  t.Ixx = 1e4 * section.Jx;
  t.Ixy = 1e4 * section.Dxy;
  t.Iyy = 1e4 * section.Jy;
  if (withBars) {
    for (const auto& bar : bars) {
      const double as = BarArea(*bar);
      const Point2& p = bar->Centre;
      const double own = framecalc::kernel::kPi * std::pow(bar->Diameter, 4) / 64;
      t.At += n * as;
      t.Sx += n * as * p.x;
      t.Sy += n * as * p.y;
      t.Ixx += n * (as * p.y * p.y + own);
      t.Ixy += n * as * p.x * p.y;
      t.Iyy += n * (as * p.x * p.x + own);
    }
  }
  plane = ElasticPlane(t, ecm, state, state.Centroid);
  // Scaling each property by n keeps the centroid and divides the strains by n, e.g. by 6.67 for
  // Es = 200000 and Ecm = 30000.
  TransformedProperties scaled{t.At * n, t.Sx * n, t.Sy * n, t.Ixx * n, t.Ixy * n, t.Iyy * n};
  if (scaled.At > 0) {
    Point2 ignored;
    start = ElasticPlane(scaled, ecm, state, ignored);
  } else {
    start = plane;
  }
}

void ClassifyEccentricity(SectionStateRec& state, const Point2& pMax, const Point2& pMin) {
  state.EccKind = 0;
  if (FloatSign(state.N) == 0) return;
  // The load point, where N alone would give the same moments. With extreme vertices at y = ±250
  // mm and N = -500 kN, Mx = -50 kNm puts it at y = 100, kind 1; Mx = -150 kNm puts it at y = 300,
  // kind 0.
  const Point2 e{-state.My / state.N, state.Mx / state.N};
  const Point2 seg{pMin.x - pMax.x, pMin.y - pMax.y};
  const double fromMax = seg.x * (e.x - pMax.x) + seg.y * (e.y - pMax.y);
  const double fromMin = -seg.x * (e.x - pMin.x) - seg.y * (e.y - pMin.y);
  if (fromMax > 0 && fromMin > 0) state.EccKind = state.N > 0 ? 2 : 1;
}

bool CheckActualReinforcement(MemberContext& member, const framecalc::sections::TPrzekroj& section,
                              SectionStateRec& state, const OutlinePoints& points, const TEdgeList& edges,
                              const TZCollection& bars) {
  DesignContext& context = member.Design;
  bool loadFactorPhase = true;
  bool result = false;
  state.Lambda = -2.0;
  context.OutlineSegments.clear();
  const SectionMaterials m = SectionMaterialsFor(member);
  // Written with a negation so that a NaN η is refused too.
  if (!(state.Eta1 > 0) || !ForcesWorthChecking(state, member.DisplayDecimals)) return false;
  const bool useBars = context.Options.UseExistingBars != 0;
  const int limit = context.Options.MaxIterations;
  const double tol = context.Options.CapacityTolerance;
  int extra = 0;

  StrainPlaneValues p, pStart;
  PlaneExtremes o;
  BarSums sums;
  ZoneMoments zone;
  ExtremeBar tensile, compressed;
  bool startOver = true;
  for (;;) {
    if (startOver) {
      StartPlanes(member, section, state, bars, true, p, pStart);
      o = OutlineExtremes(p, points, edges);
      if (o.EpsMin > 0 && o.EpsMin != o.EpsMax) {
        // Wholly in tension: the start plane scaled until its most tensile vertex reaches εsu.
        const PlaneExtremes os = OutlineExtremes(pStart, points, edges);
        const double k = m.EpsSu / os.EpsMax;
        p = {pStart.C * k, pStart.A * k, pStart.B * k};
        o = OutlineExtremes(p, points, edges);
      }
      // From here pStart is the plane the iteration began with, towards which steps with a failed
      // solve or a negative λ fall back by halves.
      pStart = p;
    }
    IntegrateCompressionZone(context, m, p, sums, points, bars, tensile, compressed, zone, edges, o.EpsMin,
                             o.EpsMax, useBars);
    ClassifyEccentricity(state, o.PMax, o.PMin);

    int counter = 0;
    double lambda = 1.0;
    double lambdaPrev = 0, epsMinPrev = 0, epsMaxPrev = 0;
    bool converged = false;
    for (;;) {
      // Compares the last two iterates before the next solve, so the accepted plane is one step
      // newer than the one that passed the test.
      if (loadFactorPhase) {
        converged = std::fabs(lambda - lambdaPrev) < tol / 100;
      } else {
        converged = std::fabs(o.EpsMin - epsMinPrev) / std::fabs(o.EpsMin) < tol &&
                    std::fabs(o.EpsMax - epsMaxPrev) / std::fabs(o.EpsMax) < tol;
      }
      Matrix5 j;
      Vector5 f;
      const LimitRowInput row{o, tensile, compressed, state.EccKind};
      AssembleSecantSystem(m, p, state, f, j, row, sums, zone, loadFactorPhase);
      lambdaPrev = lambda;
      Vector5 x{p.C, p.A, p.B, lambda, 0};
      const bool solved = SolveLinearSystem(j, f, 4, x);
      p = {x[0], x[1], x[2]};
      lambda = x[3];
      if (!solved || lambda < 0) {
        p = {(p.C + pStart.C) / 2, (p.A + pStart.A) / 2, (p.B + pStart.B) / 2};
      }
      epsMinPrev = o.EpsMin;
      epsMaxPrev = o.EpsMax;
      o = OutlineExtremes(p, points, edges);
      IntegrateCompressionZone(context, m, p, sums, points, bars, tensile, compressed, zone, edges, o.EpsMin,
                               o.EpsMax, useBars);
      ++counter;
      if (converged && counter > 2) break;
      if (counter > limit + extra) break;
    }
    state.Iterations = counter;

    if (converged && lambda > 1e-5) {
      if (loadFactorPhase) state.Lambda = lambda;
      // λ ≤ 1 means the forces reach or exceed the capacity, and the ultimate plane is the final
      // one. With reserve, e.g. λ = 1.25, the second phase looks for the plane under the actual
      // forces while Lambda keeps 1.25.
      if (loadFactorPhase && lambda > 1) {
        loadFactorPhase = false;
        if (std::fabs(lambda - 1) < 0.05 && state.EccKind == 0) {
          // Close to the limit: turn the converged plane about its most
          // compressed vertex so the fixed loads start near their state.
          const double mm = 1 - std::sqrt(std::fabs(lambda - 1) / 0.05);
          // Brings the largest strain down to mm times its value: λ = 1.0125 gives mm = 0.5, and
          // strains of -0.0035 and 0.01 give k = 0.0085/0.0135 = 0.63 and a new maximum of 0.005.
          const double k = (mm * o.EpsMax - o.EpsMin) / (o.EpsMax - o.EpsMin);
          const double a = p.A * k;
          const double b = p.B * k;
          p = {o.EpsMin - a * o.PMin.y + b * o.PMin.x, a, b};
          o = OutlineExtremes(p, points, edges);
          extra = 1000;
          startOver = false;
        } else {
          startOver = true;
        }
        continue;
      }
      result = true;
    } else {
      // A failure in the second phase also discards the λ found in the first.
      state.Lambda = -2.0;
      context.ZoneSegments.clear();
      context.ZoneSegments2.clear();
    }
    break;
  }
  state.Plane = p;
  ComputeSectionState(member, state, points, edges, bars);
  return result;
}

}  // namespace rcdesign
