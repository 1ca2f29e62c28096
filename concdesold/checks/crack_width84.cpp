/*
 * Computes the crack widths of a reinforced concrete member at a point and searches the member for
 * the largest one. At each point the service forces are read, the section with its bars is built
 * and solved for a strain plane, and the cracking forces decide whether a perpendicular width is
 * worked out; the oblique width comes from shear, stirrups and bent bars. The steps share one
 * CrackRecord and one SectionStateRec84, and later steps read what earlier ones left there, so the
 * order forces, section, cracking forces, widths must be kept. Values such as 1e20 stand for an
 * unbounded eccentricity, spacing or width and run on through the formulas.
 */
#include "concdesold/checks/crack_width84.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "concdesold/checks/capacity_check84.h"
#include "concdesold/checks/result_sets84.h"
#include "concdesold/checks/stirrup_zones84.h"
#include "concdesold/checks/strengths.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"

namespace concdesold {

namespace fm = framecalc::model;
namespace fs = framecalc::sections;
using framecalc::kernel::kPi;

namespace {

double Sign(double v) { return FloatSign(v); }

double BarLength(const DesignContext& context) { return context.MemberBar().Length; }

double RoundTo4(double v) { return std::nearbyint(v * 1e4) / 1e4; }

}  // namespace

double AllowedCrackWidth(const rcdesign::ZelbetRecord& design) {
  const std::size_t i = std::min<std::size_t>(design.CrackLimitIndex, kAllowedCrackWidths.size() - 1);
  return kAllowedCrackWidths[i];
}

double ModularRatio(const DesignContext& context) { return kEs / context.Eb; }

// The line meets both constants, (0.45 - 0.05) * 5 = 2 and (0.45 - 0.25) * 5 = 1, so the width has
// no jump at the limits; af0 = 1e-4 m gives 1.75.
double CrackWidthFactor(double af0) {
  if (af0 <= 5e-5) return 2;
  if (af0 < 2.5e-4) return (0.45 - 1000 * af0) * 5;
  return 1;
}

// Without a start section or a profile the result stays all zeros. Profile dimensions are scaled
// by 0.001 to metres and areas by 1e-4 to square metres.
SectionShape84 SectionShapeAt(const DesignContext& context, double x, double m) {
  SectionShape84 shape;
  const fs::TPrzekroj* s0 = context.Shared.Member.StartSection;
  const fs::TPrzekroj* s1 = context.Shared.Member.EndSection;
  if (s0 == nullptr) return shape;
  // The slot is declared outside the branch because section may take its pointer from it and is
  // read down to the last return.
  rcdesign::SectionSlot slot;
  const fs::TPrzekroj* section = s0;
  if (s1 != nullptr && s1 != s0) {
    rcdesign::InterpolatedSectionAt(*s0, *s1, slot, x / BarLength(context));
    if (slot.Section != nullptr) section = slot.Section;
  }
  if (section->Profiles.empty()) return shape;
  const fs::TProfil& p = *section->Profiles.front();
  shape.A = (FloatSign(p.FPole) != 0 ? p.FPole : section->Area) * 1e-4;
  const double angle = p.Ffi;
  const bool quarterTurn = FloatSign(std::fabs(angle) - 90) == 0;
  if (p.FKsztalt == 'I' || p.FKsztalt == 'T') {
    // On its side the profile counts as a rectangle Fs deep and Fh wide: ht and hc stay 0 and bt =
    // bc = b, so the flange terms of the later formulas vanish.
    if (quarterTurn) {
      shape.h = p.Fs * 0.001;
      shape.b = shape.bt = shape.bc = p.Fh * 0.001;
      return shape;
    }
    shape.h = p.Fh * 0.001;
    shape.b = p.Fg * 0.001;
    if (p.FKsztalt == 'I') {
      // A profile without its own second flange has two equal ones.
      const bool twoGiven = FloatSign(p.Fs2) != 0;
      shape.bt = (twoGiven ? p.Fs2 : p.Fs) * 0.001;
      shape.ht = (twoGiven ? p.Ft2 : p.Ft) * 0.001;
      shape.bc = p.Fs * 0.001;
      shape.hc = p.Ft * 0.001;
    } else {
      shape.bt = p.Fs * 0.001;
      shape.ht = p.Ft * 0.001;
      shape.bc = shape.b;
      shape.hc = 0;
    }
    const bool upsideDown = FloatSign(std::fabs(angle) - 180) == 0;
    // The flanges change places when exactly one of the two reversals holds: turned by 180 degrees
    // with m > 0, or upright with m < 0. With both, or with m = 0, they stay as set above.
    if ((m > 0 && upsideDown) || (m < 0 && FloatSign(angle) == 0)) {
      std::swap(shape.bt, shape.bc);
      std::swap(shape.ht, shape.hc);
    }
    return shape;
  }
  shape.h = (quarterTurn ? p.Fs : p.Fh) * 0.001;
  shape.b = (quarterTurn ? p.Fh : p.Fs) * 0.001;
  shape.bt = shape.bc = shape.b;
  return shape;
}

void CrackSectionState(DesignContext& context, int side, rcdesign::ZelbetRecord& design, SectionStateRec84& S,
                       CrackRecord& crack, double x) {
  const double length = BarLength(context);
  // With almost no moment, a point on a member end is moved 0.01 m inside before the section is
  // built. Only this local x moves; the caller's x is unchanged.
  if (std::fabs(crack.M) < 0.1) {
    if (FloatSign(x) == 0) x = 0.01;
    else if (FloatSign(x - length) == 0) x = length - 0.01;
  }
  rcdesign::OutlinePoints vertices{};
  rcdesign::TEdgeList edges;
  rcdesign::SectionSlot slot;
  TZCollection bars;
  BuildSectionEdges(context, vertices, edges, slot, x / length);
  // Without a section S and crack.u keep the values they came in with.
  if (slot.Section == nullptr) return;
  BuildBarCollection(context, design, vertices, edges, *slot.Section, bars, x / length);
  ComputeSectionAtX(context, context.Bar, side, *slot.Section, x, design, bars, S);
  // The check is uniaxial, so the moments about the other axis are cleared after ComputeSectionAtX
  // has filled S and before the capacity iteration reads them.
  S.My = 0;
  S.MyDes = 0;
  if (!CheckSectionCapacity(context, *slot.Section, vertices, edges, bars, S)) crack.iterFailed = 1;
  // The service checks take the steel of the side the moment tensions: the
  // limit state also strains in tension bars just under its neutral axis,
  // which are no tension reinforcement.
  SteelSidesWithCentroids(bars, S);

  // Sums the perimeters of the bars strained in tension by the plane that the capacity check left
  // in S, so it must run after that check. Diameters are in mm and u in m: four bars of 16 mm give
  // about 0.201 m.
  crack.u = 0;
  for (const auto& bar : bars.Items) {
    if (bar->Present == 0) continue;
    const double strain = S.plane.e0 + S.plane.k1 * bar->Centre.y - S.plane.k2 * bar->Centre.x;
    if (strain > 0) crack.u += kPi * std::fabs(bar->Diameter) * 0.001;
  }
  double upper = 0, lower = 0;
  for (const auto& e : edges) {
    if (e->Part != 0) continue;
    upper = std::max(upper, vertices[e->Vertex].y);
    lower = std::min(lower, vertices[e->Vertex].y);
  }
  // Distance in metres from a steel centroid to the outline edge on its own side, rounded to whole
  // millimetres: upper = 300 and y = 260 give 0.040. A centroid at 0 is taken as no steel on that
  // side, and the design cover stands in.
  const auto coverOf = [&](double y) {
    if (FloatSign(y) == 0) return std::nearbyint(design.Cover * 1000) / 1000;
    return std::nearbyint(y > 0 ? upper - y : y - lower) / 1000;
  };
  S.a = coverOf(S.yNa);
  S.ac = coverOf(S.yNac);
}

void ComputeCrackingForces(const DesignContext& context, const rcdesign::ZelbetRecord& design, SectionStateRec84& S,
                           CrackRecord& crack, double x) {
  {
    // The record is reused from point to point, so everything derived is reset here; only the
    // forces and the results of CrackSectionState survive. An uncracked point therefore leaves no
    // stress or spacing from the previous one.
    CrackRecord cleared;
    cleared.N = crack.N;
    cleared.M = crack.M;
    cleared.V = crack.V;
    cleared.Vlt = crack.Vlt;
    cleared.iterFailed = crack.iterFailed;
    cleared.u = crack.u;
    crack = cleared;
  }
  // Fa is changed in place, so S must be freshly filled before each call or Fac would be added
  // again. CrackWidthAtPoint works on a copy of S for this reason.
  if (FloatSign(crack.M) == 0 && FloatSign(crack.N) > 0) S.Fa += S.Fac;  // all steel in tension
  crack.e0 = FloatSign(crack.N) != 0 ? crack.M / crack.N : 1e20;
  const SectionShape84 shape = SectionShapeAt(context, x, crack.M);
  const double h = shape.h, b = shape.b;
  S.h0 = h - S.a;
  if (FloatSign(S.Fa) == 0) S.ac = 0;
  // Beyond an eccentricity of five depths the axial force is dropped and the point is treated as
  // pure bending. With h = 0.5 m, N = 10 kN and M = 30 kNm, e0 = 3 m exceeds 2.5 m, so N becomes 0
  // and the later tests on N take the bending path.
  if (5 * h < std::fabs(crack.e0)) {
    crack.N = 0;
    crack.e0 = 1e20;
  }
  const double alpha = ModularRatio(context);
  const double rbzk = BetonRbzk(design, context);
  crack.A = shape.A;
  crack.Ared = crack.A + 2 * alpha * (S.Fa + S.Fac) * 1e-4;
  // Plastic modulus of the cracking section: the rectangle gives 0.292 b h², and steel and flange
  // overhangs add to it. For 0.3 x 0.5 m without steel it is 0.0219 m³; with a strength of 1.5
  // MPa, Mfp is then 32.85 kNm, the factor 1000 turning MNm into kNm.
  crack.Wpl = b * h * h *
              (0.292 + 1.5 * alpha * (0.1 * S.Fa + S.Fac) * 1e-4 / (b * h) + 0.15 * (shape.bc - b) * shape.hc / (b * h) +
               0.75 * (shape.bt - b) * shape.ht / (b * h));
  crack.Mfp = rbzk * crack.Wpl * 1000;
  if (FloatSign(std::fabs(crack.M) - crack.Mfp) > 0) crack.cracked = 1;
  // With N = 0 the eccentricity of 1e20 makes Nf practically zero, and the test below cannot fire,
  // so only the moment test decides.
  if (FloatSign(crack.N) >= 0) {
    crack.Nf = rbzk * 1000 / (std::fabs(crack.e0) / crack.Wpl + 1 / crack.Ared);
    if (FloatSign(crack.N - crack.Nf) > 0) crack.cracked = 1;
  }
  if (FloatSign(crack.N) < 0) {
    // Under compression the moment test above does not count; the result is decided afresh from
    // the axial force with an eccentricity enlarged for slenderness. A 7 m member 0.5 m deep has 7
    // / 35 = 0.2 and a factor of 1.04.
    crack.cracked = 0;
    const double slender = BarLength(context) / (70 * h);
    crack.e0c = std::fabs(crack.e0) * (1 + slender * slender);
    // Only an eccentricity beyond Wpl / Ared puts the edge into tension and keeps the denominator
    // below positive. Otherwise Nf = 1e20 means that no compressive force cracks the section.
    if (FloatSign(crack.e0c - crack.Wpl / crack.Ared) > 0) {
      crack.Nf = rbzk * 1000 / (crack.e0c / crack.Wpl - 1 / crack.Ared);
      if (FloatSign(std::fabs(crack.N) - crack.Nf) > 0) crack.cracked = 1;
    } else {
      crack.Nf = 1e20;
    }
  }
  crack.Nf = std::fabs(crack.Nf);
}

void CompressionZoneLever(const DesignContext& context, const rcdesign::ZelbetRecord& design,
                          const SectionStateRec84& S, CrackRecord& crack, const SectionShape84& shape, double b,
                          double nu) {
  const double alpha = ModularRatio(context);
  const double rbk = BetonRbk(design, context);
  const double h0 = S.h0;
  const double hc = shape.hc;
  const double mu = S.Fa * 1e-4 / (b * h0);
  // sN is zero exactly where FloatSign takes N as zero, so the tests on sN below agree with the
  // caller's choice between Nes and M, and es = 1e20 is not used in xiOf.
  const double sN = Sign(crack.N);
  const double sM = Sign(crack.M);
  crack.phiF = (shape.bc - b) * hc / (b * h0);
  crack.phiS = alpha * S.Fac * 1e-4 / (nu * b * h0);
  crack.lambda = (1 - hc / (2 * h0)) * crack.phiF + (1 - S.ac / h0) * crack.phiS;
  const auto xiOf = [&](double delta) {
    double xi = 1 / (1.8 + (1 + 5 * (delta + crack.lambda)) / (10 * mu * alpha));
    if (sN != 0) xi -= sN * (1.5 + crack.phiF + crack.phiS) / (5 * sN + 11.5 * std::fabs(crack.es) / h0);
    return xi;
  };
  // Without flange and compression steel this reduces to h0 * (1 - xi / 2): h0 = 0.46 m and xi =
  // 0.3 give 0.391 m.
  const auto leverOf = [&](double xi) {
    return h0 * (1 - (xi * xi + hc / h0 * crack.phiF + 2 * S.ac / h0 * crack.phiS) /
                         (2 * (xi + crack.phiF + crack.phiS)));
  };
  crack.deltaF = crack.Nfes / (rbk * b * h0 * h0) * 0.001;
  crack.xif = xiOf(crack.deltaF);
  crack.zf = leverOf(crack.xif);
  crack.Nfs = sN * crack.Nf * (sM * crack.zf + crack.es);
  const double load = sN != 0 ? std::fabs(crack.Nes) : std::fabs(crack.M);
  crack.delta = load / (rbk * b * h0 * h0) * 0.001;
  crack.xi = xiOf(crack.delta);
  crack.z = leverOf(crack.xi);
  crack.Ab = (crack.phiS + crack.phiF + crack.xi) * b * h0;
}

void SteelStressTerms(const DesignContext& context, const rcdesign::ZelbetRecord& design, const SectionStateRec84& S,
                      CrackRecord& crack, double nu, double x) {
  // Leaves before mu would become a zero divisor; the other fields of the record keep their
  // values, so a caller must test S.Fa itself before using z or psiS.
  if (FloatSign(S.Fa) == 0) {
    crack.afPerp = 1e20;
    return;
  }
  const SectionShape84 shape = SectionShapeAt(context, x, crack.M);
  const double h = shape.h;
  const double length = BarLength(context);
  const double slender = length / (70 * h);
  // Second-order enlargement applies only above a slenderness of 20: a 12 m member 0.5 m deep has
  // 24, and 12 / 35 squared plus 1 gives 1.118.
  crack.e0p = length / h > 20 ? (slender * slender + 1) * crack.e0 : crack.e0;
  const double sM = Sign(crack.M);
  if (FloatSign(crack.N) != 0) {
    // Moves the force from mid-depth to the tension steel. With h = 0.5, h0 = 0.46, M > 0 and e0p
    // = 0.5 m, es is 0.5 - 0.21 = 0.29 m.
    crack.Nes = (crack.e0p - sM * (S.h0 - h / 2)) * crack.N;
    crack.es = crack.Nes / crack.N;
  } else {
    crack.Nes = crack.M;
    crack.es = 1e20;
  }
  // For N = 0 the two values of 1e20, in e0 and here in es, cancel: Nf is about Mfp / 1e20, so
  // Nfes comes out as Mfp. Changing one of them alone would spoil deltaF in pure bending.
  crack.Nfes = std::fabs(crack.Nf * crack.es);
  CompressionZoneLever(context, design, S, crack, shape, shape.b, nu);
  // A compression zone inside the flange works with the flange's width.
  if (shape.hc / S.h0 >= crack.xi) CompressionZoneLever(context, design, S, crack, shape, shape.bc, nu);
  crack.Ns = FloatSign(crack.N) != 0 ? (sM * crack.zf + crack.es) * crack.N : crack.M;

  const bool withM = FloatSign(crack.M) != 0;
  const bool withN = FloatSign(crack.N) != 0;
  double psi = 0;
  if (withM && withN) {
    // Nfs and Ns hold the same arm, so r is in effect Nf / |N|. At r = 1 psi is 0.5, at r = 0.5
    // about 0.77, and it grows towards 1 as the load rises above the cracking force.
    const double r = FloatSign(crack.Ns) != 0 ? std::fabs(crack.Nfs) / std::fabs(crack.Ns) : 0;
    psi = std::min(1.0, 1.3 - 0.8 * r - (1 - r) / (6 - 4.5 * r));
  } else if (withM) {
    psi = std::min(1.0, 1.3 - 0.8 * crack.Mfp / std::fabs(crack.M));
  } else if (FloatSign(crack.N) > 0) {
    psi = std::max(0.4, 1 - 0.6 * BetonRbzk(design, context) * crack.A * 1000 / crack.N);
  }
  // The bending formulas turn negative when the cracking load is far above the acting one, hence
  // the floor at 0. Pure compression also ends with 0.
  crack.psiS = std::max(0.0, psi);
}

void ComputeCrackForces(DesignContext& context, int side, rcdesign::ZelbetRecord& design, SectionStateRec84& S,
                        CrackRecord& crack, double x) {
  {
    // The inner block ends the long-term selection before the service set is selected. That second
    // selection lasts to the end of the function, so the section is also built under it.
    const UseResultSet longTerm(context, ResultSet84::LongTerm);
    crack.Vlt = fm::BarValueAt(context.Task(), fm::BarShearAt, context.Bar, side, x);
  }
  const UseResultSet set(context, design.LongTermOnly != 0 ? ResultSet84::LongTerm : ResultSet84::Total);
  const fm::TBarForces forces = fm::BarForcesAt(context.Task(), context.Bar, side, x);
  crack.N = forces.N;
  crack.M = forces.M;
  crack.V = forces.T;
  // CrackSectionState only raises this flag, so it must be cleared for each point. That call also
  // has to come before the cracking forces, which read a, ac and the steel areas from S.
  crack.iterFailed = 0;
  CrackSectionState(context, side, design, S, crack, x);
  ComputeCrackingForces(context, design, S, crack, x);
}

void ComputePerpendicularCrackWidth(DesignContext& context, int /*side*/, rcdesign::ZelbetRecord& design,
                                    SectionStateRec84& S, CrackRecord& crack, double x) {
  // An uncracked point has width 0, and the steel terms are not computed for it.
  crack.afPerp = 0;
  if (crack.cracked == 0) return;
  SteelStressTerms(context, design, S, crack, design.CarriedValue1, x);
  if (FloatSign(S.Fa) == 0) {
    crack.afPerp = 1e20;
    return;
  }
  const double alpha = ModularRatio(context);
  const double rbzk = BetonRbzk(design, context);
  const double fa = S.Fa * 1e-4;  // m²
  const bool withM = FloatSign(crack.M) != 0;
  const bool withN = FloatSign(crack.N) != 0;
  // In pure bending the strength cancels against Mfp, leaving Wpl / (z alpha Fa) - 2. For Wpl =
  // 0.0219 m³, z = 0.391 m, alpha = 7 and 10 cm² of steel that is about 6.
  crack.nf = (withN ? std::fabs(crack.Nfs) : crack.Mfp) / (rbzk * crack.z * alpha * fa * 1000) - 2;
  crack.eta = design.SteelIndex <= 3 ? 1.0 : 0.7;
  // With no bar in tension there is no bond perimeter to divide by, so the crack spacing is made
  // practically infinite.
  if (crack.u <= 1e-20) {
    crack.lf = 1e20;
  } else {
    // Pure tension takes the whole concrete area instead of the steel-based term. In bending, nf =
    // 6, alpha * fa = 0.007 m², u = 0.2 m and eta = 0.7 give a spacing of 0.147 m.
    const double g = (withM || FloatSign(crack.N) <= 0) ? crack.nf * alpha * fa : crack.A;
    crack.lf = g / crack.u * crack.eta;
  }
  if (withM && withN) {
    crack.sigmaS = std::fabs((Sign(crack.M) * crack.z + std::fabs(crack.es)) * crack.N) / (S.Fa * crack.z) * 10;
  } else if (withM) {
    // kNm over cm² times m is kN/cm², and the factor 10 makes it MPa: 80 kNm with 10 cm² and z =
    // 0.391 m gives about 205 MPa.
    crack.sigmaS = std::fabs(crack.M) / (S.Fa * crack.z) * 10;
  } else if (FloatSign(crack.N) > 0) {
    crack.sigmaS = std::fabs(crack.N) / S.Fa * 10;
  } else {
    crack.sigmaS = 0;
  }
  // Mean steel strain times crack spacing, in metres; CrackWidthFactor expects metres too.
  crack.af0 = std::fabs(crack.sigmaS) * crack.psiS / kEs * crack.lf;
  crack.k = CrackWidthFactor(crack.af0);
  crack.afPerp = crack.af0 * crack.k;
}

namespace {

// Bent bars at positions along the member; equal positions share an entry.
struct BendEntry {
  double position = 0;
  double area = 0;
};
// Keeps the list in ascending order of position, so that back() is the bend farthest from its end;
// the caller relies on this.
void AddBend(std::vector<BendEntry>& list, double position, double area) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    const int s = FloatSign(position - it->position);
    if (s == 0) {
      it->area += area;
      return;
    }
    if (s < 0) {
      list.insert(it, {position, area});
      return;
    }
  }
  list.push_back({position, area});
}

