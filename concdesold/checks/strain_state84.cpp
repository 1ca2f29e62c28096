/*
 * Evaluates a trial strain plane over a reinforced cross-section and supplies the pieces from
 * which a solver can build its equations. The classification stores a case in rec.state, which
 * then decides how deep the compression block is, which concrete is clipped and how the bars are
 * grouped. EvaluateStrainState produces the area sums, and the matrix and vector helpers turn such
 * sums into terms for the unknowns e0, k1 and k2.
 */
#include "concdesold/checks/strain_state84.h"

#include <cmath>

#include "framecalc/kernel/math_constants.h"

namespace concdesold {

double StrainAt(const StrainPlane& plane, const rcdesign::Point2& p) {
  return plane.e0 + plane.k1 * p.y - plane.k2 * p.x;
}

PlaneForce PlaneResultant(double modulus, const StrainPlane& p, const AreaSums& s) {
  // The stress at a point is modulus·(e0 + k1·y − k2·x); weighting it by 1, x and y and
  // integrating leaves the area sums as factors.
  return {modulus * (p.e0 * s.A + p.k1 * s.Sy - p.k2 * s.Sx), modulus * (p.e0 * s.Sx + p.k1 * s.Ixy - p.k2 * s.Ixx),
          modulus * (p.e0 * s.Sy + p.k1 * s.Iyy - p.k2 * s.Ixy)};
}

rcdesign::Line AsLine(const StrainPlane& plane) { return rcdesign::Line{plane.e0, plane.k1, plane.k2}; }

ExtremeFibres FindExtremeFibres(const StrainPlane& plane, const rcdesign::OutlinePoints& vertices,
                                const rcdesign::TEdgeList& edges) {
  ExtremeFibres f;
  rcdesign::MaxDistanceFromLine(AsLine(plane), vertices, edges, f.ptMax, f.ptMin, f.epsMax, f.epsMin);
  return f;
}

StrainPlane RescalePlane(const StrainPlane& plane, double fromMax, double fromMin, double toMax, double toMin) {
  const double span = fromMax - fromMin;
  // Strains are mapped linearly, so the offset enters e0 alone and the slopes are merely scaled.
  // Mapping 2 and −3 to 2 and −2 turns e0 = 0 into 0.4. The caller must keep fromMax and fromMin
  // apart, because their difference is the divisor.
  return {((toMax - toMin) * plane.e0 + toMin * fromMax - toMax * fromMin) / span,
          (toMax - toMin) * plane.k1 / span, (toMax - toMin) * plane.k2 / span};
}

bool RestartFromReducedPlane(StrainPlane& start, double& refMax, double& refMin, int state) {
  if (std::abs(refMax - refMin) <= 1e-15) return false;
  double a = refMax;
  double b = refMin;
  if (state == 0) {
    b = refMin / 1.5;
  } else {
    a = refMax / 1.5;
  }
  // The rescaling needs the old references, so they are replaced afterwards.
  start = RescalePlane(start, refMax, refMin, a, b);
  refMax = a;
  refMin = b;
  return true;
}

double CompressionBlockRatio(int state, double ksiGr, double epsA, double epsMax, double epsMin) {
  if (state == 2) return 0;
  if (std::abs(epsA - epsMin) < 1e-15) return 1;
  // Both ratios are measured from the most compressed edge relative to the distance of bar A: ksi
  // to the point of zero strain, u to the far edge.
  const double ksi = -epsMin / (epsA - epsMin);
  const double u = (epsMax - epsMin) / (epsA - epsMin);
  if (state == 3) return ksi >= 1 ? 1 : ksi;
  // With ksiGr = 0.6 this branch holds up to ksi = 1.333, where it reaches 1. Strains of −3 at the
  // edge and 2 at bar A give ksi = 0.6 and a ratio of 0.45. Beyond the branch the result tends to
  // u as ksi grows.
  if ((1 + ksiGr) / (2 * ksiGr) >= ksi) return 2 * ksi * ksiGr / (1 + ksiGr);
  return u + (1 - u) / ksi;
}

double SteelStressRatio(double ksiGr, double xi) {
  // The ratio falls from 1 at ksiGr to −1 at 1; for ksiGr = 0.6 and xi = 0.75 it is 0. The early
  // returns also keep the divisor from being zero when ksiGr is 1.
  if (xi <= ksiGr) return 1;
  if (xi >= 1) return -1;
  return 2 * ksiGr * (1 - xi) / ((1 - ksiGr) * xi) - 1;
}

double ForcePrecision(int decimals) {
  switch (decimals) {
    case 0:
      return 1;
    case 1:
      return 0.1;
    case 2:
      return 0.01;
    case 3:
      return 0.001;
    default:
      return 0;
  }
}

rcdesign::Point2 LoadPoint(const SectionStateRec84& rec) {
  if (FloatSign(rec.NDes) != 0) return {-rec.MyDes / rec.NDes, rec.MxDes / rec.NDes};
  // These signs give the direction in which a compressive axial force would put the point.
  return {FloatSign(rec.MyDes) * 1e5, -FloatSign(rec.MxDes) * 1e5};
}

void ClassifyByGroups(const StrainPlane& plane, SectionStateRec84& rec, const rcdesign::Point2& ptMin,
                      const rcdesign::Point2& ptMax, const CaseGroups& groups, int decimals,
                      IterationTolerances& tolerances, const IterationTolerances& tolState1) {
  // State 4 remains when the section is unstable or practically unloaded, or when a pull acts no
  // farther out than group 1 and one group is missing.
  rec.state = 4;
  const rcdesign::Point2 q = LoadPoint(rec);
  rcdesign::Point2 r{-1, 0};
  const double norm = std::hypot(plane.k1, plane.k2);
  if (norm != 0) r = {plane.k1 / norm, plane.k2 / norm};
  // n points towards growing strain, which changes by −k2 along x and by k1 along y. A uniform
  // plane has no such direction, so a fixed one stands in.
  const rcdesign::Point2 n{-r.y, r.x};
  const auto centroid = [&groups](int g, const rcdesign::Point2& fallback) {
    const AreaSums& s = groups.sums[static_cast<std::size_t>(g)];
    return FloatSign(s.A) != 0 ? rcdesign::Point2{s.Sx / s.A, s.Sy / s.A} : fallback;
  };
  const rcdesign::Point2 c0 = centroid(0, ptMin);
  const rcdesign::Point2 c1 = centroid(1, ptMax);

  const double m = ForcePrecision(decimals);
  const bool loaded =
      std::abs(rec.NDes / 1000) > m || std::abs(rec.MxDes / 1e6) > m || std::abs(rec.MyDes / 1e6) > m;
  const bool stable = rec.eta1 > 0 && (FloatSign(rec.es2) == 0 || rec.eta2 > 0);
  if (!stable || !loaded) return;

  const auto d = [&n](const rcdesign::Point2& p) { return std::abs(n.x * p.x + n.y * p.y); };
  const int sign = FloatSign(rec.NDes);
  if (sign == 0) {
    rec.state = (FloatSign(rec.MxDes) != 0 || FloatSign(rec.MyDes) != 0) && groups.has[1] ? 0 : 3;
  } else if (sign > 0) {
    // With the centroid of group 1 at 200 mm and both groups present, a pull at 300 mm gives state
    // 0 and one at 150 mm state 2, in which no compression zone is formed.
    if (d(c1) < d(q)) {
      rec.state = groups.has[1] ? 0 : 3;
    } else if (groups.has[0] && groups.has[1]) {
      rec.state = 2;
    }
  } else if (d(c0) >= d(q)) {
    rec.state = 1;
    tolerances = tolState1;
  } else {
    rec.state = groups.has[1] ? 0 : 3;
  }
}

void ClassifySectionCase(const StrainPlane& plane, SectionStateRec84& rec, const rcdesign::Point2& ptMin,
                         const rcdesign::Point2& ptMax, const TZCollection& bars, int decimals,
                         IterationTolerances& tolerances) {
  rcdesign::Point2 r{-1, 0};
  const double norm = std::hypot(plane.k1, plane.k2);
  if (norm != 0) r = {plane.k1 / norm, plane.k2 / norm};
  // ClassifyByGroups derives the same direction from the plane; the two must agree, or group 1
  // would land on the wrong side.
  const rcdesign::Point2 n{-r.y, r.x};
  CaseGroups groups;
  for (const auto& bar : bars) {
    if (!CountedBar(*bar) || bar->Present == 0) continue;
    const double area = framecalc::kernel::kPi * bar->Diameter * bar->Diameter / 4;
    const int g = n.x * bar->Centre.x + n.y * bar->Centre.y > 0 ? 1 : 0;
    groups.sums[static_cast<std::size_t>(g)].AddFirst(area, bar->Centre.x, bar->Centre.y);
    groups.has[static_cast<std::size_t>(g)] = true;
  }
  ClassifyByGroups(plane, rec, ptMin, ptMax, groups, decimals, tolerances, IterationTolerances{5e-4, 1e-4});
}

void ClipAndIntegrate(rcdesign::TSegmentStore& store, const StrainPlane& plane, double threshold, int side,
                      const rcdesign::OutlinePoints& vertices, const rcdesign::TEdgeList& edges,
                      rcdesign::TOdcinekList& zone, AreaSums& sums) {
  const int orientation = side;
  rcdesign::ClipOutlineByLine(store, AsLine(plane), orientation, vertices, zone, edges, threshold);
  if (zone.size() < 3) return;
  const int lastPart = zone.back()->Part;
  for (int part = 0; part <= lastPart; ++part) {
    const double area = rcdesign::PolygonArea(zone, part);
    // Holes subtract whichever way their segments run.
    const double s = part == 0 ? FloatSign(area) : -FloatSign(area);
    if (s == 0) continue;
    sums.A += s * area;
    sums.Sx += s * rcdesign::PolygonFirstMomentX(zone, part);
    sums.Sy += s * rcdesign::PolygonFirstMoment(zone, part);
    sums.Ixx += s * rcdesign::PolygonSecondMomentX(zone, part);
    sums.Ixy += s * rcdesign::PolygonProductMoment(zone, part);
    sums.Iyy += s * rcdesign::PolygonSecondMoment(zone, part);
  }
}

StrainStateSums EvaluateStrainState(DesignContext& context, const StrainPlane& plane,
                                    const rcdesign::OutlinePoints& vertices, const rcdesign::TEdgeList& edges,
                                    const TZCollection& bars, double epsMax, double epsMin, SectionStateRec84& rec) {
  StrainStateSums out;
  double runningMax = -1e20;
  double runningMin = 1e20;
  for (const auto& bar : bars) {
    if (!CountedBar(*bar)) continue;
    const double eps = StrainAt(plane, bar->Centre);
    // The strain e0 at the origin splits the bars: A is the most strained above it, B the least
    // strained at or below it. Bars with Present 0 take part here, unlike in the sums further
    // down.
    if (eps > plane.e0 && eps > runningMax) {
      runningMax = eps;
      out.barA = bar.get();
    }
    if (eps <= plane.e0 && eps < runningMin) {
      runningMin = eps;
      out.barB = bar.get();
    }
  }
  out.epsA = out.barA != nullptr ? StrainAt(plane, out.barA->Centre) : epsMax;
  out.epsB = out.barB != nullptr ? StrainAt(plane, out.barB->Centre) : epsMin;

  const int state = rec.state;
  rec.xi = CompressionBlockRatio(state, rec.KsiGr, out.epsA, epsMax, epsMin);
  // This is the strain at the inner border of the compression block: −3 at the edge, 2 at bar A
  // and a ratio of 0.45 give −0.75.
  const double epsRef = epsMin + (out.epsA - epsMin) * rec.xi;

  rcdesign::TOdcinekList& zone = context.Shared.ZoneSegments;
  if (state == 2) {
    zone.clear();
  } else {
    // Both clips write to the same list, so the compression zone must come last to be the one left
    // in the context.
    if (state == 3) ClipAndIntegrate(context.Shared.SpareSegments, plane, 0, 1, vertices, edges, zone, out.Ct);
    ClipAndIntegrate(context.Shared.SpareSegments, plane, state == 3 ? 0 : epsRef, -1, vertices, edges, zone, out.Cc);
  }

  const double ra = rec.Ra;
  for (const auto& bar : bars) {
    if (!CountedBar(*bar) || bar->Present == 0) continue;
    const double area = framecalc::kernel::kPi * bar->Diameter * bar->Diameter / 4;
    const double x = bar->Centre.x;
    const double y = bar->Centre.y;
    const double eps = StrainAt(plane, bar->Centre);
    // Here the bars are split by e0, not by zero strain. Yielded bars need no second moments
    // because their force no longer depends on the plane; elastic ones need them for a stiffness.
    if (state == 2) {
      const bool yielded = std::abs(kEs * eps) > ra;
      if (eps > plane.e0) {
        if (yielded) {
          out.TY.AddFirst(area, x, y);
        } else {
          out.TE.AddAll(area, x, y);
        }
      } else if (yielded) {
        out.CY.AddFirst(area, x, y);
      } else {
        out.CE.AddAll(area, x, y);
      }
      continue;
    }
    if (eps > epsRef) {
      // B takes the bars outside the block in addition to their stress group.
      out.B.AddAll(area, x, y);
      if (std::abs(eps) * kEs > ra) {
        if (eps > 0) {
          out.TY.AddFirst(area, x, y);
        } else {
          out.CY.AddFirst(area, x, y);
        }
      } else if (eps > 0 || state == 1) {
        out.TE.AddAll(area, x, y);
      } else {
        out.CE.AddAll(area, x, y);
      }
    } else {
      // Inside the block a bar counts as yielded in compression whatever its strain.
      out.CY.AddFirst(area, x, y);
    }
  }
  return out;
}

// M(0..2, 0..2) += K(e, X) = e·[[A, Sy, −Sx], [Sy, Iyy, −Ixy], [−Sx, −Ixy, Ixx]].
void AddStiffnessBlock(rcdesign::Matrix5& m, double e, const AreaSums& x) {
  const double k[3][3] = {{x.A, x.Sy, -x.Sx}, {x.Sy, x.Iyy, -x.Ixy}, {-x.Sx, -x.Ixy, x.Ixx}};
  for (std::size_t i = 0; i < 3; ++i) {
    // Terms are added, so the matrix must be cleared before the first group.
    for (std::size_t j = 0; j < 3; ++j) m[i][j] += e * k[i][j];
  }
}

// rhs(0..2) += f·W(X) = f·(A, Sy, −Sx).
void AddForceW(rcdesign::Vector5& rhs, double f, const AreaSums& x) {
  rhs[0] += f * x.A;
  rhs[1] += f * x.Sy;
  rhs[2] += f * -x.Sx;
}

// rhs(0..2) += f·V(X) = f·K(1, X)·(e0, k1, k2).
void AddPlaneV(rcdesign::Vector5& rhs, double f, const AreaSums& x, const StrainPlane& p) {
  // The three rows are n, my and −mx of PlaneResultant at the modulus f.
  rhs[0] += f * (x.A * p.e0 + x.Sy * p.k1 - x.Sx * p.k2);
  rhs[1] += f * (x.Sy * p.e0 + x.Iyy * p.k1 - x.Ixy * p.k2);
  rhs[2] += f * (-x.Sx * p.e0 - x.Ixy * p.k1 + x.Ixx * p.k2);
}

// Row 3: modulus·(1, y, −x, 0) at the point.
void SetStrainRow(rcdesign::Matrix5& m, double modulus, const rcdesign::Point2& p) {
  // Assigned, not added: multiplied by the plane, this row gives the stress at the point for the
  // modulus.
  m[3][0] = modulus;
  m[3][1] = modulus * p.y;
  m[3][2] = -modulus * p.x;
  m[3][3] = 0;
}

}  // namespace concdesold
