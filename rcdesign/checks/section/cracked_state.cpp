/*
 * Computes the steel stress and strain of a cracked section under given forces, and prepares the
 * section at a position x for the solvers. ServiceSteelStrain is the chain: on a copy of the state
 * it runs ComputeSlenderness, then PrepareSectionAt, which fills the outline and bars in the
 * shared DesignContext, then CrackedElasticState. The order matters, because the last step is
 * handed the context's current outline and bars. The flange dimensions need only the section and
 * stay outside this chain.
 */
#include "rcdesign/checks/section/cracked_state.h"

#include <cmath>
#include <utility>

#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "rcdesign/checks/member/slenderness.h"
#include "rcdesign/checks/section/capacity_check.h"
#include "rcdesign/model/bar_groups.h"
#include "rcdesign/model/strengths.h"

namespace rcdesign {

// Solves for the plane at which elastic concrete in the compression zone and bars weighted by n
// balance N, Mx and My. The zone depends on the plane, so the linear system is rebuilt and solved
// until the extreme strains settle. Returns the stress of the tensile bar, or nothing when the
// forces or η rule the check out or it does not converge.
std::optional<double> CrackedElasticState(MemberContext& member, const framecalc::sections::TPrzekroj& section,
                                          const TZCollection& bars, const TEdgeList& edges,
                                          const OutlinePoints& points, SectionStateRec& state) {
  DesignContext& context = member.Design;
  SectionMaterials m;
  m.Es = context.Es;
  // Creep softens the concrete: Ecm = 30000 and a coefficient of 2 give 10000, and n rises from
  // 6.67 to 20 for Es = 200000.
  const double ecEff = context.Ecm / (1 + member.Record.CreepCoefficient);
  const double n = m.Es / ecEff;
  // The normalising globals hold Ec,eff and n from here on, as the solvers share them.
  m.Fn = ecEff;
  m.Ks = n;
  if (!(state.Eta1 > 0) || !ForcesWorthChecking(state, member.DisplayDecimals)) {
    return std::nullopt;
  }
  StrainPlaneValues p, pStart;
  // This first guess uses Ecm, not ecEff; the iteration corrects the difference.
  StartPlanes(member, section, state, bars, true, p, pStart);
  PlaneExtremes o = OutlineExtremes(p, points, edges);
  BarSums s;
  ZoneMoments zone;
  ExtremeBar tensile, compressed;
  const auto integrate = [&] {
    IntegrateCompressionZone(context, m, p, s, points, bars, tensile, compressed, zone, edges, o.EpsMin, o.EpsMax,
                             false);
    context.ZoneSegments2.clear();
  };
  integrate();

  const int limit = context.Options.MaxIterations;
  const double tol = context.Options.CrackedTolerance;
  int counter = 0;
  bool converged = false;
  bool solved = true;
  double epsMinPrev = 0, epsMaxPrev = 0;
  for (;;) {
    converged = std::fabs(o.EpsMin - epsMinPrev) / std::fabs(o.EpsMin) < tol &&
                std::fabs(o.EpsMax - epsMaxPrev) / std::fabs(o.EpsMax) < tol;
    const std::array<double, 10>& z = zone.Z;
    Matrix5 j{};
    // The rows balance N, Mx and My for the strain C + A·y - B·x. Entries 0 to 5 of zone.Z and of
    // the bar sums are the area, ∑x, ∑y, ∑x², ∑xy and ∑y²; the sign of B makes the terms coupling
    // it to C and A negative.
    j[0][0] = z[0] + n * s[0];
    j[0][1] = z[2] + n * s[2];
    j[0][2] = -(z[1] + n * s[1]);
    j[1][1] = z[5] + n * s[5];
    j[1][2] = -(z[4] + n * s[4]);
    j[2][2] = z[3] + n * s[3];
    j[1][0] = j[0][1];
    j[2][0] = j[0][2];
    j[2][1] = j[1][2];
    const Vector5 f{state.N / ecEff, state.Mx / ecEff, state.My / ecEff, 0, 0};
    Vector5 x{p.C, p.A, p.B, 0, 0};
    solved = SolveLinearSystem(j, f, 3, x);
    if (solved) {
      p = {x[0], x[1], x[2]};
    } else {
      p = {(p.C + pStart.C) / 2, (p.A + pStart.A) / 2, (p.B + pStart.B) / 2};
    }
    epsMinPrev = o.EpsMin;
    epsMaxPrev = o.EpsMax;
    o = OutlineExtremes(p, points, edges);
    integrate();
    ++counter;
    if ((converged && counter > 2) || counter > limit) break;
  }
  state.Iterations = counter;
  // The last solve must have succeeded as well: the converged flag is set before it, and after a
  // failed solve p is only a fallback plane.
  if (!converged || !solved) {
    context.ZoneSegments.clear();
    context.ZoneSegments2.clear();
    return std::nullopt;
  }
  state.Plane = p;
  const std::array<double, 10>& z = zone.Z;
  // Concrete alone: fc is its force, while sigmaY and sigmaX are, despite their names, its moments
  // ∑σ·y and ∑σ·x, so the quotients locate the point where the force acts. With no force PFc keeps
  // its earlier value.
  const double fc = (z[0] * p.C + z[2] * p.A - z[1] * p.B) * ecEff;
  const double sigmaY = (z[2] * p.C + z[5] * p.A - z[4] * p.B) * ecEff;
  const double sigmaX = (z[1] * p.C + z[4] * p.A - z[3] * p.B) * ecEff;
  if (FloatSign(fc) != 0) state.PFc = {sigmaX / fc, sigmaY / fc};
  const double mNorm = std::hypot(state.Mx, state.My);
  // Unit vector in the direction of bending: Mx = 30 and My = 40 give (-0.8, 0.6). zc is the
  // distance from PFc to the tensile bar measured along it, not the straight distance.
  const Point2 u2 = mNorm > 0 ? Point2{-state.My / mNorm, state.Mx / mNorm} : Point2{0, -1};
  state.zc = tensile.Found
                 ? std::fabs(u2.x * (tensile.P.x - state.PFc.x) + u2.y * (tensile.P.y - state.PFc.y))
                 : 0;
  return m.Es * tensile.Eps;
}

// The reference may point into slot, so slot has to outlive it.
const framecalc::sections::TPrzekroj& SectionAt(MemberContext& member, SectionSlot& slot, double x) {
  const MemberData& data = member.Design.Member;
  if (data.StartSection != data.EndSection) {
    InterpolatedSectionAt(*data.StartSection, *data.EndSection, slot, x / data.Length);
    return *slot.Section;
  }
  return *data.StartSection;
}

WorkingSectionEdges PrepareSectionAt(MemberContext& member, SectionSlot& slot, double x) {
  DesignContext& context = member.Design;
  OutlineState& outline = context.Outline;
  const double xRel = x / context.Member.Length;
  const double barDiameter = BarDiameters[context.Options.BarDiameterIndex];
  const double cMin = RoundDiameterUp(barDiameter);
  BuildSectionOutline(context, outline.OutlineVertices, outline.OutlineEdgesList, slot, xRel);
  outline.OutlineOrientation = OutlineArea(outline.OutlineVertices, outline.OutlineEdgesList) > 0 ? 1 : -1;

  WorkingSectionEdges result;
  int count = 0;
  double top = -1e10, bottom = 1e10;
  const TEdgeList& edges = outline.OutlineEdgesList;
  for (int i = 0; i < static_cast<int>(edges.size()); ++i) {
    const TEdge& e = *edges[static_cast<std::size_t>(i)];
    if (e.Part != 0) continue;
    ++count;
    const double mid = (outline.OutlineVertices[e.Vertex].y + outline.OutlineVertices[e.Vertex + 1].y) / 2;
    if (mid > top) {
      top = mid;
      result.TopEdge = i;
    }
    if (mid < bottom) {
      bottom = mid;
      result.BottomEdge = i;
    }
  }
  // An index too large for this section, such as 5 with 4 edges, goes back to 0.
  if (outline.CurrentEdge > count - 1) outline.CurrentEdge = 0;
  if (outline.CurrentEdge < static_cast<int>(edges.size())) {
    TEdge& current = *edges[static_cast<std::size_t>(outline.CurrentEdge)];
    // Has to precede the inset, which is given these edges with their covers.
    if (current.Cover < cMin) current.Cover = cMin;
  }
  InsetOutlineByCover(outline.OutlineVertices, outline.BarLineVertices, edges, outline.OutlineOrientation,
                      barDiameter);
  if (slot.Section != nullptr) {
    BuildSectionBarsAt(context, member.Record, outline.OutlineVertices, edges, *slot.Section, context.SectionBars,
                       xRel);
  }
  context.ZoneSegments.clear();
  context.ZoneSegments2.clear();
  context.OutlineSegments.clear();
  return result;
}

void ServiceSteelStrain(MemberContext& member, const SectionStateRec& state, double& epsS, double x,
                        int& statusTextId) {
  // ComputeSlenderness and the solver write to the state, so they get a copy and the caller's
  // stays as it was. Design is shared, though: its outline, bars and zone segments afterwards
  // belong to position x.
  SectionStateRec copy = state;
  MemberContext local(member.Design, member.Record, copy);
  local.Bar = member.Bar;
  local.DisplayDecimals = member.DisplayDecimals;
  local.ForcesFromResults = member.ForcesFromResults;
  local.Fcd = member.Fcd;
  local.Klt = member.Klt;
  ComputeSlenderness(local);
  SectionSlot slot;
  PrepareSectionAt(local, slot, x);
  if (slot.Section == nullptr) {
    if (statusTextId == 0) statusTextId = kMsgCrackedNoConvergence;
    epsS = 0;
    return;
  }
  const framecalc::sections::TPrzekroj& section = *slot.Section;
  const OutlineState& outline = member.Design.Outline;
  const std::optional<double> sigma = CrackedElasticState(local, section, member.Design.SectionBars,
                                                          outline.OutlineEdgesList, outline.OutlineVertices, copy);
  epsS = sigma.value_or(0) / member.Design.Es;
  if (!sigma && statusTextId == 0) statusTextId = kMsgCrackedNoConvergence;
}

void SectionFlangeDimensions(MemberContext& member, double& h, double& bw, double& b1, double& t2, double& b2,
                             double& t1, int momentSign, double x) {
  // Set before the early return; the other outputs keep the caller's values when the section has
  // no profile.
  t1 = t2 = 0;
  SectionSlot slot;
  const framecalc::sections::TPrzekroj& section = SectionAt(member, slot, x);
  if (section.Profiles.empty()) return;
  const framecalc::sections::TProfil& profile = *section.Profiles.front();
  constexpr double kMm = 0.001;
  switch (profile.FKsztalt) {
    case 'B':
      bw = b1 = b2 = profile.Fs * kMm;
      break;
    case 'I':
      bw = profile.Fg * kMm;
      b1 = profile.Fs2 * kMm;
      t1 = profile.Ft2 * kMm;
      b2 = profile.Fs * kMm;
      t2 = profile.Ft * kMm;
      break;
    case 'T':
      bw = profile.Fg * kMm;
      b1 = profile.Fs * kMm;
      t1 = profile.Ft * kMm;
      b2 = bw;
      t2 = 0;
      break;
    default:
      break;
  }
  h = profile.Fh * kMm;
  // A positive moment compresses the upper fibres (y up). The T's flange and
  // the I's second flange lie below in the profile's own axes, so they are
  // the compression flange of an unturned profile only under a negative
  // moment, and of a profile turned over only under a positive one.
  const double phi = std::fabs(profile.Ffi);
  // Makes b1 and t1 the compression flange. An unturned T with a 300 mm web and an 800 × 150 mm
  // flange gets b1 = 0.3, t1 = 0, b2 = 0.8 and t2 = 0.15 under a positive moment.
  if ((momentSign > 0 && phi < 45) || (momentSign < 0 && phi > 135)) {
    std::swap(b1, b2);
    std::swap(t1, t2);
  }
  if (phi > 45 && phi < 135) {
    std::swap(h, bw);
    t1 = t2 = 0;
  }
}

}  // namespace rcdesign
