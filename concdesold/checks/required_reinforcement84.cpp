/*
 * Finds the smeared steel that one set of design forces needs, then the forces, depths and areas
 * to report with it. Each pass of the design loop builds a linear system from the area sums of the
 * last plane, solves it for the next plane and evaluates that plane into new sums. The reporting
 * step reads the last plane, assigns the lines to sides, and then looks by Newton's method for a
 * plane in true balance with the steel cut into bars. Intensities and results travel in rec, the
 * lines and the drawn zone in context.Shared, so each design overwrites the previous one's.
 * Compression is negative.
 */
#include "concdesold/checks/required_reinforcement84.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "concdesold/checks/capacity_check84.h"
#include "concdesold/checks/limit_forces84.h"
#include "concdesold/checks/reinforcement_lines84.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"

namespace concdesold {

namespace {

using rcdesign::Point2;

// Only the first profile decides, and a section without profiles counts as not round.
bool IsRoundSection(const framecalc::sections::TPrzekroj& section) {
  return !section.Profiles.empty() && section.Profiles.front()->FKsztalt == 'R';
}

// The unit vector toward growing strain, (0, 1) for a plane without gradient.
Point2 TowardGrowingStrain(const StrainPlane& plane) {
  // The direction (-k2, k1) fits a strain that grows with k1·y and falls with k2·x. With k1 = 3e-6
  // and k2 = 4e-6, k is 5e-6 and the result is (-0.8, 0.6).
  const double k = std::hypot(plane.k1, plane.k2);
  return k != 0 ? Point2{-plane.k2 / k, plane.k1 / k} : Point2{0, 1};
}
// The unit vector of the design moment's lever arms, (0, 1) without moment.
Point2 AlongTheMoment(const SectionStateRec84& rec) {
  // The signs follow Mx = N·y and My = -N·x, the convention of MisfitOf, so the vector lies along
  // the line through the origin and the load point.
  const double moment = std::hypot(rec.MxDes, rec.MyDes);
  return moment != 0 ? Point2{-rec.MyDes / moment, rec.MxDes / moment} : Point2{0, 1};
}

// The designed steel as bars: every line with steel cut into pieces of
// equal length, each piece a bar of its steel at its midpoint.
constexpr int kBarsPerLine = 16;

// The sign of Part picks the intensity, so RequiredAreasByLines must have written the parts before
// this runs; a line with part 0 gives no bars. The bars of a line together have the area
// intensity·length: 1 mm²/mm over 1600 mm gives 16 bars of 100 mm², each about 11.3 mm in
// diameter.
void DesignedBars(const rcdesign::TOdcinekList& lines, const SectionStateRec84& rec, TZCollection& bars) {
  for (const auto& s : lines) {
    const double intensity = s->Part > 0 ? rec.FaDes : (s->Part < 0 ? rec.FacDes : 0);
    const double length = std::hypot(s->X2 - s->X1, s->Y2 - s->Y1);
    // Written as negated comparisons so that a NaN is skipped along with zero and negative values.
    if (!(intensity > 0) || !(length > 0)) continue;
    const double diameter = std::sqrt(4 * intensity * length / kBarsPerLine / framecalc::kernel::kPi);
    for (int i = 0; i < kBarsPerLine; ++i) {
      // The midpoints run from 1/32 to 31/32 of the line, so the centroid of the bars is that of
      // the line.
      const double t = (i + 0.5) / kBarsPerLine;
      bars.AddSorted(std::make_unique<rcdesign::TPretZbr>(1, 1, 0, 0, 0, diameter,
                                                Point2{s->X1 + t * (s->X2 - s->X1), s->Y1 + t * (s->Y2 - s->Y1)}));
    }
  }
}

// How far the reported resultants of a state miss its design forces: the
// force in units of `force`, the moments in units of force·depth.
struct Misfit {
  double n = 0, mx = 0, my = 0;
  // Size, the largest component, is held against the tolerance; Norm, which reacts to every
  // component, decides whether a Newton step is an improvement.
  double Size() const { return std::max({std::abs(n), std::abs(mx), std::abs(my)}); }
  double Norm() const { return std::sqrt(n * n + mx * mx + my * my); }
};

// Sums the three resultants at their points of action. The design forces are read from r itself,
// so a state passed here must carry NDes, MxDes and MyDes.
Misfit MisfitOf(const SectionStateRec84& r, double force, double depth) {
  const double n = r.Nb + r.Na + r.Nac;
  const double mx = r.Nb * r.pointFc.y + r.Na * r.pointFs1.y + r.Nac * r.pointFs2.y;
  const double my = -(r.Nb * r.pointFc.x + r.Na * r.pointFs1.x + r.Nac * r.pointFs2.x);
  return {(n - r.NDes) / force, (mx - r.MxDes) / (force * depth), (my - r.MyDes) / (force * depth)};
}

// That of the capacity check's load factor.
constexpr double kBalanceTolerance = 1e-4;

double DepthAcrossPlane(const StrainPlane& plane, const rcdesign::OutlinePoints& vertices,
                        const rcdesign::TEdgeList& edges) {
  const ExtremeFibres f = FindExtremeFibres(plane, vertices, edges);
  // The floor of 1 keeps the divisions by depth finite when both extreme points coincide.
  return std::max(std::hypot(f.ptMax.x - f.ptMin.x, f.ptMax.y - f.ptMin.y), 1.0);
}
double ForceScale(const SectionStateRec84& rec, double depth) {
  // Takes the larger of the axial force and the moment's couple over the depth, and at least 1 so
  // that unloaded sections do not divide by zero. With N = 0, a moment of 5e7 and a depth of 500
  // the unit is 1e5, so the tolerance admits a miss of 10 in force and 5000 in moment.
  return std::max({std::abs(rec.NDes), std::hypot(rec.MxDes, rec.MyDes) / depth, 1.0});
}

// The reported resultants already carry the design forces.
bool Balances(const SectionStateRec84& rec, const rcdesign::OutlinePoints& vertices, const rcdesign::TEdgeList& edges) {
  const double depth = DepthAcrossPlane(rec.plane, vertices, edges);
  return MisfitOf(rec, ForceScale(rec, depth), depth).Size() < kBalanceTolerance;
}

// The capacity check's state of the section with `bars` at a plane, into
// `state`, and its misfit.
Misfit StateMisfit(DesignContext& context, const StrainPlane& plane, SectionStateRec84& state,
                   const rcdesign::OutlinePoints& vertices, const rcdesign::TEdgeList& edges, const TZCollection& bars,
                   double force, double depth) {
  ComputeCapacityForces(context, plane, state, vertices, edges, bars);
  return MisfitOf(state, force, depth);
}

// The plane at which the section with the designed steel carries exactly
// the design forces, by Newton's method from the design's plane on the
// capacity check's state (concrete block, steel yielding at Ra); the
// design's stop test may leave its own plane out of balance by several per
// cent. False when no such plane was found within the iteration limit.
bool BalanceFrom(DesignContext& context, const StrainPlane& designPlane, const SectionStateRec84& rec,
                 const rcdesign::OutlinePoints& vertices, const rcdesign::TEdgeList& edges, const TZCollection& bars,
                 SectionStateRec84& state, StrainPlane& plane) {
  // Both outputs are overwritten from here on, even when the search fails, so a caller may use
  // state and plane only after true.
  plane = designPlane;
  const ExtremeFibres f = FindExtremeFibres(designPlane, vertices, edges);
  const double depth = DepthAcrossPlane(designPlane, vertices, edges);
  const double force = ForceScale(rec, depth);
  // The yield strain is the lower bound, so a nearly unstrained starting plane still gives usable
  // units.
  const double strain = std::max({std::abs(f.epsMax), std::abs(f.epsMin), rec.Ra / kEs});
  // Unknowns scaled to strains at the section's edge.
  const std::array<double, 3> unit{strain, strain / depth, strain / depth};
  const auto shifted = [&unit](const StrainPlane& p, const std::array<double, 3>& d) {
    return StrainPlane{p.e0 + d[0] * unit[0], p.k1 + d[1] * unit[1], p.k2 + d[2] * unit[2]};
  };
  // The copy brings along the design forces that MisfitOf reads from the state.
  state = rec;
  state.lambda = 1;
  Misfit misfit = StateMisfit(context, plane, state, vertices, edges, bars, force, depth);
  for (int pass = 0; pass < context.Options.MaxIterations; ++pass) {
    if (misfit.Size() < kBalanceTolerance) return true;
    // Forward differences in scaled units: with a strain unit of 0.002 the plane moves by 2e-9 at
    // the edge.
    constexpr double kStep = 1e-6;
    rcdesign::Matrix5 jacobian{};
    for (std::size_t j = 0; j < 3; ++j) {
      std::array<double, 3> d{};
      d[j] = kStep;
      // A copy, so that probing a neighbouring plane leaves the state of the accepted plane
      // intact.
      SectionStateRec84 probe = state;
      const Misfit m = StateMisfit(context, shifted(plane, d), probe, vertices, edges, bars, force, depth);
      jacobian[0][j] = (m.n - misfit.n) / kStep;
      jacobian[1][j] = (m.mx - misfit.mx) / kStep;
      jacobian[2][j] = (m.my - misfit.my) / kStep;
    }
    rcdesign::Vector5 step{};
    // A singular matrix means that some change of the plane leaves the forces as they are, for
    // instance with all steel yielded; the caller may then retry from an elastic plane.
    if (!rcdesign::SolveLinearSystem(jacobian, {-misfit.n, -misfit.mx, -misfit.my, 0, 0}, 3, step)) return false;
    // Halve the step until the misfit shrinks.
    bool better = false;
    // At most ten trials, from the full step down to 1/512 of it.
    for (double t = 1; t > 1e-3 && !better; t /= 2) {
      const StrainPlane trial = shifted(plane, {t * step[0], t * step[1], t * step[2]});
      SectionStateRec84 next = state;
      const Misfit m = StateMisfit(context, trial, next, vertices, edges, bars, force, depth);
      // Only a strict decrease is accepted, so the misfit falls from pass to pass, and a NaN
      // misfit is rejected by the same comparison. Plane, state and misfit must change together.
      if (m.Norm() < misfit.Norm()) {
        plane = trial;
        state = next;
        misfit = m;
        better = true;
      }
    }
    if (!better) return false;
  }
  // The loop tests before it steps, so the result of its last step is judged here.
  return misfit.Size() < kBalanceTolerance;
}

bool BalancedDesignState(DesignContext& context, const StrainPlane& designPlane, const SectionStateRec84& rec,
                         const rcdesign::OutlinePoints& vertices, const rcdesign::TEdgeList& edges,
                         const TZCollection& bars, SectionStateRec84& state, StrainPlane& plane) {
  if (BalanceFrom(context, designPlane, rec, vertices, edges, bars, state, plane)) return true;
  // Steel yielded at the design's plane hides how its stress varies: start
  // again from the same strain ratios with the steel elastic.
  const ExtremeFibres f = FindExtremeFibres(designPlane, vertices, edges);
  const double largest = std::max(std::abs(f.epsMax), std::abs(f.epsMin));
  const double elastic = 0.5 * rec.Ra / kEs;
  // A plane already within half the yield strain would not be made more elastic by scaling, so
  // there is no second start.
  if (!(largest > elastic)) return false;
  const double c = elastic / largest;
  // One factor for all three terms keeps the neutral axis where it was. An edge strained to four
  // times yield gives c = 0.5/4 = 0.125.
  const StrainPlane scaled{designPlane.e0 * c, designPlane.k1 * c, designPlane.k2 * c};
  return BalanceFrom(context, scaled, rec, vertices, edges, bars, state, plane);
}

// The reported forces, depths and lever arms of the state with the designed
// steel at the design forces, in the design's own conventions.
void ReportBalancedState(DesignContext& context, const framecalc::sections::TPrzekroj& section,
                         const StrainPlane& designPlane, SectionStateRec84& rec,
                         const rcdesign::OutlinePoints& vertices, const rcdesign::TEdgeList& edges, bool axial) {
  // When the design's own resultants are within tolerance, rec keeps them.
  if (Balances(rec, vertices, edges)) return;
  TZCollection bars;
  DesignedBars(context.Shared.OutlineSegments, rec, bars);
  if (bars.Empty()) return;
  SectionStateRec84 state;
  StrainPlane plane;
  if (!BalancedDesignState(context, designPlane, rec, vertices, edges, bars, state, plane)) {
    // No state short of the limit carries the forces (compressed bars in
    // the block count at Ra whatever their strain, so steel beyond the need
    // leaves one degree of freedom): the capacity check's limit state under
    // the design forces times the section's reserve.
    state = rec;
    // On failure rec keeps the forces of the design's plane.
    if (!CheckSectionCapacity(context, section, vertices, edges, bars, state)) return;
    plane = state.plane;
  }
  const auto dot = [](const Point2& p, const Point2& q) { return rcdesign::PointDot(p, q); };
  const ExtremeFibres f = DesignExtremeFibres(plane, vertices, edges, axial);
  const Point2 u = TowardGrowingStrain(plane);
  const Point2 v = AlongTheMoment(rec);
  // Only forces, points and the zone's values are taken over. The intensities, the required and
  // present areas and rec.plane remain those of the design.
  rec.Nb = state.Nb;
  rec.Na = state.Na;
  rec.Nac = state.Nac;
  rec.pointFc = state.pointFc;
  rec.pointFs1 = state.pointFs1;
  rec.pointFs2 = state.pointFs2;
  rec.Fbc = state.Fbc;
  rec.xi = state.xi;
  rec.sigmaRatio = state.sigmaRatio;
  // Distances are measured from the origin along the strain gradient. With edges at 250 and -250
  // and tension steel at 210, h is 500, a is 40 and h0 is 460.
  rec.h = std::abs(dot(u, f.ptMax)) + std::abs(dot(u, f.ptMin));
  rec.h0 = rec.h;
  rec.Ma = rec.Mac = rec.Mb = rec.a = rec.ac = 0;
  // The value -1 marks a lever arm that does not exist, such as z without concrete or tension
  // steel; the blocks below fill in those that do.
  rec.z = rec.ea = rec.eac = -1;
  if (rec.Na != 0) {
    // The sign depends on the state just as in ComputeRequiredReinforcement, so both sources of
    // reported values read alike.
    rec.Ma = (rec.state == 2 ? 1 : -1) * std::abs(dot(v, rec.pointFs1)) * rec.Na;
    rec.a = std::abs(dot(u, f.ptMax) - dot(u, rec.pointFs1));
    rec.h0 = std::abs(dot(u, rec.pointFs1)) + std::abs(dot(u, f.ptMin));
  }
  if (rec.Nac != 0) {
    rec.Mac = std::abs(dot(v, rec.pointFs2)) * rec.Nac;
    rec.ac = std::abs(dot(u, f.ptMin) - dot(u, rec.pointFs2));
  }
  // Must follow the tension steel block, which may have reduced h0 from the full depth.
  rec.x = rec.xi * rec.h0;
  if (rec.Nb != 0) {
    rec.Mb = std::abs(dot(v, rec.pointFc)) * rec.Nb;
    if (rec.FaDes > 0) rec.z = std::abs(dot(v, rec.pointFc)) + std::abs(dot(v, rec.pointFs1));
  }
  if (FloatSign(rec.NDes) != 0) {
    const Point2 q{-rec.MyDes / rec.NDes, rec.MxDes / rec.NDes};
    if (rec.FaDes > 0) rec.ea = std::abs(dot(v, q)) + std::abs(dot(v, rec.pointFs1));
    if (rec.FacDes > 0) rec.eac = std::abs(dot(v, q) - dot(v, rec.pointFs2));
  }
  // The zone drawn is that of the reported state.
  const ExtremeFibres g = FindExtremeFibres(plane, vertices, edges);
  // The evaluation writes into a scratch copy, so the values reported above stay; what is kept is
  // its effect on context.
  SectionStateRec84 zone = state;
  EvaluateStrainState(context, plane, vertices, edges, bars, g.epsMax, g.epsMin, zone);
}

}  // namespace

// Rows 0 to 2 are the equilibrium of N, Mx and My in the unknown plane, and row 3 fixes the strain
// at one point. Steel and concrete whose stress does not follow the plane go to the right-hand
// side.
DesignSystem84 AssembleDesignSystem(const StrainPlane& plane, SectionStateRec84& rec, bool round,
                                    const DesignSums84& sums, const ExtremeFibres& fibres, DesignWork84& work,
                                    double g, double eb, bool symmetric, double x4) {
  DesignSystem84 s;
  const double epsA = DesignStrainA(plane, sums, fibres);
  EstimateRequiredSteel(rec, plane, sums, fibres, round, symmetric, work);
  const double ra = rec.Ra;
  const double fa = rec.FaDes;
  const double fac = rec.FacDes;
  if (rec.state == 2) {
    s.n = 3;
    AddStiffnessBlock(s.m, fa * kEs, sums.LT);
    AddStiffnessBlock(s.m, fac * kEs, sums.LCE);
    s.m[0][0] += fac * kEs * sums.LCY.A;
    s.m[0][1] += fac * kEs * sums.LCY.Sy;
    s.m[0][2] += -fac * kEs * sums.LCY.Sx;
    SetStrainRow(s.m, kEs, sums.pointA);
    s.rhs[3] = ra;
  } else {
    // The limit flag, just set by the steel estimate, selects which concrete area enters both
    // sides of the system.
    const AreaSums& cz = work.limit ? sums.Cl : sums.Cc;
    // The stiffness eb stands on both sides, here with the new plane and in AddPlaneV with the old
    // one. Once the plane stops changing the two cancel, and the concrete carries just its block
    // stress Rb.
    AddStiffnessBlock(s.m, eb, cz);
    AddForceW(s.rhs, rec.Rb, cz);
    AddPlaneV(s.rhs, eb, cz, plane);
    if (work.limit) {
      // Zero strain at the balanced depth.
      const double f = (1 + rec.KsiGr) / 2;
      // Moves from the compression edge toward point A by the fraction f; KsiGr = 0.6 gives f =
      // 0.8.
      const Point2 pc{fibres.ptMin.x + f * (sums.pointA.x - fibres.ptMin.x),
                      fibres.ptMin.y + f * (sums.pointA.y - fibres.ptMin.y)};
      SetStrainRow(s.m, kEs * eb, pc);
      s.rhs[3] = 0;
    } else {
      SetStrainRow(s.m, kEs * eb, fibres.ptMin);
      // Row and right-hand side both carry eb, so the strain demanded at the compression edge is
      // -g·ra/kEs, the balanced value of the design loop.
      s.rhs[3] = -ra * g * eb;
    }
    s.n = round && rec.state == 1 ? 3 : 4;
    if (s.n == 4) {
      rcdesign::Vector5 v{};
      // The fourth column is the resultant of the tension lines at the old plane, scaled by x4.
      // The old x4 times the same vector goes to the right, so an unchanged x4 adds nothing to the
      // balance.
      AddPlaneV(v, kEs, sums.LT, plane);
      for (std::size_t i = 0; i < 3; ++i) {
        s.m[i][3] = v[i];
        s.rhs[i] += x4 * v[i];
      }
    }
    // Below half of yield the secant ra/|epsA| replaces the elastic modulus, so the steel at point
    // A counts at Ra. At a stress of a quarter of Ra, ks is 4·kEs.
    const double ks = (0.5 * ra >= std::abs(epsA) * kEs && !round) ? ra / std::abs(epsA) : kEs;
    rcdesign::Vector5 steel{};
    AddPlaneV(steel, fa * ks, ElasticTensionLines(sums), plane);
    AddForceW(steel, ra * fa, sums.LTs);
    AddPlaneV(steel, fac * kEs, sums.LCE, plane);
    AddForceW(steel, -ra * fac, sums.LCY);
    // The steel forces are known from the old plane and the new intensities, so they move to the
    // right-hand side with a minus.
    for (std::size_t i = 0; i < 3; ++i) s.rhs[i] -= steel[i];
  }
  s.rhs[0] += rec.NDes;
  s.rhs[1] += rec.MxDes;
  s.rhs[2] += rec.MyDes;
  // The terms above are completed in the upper triangle of the equilibrium block; this mirrors
  // them below the diagonal.
  for (std::size_t i = 1; i < 3; ++i) {
    for (std::size_t j = 0; j < i; ++j) s.m[i][j] = s.m[j][i];
  }
  return s;
}

bool DesignSectionReinforcement(DesignContext& context, const framecalc::sections::TPrzekroj& section,
                                const rcdesign::OutlinePoints& vertices, const rcdesign::TEdgeList& edges,
                                const TZCollection& bars, SectionStateRec84& rec) {
  rec.iterations = 0;
  const bool round = IsRoundSection(section);
  const bool symmetric = context.Options.SymmetricReinforcement != 0;
  // The lines must exist before the case is classified, since the classification reads them.
  BuildDesignReinforcementLines(context, vertices, edges, rec, round, context.Shared.OutlineSegments);
  StrainPlane plane;
  PhaseIStrainPlane(context, false, section, bars, plane, rec);
  DesignWork84 work;
  DesignLoadPoint(rec, work);
  ExtremeFibres fibres = DesignExtremeFibres(plane, vertices, edges, work.axial);
  double refMax = fibres.epsMax;
  double refMin = fibres.epsMin;
  IterationTolerances tol{0.0005, 0.001};
  ClassifyDesignCase(plane, rec, fibres.ptMin, fibres.ptMax, context.Shared.OutlineSegments, context.DisplayDecimals,
                     work, tol);
  rec.lambda = 0;
  if (rec.state == 4) {
    ComputeRequiredReinforcement(context, section, plane, rec, vertices, round, bars, edges);
    return false;
  }

  const double ksi = rec.KsiGr;
  // With zero strain at the fraction (1 + ksi)/2 of the depth and yield at the steel, similar
  // triangles give the edge strain as g times yield. For ksi = 0.6, zero lies at 0.8 and g =
  // 1.6/0.4 = 4.
  const double g = (1 + ksi) / (1 - ksi);
  const double ra = rec.Ra;
  const double balanced = -g * ra / kEs;  // strain of the compression edge
  if (rec.state != 2) {
    const double b = balanced;
    // Both edges are scaled by b/εmin, which leaves the neutral axis in place. Edge strains of
    // 0.0002 and -0.0004 with b = -0.008 give a = 0.004.
    const double a = fibres.epsMax * b / fibres.epsMin;
    if (std::abs(refMax - refMin) > 1e-15) {
      plane = RescalePlane(plane, refMax, refMin, a, b);
    } else {
      // A plane without gradient (an axial force): the same scaling, by
      // b/εmin, without dividing by the vanishing strain difference.
      const double f = b / fibres.epsMin;
      plane = {plane.e0 * f, plane.k1 * f, plane.k2 * f};
    }
    refMax = a;
    refMin = b;
    fibres = DesignExtremeFibres(plane, vertices, edges, work.axial);
  }
  DesignSums84 sums = EvaluateDesignStrainState(context, plane, vertices, edges, round, fibres.epsMax, fibres.epsMin,
                                                rec, work);
  int counter = 0;
  double xiPrev = 1;
  StrainPlane start = plane;
  StrainPlane trial = plane;
  rec.FaDes = rec.FacDes = 1;
  double faPrev = 0;
  double facPrev = 0;
  double x4 = 1;
  bool stop = false;
  bool solved = true;
  const double ab = section.Area;  // cm²
  const int maxIterations = context.Options.MaxIterations;
  // Whether to stop is decided at the head of a pass from the results of the passes before it, but
  // that pass is still completed, so the final plane is one solution newer than the test.
  for (;;) {
    const bool conv = std::abs(rec.xi - xiPrev) < tol.xi;
    // Length times intensity is in mm² and the area in cm², so the quotient is a percentage: 1500
    // mm² in 1000 cm² gives 1.5.
    if (sums.LT.A * rec.FaDes / ab > 0.1 || sums.LCE.A * rec.FacDes / ab > 0.1) {
      // The sum below cannot be zero, because the condition above needs at least one intensity
      // different from zero.
      const double change = (std::abs(rec.FaDes - faPrev) + std::abs(rec.FacDes - facPrev)) /
                            (std::abs(rec.FaDes) + std::abs(rec.FacDes));
      stop = conv && change < tol.other;
    } else {
      // Below 0.1 per cent of steel the intensities need not settle.
      stop = conv;
    }
    // Saved before the assembly, which replaces both intensities with new estimates.
    faPrev = rec.FaDes;
    facPrev = rec.FacDes;
    const DesignSystem84 system =
        AssembleDesignSystem(trial, rec, round, sums, fibres, work, g, context.Eb, symmetric, x4);
    // With three unknowns the multiplier is not solved for; zero keeps an old value out of a later
    // pass with four.
    if (system.n == 3) x4 = 0;
    xiPrev = rec.xi;
    const double epsMaxPrev = fibres.epsMax;

    rcdesign::Vector5 x{trial.e0, trial.k1, trial.k2, x4, 0};
    solved = rcdesign::SolveLinearSystem(system.m, system.rhs, system.n, x);
    trial = {x[0], x[1], x[2]};
    if (system.n == 4) x4 = x[3];

    const auto resetSteel = [&] {
      rec.FaDes = rec.FacDes = 1;
      faPrev = facPrev = 0;
    };
    // A negative product means that the strain gradient has turned by more than a right angle from
    // the starting plane. Only the curvatures are reversed, not the strain at the origin.
    if (rec.state == 0 && trial.k1 * start.k1 + trial.k2 * start.k2 < 0) {
      // The curvature turned over: start the intensities again.
      resetSteel();
      trial.k1 = -trial.k1;
      trial.k2 = -trial.k2;
    }
    // At this point fibres still belongs to the previous pass's plane. The reset puts the
    // intensities back to their first values, and the solved plane stays in use when no reduced
    // plane is available.
    if (!solved || std::abs(fibres.epsMin * ra) > 2 * g) {
      resetSteel();
      if (RestartFromReducedPlane(start, refMax, refMin, rec.state)) trial = start;
    } else if (rec.state == 2) {
      // The solution is replaced by a uniform yield strain. The tiny curvature, with the sign of
      // Mx, keeps a direction in the plane from which the sides can be told apart.
      trial = {ra / kEs, FloatSign(rec.MxDes) * 1e-10, 0};
    } else if (work.limit || system.n == 3) {
      const ExtremeFibres f = DesignExtremeFibres(trial, vertices, edges, work.axial);
      EvaluateDesignStrainState(context, trial, vertices, edges, round, f.epsMax, f.epsMin, rec, work);
      // The compression edge returns to the balanced strain and the tension edge takes the mean of
      // the new and previous values, which damps the iteration: 0.004 after 0.002 becomes 0.003.
      trial = RescalePlane(trial, f.epsMax, f.epsMin, (f.epsMax + epsMaxPrev) / 2, balanced);
    }

    // The next assembly must see fibres and sums of the same plane, so both are renewed after
    // every change made above.
    fibres = DesignExtremeFibres(trial, vertices, edges, work.axial);
    sums = EvaluateDesignStrainState(context, trial, vertices, edges, round, fibres.epsMax, fibres.epsMin, rec, work);
    ++counter;
    // The limit is tested after counting, so up to MaxIterations + 1 passes run.
    if (stop || counter > maxIterations) break;
    // Intensities that stay at or below zero for two passes in a row, after more than ten passes,
    // mean that no steel is needed.
    const bool steelInPlay = rec.FaDes + faPrev > 0 || rec.FacDes + facPrev > 0;
    if (!steelInPlay && counter > 10) break;
  }
  rec.iterations = counter;

  bool ok = false;
  // Steel that is not needed counts as success even without convergence, and lambda then becomes
  // 0.
  if ((solved && stop) || (rec.FaDes + faPrev <= 0 && rec.FacDes + facPrev <= 0)) {
    rec.lambda = rec.FaDes > 0 || rec.FacDes > 0 ? 1 : 0;
    ok = true;
  } else {
    rec.lambda = -1;
    context.Shared.ZoneSegments.clear();
  }
  // Also called after a failure, where lambda -1 makes it clear the reported values and the lines.
  ComputeRequiredReinforcement(context, section, trial, rec, vertices, round, bars, edges);
  return ok;
}

// Gives each line wholly to one side by its midpoint and sums length times intensity there. A side
// without positive intensity leaves its lines with part 0 or a reversed sign.
void RequiredAreasByLines(rcdesign::TOdcinekList& lines, const StrainPlane& plane, SectionStateRec84& rec, bool round,
                          const DesignWork84& work) {
  rec.FaReq = rec.FacReq = 0;
  const int state = rec.state;
  for (const auto& s : lines) {
    const Point2 mid{(s->X1 + s->X2) / 2, (s->Y1 + s->Y2) / 2};
    const double length = std::hypot(s->X2 - s->X1, s->Y2 - s->Y1);
    bool compressionSide = false;
    if (state == 0 || state == 1) {
      const double eps = StrainAt(plane, mid);
      // e0 is the strain at the origin, so lines are split by the parallel to the neutral axis
      // through the origin; round sections are split at the neutral axis itself.
      compressionSide = round ? eps <= 0 : eps <= plane.e0;
    } else if (state == 2) {
      // Positive beyond the load point as seen from the origin. For q = (0, 50), a line at y = 210
      // gives 50·160 = 8000 and goes to the tension side, while one at y = -210 gives -13000 and
      // goes to the other.
      double d = rcdesign::PointDot(work.q, {mid.x - work.q.x, mid.y - work.q.y});
      // With the load at the origin the product is zero for every line, so the height decides and
      // lines above go to the FacReq side.
      if (FloatSign(d) == 0) d = -(mid.y - work.q.y);
      compressionSide = d <= 0;
    } else {
      continue;
    }
    if (compressionSide) {
      s->Part = static_cast<std::int8_t>(-FloatSign(rec.FacDes));
      rec.FacReq += length * rec.FacDes;
    } else {
      s->Part = static_cast<std::int8_t>(FloatSign(rec.FaDes));
      rec.FaReq += length * rec.FaDes;
    }
  }
  // From mm² to cm²: 200 mm of line at 1.5 mm²/mm is 300 mm², reported as 3.
  rec.FaReq /= 100;
  rec.FacReq /= 100;
}

void BarAreasBySide(const StrainPlane& plane, SectionStateRec84& rec, const TZCollection& bars, bool round,
                    double epsA, double /*epsB*/, double epsMin) {
  // A plain-concrete state has no threshold of its own: bars strained in
  // tension count on the tension side.
  double threshold = 0;
  Point2 q{0, 0};
  if (rec.state == 0) {
    // The bars count by the sides of the reinforcement lines: a bar just
    // under the neutral axis, strained a little in tension, is not tension
    // steel.
    threshold = round ? 0 : plane.e0;
  } else if (rec.state == 1) {
    // Interpolates between the compression edge and point A. For epsMin = -0.004, epsA = 0.001 and
    // xi = 0.6 the threshold is -0.001; from xi = 1 on it is their mean, -0.0015.
    if (!round) threshold = rec.xi < 1 ? epsMin + (epsA - epsMin) * rec.xi : (epsMin + epsA) / 2;
  } else if (rec.state == 2 && rec.NDes != 0) {
    q = {-rec.MyDes / rec.NDes, rec.MxDes / rec.NDes};
  }
  double tension = 0;
  double compression = 0;
  for (const auto& bar : bars) {
    if (!CountedBar(*bar) || bar->Present == 0) continue;
    double measure = 0;
    if (rec.state == 2) {
      // The same rule as for the lines in this state, so present and required areas refer to the
      // same sides. Without an axial force q stays at the origin and the height decides.
      measure = rcdesign::PointDot(q, {bar->Centre.x - q.x, bar->Centre.y - q.y});
      if (FloatSign(measure) == 0) measure = -(bar->Centre.y - q.y);
    } else {
      measure = StrainAt(plane, bar->Centre);
    }
    const double d2 = bar->Diameter * bar->Diameter;
    if (measure > threshold) {
      tension += d2;
    } else {
      compression += d2;
    }
  }
  // Combines π/4 with the step from mm² to cm²: two bars of 20 mm give 800·π/400 = 6.28.
  rec.Fa = tension * framecalc::kernel::kPi / 400;
  rec.Fac = compression * framecalc::kernel::kPi / 400;
}

void ComputeRequiredReinforcement(DesignContext& context, const framecalc::sections::TPrzekroj& section,
                                  const StrainPlane& plane, SectionStateRec84& rec,
                                  const rcdesign::OutlinePoints& vertices, bool round, const TZCollection& bars,
                                  const rcdesign::TEdgeList& edges) {
  DesignWork84 work;
  DesignLoadPoint(rec, work);
  rcdesign::TOdcinekList& lines = context.Shared.OutlineSegments;
  // Rebuilding gives the lines their original parts 0 and 1 again, before RequiredAreasByLines
  // replaces them with signs.
  if (rec.lambda >= 0) BuildDesignReinforcementLines(context, vertices, edges, rec, round, lines);
  // Everything reported is cleared first, so the early returns below leave zeros, and -1 for lever
  // arms, instead of values from an earlier run.
  rec.FaReq = rec.FacReq = rec.Fbc = 0;
  rec.pointFc = rec.pointFs1 = rec.pointFs2 = Point2{0, 0};
  rec.Nb = rec.Na = rec.Nac = rec.Mb = rec.Ma = rec.Mac = 0;
  rec.h = rec.h0 = rec.a = rec.ac = rec.x = rec.xi = 0;
  rec.z = rec.e = rec.ea = rec.eac = -1;
  if (rec.lambda < 0) {
    SteelAreasBySide(bars, rec);
    context.Shared.ZoneSegments.clear();
    lines.clear();
    return;
  }
  const Point2 u = TowardGrowingStrain(plane);
  const Point2 v = AlongTheMoment(rec);
  if (rec.FaDes <= 0 && rec.FacDes <= 0) {
    context.Shared.ZoneSegments.clear();
    return;
  }

  // Must be set before ReportBalancedState, whose balance test measures the depth across
  // rec.plane.
  rec.plane = plane;
  const ExtremeFibres f = DesignExtremeFibres(plane, vertices, edges, work.axial);
  const DesignSums84 s = EvaluateDesignStrainState(context, plane, vertices, edges, round, f.epsMax, f.epsMin, rec, work);
  const auto dot = [](const Point2& p, const Point2& q) { return rcdesign::PointDot(p, q); };
  rec.h = std::abs(dot(u, f.ptMax)) + std::abs(dot(u, f.ptMin));
  rec.h0 = rec.h;
  rec.sigmaRatio = SteelStressRatio(rec.KsiGr, rec.xi);
  const double ra = rec.Ra;
  const double compressionLength = s.LCE.A + s.LCY.A;
  if (rec.state == 2) {
    if (s.LT.A > 0) {
      rec.pointFs1 = {s.LT.Sx / s.LT.A, s.LT.Sy / s.LT.A};
      rec.Na = s.LT.A * ra * rec.FaDes;
      rec.Ma = std::abs(dot(v, rec.pointFs1)) * rec.Na;
      rec.a = std::abs(dot(u, f.ptMax) - dot(u, rec.pointFs1));
      rec.h0 = std::abs(dot(u, rec.pointFs1)) + std::abs(dot(u, f.ptMin));
    }
    if (rec.FacDes > 0 && compressionLength > 0) {
      rec.pointFs2 = {(s.LCE.Sx + s.LCY.Sx) / compressionLength, (s.LCE.Sy + s.LCY.Sy) / compressionLength};
      rec.Nac = ra * s.LCY.A * rec.FacDes;
      rec.Mac = std::abs(dot(v, rec.pointFs2)) * rec.Nac;
      rec.ac = std::abs(dot(u, f.ptMin) - dot(u, rec.pointFs2));
    }
  } else {
    const PlaneForce t = PlaneResultant(kEs, plane, ElasticTensionLines(s));
    // Elastic lines contribute by the strain plane and yielded ones at Ra; the intensity turns the
    // sum over lengths into a force.
    rec.Na = rec.FaDes * (t.n + ra * s.LTs.A);
    if (rec.Na != 0) {
      // The point of action is the first moment of the stresses over their resultant, hence the
      // guard against a zero force.
      rec.pointFs1 = {rec.FaDes * (t.mx + ra * s.LTs.Sx) / rec.Na, rec.FaDes * (t.my + ra * s.LTs.Sy) / rec.Na};
      rec.Ma = -std::abs(dot(v, rec.pointFs1)) * rec.Na;
      rec.a = std::abs(dot(u, f.ptMax) - dot(u, rec.pointFs1));
      rec.h0 = std::abs(dot(u, rec.pointFs1)) + std::abs(dot(u, f.ptMin));
    }
    const PlaneForce c = PlaneResultant(kEs, plane, s.LCE);
    rec.Nac = rec.FacDes * (c.n - ra * s.LCY.A);
    if (rec.Nac != 0) {
      rec.pointFs2 = {rec.FacDes * (c.mx - ra * s.LCY.Sx) / rec.Nac, rec.FacDes * (c.my - ra * s.LCY.Sy) / rec.Nac};
      rec.Mac = std::abs(dot(v, rec.pointFs2)) * rec.Nac;
      rec.ac = std::abs(dot(u, f.ptMin) - dot(u, rec.pointFs2));
    }
  }
  rec.x = rec.xi * rec.h0;
  if (s.Cc.A > 0) {
    rec.pointFc = {s.Cc.Sx / s.Cc.A, s.Cc.Sy / s.Cc.A};
    rec.Fbc = s.Cc.A / 100;
    // The block has the uniform stress -Rb over the compressed area, so its resultant acts at the
    // area's centroid.
    rec.Nb = -rec.Rb * s.Cc.A;
    rec.Mb = std::abs(dot(v, rec.pointFc)) * rec.Nb;
    if (rec.FaDes > 0) rec.z = std::abs(dot(v, rec.pointFc)) + std::abs(dot(v, rec.pointFs1));
  }
  if (FloatSign(rec.NDes) != 0) {
    // The load point of the axial force. For compression with a moment of 300·|N|, v·q is -300;
    // with steel at 210 and -210 this gives e = 300, ea = 510 and eac = 90.
    const Point2 q{-rec.MyDes / rec.NDes, rec.MxDes / rec.NDes};
    rec.e = std::abs(dot(v, q));
    if (rec.FaDes > 0) rec.ea = std::abs(dot(v, q)) + std::abs(dot(v, rec.pointFs1));
    if (rec.FacDes > 0) rec.eac = std::abs(dot(v, q) - dot(v, rec.pointFs2));
  }
  // Must come before the balanced state is reported, because the parts written here tell which
  // intensity each line's bars receive.
  RequiredAreasByLines(lines, plane, rec, round, work);
  BarAreasBySide(plane, rec, bars, round, s.epsA, s.epsB, f.epsMin);
  // A round section with no tension at point A has no minimum tension steel to report.
  if (round && s.epsA <= 0) rec.FaMin = 0;
  // The areas and the sides stay those of the design's plane; what is shown
  // of the forces is the state that carries the design forces.
  if (rec.lambda > 0) ReportBalancedState(context, section, plane, rec, vertices, edges, work.axial);
}

}  // namespace concdesold
