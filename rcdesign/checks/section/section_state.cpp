/*
 * Turns a strain plane into forces, and turns equilibrium into equations for the next plane.
 * SectionMaterialsFor sets the material constants, OutlineExtremes gives the edge strains, and
 * IntegrateCompressionZone uses both to fill the concrete moments and bar sums.
 * AssembleSecantSystem builds a linear system from those integrals, while ComputeSectionState
 * reruns the same integration on a finished plane and reads off forces, lever arms and depths.
 * Yielded steel and fully plastic concrete are handled as corrections to the elastic and parabolic
 * terms, so the polygon and bar sums must come from the same plane. The clipped polygons live in
 * segment lists of the DesignContext, which each integration overwrites.
 */
#include "rcdesign/checks/section/section_state.h"

#include <algorithm>
#include <cmath>

#include "framecalc/kernel/math_constants.h"
#include "framecalc/sections/material.h"
#include "rcdesign/checks/member/member_forces.h"
#include "rcdesign/model/strengths.h"

namespace rcdesign {

namespace {

// The strain that divides the bars into the tension side and the rest.
double ReferenceStrain(double epsMin, double epsTensile, double epsMax, double c) {
  // Opposite signs mean the neutral axis runs between the compressed edge and the most tensioned
  // bar, so zero strain separates the two sides.
  if (epsMin * epsTensile < 0) return 0;
  // A wholly compressed section has no neutral axis inside it, so the split is the strain 3/7 of
  // the way from the most to the least compressed edge. Edge strains -0.0020 and -0.0013 give
  // (-0.0039 - 0.0080) / 7 = -0.0017. The remaining cases use the strain at the origin.
  if (epsMax < 0) return (3 * epsMax + 4 * epsMin) / 7;
  return c;
}

// A, Ax, Ay, Ax², Axy, Ay² of a bar, added from s[first] on.
void AddBarMoments(BarSums& s, std::size_t first, double area, const Point2& p) {
  // The caller passes 0 for the sums over the bars and 6 for those over yielded bars; six
  // consecutive slots are written.
  s[first] += area;
  s[first + 1] += area * p.x;
  s[first + 2] += area * p.y;
  s[first + 3] += area * p.x * p.x;
  s[first + 4] += area * p.x * p.y;
  s[first + 5] += area * p.y * p.y;
}

}  // namespace

void AddBarToSums(BarSums& s, double area, const Point2& p, double eps, double epsYd) {
  AddBarMoments(s, 0, area, p);
  // A yielded bar is counted in both blocks: slots 0 to 5 carry its full elastic stress, and slots
  // 6 to 14 let SteelForces take back the excess. A bar exactly at the yield strain needs no
  // correction and stays out.
  if (std::fabs(eps) > epsYd) {
    const double sg = eps > 0 ? 1 : -1;
    AddBarMoments(s, 6, area, p);
    s[12] += area * sg;
    s[13] += area * sg * p.x;
    s[14] += area * sg * p.y;
  }
}

void AddBarToZone(ZoneMoments& zone, double area, const Point2& p, double eps, double epsC1) {
  // The boundary matches the clipping of the plastic polygon: a bar at exactly -εc1 belongs to BP.
  // B is later deducted from the parabolic moments and BP from the plastic ones, so a bar must
  // never enter both.
  if (eps > -epsC1) {
    const double v[10] = {area,
                          area * p.x,
                          area * p.y,
                          area * p.x * p.x,
                          area * p.x * p.y,
                          area * p.y * p.y,
                          area * p.x * p.x * p.x,
                          area * p.x * p.x * p.y,
                          area * p.x * p.y * p.y,
                          area * p.y * p.y * p.y};
    for (std::size_t i = 0; i < 10; ++i) zone.B[i] += v[i];
  } else {
    zone.BP[0] += area;
    zone.BP[1] += area * p.x;
    zone.BP[2] += area * p.y;
  }
}

// Integrates the law of SteelStress in closed form: Es·ε over the bars, less E2·ε plus E2·εyd·sign
// over the yielded ones. Without hardening E2 equals Es and the strain cancels: at ε = 0.01 with
// fyd = 310 the stress is 2000 - 2000 + 200000·0.00155 = 310. The sums must have been split at the
// same plane and yield strain.
SteelResultant SteelForces(const SectionMaterials& m, const StrainPlaneValues& p, const BarSums& s) {
  SteelResultant r;
  r.F = (m.Ks * (s[0] * p.C + s[2] * p.A - s[1] * p.B) - m.K2 * (s[6] * p.C + s[8] * p.A - s[7] * p.B) +
         m.Ky * s[12]) *
        m.Fn;
  r.Mx = (m.Ks * (s[2] * p.C + s[5] * p.A - s[4] * p.B) - m.K2 * (s[8] * p.C + s[11] * p.A - s[10] * p.B) +
          m.Ky * s[14]) *
         m.Fn;
  r.My = -(m.Ks * (s[1] * p.C + s[4] * p.A - s[3] * p.B) - m.K2 * (s[7] * p.C + s[10] * p.A - s[9] * p.B) +
           m.Ky * s[13]) *
         m.Fn;
  return r;
}

// EpsCu and EpsC1 keep their defaults. Fcd must be set and non-zero beforehand, because Ks, K2 and
// Ky are divided by Fn.
SectionMaterials SectionMaterialsFor(const MemberContext& member) {
  SectionMaterials m;
  m.Es = member.Design.Es;
  m.Fcd = member.Fcd;
  m.Fyd = MainSteelFyd(member.Record, member.Design);
  m.EpsYd = m.Fyd / m.Es;
  const double gammaS = SteelGammaS(member.Record);
  m.Ftd = gammaS > 0 ? MainSteel(member.Record, member.Design).FFtk / gammaS : 0;
  m.EpsUk = member.Record.SteelIndex == kLowDuctilitySteelIndex ? 0.025 : 0.05;
  m.EpsSu = member.Record.SteelStrainLimit;
  if (member.Record.SteelHardening != 0 && m.EpsSu > m.EpsYd) {
    // This equals Es - (Ftd - Fyd) / (EpsUk - EpsYd), so subtracting E2 past yield leaves the
    // slope of the line from (εyd, fyd) to (εuk, ftd). In the other branch E2 = Es leaves slope
    // zero, a flat branch at fyd.
    m.E2 = (m.Fyd * m.EpsUk - m.Ftd * m.EpsYd) / ((m.EpsUk - m.EpsYd) * m.EpsYd);
  } else {
    m.E2 = m.Es;
  }
  m.Fn = 1000 * m.Fcd;
  m.Ks = m.Es / m.Fn;
  m.K2 = m.E2 / m.Fn;
  m.Ky = m.E2 * m.EpsYd / m.Fn;
  return m;
}

ConcreteResultant ConcreteForces(const SectionMaterials& m, const StrainPlaneValues& plane,
                                 const std::array<double, 10>& mm, const std::array<double, 3>& plastic) {
  const double c = plane.C, a = plane.A, b = plane.B;
  // The parabola is 1000·fcd·ε·(1 + 250ε). Here t0, tx, ty and the second-order terms are the
  // moments weighted by (1 + 250ε); multiplying them by the plane's coefficients below supplies
  // the remaining factor ε. That is why third-order moments are needed.
  const double t0 = mm[0] + 250 * (mm[0] * c + mm[2] * a - mm[1] * b);
  const double tx = mm[1] + 250 * (mm[1] * c + mm[4] * a - mm[3] * b);
  const double ty = mm[2] + 250 * (mm[2] * c + mm[5] * a - mm[4] * b);
  const double txx = mm[3] + 250 * (mm[3] * c + mm[7] * a - mm[6] * b);
  const double txy = mm[4] + 250 * (mm[4] * c + mm[8] * a - mm[7] * b);
  const double tyy = mm[5] + 250 * (mm[5] * c + mm[9] * a - mm[8] * b);
  ConcreteResultant r;
  r.F = (c * t0 + a * ty - b * tx) * m.Fn - plastic[0] * m.Fcd;
  r.SigmaY = (c * ty + a * tyy - b * txy) * m.Fn - plastic[2] * m.Fcd;
  r.SigmaX = (c * tx + a * txy - b * txx) * m.Fn - plastic[1] * m.Fcd;
  return r;
}

void ClearZoneMoments(ZoneMoments& zone) { zone = ZoneMoments{}; }
void ClearBarSums(BarSums& sums) { sums.fill(0); }

bool BarTakesPart(const TPretZbr& bar) { return bar.Present != 0 && bar.Part != 3 && bar.Part != 5; }
double BarArea(const TPretZbr& bar) { return framecalc::kernel::kPi * bar.Diameter * bar.Diameter / 4; }
// The minus sign on b pairs with My = -∫σx; together they keep the stiffness matrix symmetric.
double PlaneStrain(const StrainPlaneValues& plane, const Point2& p) { return plane.C + plane.A * p.y - plane.B * p.x; }
Line PlaneLine(const StrainPlaneValues& plane) { return {plane.C, plane.A, plane.B}; }

double ConcreteStress(const SectionMaterials& m, double eps) {
  if (eps >= 0) return 0;
  // The parabola meets the plateau without a jump: at ε = -0.002 it gives -2 + 1 = -1 times fcd,
  // and at -0.001 it gives -0.75 fcd. There is no cut-off at εcu; limiting the strain is left to
  // the callers.
  if (eps > -m.EpsC1) return m.Fcd * (1000 * eps + 250000 * eps * eps);
  return -m.Fcd;
}

double SteelStress(const SectionMaterials& m, double eps) {
  if (std::fabs(eps) <= m.EpsYd) return m.Es * eps;
  // Past yield only the excess over εyd is reduced by E2, so the branches join at fyd. The stress
  // does not drop to zero beyond εsu.
  return m.Es * eps - m.E2 * (eps - m.EpsYd * (eps > 0 ? 1 : -1));
}

PlaneExtremes OutlineExtremes(const StrainPlaneValues& plane, const OutlinePoints& points, const TEdgeList& edges) {
  PlaneExtremes e;
  MaxDistanceFromLine(PlaneLine(plane), points, edges, e.PMax, e.PMin, e.EpsMax, e.EpsMin);
  return e;
}

std::array<double, 10> PolygonMoments(const TOdcinekList& segments) {
  std::array<double, 10> total{};
  if (segments.size() < 3) return total;
  int lastPart = 0;
  for (const auto& s : segments) lastPart = std::max(lastPart, static_cast<int>(s->Part));
  for (int part = 0; part <= lastPart; ++part) {
    int count = 0;
    for (const auto& s : segments) count += s->Part == part ? 1 : 0;
    if (count < 3) continue;
    const double area = PolygonArea(segments, part);
    // Reversing a polygon's direction flips the sign of all ten integrals, so the sign of the area
    // corrects them together. Part 0 counts positive and later parts negative: an outline of
    // -150000 and an opening of +10000 add up to 150000 - 10000 = 140000.
    const int sign = part == 0 ? FloatSign(area) : -FloatSign(area);
    const double v[10] = {area,
                          PolygonFirstMomentX(segments, part),
                          PolygonFirstMoment(segments, part),
                          PolygonSecondMomentX(segments, part),
                          PolygonProductMoment(segments, part),
                          PolygonSecondMoment(segments, part),
                          PolygonThirdMomentX(segments, part),
                          PolygonMomentXXY(segments, part),
                          PolygonMomentXYY(segments, part),
                          PolygonThirdMoment(segments, part)};
    for (int i = 0; i < 10; ++i) total[static_cast<std::size_t>(i)] += sign * v[i];
  }
  return total;
}

void IntegrateCompressionZone(DesignContext& context, const SectionMaterials& m, const StrainPlaneValues& plane,
                              BarSums& sums, const OutlinePoints& points, const TZCollection& bars,
                              ExtremeBar& tensile, ExtremeBar& compressed, ZoneMoments& zone,
                              const TEdgeList& edges, double epsMin, double epsMax, bool useBars) {
  ClearZoneMoments(zone);
  ClearBarSums(sums);
  // The start values lie beyond any real strain, so the first participating bar replaces both. On
  // equal strains the earlier bar is kept.
  tensile = {false, {}, -1e20};
  compressed = {false, {}, 1e20};
  for (const auto& bar : bars) {
    if (!BarTakesPart(*bar)) continue;
    const double eps = PlaneStrain(plane, bar->Centre);
    if (eps > tensile.Eps) tensile = {true, bar->Centre, eps};
    if (eps < compressed.Eps) compressed = {true, bar->Centre, eps};
  }
  if (!tensile.Found) tensile.Eps = epsMax;
  if (!compressed.Found) compressed.Eps = epsMin;

  if (epsMin < 0) {
    // The kept side is where the strain less the level is not positive.
    ClipOutlineByLine(context.SpareSegments, PlaneLine(plane), -1, points, context.ZoneSegments2, edges, -m.EpsC1);
    // The zone down to zero strain contains the plastic part as well, so Z includes P and users
    // must subtract P to get the parabolic region.
    ClipOutlineByLine(context.SpareSegments, PlaneLine(plane), -1, points, context.ZoneSegments, edges, 0);
    zone.Z = PolygonMoments(context.ZoneSegments);
    zone.P = PolygonMoments(context.ZoneSegments2);
  } else {
    // With no compressed edge there is nothing to clip, and the zero moments set at the start
    // stand.
    TrimSegments(context.SpareSegments, context.ZoneSegments, 0);
    TrimSegments(context.SpareSegments, context.ZoneSegments2, 0);
  }

  for (const auto& bar : bars) {
    if (!BarTakesPart(*bar)) continue;
    const Point2& p = bar->Centre;
    const double eps = PlaneStrain(plane, p);
    const double area = BarArea(*bar);
    // Steel sums take every participating bar, tensioned or not. Only the deduction of displaced
    // concrete depends on useBars, and only for bars under compression.
    AddBarToSums(sums, area, p, eps, m.EpsYd);
    if (!useBars || eps >= 0) continue;
    AddBarToZone(zone, area, p, eps, m.EpsC1);
  }
}

// The unknowns are c, a, b and the load factor λ. Stiffness coefficients are evaluated at the
// current plane, so the product with the new plane gives the normalised internal forces; the
// solution is an equilibrium state only once successive planes agree. Only indices 0 to 3 are
// filled, and row and column 4 stay zero.
void AssembleSecantSystem(const SectionMaterials& m, const StrainPlaneValues& plane, const SectionStateRec& state,
                          Vector5& f, Matrix5& j, const LimitRowInput& limit, const BarSums& s,
                          const ZoneMoments& zone, bool loadFactorPhase) {
  for (auto& row : j) row.fill(0);
  f.fill(0);
  std::array<double, 10> mm{};
  // Leaves the parabolic concrete: the whole zone less its plastic part and less the bars in the
  // parabolic region.
  for (std::size_t i = 0; i < 10; ++i) mm[i] = zone.Z[i] - zone.P[i] - zone.B[i];
  const double c = plane.C, a = plane.A, b = plane.B;
  const double ks = m.Ks;
  j[0][0] = mm[0] + 250 * (mm[0] * c + mm[2] * a - mm[1] * b) + ks * s[0];
  j[0][1] = mm[2] + 250 * (mm[2] * c + mm[5] * a - mm[4] * b) + ks * s[2];
  j[0][2] = -(mm[1] + 250 * (mm[1] * c + mm[4] * a - mm[3] * b) + ks * s[1]);
  j[1][1] = mm[5] + 250 * (mm[5] * c + mm[9] * a - mm[8] * b) + ks * s[5];
  j[1][2] = -(mm[4] + 250 * (mm[4] * c + mm[8] * a - mm[7] * b) + ks * s[4]);
  j[2][2] = mm[3] + 250 * (mm[3] * c + mm[7] * a - mm[6] * b) + ks * s[3];
  j[1][0] = j[0][1];
  j[2][0] = j[0][2];
  j[2][1] = j[1][2];

  // Terms not proportional to the plane move to the right-hand side with reversed sign. Plastic
  // concrete is divided by 1000 because fcd / Fn = 1/1000.
  f[0] = (zone.P[0] - zone.BP[0]) / 1000 + m.K2 * (s[6] * c + s[8] * a - s[7] * b) - m.Ky * s[12];
  f[1] = (zone.P[2] - zone.BP[2]) / 1000 + m.K2 * (s[8] * c + s[11] * a - s[10] * b) - m.Ky * s[14];
  f[2] = -(zone.P[1] - zone.BP[1]) / 1000 - m.K2 * (s[7] * c + s[10] * a - s[9] * b) + m.Ky * s[13];

  if (!loadFactorPhase) {
    f[0] += state.N / m.Fn;
    f[1] += state.Mx / m.Fn;
    f[2] += state.My / m.Fn;
    f[3] = 1;
    j[3][3] = 1;
    return;
  }
  // Now λ is unknown, so the loads move to the left as its column and the fourth equation must
  // come from a strain limit.
  j[0][3] = -state.N / m.Fn;
  j[1][3] = -state.Mx / m.Fn;
  j[2][3] = -state.My / m.Fn;

  // The limit condition (ε(pu) − ku)·(ε(pv) − kv) = 0 with its
  // coefficients frozen at the current plane.
  const PlaneExtremes& o = limit.Outline;
  Point2 pt = o.PMax;
  double epsT = o.EpsMax;
  // Without a bar, or with a bar strain of practically zero, the outline's most tensioned vertex
  // stands in for the steel point.
  if (limit.Tensile.Found && std::fabs(limit.Tensile.Eps) >= 1e-15) {
    pt = limit.Tensile.P;
    epsT = limit.Tensile.Eps;
  }
  Point2 pb = o.PMin;
  double epsB = o.EpsMin;
  if (limit.Compressed.Found) {
    pb = limit.Compressed.P;
    epsB = limit.Compressed.Eps;
  }
  // For EccKind 2 the least strained bar joins the case choice, so a slightly compressed edge can
  // still count as tension. With EpsMin = -0.0005 and that bar at 0.002 the sum is 0.0015 and both
  // steel limits apply; for other kinds the sum is -0.0005, which selects the steel and concrete
  // pair when EpsMax is positive.
  const double q = limit.EccKind == 2 ? 1 : 0;
  Point2 pu, pv;
  double epsU = 0, epsV = 0, ku = 0, kv = 0;
  if ((q * epsB + o.EpsMin) * o.EpsMax < 0) {
    pu = pt, epsU = epsT, ku = m.EpsSu;
    pv = o.PMin, epsV = o.EpsMin, kv = -m.EpsCu;
  } else if (q * epsB + o.EpsMin > 0) {
    pu = pt, epsU = epsT, ku = m.EpsSu;
    pv = pb, epsV = epsB, kv = m.EpsSu;
  } else {
    // Full compression pivots about the point 3/7 of the way from PMin to PMax, limited to -εc1.
    // With the far edge at 0 and the near one at -0.0035, the strain there is -0.0035·4/7 =
    // -0.002, so both limits are met at once.
    pu = {o.PMin.x + 3.0 / 7 * (o.PMax.x - o.PMin.x), o.PMin.y + 3.0 / 7 * (o.PMax.y - o.PMin.y)};
    epsU = PlaneStrain(plane, pu), ku = -m.EpsC1;
    pv = o.PMin, epsV = o.EpsMin, kv = -m.EpsCu;
  }
  // Expanding the product gives εu·εv - kv·εu - ku·εv = -ku·kv. Splitting εu·εv into halves puts
  // one half on each strain, which makes the row linear in the new plane and exact when the plane
  // repeats. Es scales the row: limits 0.01 and -0.0035 give a right side of 0.000035·200000 = 7.
  const double u = epsU / 2 - ku;
  const double v = epsV / 2 - kv;
  j[3][0] = (u + v) * m.Es;
  j[3][1] = (u * pv.y + v * pu.y) * m.Es;
  j[3][2] = -(u * pv.x + v * pu.x) * m.Es;
  j[3][3] = 0;
  f[3] = -ku * kv * m.Es;
}

void SplitBarAreas(const StrainPlaneValues& plane, SectionStateRec& state, const TZCollection& bars, double epsTensile,
                   double epsMax, double epsMin) {
  const double ref = ReferenceStrain(epsMin, epsTensile, epsMax, plane.C);
  double as1 = 0, as2 = 0;
  for (const auto& bar : bars) {
    if (!BarTakesPart(*bar)) continue;
    const double d2 = bar->Diameter * bar->Diameter;
    if (PlaneStrain(plane, bar->Centre) > ref) {
      as1 += d2;
    } else {
      as2 += d2;
    }
  }
  // The sums hold d² in mm², so π/4 and the change to cm² combine into π/400: three bars of 20 mm
  // give 1200·π/400 = 9.42 cm².
  state.As1 = as1 * framecalc::kernel::kPi / 400;
  state.As2 = as2 * framecalc::kernel::kPi / 400;
}

void ComputeSectionState(MemberContext& member, SectionStateRec& state, const OutlinePoints& points,
                         const TEdgeList& edges, const TZCollection& bars) {
  state.Fc = state.Fs1 = state.Fs2 = state.Mc = state.Ms1 = state.Ms2 = state.Acc = 0;
  state.h = state.d = state.a1 = state.a2 = state.ac = state.x = state.ksi = state.eN = 0;
  state.zFc = state.zFs1 = state.zFs2 = 0;
  state.EpsC = state.EpsS2 = state.EpsC1 = state.EpsS1 = state.PFs1y = state.PFs2y = 0;
  // Stays -1 unless both the concrete force and the side 1 steel force are non-zero, which marks
  // the lever arm as undefined.
  state.zc = -1;
  state.PFc = state.PFs1 = state.PFs2 = Point2{0, 0};
  // Without a positive load factor the plane is not evaluated; the zeros set above remain in the
  // other result fields.
  if (state.Lambda <= 0) {
    state.EccKind = 4;
    SectionBarTotals(bars, state);
    return;
  }
  const SectionMaterials m = SectionMaterialsFor(member);
  const StrainPlaneValues& p = state.Plane;
  const PlaneExtremes o = OutlineExtremes(p, points, edges);
  BarSums sums;
  ZoneMoments zone;
  ExtremeBar tensile, compressed;
  IntegrateCompressionZone(member.Design, m, p, sums, points, bars, tensile, compressed, zone, edges, o.EpsMin,
                           o.EpsMax, member.Design.Options.UseExistingBars != 0);
  // Uses the same arguments as SplitBarAreas at the end, so Fs1 and As1 refer to the same bars.
  const double epsRef = ReferenceStrain(o.EpsMin, tensile.Eps, o.EpsMax, p.C);

  const double g = std::hypot(p.A, p.B);
  // Unit vector along the strain gradient, towards increasing strain; a uniform plane has no
  // gradient and falls back to the y axis.
  const Point2 u1 = g > 0 ? Point2{-p.B / g, p.A / g} : Point2{0, 1};
  const double mNorm = std::hypot(state.Mx, state.My);
  // A force F at (x, y) gives Mx = F·y and My = -F·x, so (-My, Mx) points along the eccentricity.
  // Arms zFc, zFs1 and zFs2 are projections on this direction, whereas h, d, a1 and a2 use the
  // strain gradient.
  const Point2 u2 = mNorm > 0 ? Point2{-state.My / mNorm, state.Mx / mNorm} : Point2{0, -1};
  // Adding absolute projections gives the depth only if the origin lies between the two extreme
  // vertices: 250 + 250 = 500 for a centred rectangle.
  state.h = std::fabs(PointDot(u1, o.PMax)) + std::fabs(PointDot(u1, o.PMin));

  BarSums side1{}, side2{};
  for (const auto& bar : bars) {
    if (!BarTakesPart(*bar)) continue;
    const double eps = PlaneStrain(p, bar->Centre);
    AddBarToSums(eps > epsRef ? side1 : side2, BarArea(*bar), bar->Centre, eps, m.EpsYd);
  }
  const SteelResultant s1 = SteelForces(m, p, side1);
  const SteelResultant s2 = SteelForces(m, p, side2);
  state.Fs1 = s1.F;
  state.Fs2 = s2.F;

  // Guards the divisions by the force that locate its line of action.
  if (FloatSign(state.Fs1) != 0) {
    state.PFs1 = {-s1.My / s1.F, s1.Mx / s1.F};
    state.zFs1 = PointDot(u2, state.PFs1);
    state.Ms1 = state.Fs1 * state.zFs1;
    state.a1 = std::fabs(PointDot(u1, PointMinus(state.PFs1, o.PMax)));
    state.PFs1y = state.PFs1.y;
    state.d = std::fabs(PointDot(u1, PointMinus(state.PFs1, o.PMin)));
    state.EpsS1 = tensile.Eps;
    // Similar triangles between the compressed edge and the most tensioned bar: strains -0.0035
    // and 0.01 give 0.0035 / 0.0135 = 0.259, and with d = 450 the depth x is about 117 mm.
    if (tensile.Eps != o.EpsMin) state.ksi = -o.EpsMin / (tensile.Eps - o.EpsMin);
  } else {
    state.d = state.h;
    if (o.EpsMax != o.EpsMin) state.ksi = -o.EpsMin / (o.EpsMax - o.EpsMin);
  }
  // A section wholly in tension would give a negative ratio, so it is set to 0. Full compression
  // can give more than 1.
  state.ksi = std::max(state.ksi, 0.0);
  state.x = state.ksi * state.d;

  if (FloatSign(state.Fs2) != 0) {
    state.PFs2 = {-s2.My / s2.F, s2.Mx / s2.F};
    state.zFs2 = PointDot(u2, state.PFs2);
    state.Ms2 = state.Fs2 * state.zFs2;
    state.a2 = std::fabs(PointDot(u1, PointMinus(state.PFs2, o.PMin)));
    state.PFs2y = state.PFs2.y;
    state.EpsS2 = compressed.Eps;
  }

  if (zone.Z[0] > 0) {
    std::array<double, 10> mm{};
    for (std::size_t i = 0; i < 10; ++i) mm[i] = zone.Z[i] - zone.P[i] - zone.B[i];
    const ConcreteResultant concrete =
        ConcreteForces(m, p, mm, {zone.P[0] - zone.BP[0], zone.P[1] - zone.BP[1], zone.P[2] - zone.BP[2]});
    state.Fc = concrete.F;
    const double sigmaY = concrete.SigmaY;
    const double sigmaX = concrete.SigmaX;
    // Net concrete area in cm². B and BP are non-zero only when existing bars are deducted.
    state.Acc = (zone.Z[0] - zone.B[0] - zone.BP[0]) / 100;
    if (FloatSign(state.Fc) != 0) {
      state.PFc = {sigmaX / state.Fc, sigmaY / state.Fc};
      state.zFc = PointDot(u2, state.PFc);
      state.Mc = state.Fc * state.zFc;
      state.ac = std::fabs(PointDot(u2, PointMinus(o.PMin, state.PFc)));
      if (FloatSign(state.Fs1) != 0) state.zc = std::fabs(PointDot(u2, PointMinus(state.PFs1, state.PFc)));
    }
  }

  // The projection equals |M| / N, so it carries the sign of N: 20 kNm with N = -100 kN gives -200
  // mm.
  if (FloatSign(state.N) != 0) state.eN = PointDot(u2, {-state.My / state.N, state.Mx / state.N});
  if (o.EpsMin < 0) {
    state.EpsC = o.EpsMin;
    // Strain at the same 3/7 point that the compression limit uses; it is stored only if that
    // point is compressed.
    const double c1 = (4 * o.EpsMin + 3 * o.EpsMax) / 7;
    if (c1 < 0) state.EpsC1 = c1;
  }
  SplitBarAreas(p, state, bars, tensile.Eps, o.EpsMax, o.EpsMin);
}

}  // namespace rcdesign