// Takes the first zone that contains x, ends included. Before the first zone that one is used; in
// a gap or beyond the last zone, the last one. The list must be in order along the member, and the
// returned pointer belongs to it.
const rcdesign::TStrefa* GoverningZone(const rcdesign::TStrefaList& zones, double x, double length) {
  if (zones.empty()) return nullptr;
  const int n = static_cast<int>(zones.size());
  int i = -1;
  for (int k = 0; k < n; ++k) {
    if (FloatSign(zones[k]->Start * length - x) <= 0 && FloatSign(x - zones[k]->End * length) <= 0) {
      i = k;
      break;
    }
  }
  if (i < 0) i = FloatSign(x - zones.front()->Start * length) < 0 ? 0 : n - 1;
  const rcdesign::TStrefa* zone = zones[i].get();
  const auto density = [](const rcdesign::TStrefa& z) { return z.Spacing > 0 ? z.Legs / z.Spacing : 0.0; };
  const rcdesign::TStrefa* neighbour = nullptr;
  if (FloatSign(x - zone->Start * length) == 0 && i > 0) neighbour = zones[i - 1].get();
  else if (FloatSign(x - zone->End * length) == 0 && i + 1 < n) neighbour = zones[i + 1].get();
  // On a common boundary the weaker zone governs: 2 legs at 0.10 m have density 20, 2 legs at 0.20
  // m have 10, so the second is used. A zone without spacing has density 0.
  if (neighbour != nullptr && density(*neighbour) < density(*zone)) zone = neighbour;
  return zone;
}

}  // namespace

