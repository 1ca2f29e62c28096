/*
 * Deflection is computed by integrating curvature over zones that each keep one stiffness B.
 * CheckDeflection has to run first: it cuts the moment line of a result set into zones, finds a B
 * for each and leaves the lists in context.Service. DeflectionAt then makes the matching result
 * set current and integrates over those lists; the envelope, the largest value and the drawing
 * sample it. Moments are read from whichever set is current, so a zone list and the current set
 * have to belong together.
 */
#include "concdesold/checks/deflection84.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "concdesold/checks/member_shear84.h"
#include "concdesold/checks/result_sets84.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/section.h"
#include "rcdesign/checks/member/member_forces.h"

namespace concdesold {

namespace fm = framecalc::model;
namespace fk = framecalc::kernel;
using framecalc::kernel::kPi;

namespace {

double BarLength(const DesignContext& context, int bar) { return context.TaskBar(bar).Length; }

// The step sets how close two zeros of the moment line may lie and still be told apart by
// NextMomentZero.
int SamplesPerSegment(const fm::TPretRec& bar) { return bar.Segments.size() > 1 ? 8 : 16; }

// Nodes and weights of the 8-point Gauss–Legendre rule on −1..1.
constexpr std::array<double, 8> kGaussNodes{-0.9602898564975363, -0.7966664774136267, -0.5255324099163290,
                                            -0.1834346424956498, 0.1834346424956498,  0.5255324099163290,
                                            0.7966664774136267,  0.9602898564975363};
constexpr std::array<double, 8> kGaussWeights{0.1012285362903763, 0.2223810344533745, 0.3137066458778873,
                                              0.3626837833783620, 0.3626837833783620, 0.3137066458778873,
                                              0.2223810344533745, 0.1012285362903763};

// Second moment (cm⁴) of the section at relative position xRel with its
// bars transformed by α, about their common centroid.
double TransformedInertia(DesignContext& context, const rcdesign::ZelbetRecord& design, double xRel) {
  rcdesign::OutlinePoints vertices{};
  rcdesign::TEdgeList edges;
  rcdesign::SectionSlot slot;
  TZCollection bars;
  BuildSectionEdges(context, vertices, edges, slot, xRel);
  if (slot.Section == nullptr) return 0;
  BuildBarCollection(context, design, vertices, edges, *slot.Section, bars, xRel);
  const double alpha = ModularRatio(context);
  const double own = FloatSign(slot.Section->JBend) != 0 ? slot.Section->JBend : slot.Section->Jx;
  double bars1 = 0, bars2 = 0, barsArea = 0;
  for (const auto& bar : bars.Items) {
    if (bar->Present == 0) continue;
    // The sign of Diameter is dropped, so a negative entry counts with its full area; 16 mm gives
    // r = 0.8 cm and 2.01 cm² before α.
    const double r = std::fabs(bar->Diameter) / 20;  // cm
    const double area = alpha * kPi * r * r;
    const double y = bar->Centre.y / 10;
    barsArea += area;
    bars1 += area * y;
    bars2 += area * y * y;
  }
  // The section's own area enters without a first moment, so y has to be measured from its
  // centroid. With 1000 cm² and transformed bars of 100 cm² at y = −22 cm, yc is −2 cm and 48400 −
  // 1100·4 = 44000 cm⁴ is added to the own moment.
  const double ared = slot.Section->Area + barsArea;
  const double yc = ared != 0 ? bars1 / ared : 0;
  return own + bars2 - ared * yc * yc;
}

double RoundedMoment(const DesignContext& context, double m) {
  return rcdesign::RoundToDisplay(m, context.DisplayDecimals);
}

}  // namespace

// Index 1 and 6 m give 6000 / 200 = 30 mm; index 9 is held at the last entry of the second table,
// 40 mm, whatever the length.
double AllowedDeflection(const rcdesign::ZelbetRecord& design, double length) {
  const int i = design.DeflectionLimitIndex;
  if (i < 4) return length * 1000 / kAllowedDeflectionDivisors[static_cast<std::size_t>(i)];
  return kAllowedDeflectionsMm[static_cast<std::size_t>(std::min(i - 4, 2))];
}

// For scheme 0, length 6, x = 2 and ξ = 3 give 2·(1 − 3/6) = 1, and the same with x and ξ
// exchanged. Schemes 1 and 2 are negative between the fixed end and the load and zero beyond it.
double UnitLoadMoment(int scheme, double xi, double x, double length) {
  switch (scheme) {
    case 0:
      return std::min(x, xi) * (1 - std::max(x, xi) / length);
    case 1:
      return xi < x ? xi - x : 0;
    case 2:
      return xi > x ? x - xi : 0;
    case 3:
      return length - std::max(x, xi);
    case 4:
      return std::min(x, xi);
    default:
      return 0;
  }
}

// x is both start and result, so the caller passes it back in for the next zone. On the way
// zone.Mz keeps the moment of largest magnitude met so far.
void NextMomentZero(DesignContext& context, int bar, const rcdesign::ZelbetRecord& design, TSztywnosc& zone,
                    double& x) {
  const fm::TPretRec& record = context.TaskBar(bar);
  const bool withTotal = design.LongTermOnly != 0;
  const auto totalAt = [&](int side, double p) {
    // The walk reads the caller's result set, so the switch to the total set is confined to this
    // one read.
    const UseResultSet total(context, ResultSet84::Total);
    return fm::BarForcesAt(context.Task(), bar, side, p);
  };
  const auto govern = [&](int side, double p, double m) {
    // N is taken where the governing moment stands, so Mz and Nz occur together and Nz need not be
    // the largest N of the zone. Mt and Nt come from the same point, and are filled only when
    // LongTermOnly is set.
    zone.Mz = RoundedMoment(context, m);
    zone.Nz = fm::BarValueAt(context.Task(), fm::BarAxialAt, bar, side, p);
    if (withTotal) {
      const fm::TBarForces t = totalAt(side, p);
      zone.Mt = t.M;
      zone.Nt = t.N;
    }
  };
  const auto momentAt = [&](int side, double p) {
    return fm::BarValueAt(context.Task(), fm::BarMomentAt, bar, side, p);
  };
  govern(1, x, momentAt(1, x));
  // The start compares rounded: a zero found to the display digits is 0.
  double previous = zone.Mz;
  double previousX = x;
  const int n = SamplesPerSegment(record);
  for (const fm::TPrzedzialRec& segment : record.Segments) {
    const double step = (segment.XTo - segment.XFrom) / n;
    for (int i = 0; i <= n; ++i) {
      const double p = segment.XFrom + i * step;
      if (FloatSign(p - x) <= 0) continue;
      // Where segments abut, their common point is sampled twice, as an end with side 1 and as a
      // start with side −1, so both values of a moment jump are seen.
      const int side = i == 0 ? -1 : 1;
      const double m = momentAt(side, p);
      if (std::fabs(m) > std::fabs(zone.Mz)) govern(side, p, m);
      const int change = FloatSign(m) * FloatSign(previous);
      // A sign change between those two samples is a jump with no zero to search for, so the zone
      // ends at the boundary itself.
      if (i == 0 && change < 0) {
        x = p;
        return;
      }
      // A zero sample ends the zone only after a nonzero moment has been met; a leading stretch
      // without moment is passed over and joins the zone that follows.
      if (FloatSign(m) == 0 && FloatSign(zone.Mz) != 0) {
        x = p;
        return;
      }
      if (change < 0) {
        // Halve the step towards the zero until M shows 0 to the display digits.
        double lo = previousX, hi = p;
        // lo keeps this sign and hi the other, so the zero stays between them. For a straight line
        // from 10 at 2 m to −5 at 3 m, the first middle gives 2.5, lo moves to 2.5 m and the
        // search closes in on 2.667 m.
        const int loSign = FloatSign(previous);
        double mid = (lo + hi) / 2;
        for (int k = 0; k < 200; ++k) {
          mid = (lo + hi) / 2;
          const double mm = momentAt(1, mid);
          if (FloatSign(RoundedMoment(context, mm)) == 0) break;
          if (FloatSign(mm) == loSign) lo = mid;
          else hi = mid;
        }
        x = mid;
        return;
      }
      previous = m;
      previousX = p;
    }
  }
  x = BarLength(context, bar);
}

void BuildStiffnessZones(DesignContext& context, TSztywnoscList& list, ResultSet84 set,
                         const rcdesign::ZelbetRecord& design) {
  list.clear();
  const UseResultSet current(context, set);
  std::vector<int> bars{context.Bar};
  const fm::TPretRec& member = context.MemberBar();
  if (context.Shared.Member.StartSection != context.Shared.Member.EndSection && member.Link > 0) {
    // A member of varying section comes as its sub-bars, end to end; the
    // last one takes what the rounded lengths of the others leave.
    bars.clear();
    // Sub-bars are numbered consecutively from Link; the second condition keeps the numbers inside
    // the bar table.
    for (int k = 0; k < context.Task().SubBarsPerTaperedBar && member.Link + k <= context.Task().BarRecordCount; ++k)
      bars.push_back(member.Link + k);
  }
  double shift = 0;
  for (std::size_t k = 0; k < bars.size(); ++k) {
    const int bar = bars[k];
    const double length = BarLength(context, bar);
    if (k > 0) shift += BarLength(context, bars[k - 1]);
    double x = 0;
    // Each pass starts where the last one stopped, so zones join without gaps, and a bar gets at
    // least one zone even if M is zero throughout. Positions are local to the bar until shift is
    // added: with sub-bars of 2 m, the third one's first zone starts at 4 m.
    do {
      auto zone = std::make_unique<TSztywnosc>();
      zone->xs = x;
      NextMomentZero(context, bar, design, *zone, x);
      zone->xe = x;
      zone->xs += shift;
      zone->xe += shift;
      list.push_back(std::move(zone));
    } while (FloatSign(x - length) < 0);
  }
}

double ZoneStiffness(const DesignContext& context, const rcdesign::ZelbetRecord& design, TSztywnosc& zone,
                     ZoneWork& work, bool longTerm, double n, double m) {
  const double eb = context.Eb;
  // The factor turns cm⁴ into m⁴: 27000 MPa and 200000 cm⁴ give 54 MN·m². A CarriedValue2 of 2
  // then lowers the long-term value to 18.
  zone.B0 = eb * zone.Ired * 1e-8;
  if (longTerm) zone.B0 /= 1 + design.CarriedValue2;
  const double nu = longTerm ? design.CarriedValue1 : 0.5;
  CrackRecord& c = work.crack;
  c.N = n;
  c.M = m;
  SteelStressTerms(context, design, work.S, c, nu, work.x);
  zone.psiS = 1;
  zone.phiLs = longTerm ? 0.8 : (design.SteelIndex <= 3 ? 1.0 : 1.1);
  // The lambda reads psiS and the crack terms at the time of the call, so both must be final
  // before it runs. The factor 10000 brings As from cm² to m².
  const auto cracked = [&] {
    return c.z * zone.h0 / (zone.psiS / (kEs * zone.As) * 10000 + 0.9 / (nu * eb * c.Ab));
  };
  if (FloatSign(n) != 0) {
    if (std::fabs(c.Nes) < c.Nfes) return zone.B0;
    const double r = FloatSign(c.Ns) != 0 ? std::fabs(c.Nfs) / std::fabs(c.Ns) : 0;
    // For r = 0.5 and phiLs = 1 this is 1.3 − 0.5 − 0.5/3.75 = 0.667.
    double psi = std::min(1.0, 1.3 - zone.phiLs * r - (1 - r) / (6 - 4.5 * r));
    if (longTerm && r > 1) psi = std::max(psi, 0.5);
    zone.psiS = psi;
    zone.Bc = cracked();
    return zone.Bc;
  }
  const double mfp = c.Mfp;
  // Without axial force there are three ranges: B0 below 0.8·Mfp, Bi from there up to beta·Mfp,
  // and Bc from beta·Mfp on.
  if (0.8 * mfp > std::fabs(m)) return zone.B0;
  double psi = FloatSign(m) != 0 ? 1.3 - zone.phiLs * zone.beta * mfp / std::fabs(m) : 1;
  psi = std::min(psi, 1.0);
  psi = std::max(psi, longTerm ? 0.5 : (design.SteelIndex <= 3 ? 0.3 : 0.2));
  zone.psiS = psi;
  const bool between = std::fabs(m) < zone.beta * mfp;
  if (between) {
    // In the middle range Bc is wanted at its upper end, so the crack terms are computed again for
    // M = beta·Mfp, while psiS keeps the value found for the actual moment.
    c.M = FloatSign(m) * zone.beta * mfp;
    SteelStressTerms(context, design, work.S, c, nu, work.x);
  }
  zone.Bc = cracked();
  // This is a straight line from B0 at 0.8·Mfp to Bc at beta·Mfp. With Mfp = 10, beta = 1.4, B0 =
  // 50 and Bc = 20, a moment of 11 lies halfway and gives 35.
  zone.Bi = zone.B0 * (1 - (std::fabs(m) - 0.8 * mfp) * (1 - zone.Bc / zone.B0) / mfp / (zone.beta - 0.8));
  // A Bc above B0 would make the stiffness grow with cracking, so B0 is the ceiling for Bi.
  if (zone.Bc > zone.B0) zone.Bi = zone.B0;
  return between ? zone.Bi : zone.Bc;
}

void PrepareZoneStiffness(DesignContext& context, rcdesign::ZelbetRecord& design, const SectionStateRec84& S,
                          TSztywnosc& zone, bool longTerm, ZoneWork& work) {
  const double length = BarLength(context, context.Bar);
  work.x = (zone.xs + zone.xe) / 2;
  work.S = S;
  work.crack = {};
  const SectionShape84 shape = SectionShapeAt(context, work.x, zone.Mz);
  zone.h = shape.h;
  // An eccentricity above 5h makes the zone count as pure bending. With h = 0.5 m, M = 100 and N =
  // 30 it is 3.33 m against 2.5 m, so N is dropped; this has to precede the copy into work.crack.
  if (FloatSign(zone.Nz) != 0 && 5 * zone.h < std::fabs(zone.Mz / zone.Nz)) zone.Nz = zone.Nt = 0;
  work.crack.N = zone.Nz;
  work.crack.M = zone.Mz;
  CrackSectionState(context, 1, design, work.S, work.crack, work.x);
  if (work.crack.iterFailed != 0) work.failed = true;
  zone.Ired = TransformedInertia(context, design, work.x / length);
  ComputeCrackingForces(context, design, work.S, work.crack, work.x);
  zone.h0 = work.S.h0;
  zone.As = work.S.Fa;
  zone.Asc = work.S.Fac;
  zone.a = work.S.a;
  zone.ac = work.S.ac;
  // 1e-4 turns cm² into m². As = 10 cm², h0 = 0.46 m and b = 0.25 m give mu = 0.0087 and beta =
  // 1.115; the cap of 1.4 takes over below mu = 0.0025.
  zone.mu = zone.As / zone.h0 / shape.b * 1e-4;
  zone.beta = std::min(1.4, FloatSign(zone.mu) != 0 ? (zone.mu + 0.001) / zone.mu : 1e20);
  // B is not set on this path, which is why CurvatureAt tests As before it divides by B.
  if (FloatSign(zone.As) == 0) {
    work.noTensionSteel = true;
    return;
  }
  if (design.LongTermOnly == 0 || FloatSign(zone.Nz) != 0) {
    zone.B = ZoneStiffness(context, design, zone, work, longTerm, zone.Nz, zone.Mz);
    return;
  }
  // Read before ZoneStiffness writes to work.crack. Below the limit, B is the mean of the
  // stiffness under the long-term moment and under the total one, the latter held at the limit:
  // with a limit of 14, Mz = 10 and Mt = 20, the second call uses 14.
  const double mf = work.crack.Mfp;
  const double limit = zone.beta * mf;
  if (limit > std::fabs(zone.Mz)) {
    const double own = ZoneStiffness(context, design, zone, work, longTerm, zone.Nz, zone.Mz);
    const double totalM = limit > std::fabs(zone.Mt) ? zone.Mt : FloatSign(zone.Mz) * limit;
    const double total = ZoneStiffness(context, design, zone, work, longTerm, zone.Nt, totalM);
    zone.B = (own + total) / 2;
  } else {
    zone.B = ZoneStiffness(context, design, zone, work, longTerm, zone.Nz, zone.Mz);
  }
}

double CurvatureAt(const DesignContext& context, const TSztywnosc& zone, double xi) {
  const int bar = context.Bar;
  const double m = fm::BarValueAt(context.Task(), fm::BarMomentAt, bar, -1, xi);
  double n = fm::BarValueAt(context.Task(), fm::BarAxialAt, bar, -1, xi);
  if (FloatSign(n) != 0 && 5 * zone.h < std::fabs(m / n)) n = 0;
  if (FloatSign(zone.As) == 0) return 0;
  // B equal to B0 marks an uncracked zone. The factor reconciles kNm with MN·m²: 50 kNm over 20
  // MN·m² is 0.0025 1/m.
  if (FloatSign(n) == 0 || FloatSign(zone.B - zone.B0) == 0) return m / zone.B * 0.001;
  const double length = BarLength(context, bar);
  double e = m / n;
  // Slender members get a larger eccentricity: 12 m with h = 0.4 m gives s = 0.429 and a factor of
  // 1.184.
  if (length / zone.h > 20) {
    const double s = length / (70 * zone.h);
    e *= s * s + 1;
  }
  const double sM = FloatSign(m);
  // The first term takes N about the tension steel, h0 − h/2 from mid-height, and the second adds
  // the share of N itself; the factor 10 comes from kN, cm² and MPa together.
  return sM * (std::fabs(n * (e - sM * (zone.h0 - zone.h / 2))) / zone.B * 0.001 +
               n / zone.h0 * zone.psiS / zone.As / kEs * 10);
}

double DeflectionIntegral(const DesignContext& context, const rcdesign::ZelbetRecord& design,
                          const TSztywnoscList& list, double x) {
  const fm::TPretRec& bar = context.MemberBar();
  const int scheme = MemberScheme(design);
  const double length = bar.Length;
  const auto piece = [&](const TSztywnosc& zone, double a, double b) {
    double sum = 0;
    for (std::size_t i = 0; i < kGaussNodes.size(); ++i) {
      // Maps the Gauss nodes from −1..1 to a..b; the half-length reappears as a factor of the sum.
      const double xi = (b - a) / 2 * kGaussNodes[i] + (a + b) / 2;
      sum += kGaussWeights[i] * CurvatureAt(context, zone, xi) * UnitLoadMoment(scheme, xi, x, length);
    }
    return sum * (b - a) / 2;
  };
  double total = 0;
  for (const auto& zone : list) {
    double split = -1;
    for (const fm::TPrzedzialRec& segment : bar.Segments) {
      // A segment start within 2 cm of a zone end is ignored, which avoids splitting off a sliver.
      // Zone positions are not negative, so −1 can stand for no split.
      if (zone->xs + 0.02 < segment.XFrom && segment.XFrom < zone->xe - 0.02) {
        split = segment.XFrom;
        break;
      }
    }
    if (split < 0) total += piece(*zone, zone->xs, zone->xe);
    else total += piece(*zone, zone->xs, split) + piece(*zone, split, zone->xe);
  }
  return total;
}

void CheckDeflection(DesignContext& context, rcdesign::ZelbetRecord& design, const SectionStateRec84& S) {
  ServiceState84& service = context.Service;
  if (service.WaitCursor) service.WaitCursor(true);
  bool failed = false;
  bool noSteel = false;
  const auto prepare = [&](TSztywnoscList& list, ResultSet84 set, bool longTerm) {
    BuildStiffnessZones(context, list, set, design);
    // BuildStiffnessZones selects the set for its own run; the preparation needs it current as
    // well.
    const UseResultSet current(context, set);
    for (const auto& zone : list) {
      ZoneWork work;
      PrepareZoneStiffness(context, design, S, *zone, longTerm, work);
      failed = failed || work.failed;
      noSteel = noSteel || work.noTensionSteel;
    }
  };
  if (design.LongTermOnly != 0) {
    // Emptied so that no zones of an earlier run with LongTermOnly off remain.
    service.Stiffness1.clear();
    service.Stiffness2.clear();
    prepare(service.Stiffness3, ResultSet84::LongTerm, true);
  } else {
    prepare(service.Stiffness1, ResultSet84::Total, false);
    prepare(service.Stiffness2, ResultSet84::LongTerm, false);
    prepare(service.Stiffness3, ResultSet84::LongTerm, true);
  }
  if (service.WaitCursor) service.WaitCursor(false);
  service.StiffnessIncomplete = noSteel || failed;
  if (noSteel) NotifyCheckMessage(kTextNoTensionSteel);
  if (failed) NotifyCheckMessage(kTextNoIterationSolution);
}

double DeflectionAt(DesignContext& context, const rcdesign::ZelbetRecord& design, SectionStateRec84& S, double x) {
  const ServiceState84& service = context.Service;
  // The long-term path computes f3 alone, so old values of f1 and f2 must not linger in S.
  S.f1 = S.f2 = 0;
  if (design.LongTermOnly != 0) {
    const UseResultSet longTerm(context, ResultSet84::LongTerm);
    S.f3 = DeflectionIntegral(context, design, service.Stiffness3, x);
    return S.f3;
  }
  {
    const UseResultSet total(context, ResultSet84::Total);
    S.f1 = DeflectionIntegral(context, design, service.Stiffness1, x);
  }
  const UseResultSet longTerm(context, ResultSet84::LongTerm);
  S.f2 = DeflectionIntegral(context, design, service.Stiffness2, x);
  S.f3 = DeflectionIntegral(context, design, service.Stiffness3, x);
  // The long-term share is taken out at short-term stiffness and put back at long-term stiffness:
  // 12 − 8 + 14 = 18 mm.
  return S.f1 - S.f2 + S.f3;
}

void DeflectionEnvelope(DesignContext& context, double& x, double& f, int& side, SectionStateRec84& S,
                        const rcdesign::ZelbetRecord& design) {
  const std::vector<fm::TPrzedzialRec> segments = context.MemberBar().Segments;
  const int n = segments.size() > 1 ? 8 : 16;
  double best = 0, bestX = 0, refine = 0;
  int bestSide = 1;
  // The strict comparison keeps the first of equal places, and a member without deflection reports
  // x = 0. Only a best point inside a segment asks for the finer pass.
  const auto visit = [&](double p, int s, double step, bool inner) {
    const double v = std::fabs(DeflectionAt(context, design, S, p));
    if (v > best) {
      best = v;
      bestX = p;
      bestSide = s;
      refine = inner ? step / n : 0;
    }
  };
  for (const fm::TPrzedzialRec& segment : segments) {
    const double step = (segment.XTo - segment.XFrom) / n;
    for (int i = 0; i <= n; ++i) visit(segment.XFrom + i * step, i == 0 ? -1 : 1, step, i != 0 && i != n);
  }
  if (refine > 0) {
    // Copied because visit changes bestX and refine during the pass. With n = 16 and a step of 0.5
    // m, it covers 0.25 m to either side in steps of 0.031 m.
    const double centre = bestX;
    const double step = refine;
    for (int i = 0; i <= n; ++i) visit(centre + (i - n / 2) * step, 1, 0, false);
  }
  x = bestX;
  f = best;
  side = bestSide;
}

double LargestDeflection(DesignContext& context, const rcdesign::ZelbetRecord& design, SectionStateRec84& S,
                         double& x) {
  double f = 0;
  int side = 1;
  DeflectionEnvelope(context, x, f, side, S, design);
  // The envelope returns a magnitude and leaves S at the point visited last, so this call restores
  // the sign and the parts at x.
  return DeflectionAt(context, design, S, x);
}

void DrawDeflectionLine(platform::Dc& dc, DesignContext& context, const rcdesign::ZelbetRecord& design,
                        SectionStateRec84& S, double scale) {
  const fm::TPretRec bar = context.MemberBar();
  const fk::WorldMappingState& mapping = fk::WorldMapping();
  const platform::Pen pen = platform::Pen::Solid(
      static_cast<std::int32_t>(std::nearbyint(2 * mapping.WorldTextScale)), fk::ColorRGB(fk::Parametry2D().KolorWyroznione));
  const platform::Pen previous = dc.SelectPen(pen);
  double xMax = 0, fMax = 0;
  int side = 1;
  DeflectionEnvelope(context, xMax, fMax, side, S, design);
  // The largest ordinate is drawn as scale times a tenth of the length: 6 m, 0.02 m and scale 1
  // give k = 30 and 0.6 m. Zero deflection draws the axis.
  const double k = FloatSign(fMax) != 0 ? scale * bar.Length / fMax * 0.1 : 0;
  double x0 = 0, y0 = 0;
  if (bar.NodeA >= 1) {
    x0 = context.TaskNode(bar.NodeA).X;
    y0 = context.TaskNode(bar.NodeA).Y;
  }
  const int n = SamplesPerSegment(bar);
  for (const fm::TPrzedzialRec& segment : bar.Segments) {
    platform::PointList points;
    const double step = (segment.XTo - segment.XFrom) / n;
    for (int i = 0; i <= n; ++i) {
      const double s = segment.XFrom + i * step;
      const double off = -DeflectionAt(context, design, S, s) * k;
      const double wx = x0 + s * bar.CosA - off * bar.SinA;
      const double wy = y0 + s * bar.SinA + off * bar.CosA;
      points.push_back({fk::WorldToDevX(wx), fk::WorldToDevY(wy)});
    }
    dc.Polyline(points);
  }
  // The old pen goes back before the new one leaves scope, so the device context does not keep a
  // destroyed pen.
  dc.SelectPen(previous);
}

}  // namespace concdesold
