/*
 * Finds the steel a section needs under its axial force and moments, as densities spread along
 * design lines that form a tension-side and a compression-side group.
 * DetermineRequiredReinforcement iterates on five unknowns, the strain plane C, A, B and the two
 * densities: each pass assembles a linear system from the current zone integrals, solves it, damps
 * the plane and integrates again. The state record carries forces and densities between the steps,
 * and DesignRun holds limits and base densities that change from pass to pass. Lambda then tells
 * ComputeDesignState whether to derive areas, lever arms, depths and least reinforcement or to
 * leave them cleared.
 */
#include "rcdesign/checks/section/required_reinforcement.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framecalc/kernel/math_constants.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "rcdesign/checks/member/member_forces.h"
#include "rcdesign/checks/section/capacity_check.h"
#include "rcdesign/model/design_lines.h"
#include "rcdesign/model/strengths.h"

namespace rcdesign {

namespace {

// A straight piece of line of unit density into the first six sums.
void AddLinePiece(LineSums& s, const Point2& p1, const Point2& p2) {
  // The dx·dx/12 terms make the second moments exact for a straight piece. From (0,0) to (6,0),
  // s[3] gets 6·(9 + 36/12) = 72, which equals 6³/3.
  const double l = PointDistance(p1, p2);
  const double xm = (p1.x + p2.x) / 2, ym = (p1.y + p2.y) / 2;
  const double dx = p2.x - p1.x, dy = p2.y - p1.y;
  s[0] += l;
  s[1] += l * xm;
  s[2] += l * ym;
  s[3] += l * (xm * xm + dx * dx / 12);
  s[4] += l * (xm * ym + dx * dy / 12);
  s[5] += l * (ym * ym + dy * dy / 12);
}

// A yielded piece into the yielded sums, signed by the strain at its mid-point.
void AddYieldedPiece(LineSums& s, const Point2& p1, const Point2& p2, double sign) {
  // Slots 6 to 11 repeat the six plain sums for yielded steel only, and 12 to 14 hold length and
  // first moments times the sign. AddKnownSteel relies on this layout.
  LineSums part{};
  AddLinePiece(part, p1, p2);
  for (std::size_t i = 0; i < 6; ++i) s[6 + i] += part[i];
  s[12] += part[0] * sign;
  s[13] += part[1] * sign;
  s[14] += part[2] * sign;
}

double SignOf(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// The yielded part of a piece whose end strains are ea and eb.
void AddYieldedPart(LineSums& s, const StrainPlaneValues& plane, const Point2& a, const Point2& b, double ea,
                    double eb, double epsYd) {
  // Clips the piece to where the strain exceeds yield in size. With ea = 0.004, eb = 0 and epsYd =
  // 0.002 the parameter is (0.002 - 0.004)/(0 - 0.004) = 0.5, so the first half counts. In the
  // one-sided cases the end strains differ, so the division cannot be by zero.
  Point2 y1 = a, y2 = b;
  if (std::fabs(ea) > epsYd && std::fabs(eb) > epsYd) {
  } else if (std::fabs(ea) > epsYd) {
    y2 = DesignLerp(a, b, (SignOf(ea) * epsYd - ea) / (eb - ea));
  } else if (std::fabs(eb) > epsYd) {
    y1 = DesignLerp(b, a, (SignOf(eb) * epsYd - eb) / (ea - eb));
  } else {
    return;
  }
  AddYieldedPiece(s, y1, y2, SignOf(PlaneStrain(plane, DesignLerp(y1, y2, 0.5))));
}

// The plane turned about the point `keep` (keeping its strain) so that the
// strain at `moved` becomes `target`.
StrainPlaneValues RotatePlane(const StrainPlaneValues& p, const Point2& keep, const Point2& moved, double target) {
  // Strain is C + A·y - B·x, so scaling A and B by k scales every strain difference, and C is then
  // solved again from the kept point. With 0.002 kept and -0.008 to become -0.0035, k =
  // -0.0055/-0.010 = 0.55. Equal strains at both points give no gradient to scale, so the plane
  // comes back unchanged.
  const double eKeep = PlaneStrain(p, keep);
  const double eMoved = PlaneStrain(p, moved);
  if (eMoved == eKeep) return p;
  const double k = (target - eKeep) / (eMoved - eKeep);
  const double a = p.A * k, b = p.B * k;
  return {eKeep - a * keep.y + b * keep.x, a, b};
}

// A linear strain field has its extremes at corners, so testing the start vertex of each edge with
// Part 0 is enough. Without such an edge the ±1e20 start values remain.
PlaneExtremes DesignExtremes(const StrainPlaneValues& plane, const OutlinePoints& points, const TEdgeList& edges) {
  PlaneExtremes e;
  e.EpsMax = -1e20;
  e.EpsMin = 1e20;
  for (const auto& edge : edges) {
    if (edge->Part != 0) continue;
    const Point2& q = points[edge->Vertex];
    const double v = PlaneStrain(plane, q);
    if (v > e.EpsMax) e.EpsMax = v, e.PMax = q;
    if (v < e.EpsMin) e.EpsMin = v, e.PMin = q;
  }
  // Under uniform strain both points would stay at the first vertex, so the y coordinate is used
  // to tell them apart.
  if (std::fabs(e.EpsMax - e.EpsMin) < 1e-20) {
    double yMax = 0, yMin = 0;
    for (const auto& edge : edges) {
      if (edge->Part != 0) continue;
      const Point2& q = points[edge->Vertex];
      if (q.y > yMax) yMax = q.y, e.PMax = q;
      if (q.y < yMin) yMin = q.y, e.PMin = q;
    }
  }
  return e;
}

// The reference strain of the design lines.
double DesignReference(const StrainPlaneValues& plane, const SectionStateRec& state, const LineExtremes& e) {
  // The groups part at the neutral axis only when the eccentricity kind is 0 and the line strains
  // have both signs. Otherwise they part at the strain of the origin, which still leaves lines on
  // both sides when the whole section is in tension or in compression.
  if (state.EccKind == 0 && e.EpsMax * e.EpsMin < 0) return 0;
  return plane.C;
}

LineExtremes FindLineExtremes(const TOdcinekList& segments, const StrainPlaneValues& plane,
                              const PlaneExtremes& outline) {
  LineExtremes e;
  e.EpsMax = -1e20;
  e.EpsMin = 1e20;
  bool found = false;
  // With uniform strain the lowest mid-point stands for the tension side, matching
  // IntegrateDesignZone, which puts lines below y = 0 into group 0.
  if (std::fabs(outline.EpsMax - outline.EpsMin) < 1e-20) {
    double yMin = 1e20, yMax = -1e20;
    for (const auto& s : segments) {
      const Point2 mid{(s->X1 + s->X2) / 2, (s->Y1 + s->Y2) / 2};
      if (mid.y < yMin) yMin = mid.y, e.PMax = mid;
      if (mid.y > yMax) yMax = mid.y, e.PMin = mid;
      found = true;
    }
    e.EpsMax = PlaneStrain(plane, e.PMax);
    e.EpsMin = PlaneStrain(plane, e.PMin);
  } else {
    for (const auto& s : segments) {
      for (const Point2 p : {Point2{s->X1, s->Y1}, Point2{s->X2, s->Y2}}) {
        const double v = PlaneStrain(plane, p);
        if (v > e.EpsMax) e.EpsMax = v, e.PMax = p;
        if (v < e.EpsMin) e.EpsMin = v, e.PMin = p;
        found = true;
      }
    }
  }
  // With no design lines the outline's extremes stand in, so callers do not meet the ±1e20 start
  // values.
  if (!found) {
    e.EpsMax = outline.EpsMax;
    e.EpsMin = outline.EpsMin;
    e.PMax = outline.PMax;
    e.PMin = outline.PMin;
  }
  return e;
}

// Force per unit density of a group's lines at the plane: column of the system.
std::array<double, 3> GroupColumn(const SectionMaterials& m, const StrainPlaneValues& p, const LineSums& s) {
  // Divided by Fn like the loads on the right side, so that a solved density needs no rescaling.
  const SteelResultant r = SteelForces(m, p, s);
  return {r.F / m.Fn, r.Mx / m.Fn, r.My / m.Fn};
}

// Known steel (sums times a density) into the plane columns and the right side.
void AddKnownSteel(const SectionMaterials& m, const StrainPlaneValues& p, const LineSums& s, double q, Matrix5& j,
                   Vector5& f) {
  // The matrix treats all this steel as elastic under the new plane. What the yielded parts
  // deviate from that goes to the right side, evaluated at the current plane p, which is why the
  // solution has to be iterated. Row 2 has opposite signs because My is minus the integral of
  // stress times x.
  if (q == 0) return;
  j[0][0] += m.Ks * q * s[0];
  j[0][1] += m.Ks * q * s[2];
  j[0][2] -= m.Ks * q * s[1];
  j[1][0] += m.Ks * q * s[2];
  j[1][1] += m.Ks * q * s[5];
  j[1][2] -= m.Ks * q * s[4];
  j[2][0] -= m.Ks * q * s[1];
  j[2][1] -= m.Ks * q * s[4];
  j[2][2] += m.Ks * q * s[3];
  f[0] += q * (m.K2 * (s[6] * p.C + s[8] * p.A - s[7] * p.B) - m.Ky * s[12]);
  f[1] += q * (m.K2 * (s[8] * p.C + s[11] * p.A - s[10] * p.B) - m.Ky * s[14]);
  f[2] += q * (-m.K2 * (s[7] * p.C + s[10] * p.A - s[9] * p.B) + m.Ky * s[13]);
}

// The row ε(p) = e, times Es.
void StrainRow(Matrix5& j, Vector5& f, int row, const Point2& p, double e, double es) {
  // Overwrites the whole row, so the density columns in it become zero. Multiplying both sides by
  // Es changes the size of the numbers but not the solution.
  auto& r = j[static_cast<std::size_t>(row)];
  r.fill(0);
  r[0] = es;
  r[1] = es * p.y;
  r[2] = -es * p.x;
  f[static_cast<std::size_t>(row)] = es * e;
}

// Where the design lines cross the strain level `level`: for the drawings
// the groups are renumbered 1 (above the reference strain) and 2.
void SplitDesignLines(DesignContext& context, const StrainPlaneValues& plane, const SectionStateRec& state,
                      bool round, const LineExtremes& extremes) {
  const double r = DesignReference(plane, state, extremes);
  TOdcinekList& list = context.OutlineSegments;
  // The count is fixed before the loop because cut pieces are appended to the same list and
  // already carry their group.
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    TOdcinek& s = *list[i];
    const double e1 = PlaneStrain(plane, {s.X1, s.Y1});
    const double e2 = PlaneStrain(plane, {s.X2, s.Y2});
    if ((e1 > r && e2 > r) || (e1 < r && e2 < r)) {
      s.Part = e1 > r ? 1 : 2;
      continue;
    }
    // Only round sections get their lines cut; elsewhere the mid-point decides for the whole line.
    // With e1 = 0.001, e2 = -0.003 and r = 0 the cut lies at 0.25 of the length, the kept piece
    // gets 1 and the appended one 3 - 1 = 2.
    if (round && e1 != e2) {
      const Point2 cut = DesignLerp({s.X1, s.Y1}, {s.X2, s.Y2}, (r - e1) / (e2 - e1));
      const std::int8_t first = e1 > r ? 1 : 2;
      list.push_back(std::make_unique<TOdcinek>(cut.x, cut.y, s.X2, s.Y2, static_cast<std::int8_t>(3 - first),
                                                s.Vertex));
      TOdcinek& kept = *list[i];
      kept.X2 = cut.x;
      kept.Y2 = cut.y;
      kept.Part = first;
    } else {
      s.Part = PlaneStrain(plane, {(s.X1 + s.X2) / 2, (s.Y1 + s.Y2) / 2}) > r ? 1 : 2;
    }
  }
}

// The most tensile bar's strain for the split of the bar areas.
double MostTensileBarStrain(const StrainPlaneValues& plane, const TZCollection& bars, double epsMax) {
  double eps = -1e20;
  bool found = false;
  for (const auto& bar : bars) {
    if (!BarTakesPart(*bar)) continue;
    eps = std::max(eps, PlaneStrain(plane, bar->Centre));
    found = true;
  }
  // Without a participating bar the caller's outline strain is returned instead of -1e20.
  return found ? eps : epsMax;
}

// Every result of the design state cleared before a solution.
void ClearDesignResults(SectionStateRec& state) {
  // Levers and the eccentricity start at -1, so a value that was not computed differs from a true
  // zero. Lambda and the two densities are left alone because ComputeDesignState reads them as
  // input.
  state.zc = state.eN = state.zFs1 = state.zFs2 = -1;
  state.Fc = state.Fs1 = state.Fs2 = state.Mc = state.Ms1 = state.Ms2 = state.Acc = 0;
  state.h = state.d = state.WidthAtFs1 = state.a1 = state.a2 = state.ac = state.x = state.ksi = state.zFc = 0;
  state.EpsC = state.EpsS2 = state.EpsC1 = state.EpsS1 = state.PFs1y = state.PFs2y = 0;
  state.AsReq1 = state.AsReq2 = 0;
  state.RhoMin1 = state.RhoMin2 = state.AsMin1 = state.AsMin2 = 0;
  state.PFc = state.PFs1 = state.PFs2 = Point2{0, 0};
}

// Across the neutral axis and along the moment.
struct DesignAxes {
  // U1 is the unit strain gradient, pointing towards growing strain; U2 points along (-My, Mx),
  // the direction in which a force position produces the acting moment.
  Point2 U1;
  Point2 U2;
};

// The resultants of the two bar groups, their points, moments and covers,
// the effective depth and the depth of the compression zone.
void SteelGroupResultants(const DesignRun& run, const StrainPlaneValues& p, const DesignZone& zone,
                          const PlaneExtremes& o, const DesignAxes& axes, SectionStateRec& state) {
  const SectionMaterials& m = run.M;
  // Group resultants: the designed density plus, with the option, the bars of that side.
  const auto groupResultant = [&](int g, double density) {
    // Line sums give forces per unit density and must be scaled, while the bar sums were built
    // with real bar areas and are added as they are.
    SteelResultant r = SteelForces(m, p, zone.Lines[static_cast<std::size_t>(g)]);
    r.F *= density;
    r.Mx *= density;
    r.My *= density;
    if (run.UseBars) {
      const SteelResultant b = SteelForces(m, p, zone.Bars[static_cast<std::size_t>(g)]);
      r.F += b.F;
      r.Mx += b.Mx;
      r.My += b.My;
    }
    return r;
  };
  const SteelResultant s1 = groupResultant(0, state.AsDensity1);
  const SteelResultant s2 = groupResultant(1, state.AsDensity2);
  state.Fs1 = s1.F;
  state.Fs2 = s2.F;
  // The guard avoids dividing by a vanishing force. When it fails, d = h and a1 = 0 from
  // ComputeDesignState remain.
  if (FloatSign(state.Fs1) != 0) {
    state.PFs1 = {-s1.My / s1.F, s1.Mx / s1.F};
    state.Ms1 = state.Fs1 * PointDot(axes.U2, state.PFs1);
    state.a1 = std::fabs(PointDot(axes.U1, {state.PFs1.x - o.PMax.x, state.PFs1.y - o.PMax.y}));
    state.d = std::fabs(PointDot(axes.U1, {state.PFs1.x - o.PMin.x, state.PFs1.y - o.PMin.y}));
    state.PFs1y = state.PFs1.y;
  }
  state.EpsS1 = zone.Extremes.EpsMax;
  // Similar triangles on the linear strain: -0.0035 at the compressed edge and 0.0065 in the steel
  // give 0.0035/0.010 = 0.35, and with d = 0.5 the depth x is 0.175. The lower bound 0 covers a
  // section wholly in tension; values above 1 arise when the steel strain is also negative.
  if (state.EpsS1 != o.EpsMin) state.ksi = std::max(-o.EpsMin / (state.EpsS1 - o.EpsMin), 0.0);
  state.x = state.ksi * state.d;
  if (FloatSign(state.Fs2) != 0) {
    state.PFs2 = {-s2.My / s2.F, s2.Mx / s2.F};
    state.Ms2 = state.Fs2 * PointDot(axes.U2, state.PFs2);
    state.a2 = std::fabs(PointDot(axes.U1, {state.PFs2.x - o.PMin.x, state.PFs2.y - o.PMin.y}));
    state.PFs2y = state.PFs2.y;
  }
  state.EpsS2 = zone.Extremes.EpsMin;
}

// The concrete's resultant, its point, moment and lever arm.
void ConcreteResultantOf(const SectionMaterials& m, const StrainPlaneValues& p, const DesignZone& zone,
                         const PlaneExtremes& o, const DesignAxes& axes, SectionStateRec& state) {
  const ZoneMoments& z = zone.Zone;
  if (z.Z[0] > 0) {
    std::array<double, 10> mm{};
    for (std::size_t i = 0; i < 10; ++i) mm[i] = z.Z[i] - z.P[i];
    const ConcreteResultant concrete = ConcreteForces(m, p, mm, {z.P[0], z.P[1], z.P[2]});
    state.Fc = concrete.F;
    const double sigmaY = concrete.SigmaY;
    const double sigmaX = concrete.SigmaX;
    state.Acc = z.Z[0] / 100;
    if (FloatSign(state.Fc) != 0) {
      state.PFc = {sigmaX / state.Fc, sigmaY / state.Fc};
      state.Mc = state.Fc * PointDot(axes.U2, state.PFc);
      // Needs Fs1 and PFs1, so SteelGroupResultants must have run before. Without tension steel
      // force, zc stays -1.
      if (FloatSign(state.Fs1) != 0) {
        state.zc = std::fabs(PointDot(axes.U1, {state.PFc.x - state.PFs1.x, state.PFc.y - state.PFs1.y}));
      }
      state.ac = std::fabs(PointDot(axes.U1, {o.PMin.x - state.PFc.x, o.PMin.y - state.PFc.y}));
    }
  }
}

// The eccentricity of the axial force and the bar groups' levers from it.
void AxialForceLevers(const DesignAxes& axes, SectionStateRec& state) {
  Point2 e;
  if (FloatSign(state.N) != 0) {
    e = {-state.My / state.N, state.Mx / state.N};
    if (FloatSign(state.Fs1) != 0) state.zFs1 = std::fabs(PointDot(axes.U1, e)) + std::fabs(PointDot(axes.U1, state.PFs1));
    if (FloatSign(state.Fs2) != 0) state.zFs2 = std::fabs(PointDot(axes.U1, e) - PointDot(axes.U1, state.PFs2));
  } else {
    // Without axial force the eccentricity is infinite, and 1e6 takes its place. If both moments
    // vanish too, the point is the origin and eN becomes 0.
    e = {FloatSign(state.My) * 1e6, -FloatSign(state.Mx) * 1e6};
  }
  state.eN = std::fabs(PointDot(axes.U2, e));
}

// The width of the section at the level of the tension resultant.
void WidthAtTensionResultant(const StrainPlaneValues& p, const OutlinePoints& points, const TEdgeList& edges,
                             SectionStateRec& state) {
  if (FloatSign(state.Fs1) != 0) {
    // Walks the outline for edges crossing the strain level of the tension resultant and measures
    // from the first crossing found to the last. With ea = 0.001 and eb = -0.003 the crossing is
    // at 0.25 of the edge. An edge that merely touches the level is skipped, and without a
    // crossing the width stays 0. The point after each edge's vertex must exist in the list.
    const double level = PlaneStrain(p, state.PFs1);
    bool first = true;
    Point2 p1{}, p2{};
    for (const auto& edge : edges) {
      if (edge->Part != 0) continue;
      const Point2& a = points[edge->Vertex];
      const Point2& b = points[edge->Vertex + 1];
      const double ea = PlaneStrain(p, a) - level;
      const double eb = PlaneStrain(p, b) - level;
      if (ea * eb >= 0 || ea == eb) continue;
      const Point2 cut = DesignLerp(a, b, ea / (ea - eb));
      if (first) p1 = cut;
      p2 = cut;
      first = false;
    }
    if (!first) state.WidthAtFs1 = PointDistance(p1, p2);
  }
}

// The least reinforcement ratios and areas of both sides.
void LeastReinforcement(const MemberContext& member, const SectionMaterials& m, double area, SectionStateRec& state) {
  const DesignContext& context = member.Design;
  // Each side takes half of 0.15·|N| divided by the design yield strength, but a ratio of at least
  // 0.0015.
  const double compressionRho = std::max(0.0015, 0.5 * 0.15 * std::fabs(state.N) / (m.Fyd * 100 * area));
  // The 0.002 set here remains only for kind 2; kind 1 is replaced on the next line and kind 0 in
  // the branch below.
  state.RhoMin1 = state.RhoMin2 = 0.002;
  if (state.EccKind == 1) state.RhoMin1 = state.RhoMin2 = compressionRho;
  state.AsMin1 = state.RhoMin1 * area;
  state.AsMin2 = state.RhoMin2 * area;
  if (state.EccKind == 0) {
    const double fck = ConcreteFck(member.Record, context);
    // Bending with a heavy compressive force follows the compression rule on both sides; otherwise
    // only the tension side gets a minimum.
    if (state.N < 0 && std::fabs(state.N) > 8 * fck * area) {
      state.RhoMin1 = state.RhoMin2 = compressionRho;
      state.AsMin1 = state.RhoMin1 * area;
      state.AsMin2 = state.RhoMin2 * area;
    } else {
      // With a yield strength of 500 the quotient is 0.0012 and the floor 0.0015 governs; with 300
      // it is 0.002. AsMin1 uses d and WidthAtFs1, so both must be computed before this call.
      state.RhoMin1 = std::max(0.6 / MainSteelFyk(member.Record, context), 0.0015);
      state.RhoMin2 = 0;
      state.AsMin1 = state.RhoMin1 * state.d * state.WidthAtFs1 / 100;
      state.AsMin2 = 0;
    }
  }
}

// Turns a finished search into results. Lambda selects the path: below -1 the search failed and
// only bar totals are filled in, above 1e-5 the results stay cleared, and 0 or -1 lead to the full
// evaluation. The order matters: the zone integrals feed the steel resultants, these feed the
// concrete lever arm, the axial levers and the width, and the least reinforcement comes after
// them.
void ComputeDesignState(MemberContext& member, const framecalc::sections::TPrzekroj& section, DesignRun& run,
                        SectionStateRec& state, const OutlinePoints& points, const TEdgeList& edges,
                        const TZCollection& bars, const StrainPlaneValues& p) {
  DesignContext& context = member.Design;
  BuildDesignLines(context, points, edges, state, run.Round);
  ClearDesignResults(state);
  if (state.Lambda < -1) {
    SectionBarTotals(bars, state);
    TrimSegments(context.SpareSegments, context.ZoneSegments, 0);
    TrimSegments(context.SpareSegments, context.ZoneSegments2, 0);
    TrimSegments(context.SpareSegments, context.OutlineSegments, 0);
    return;
  }
  if (state.Lambda > 1e-5) {
    TrimSegments(context.SpareSegments, context.ZoneSegments, 0);
    TrimSegments(context.SpareSegments, context.ZoneSegments2, 0);
    return;
  }
  const SectionMaterials& m = run.M;
  state.Plane = p;
  const double g = std::hypot(p.A, p.B);
  // A plane without gradient or a state without moment has no direction, so the y axis is used
  // instead of dividing by zero.
  const Point2 u1 = g > 0 ? Point2{-p.B / g, p.A / g} : Point2{0, 1};
  const double mNorm = std::hypot(state.Mx, state.My);
  const Point2 u2 = mNorm > 0 ? Point2{-state.My / mNorm, state.Mx / mNorm} : Point2{0, 1};
  const PlaneExtremes o = DesignExtremes(p, points, edges);
  DesignZone zone;
  IntegrateDesignZone(context, run, p, points, edges, o, state, bars, zone);

  // For other shapes the depth is the sum of two distances from the origin along U1, which equals
  // the height as long as the origin lies between the two extreme points.
  state.h = run.Round && !section.Profiles.empty()
                ? section.Profiles.front()->Fh
                : std::fabs(PointDot(u1, o.PMax)) + std::fabs(PointDot(u1, o.PMin));
  state.d = state.h;
  state.a1 = 0;

  const DesignAxes axes{u1, u2};
  SteelGroupResultants(run, p, zone, o, axes, state);

  ConcreteResultantOf(m, p, zone, o, axes, state);

  AxialForceLevers(axes, state);

  // Comes after IntegrateDesignZone because it cuts and renumbers the segments that function
  // reads.
  SplitDesignLines(context, p, state, run.Round, zone.Extremes);

  state.AsReq1 = state.AsDensity1 * zone.Lines[0][0] / 100;
  // Only the second area is rounded: a product of 412.6 becomes 413 and then 4.13.
  state.AsReq2 = std::trunc(state.AsDensity2 * zone.Lines[1][0] + 0.5) / 100;

  WidthAtTensionResultant(p, points, edges, state);

  if (o.EpsMin < 0) {
    state.EpsC = o.EpsMin;
    // Strain at 3/7 of the way from the most compressed edge to the opposite one. With -0.0035 and
    // 0 it is 4·(-0.0035)/7 = -0.002.
    const double c1 = (4 * o.EpsMin + 3 * o.EpsMax) / 7;
    if (c1 < 0) state.EpsC1 = c1;
  }

  LeastReinforcement(member, m, section.Area, state);
  SplitBarAreas(p, state, bars, MostTensileBarStrain(p, bars, o.EpsMax), o.EpsMax, o.EpsMin);
}

}  // namespace

void IntegrateDesignZone(DesignContext& context, const DesignRun& run, const StrainPlaneValues& plane,
                         const OutlinePoints& points, const TEdgeList& edges, const PlaneExtremes& outline,
                         const SectionStateRec& state, const TZCollection& bars, DesignZone& out) {
  // The sums below are accumulated, so the output has to start from zero on every call.
  out = DesignZone{};
  const SectionMaterials& m = run.M;
  {
    BarSums unused;
    ExtremeBar t, c;
    // The empty collection keeps bars out of the compression zone here; they are added at the end,
    // and only when existing bars are to be used.
    const TZCollection none;
    IntegrateCompressionZone(context, m, plane, unused, points, none, t, c, out.Zone, edges, outline.EpsMin,
                             outline.EpsMax, false);
  }
  out.Extremes = FindLineExtremes(context.OutlineSegments, plane, outline);
  const double r = DesignReference(plane, state, out.Extremes);
  const bool uniform = std::fabs(outline.EpsMax - outline.EpsMin) < 1e-20;
  for (const auto& seg : context.OutlineSegments) {
    const Point2 a{seg->X1, seg->Y1};
    const Point2 b{seg->X2, seg->Y2};
    const double ea = PlaneStrain(plane, a);
    const double eb = PlaneStrain(plane, b);
    if (uniform) {
      // Uniform strain has no level to split at, so the side of the origin decides: below y = 0 is
      // group 0, the rest group 1.
      LineSums& s = out.Lines[(a.y + b.y) / 2 < 0 ? 0 : 1];
      AddLinePiece(s, a, b);
      const double em = PlaneStrain(plane, DesignLerp(a, b, 0.5));
      if (std::fabs(em) > m.EpsYd) AddYieldedPiece(s, a, b, SignOf(em));
      continue;
    }
    Point2 pieces[3] = {a, b, b};
    double strains[3] = {ea, eb, eb};
    int count = 1;
    // The strict test leaves a line that merely ends on the reference strain in one piece, so no
    // zero-length piece arises. An uncut line uses the first two entries, a cut one all three.
    if ((ea - r) * (eb - r) < 0) {
      pieces[1] = DesignLerp(a, b, (r - ea) / (eb - ea));
      strains[1] = r;
      pieces[2] = b;
      strains[2] = eb;
      count = 2;
    }
    for (int i = 0; i < count; ++i) {
      const Point2& p1 = pieces[i];
      const Point2& p2 = pieces[i + 1];
      const double em = PlaneStrain(plane, DesignLerp(p1, p2, 0.5));
      const int g = em > r ? 0 : 1;
      // When the reference is 0 but the origin is strained, pieces between the two levels join no
      // group. With C = -0.001 and r = 0, a mid-strain of -0.0005 falls in group 1 but is not
      // below C, so it is dropped. Round sections keep such pieces.
      if (!run.Round && ((g == 0 && !(em > plane.C)) || (g == 1 && !(em < plane.C)))) continue;
      LineSums& s = out.Lines[static_cast<std::size_t>(g)];
      AddLinePiece(s, p1, p2);
      AddYieldedPart(s, plane, p1, p2, strains[i], strains[i + 1], m.EpsYd);
    }
  }
  if (!run.UseBars) return;
  for (const auto& bar : bars) {
    if (!BarTakesPart(*bar)) continue;
    const Point2& p = bar->Centre;
    const double eps = PlaneStrain(plane, p);
    const double area = BarArea(*bar);
    AddBarToSums(out.Bars[eps > r ? 0 : 1], area, p, eps, m.EpsYd);
    if (eps < 0) AddBarToZone(out.Zone, area, p, eps, m.EpsC1);
    // Bars may widen the extremes used for the strain limits, but r was fixed from the lines alone
    // beforehand, so the grouping does not shift while bars are added.
    if (eps > out.Extremes.EpsMax) out.Extremes.EpsMax = eps, out.Extremes.PMax = p;
    if (eps < out.Extremes.EpsMin) out.Extremes.EpsMin = eps, out.Extremes.PMin = p;
  }
}

// Decides whether the axial force acts between the two line groups. Its point (-My/N, Mx/N) is
// projected on the segment joining the group centroids: between them the kind is 2 for tension and
// 1 for compression, outside it is 0. With centroids at y = -0.2 and 0.2, a point at y = 0.1 gives
// 0.12 and 0.04 and lies inside; at y = 0.5 the second product is -0.12, so it lies outside.
void ClassifyEccentricityDesign(const DesignContext& context, SectionStateRec& state, const StrainPlaneValues& plane,
                                const LineExtremes& extremes) {
  state.EccKind = 0;
  if (FloatSign(state.N) == 0) return;
  double lAbove = 0, lBelow = 0;
  Point2 above{0, 0}, below{0, 0};
  for (const auto& s : context.OutlineSegments) {
    const Point2 a{s->X1, s->Y1}, b{s->X2, s->Y2};
    const double ea = PlaneStrain(plane, a) - plane.C;
    const double eb = PlaneStrain(plane, b) - plane.C;
    const double l = PointDistance(a, b);
    const Point2 mid = DesignLerp(a, b, 0.5);
    // Lines crossing the origin's strain level count for neither centroid. A side left without
    // lines takes the extreme line point instead.
    if (ea > 0 && eb > 0) {
      lAbove += l;
      above = {above.x + l * mid.x, above.y + l * mid.y};
    } else if (ea < 0 && eb < 0) {
      lBelow += l;
      below = {below.x + l * mid.x, below.y + l * mid.y};
    }
  }
  const Point2 g1 = lAbove > 0 ? Point2{above.x / lAbove, above.y / lAbove} : extremes.PMax;
  const Point2 g2 = lBelow > 0 ? Point2{below.x / lBelow, below.y / lBelow} : extremes.PMin;
  const Point2 e{-state.My / state.N, state.Mx / state.N};
  const Point2 d{g2.x - g1.x, g2.y - g1.y};
  const double fromG1 = d.x * (e.x - g1.x) + d.y * (e.y - g1.y);
  const double fromG2 = -d.x * (e.x - g2.x) - d.y * (e.y - g2.y);
  if (fromG1 >= 0 && fromG2 >= 0) state.EccKind = state.N > 0 ? 2 : 1;
}

void AssembleDesignSystem(DesignRun& run, const StrainPlaneValues& p, const SectionStateRec& state,
                          const DesignZone& zone, const PlaneExtremes& outline, double q0Prev, double q1Prev,
                          Vector5& f, Matrix5& j) {
  const SectionMaterials& m = run.M;
  const double l0 = zone.Lines[0][0];
  const double l1 = zone.Lines[1][0];
  const double q0 = state.AsDensity1;
  const double q1 = state.AsDensity2;
  // The basic densities: the known steel of each group, following the solutions.
  if (run.Tension) {
    // Each group gets a total of 0.1 whatever its length. The concrete terms are left out in
    // tension, so without this steel or existing bars the force rows would have nothing in the
    // plane columns and the system would be singular.
    if (l0 > 0) run.Qb0 = 0.1 / l0;
    if (l1 > 0) run.Qb1 = 0.1 / l1;
  } else {
    const double pb0 = run.Qb0, pb1 = run.Qb1;
    if (q0 > 0) run.Pos0 = q0;
    if (q1 > 0) run.Pos1 = q1;
    if (run.Symmetric) {
      if (l0 + l1 > 0) run.Qb0 += ((q0 + q0Prev) * l0 + (q1 + q1Prev) * l1) / (l0 + l1) / 16;
      run.Qb1 = run.Qb0;
      if (!run.Round && l1 > 0) run.Qb1 = run.Qb0 * l0 / l1;
      // In the symmetric case Pos0 and Pos1 hold the latest change of the base densities, and the
      // next step takes that change back when both solved densities are zero.
      run.Pos0 = std::fabs(run.Qb0 - pb0);
      run.Pos1 = std::fabs(run.Qb1 - pb1);
      if (run.Qb0 + run.Qb1 > 0 && q0 == 0 && q1 == 0) {
        run.Qb0 -= run.Pos0;
        run.Qb1 -= run.Pos1;
      }
      if (run.Round) {
        run.Qb0 = run.Qb1 = std::max(run.Qb0, run.Qb1);
      } else if (run.Qb0 * l0 < run.Qb1 * l1) {
        if (l0 > 0) run.Qb0 = run.Qb1 * l1 / l0;
      } else if (l1 > 0) {
        run.Qb1 = run.Qb0 * l0 / l1;
      }
    } else {
      // Moves solved steel gradually into the known steel. With q0 = 4 and q0Prev = 2 the base
      // grows by 1.5, which the averaging with pb0 below cuts to 0.75. When the solved density is
      // zero, half of the last positive one is taken off again.
      run.Qb0 += (q0 + q0Prev) / 4;
      run.Qb1 += (q1 + q1Prev) / 4;
      if (run.Qb0 > 0 && q0 == 0) run.Qb0 -= run.Pos0 / 2;
      if (run.Qb1 > 0 && q1 == 0) run.Qb1 -= run.Pos1 / 2;
      if (run.UseCompressionZone) {
        const bool needed = q1 > 0 || (outline.EpsMin < -m.EpsCu && l1 == 0) || (l0 == 0 && state.EccKind == 0);
        // Lowering the steel strain limit towards yield lets the compression zone grow before
        // compression steel is called for. When none is needed the limit climbs back with a step
        // shrunk to 3/4 each time, which damps the swing; it stays between EpsYd and 0.01. Qb1 = 0
        // is still averaged with pb1 below, so the old value is halved rather than dropped.
        if (needed && run.EpsLim > m.EpsYd) {
          run.EpsLim = std::max(run.EpsLim - run.EpsStep, m.EpsYd);
          run.Qb1 = 0;
        } else if (q1 <= 0 && q0 > 0 && run.EpsLim < 0.01) {
          run.EpsStep *= 0.75;
          run.EpsLim = std::min(run.EpsLim + run.EpsStep, 0.01);
        }
      }
    }
    // Averaging with the previous value damps the iteration, and the bound keeps known steel from
    // becoming negative.
    run.Qb0 = std::max((run.Qb0 + pb0) / 2, 0.0);
    run.Qb1 = std::max((run.Qb1 + pb1) / 2, 0.0);
  }

  for (auto& row : j) row.fill(0);
  f.fill(0);
  const double c = p.C, a = p.A, b = p.B;
  if (!run.Tension) {
    std::array<double, 10> mm{};
    for (std::size_t i = 0; i < 10; ++i) mm[i] = zone.Zone.Z[i] - zone.Zone.P[i] - zone.Zone.B[i];
    // Secant form of the parabola ε·(1 + 250·ε), with the bracket taken at the current plane; at ε
    // = -0.002 it is 0.5. The matrix is symmetric, so the lower half is copied.
    j[0][0] = mm[0] + 250 * (mm[0] * c + mm[2] * a - mm[1] * b);
    j[0][1] = mm[2] + 250 * (mm[2] * c + mm[5] * a - mm[4] * b);
    j[0][2] = -(mm[1] + 250 * (mm[1] * c + mm[4] * a - mm[3] * b));
    j[1][1] = mm[5] + 250 * (mm[5] * c + mm[9] * a - mm[8] * b);
    j[1][2] = -(mm[4] + 250 * (mm[4] * c + mm[8] * a - mm[7] * b));
    j[2][2] = mm[3] + 250 * (mm[3] * c + mm[7] * a - mm[6] * b);
    j[1][0] = j[0][1];
    j[2][0] = j[0][2];
    j[2][1] = j[1][2];
    f[0] = (zone.Zone.P[0] - zone.Zone.BP[0]) / 1000;
    f[1] = (zone.Zone.P[2] - zone.Zone.BP[2]) / 1000;
    f[2] = -(zone.Zone.P[1] - zone.Zone.BP[1]) / 1000;
  }
  AddKnownSteel(m, p, zone.Lines[0], run.Qb0, j, f);
  AddKnownSteel(m, p, zone.Lines[1], run.Qb1, j, f);
  if (run.UseBars) {
    // Factor 1, because the bar sums already contain the areas.
    AddKnownSteel(m, p, zone.Bars[0], 1, j, f);
    AddKnownSteel(m, p, zone.Bars[1], 1, j, f);
  }
  f[0] += state.N / m.Fn;
  f[1] += state.Mx / m.Fn;
  f[2] += state.My / m.Fn;

  // The largest line strain at its point under the current plane.
  Point2 pLineMax = zone.Extremes.PMax;
  double lineMax = PlaneStrain(p, pLineMax);
  // A point at the origin or a strain near zero gives no usable steel extreme, so the outline's
  // takes its place.
  if ((pLineMax.x == 0 && pLineMax.y == 0) || std::fabs(lineMax) < 1e-15) {
    lineMax = outline.EpsMax;
    pLineMax = outline.PMax;
  }
  // The first density becomes a real unknown only when a strain limit binds: the steel limit is
  // reached, or even the least compressed edge has come to EpsC1. A density that came out negative
  // is switched off for the next pass, and row 3 then simply states that it is zero.
  const bool row3 = run.Tension || (q0 >= 0 && l0 > 0 &&
                                    (lineMax > run.EpsLim - 1e-7 || outline.EpsMax < -(m.EpsC1 - 1e-5)));
  if (row3) {
    const std::array<double, 3> g0 = GroupColumn(m, p, zone.Lines[0]);
    for (std::size_t r = 0; r < 3; ++r) j[r][3] = g0[r];
    if (!run.Tension && lineMax < run.EpsLim - 1e-7) {
      StrainRow(j, f, 3, outline.PMax, -m.EpsC1, m.Es);
    } else {
      StrainRow(j, f, 3, pLineMax, run.EpsLim, m.Es);
    }
    run.LimitFlag = true;
  } else {
    j[3][3] = 1;
    f[3] = 0;
  }
  const double eps37 = outline.EpsMin + 3.0 / 7 * (outline.EpsMax - outline.EpsMin);
  // Compression steel becomes an unknown when the edge reaches EpsCu or the strain at 3/7 of the
  // depth reaches EpsC1.
  const bool row4 = run.Tension || (q1 >= 0 && l1 > 0 &&
                                    (outline.EpsMin < -(m.EpsCu - 1e-7) || eps37 <= -(m.EpsC1 - 1e-5)));
  if (row4) {
    const std::array<double, 3> g1 = GroupColumn(m, p, zone.Lines[1]);
    for (std::size_t r = 0; r < 3; ++r) j[r][4] = g1[r];
    if (run.Tension) {
      // The 1e-7 difference from the limit in row 3 keeps the solved plane from being uniform.
      StrainRow(j, f, 4, zone.Extremes.PMin, run.EpsLim - 1e-7, m.Es);
    } else if (outline.EpsMin < -(m.EpsCu - 1e-7) && outline.EpsMax >= 0) {
      StrainRow(j, f, 4, outline.PMin, -m.EpsCu, m.Es);
    } else {
      // Solves 4/7·εmin + 3/7·εmax = -EpsC1 for the compressed edge. With EpsC1 = 0.002 and εmax =
      // -0.001 the target is about -0.00275.
      StrainRow(j, f, 4, outline.PMin, -(7.0 / 4) * (3.0 / 7 * outline.EpsMax + m.EpsC1 + 1e-6), m.Es);
    }
    run.LimitFlag = true;
  } else {
    j[4][4] = 1;
    f[4] = 0;
  }
}

// Returns true when the iteration converged, with Lambda 0 if steel is needed and -1 if none is.
// On failure it returns false with Lambda -2.
bool DetermineRequiredReinforcement(MemberContext& member, const framecalc::sections::TPrzekroj& section,
                                    SectionStateRec& state, const OutlinePoints& points, const TEdgeList& edges,
                                    const TZCollection& bars) {
  DesignContext& context = member.Design;
  DesignRun run;
  run.Round = !section.Profiles.empty() && section.Profiles.front()->FKsztalt == 'R';
  run.M = SectionMaterialsFor(member);
  run.EpsLim = member.Record.UseCompressionZone != 0 ? 0.01 : run.M.EpsSu;
  run.UseBars = context.Options.UseExistingBars != 0;
  run.Symmetric = context.Options.SymmetricBars != 0;
  run.UseCompressionZone = member.Record.UseCompressionZone != 0;
  const SectionMaterials& m = run.M;

  BuildDesignLines(context, points, edges, state, run.Round);
  StrainPlaneValues p, pStart;
  StartPlanes(member, section, state, bars, false, p, pStart);
  state.Lambda = -2.0;
  // Written as negated comparisons so that a NaN factor is rejected too; the Lambda of -2 set just
  // before then reports the failure.
  if (!(state.Eta1 > 0) || (FloatSign(state.Ee2) != 0 && !(state.Eta2 > 0)) ||
      !ForcesWorthChecking(state, member.DisplayDecimals)) {
    return false;
  }

  PlaneExtremes o = DesignExtremes(p, points, edges);
  DesignZone zone;
  IntegrateDesignZone(context, run, p, points, edges, o, state, bars, zone);
  ClassifyEccentricityDesign(context, state, p, zone.Extremes);
  run.Tension = state.EccKind == 2;
  const double mNorm = std::hypot(state.Mx, state.My);
  const Point2 dM = mNorm > 0 ? Point2{state.Mx / mNorm, state.My / mNorm} : Point2{-1, 0};

  int counter = 0;
  state.AsDensity1 = state.AsDensity2 = 0;
  double sa = 1, sb = 1;
  StrainPlaneValues pFallback = p, pPrev = p;
  bool limitSeen = false;
  bool converged = false;
  bool solved = true;
  double q0Prev = 0, q1Prev = 0;
  double epsMinPrev = 0, epsMaxPrev = 0;
  const int limit = context.Options.MaxIterations;
  const double tol = context.Options.DesignTolerance;
  do {
    const double l0 = zone.Lines[0][0], l1 = zone.Lines[1][0];
    // Judges the change made by the previous pass, before the new system is solved. In the first
    // pass the densities and their predecessors are all zero, so this test holds trivially; the
    // minimum of four passes keeps that from ending the loop.
    converged = std::fabs(state.AsDensity1 - q0Prev) * l0 < 0.001 && std::fabs(state.AsDensity2 - q1Prev) * l1 < 0.001;
    if (!run.Tension) {
      converged = converged && std::fabs(o.EpsMin - epsMinPrev) / std::fabs(o.EpsMin) < tol &&
                  std::fabs(o.EpsMax - epsMaxPrev) / std::fabs(o.EpsMax) < tol;
    }
    Matrix5 j;
    Vector5 f;
    // Kept aside because the assembly still needs the densities of the pass before, which are
    // replaced only afterwards.
    const double q0Before = state.AsDensity1, q1Before = state.AsDensity2;
    AssembleDesignSystem(run, p, state, zone, o, q0Prev, q1Prev, f, j);
    pPrev = p;
    q0Prev = q0Before;
    q1Prev = q1Before;
    Vector5 x{p.C, p.A, p.B, state.AsDensity1, state.AsDensity2};
    solved = SolveLinearSystem(j, f, 5, x);
    p = {x[0], x[1], x[2]};
    state.AsDensity1 = x[3];
    state.AsDensity2 = x[4];

    o = DesignExtremes(p, points, edges);
    // Pulls back a plane that overshoots the concrete limit by half, turning it about the most
    // tensile point. With EpsCu = 0.0035 and an edge strain of -0.0075 the target without base
    // steel is the midpoint, -0.0055.
    if (o.EpsMin < -1.5 * m.EpsCu) {
      const double target = run.Qb1 > 0 ? -(m.EpsCu + 1e-6) : (o.EpsMin - m.EpsCu) / 2;
      p = RotatePlane(p, o.PMax, o.PMin, target);
      run.LimitFlag = true;
      o = DesignExtremes(p, points, edges);
    }
    if (o.EpsMax > m.EpsUk) {
      p = RotatePlane(p, o.PMin, o.PMax, 1.5 * run.EpsLim);
      run.LimitFlag = true;
    }
    // The first plane that meets a limit is remembered once, as the fallback for singular steps
    // and as the reference for the signs of the gradient.
    if (run.LimitFlag && !limitSeen) {
      limitSeen = true;
      pFallback = p;
      sa = p.A < 0 ? -1 : 1;
      sb = p.B < 0 ? -1 : 1;
      o = DesignExtremes(p, points, edges);
    }
    // With the force between the groups the gradient is small and could flip from pass to pass,
    // which would swap the two groups, so its signs are held.
    if (limitSeen && !run.Symmetric && state.EccKind != 0) {
      p.A = sa * std::fabs(p.A);
      p.B = sb * std::fabs(p.B);
    }
    // Every step is halved; a singular one once more towards the fallback.
    p = {(p.C + pPrev.C) / 2, (p.A + pPrev.A) / 2, (p.B + pPrev.B) / 2};
    if (!solved) p = {(p.C + pFallback.C) / 2, (p.A + pFallback.A) / 2, (p.B + pFallback.B) / 2};
    // Here o still holds the extremes found before the halving, so the tolerance compares the
    // damped plane with the undamped step.
    epsMinPrev = o.EpsMin;
    epsMaxPrev = o.EpsMax;
    o = DesignExtremes(p, points, edges);
    if (run.Tension && limitSeen) {
      // In full tension the plane is fixed at EpsSu and only the densities go on iterating. The
      // tilt of 1e-10 along the moment keeps the strain from counting as uniform, so the lines
      // still split at the origin's strain.
      p = {m.EpsSu, dM.x * 1e-10, dM.y * 1e-10};
      o = DesignExtremes(p, points, edges);
    }
    IntegrateDesignZone(context, run, p, points, edges, o, state, bars, zone);
    // At least four passes run if the limit allows, and at most limit + 1: a limit of 100 ends
    // after 101.
    ++counter;
  } while ((!converged || counter < 4) && counter <= limit);
  state.Iterations = counter;

  const double l0 = zone.Lines[0][0], l1 = zone.Lines[1][0];
  // The total is the solved density plus the known base steel. A group whose density times length
  // stays below 0.5 is dropped: 2 on a length of 0.2 gives 0.4 and becomes 0.
  state.AsDensity1 = state.AsDensity1 > 0 ? state.AsDensity1 + run.Qb0 : run.Qb0;
  if (state.AsDensity1 * l0 < 0.5) state.AsDensity1 = 0;
  state.AsDensity2 = state.AsDensity2 > 0 ? state.AsDensity2 + run.Qb1 : run.Qb1;
  if (state.AsDensity2 * l1 < 0.5) state.AsDensity2 = 0;
  bool result = false;
  if (solved && converged) {
    state.Lambda = state.AsDensity1 > 0 || state.AsDensity2 > 0 ? 0 : -1;
    result = true;
    if (run.Tension && run.Symmetric) {
      // The less reinforced side is raised to the same total as the other, with the length checks
      // guarding the division.
      if (state.AsDensity1 * l0 < state.AsDensity2 * l1) {
        if (l0 > 0) state.AsDensity1 = state.AsDensity2 * l1 / l0;
      } else if (l1 > 0) {
        state.AsDensity2 = state.AsDensity1 * l0 / l1;
      }
    }
    if (run.Tension && run.UseBars) {
      state.AsDensity1 = std::max(state.AsDensity1, 0.0);
      state.AsDensity2 = std::max(state.AsDensity2, 0.0);
    }
  } else {
    state.Lambda = -2;
    state.AsDensity1 = state.AsDensity2 = 0;
    TrimSegments(context.SpareSegments, context.ZoneSegments, 0);
    TrimSegments(context.SpareSegments, context.ZoneSegments2, 0);
    TrimSegments(context.SpareSegments, context.OutlineSegments, 0);
  }
  // Runs after success and failure alike, since it also clears the results of an earlier solution;
  // Lambda and the densities must therefore be final here.
  ComputeDesignState(member, section, run, state, points, edges, bars, p);
  return result;
}

}  // namespace rcdesign