void ComputeObliqueCrackWidth(DesignContext& context, int /*side*/, rcdesign::ZelbetRecord& design,
                              const SectionStateRec84& S, CrackRecord& crack, double x) {
  // Cleared before the early returns, so a point without shear, with stirrups switched off or
  // within the concrete limit reports an oblique width of 0.
  crack.afObl = crack.tau = crack.kObl = crack.muS = crack.muO = crack.Asw = crack.s = 0;
  crack.Ao = crack.so = crack.ds = crack.do_ = 0;
  crack.ltFactor = 1;
  if (FloatSign(crack.V) == 0 || design.StirrupsOn == 0) return;
  const double b = SectionShapeAt(context, x, crack.M).b;
  const double length = BarLength(context);
  const int bar = context.Bar;
  if (context.Options.ObliqueCracksEverywhere == 0) {
    const double v = fm::BarValueAt(context.Task(), fm::BarShearAt, bar, 1, x);
    const double n = fm::BarValueAt(context.Task(), fm::BarAxialAt, bar, 1, x);
    if (FloatSign(std::fabs(v) - ShearLimitsAt(context, design, x, n).conc) <= 0) return;
  }

  // Bent bars that resist the shear, from either end.
  std::vector<BendEntry> fromStart, fromEnd;
  const int signAtStart = FloatSign(fm::BarValueAt(context.Task(), fm::BarShearAt, bar, -1, 0));
  const int signAtEnd = FloatSign(fm::BarValueAt(context.Task(), fm::BarShearAt, bar, 1, length));
  for (const auto& g : design.BarGroups) {
    const int groupSide = BarGroupSide(context, g->Edge);
    // Counts a bend only if the sign of the shear at it suits the side of its group. Each list
    // measures from its own member end, and a bend enters both when the shear has the same sign at
    // both ends.
    const auto count = [&](double vg, double fraction) {
      if (!((groupSide == -1 && vg > 0) || (groupSide == 1 && vg < 0))) return;
      crack.do_ = std::max(crack.do_, g->Diameter * 0.001);
      const double area = kPi * (g->Diameter / 2) * (g->Diameter / 2) * 1e-6;
      if (FloatSign(vg) == signAtStart) AddBend(fromStart, length * fraction, area);
      if (FloatSign(vg) == signAtEnd) AddBend(fromEnd, length * (1 - fraction), area);
    };
    if (FloatSign(g->MainBegin) > 0) {
      const double vg = fm::BarValueAt(context.Task(), fm::BarShearAt, bar, -1, g->StartBendBegin * length);
      count(vg, vg > 0 ? g->MainBegin : g->StartBendBegin);
    }
    if (FloatSign(g->MainEnd - 1) < 0) {
      const double vg = fm::BarValueAt(context.Task(), fm::BarShearAt, bar, -1, g->EndBendEnd * length);
      count(vg, vg < 0 ? g->MainEnd : g->EndBendEnd);
    }
  }
  int counted = 0;
  double positions = 0, areas = 0;
  // The bends of one end count only while x lies no farther from that end than the last of them.
  // Only the farthest position is summed, as the total length over which the bends are spread, but
  // the areas of all entries are.
  if (!fromStart.empty() && FloatSign(x - fromStart.back().position) <= 0) {
    positions += fromStart.back().position;
    for (const BendEntry& e : fromStart) areas += e.area, ++counted;
  }
  if (!fromEnd.empty() && FloatSign(length - x - fromEnd.back().position) <= 0) {
    positions += fromEnd.back().position;
    for (const BendEntry& e : fromEnd) areas += e.area, ++counted;
  }
  if (counted > 0) {
    // Mean spacing measured across the inclined bars. Bends at 0.5 and 1.0 m with an angle of 45
    // degrees give 1.0 / 2 * 0.707 = 0.354 m; bars bent at one position are a single entry.
    crack.so = positions / counted * std::sin(context.Options.BendAngle * kPi / 180);
    crack.Ao = areas / counted;
    if (FloatSign(crack.so) != 0) crack.muO = crack.Ao / b / crack.so;
  }

  // Stirrups of the governing zone.
  if (design.StirrupZones) {
    if (const rcdesign::TStrefa* zone = GoverningZone(*design.StirrupZones, x, length)) {
      crack.s = zone->Spacing;
      const double ds = rcdesign::StirrupDiameters[std::min<std::size_t>(design.StirrupDiameterIndex, 14)];
      crack.Asw = (ds / 2) * (ds / 2) * zone->Legs * kPi * 1e-6;
      if (FloatSign(crack.s) != 0) crack.muS = crack.Asw / b / crack.s;
      crack.ds = ds * 0.001;
    }
  }
  // Ratios below 0.00005 become 0 here and then drop out of both k and mu. 8 mm stirrups with 2
  // legs at 0.15 m in a 0.3 m web give 0.00223, rounded to 0.0022.
  crack.muO = RoundTo4(crack.muO);
  crack.muS = RoundTo4(crack.muS);
  double k = 0;
  if (FloatSign(crack.muS) != 0) k += crack.muS / ((design.StirrupSteelIndex <= 3 ? 1.0 : 0.7) * crack.ds);
  if (FloatSign(crack.muO) != 0) k += crack.muO / ((design.SteelIndex <= 3 ? 1.0 : 0.7) * crack.do_);
  // Stirrups alone with muS = 0.0022, factor 0.7 and ds = 0.008 m give k = 0.393 and kObl = 0.85
  // m.
  crack.kObl = k != 0 ? 1 / (3 * k) : 0;
  // Needs h0 from ComputeCrackingForces. 150 kN on 0.3 x 0.46 m is 1.09 MPa.
  crack.tau = std::fabs(crack.V) / b / S.h0 * 0.001;
  const double mu = crack.muS + crack.muO;
  // Without effective shear steel the width is set so large that it governs the envelope.
  if (std::fabs(mu) <= 1e-10) {
    crack.afObl = 1e10;
  } else {
    crack.afObl = 4 * crack.tau * crack.tau * crack.kObl / (BetonRbk(design, context) * mu * kEs);
  }
  if (design.LongTermOnly != 0) {
    crack.ltFactor = 1;
  } else {
    // Weights the width by the long-term share of the shear: a half gives 0.835, the full share 1.
    // V is not zero here because of the return at the top.
    crack.ltFactor = 0.33 * std::fabs(crack.Vlt) / std::fabs(crack.V) + 0.67;
    crack.afObl *= crack.ltFactor;
  }
}

double CrackWidthAtPoint(DesignContext& context, int side, rcdesign::ZelbetRecord& design, const SectionStateRec84& S,
                         CrackRecord& crack, double x, CrackWidthMax& largest) {
  SectionStateRec84 work = S;
  ComputeCrackForces(context, side, design, work, crack, x);
  ComputePerpendicularCrackWidth(context, side, design, work, crack, x);
  if (design.StirrupsOn != 0) ComputeObliqueCrackWidth(context, side, design, work, crack, x);
  else crack.afObl = 0;
  const double af = std::max(crack.afObl, crack.afPerp) * 1000;
  // The strict comparison keeps the first of equal widths, so the place found depends on the order
  // in which points are visited.
  if (std::fabs(af) > largest.af) largest = {std::fabs(af), x, side};
  return af;
}

void CrackWidthEnvelope(DesignContext& context, double& xMax, double& afMax, int& sideMax, const SectionStateRec84& S,
                        rcdesign::ZelbetRecord& design) {
  CrackWidthMax largest;
  CrackRecord crack;
  const double length = BarLength(context);
  const std::vector<fm::TPrzedzialRec> segments = context.MemberBar().Segments;
  const int n = segments.size() > 1 ? 16 : 32;
  double spanFrom = 0, spanTo = length;
  // With stirrup zones the scan is confined to the stretch from the start of the first to the end
  // of the last.
  const bool zones = design.StirrupZones && !design.StirrupZones->empty();
  if (zones) {
    spanFrom = design.StirrupZones->front()->Start * length;
    spanTo = design.StirrupZones->back()->End * length;
  }
  double refine = 0;  // step of the refinement; 0 without a mark
  for (const fm::TPrzedzialRec& segment : segments) {
    const double from = std::max(segment.XFrom, spanFrom);
    const double to = std::min(segment.XTo, spanTo);
    if (from > to) continue;
    const double step = (to - from) / n;
    for (int i = 0; i <= n; ++i) {
      const double before = largest.af;
      CrackWidthAtPoint(context, i == 0 ? -1 : 1, design, S, crack, from + i * step, largest);
      // The mark follows the latest maximum. A maximum on a segment end has no neighbour on one
      // side within the segment and is not refined.
      if (largest.af > before) refine = (i == 0 || i == n) ? 0 : step / n;
    }
  }
  if (refine > 0) {
    // The centre is copied first because largest.x may move during the loop. The points cover half
    // a scan step on either side: 8 m with n = 32 has steps of 0.25 m, refined to 0.0078 m over
    // 0.125 m each way.
    const double centre = largest.x;
    for (int i = 0; i <= n; ++i) CrackWidthAtPoint(context, 1, design, S, crack, centre + (i - n / 2) * refine, largest);
  }
  if (zones) {
    for (const auto& z : *design.StirrupZones) {
      CrackWidthAtPoint(context, -1, design, S, crack, z->Start * length, largest);
      CrackWidthAtPoint(context, 1, design, S, crack, z->End * length, largest);
    }
  }
  // Looks 1 mm outside both ends of each bend, places that the regular scan may step over. Equal
  // positions mean no bend, and points outside the member are skipped.
  for (const auto& g : design.BarGroups) {
    if (FloatSign(g->MainBegin - g->StartBendBegin) != 0) {
      if (g->MainBegin * length + 0.001 < length)
        CrackWidthAtPoint(context, -1, design, S, crack, g->MainBegin * length + 0.001, largest);
      if (g->StartBendBegin * length - 0.001 > 0)
        CrackWidthAtPoint(context, -1, design, S, crack, g->StartBendBegin * length - 0.001, largest);
    }
    if (FloatSign(g->EndBendEnd - g->MainEnd) != 0) {
      if (g->MainEnd * length - 0.001 > 0)
        CrackWidthAtPoint(context, 1, design, S, crack, g->MainEnd * length - 0.001, largest);
      if (g->EndBendEnd * length + 0.001 < length)
        CrackWidthAtPoint(context, 1, design, S, crack, g->EndBendEnd * length + 0.001, largest);
    }
  }
  xMax = largest.x;
  afMax = largest.af;
  sideMax = largest.side;
}

}  // namespace concdesold
