/*
 * Finds the oblique cracks worth checking along a member and works out what each can carry in
 * shear. FindCriticalObliqueSection rebuilds the context's list in a fixed order: sections at
 * stirrup zones, then beside bar bends, and last the pieces cut at concentrated loads. The
 * projection c has the sign of the shear, so x0 + c lies left of x0 under negative shear. The
 * search leaves only position, Q, stirrup data, moment and depths in a section;
 * ComputeStirrupShear must fill in the remaining terms before Capacity is read.
 */
#include "concdesold/checks/oblique_section84.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "concdesold/checks/design_context.h"
#include "concdesold/checks/member_shear84.h"
#include "concdesold/checks/section_state.h"
#include "concdesold/checks/strengths.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/section.h"
#include "rcdesign/model/reinforcement_records.h"

namespace concdesold {

namespace fm = framecalc::model;
namespace fk = framecalc::kernel;

namespace {

double ObliqueLength(const DesignContext& context) { return context.MemberBar().Length; }

double ObliqueValueAt(fm::TBarResultFunction fn, const DesignContext& context, int side, double x) {
  return fm::BarValueAt(context.Task(), fn, context.Bar, side, x);
}

// Force of one stirrup with all its legs (kN).
double ZoneStirrupForce(const DesignContext& context, const rcdesign::ZelbetRecord& design,
                        const rcdesign::TStrefa& zone) {
  const double ds = rcdesign::StirrupDiameters.at(
      std::min<std::size_t>(design.StirrupDiameterIndex, rcdesign::StirrupDiameters.size() - 1));
  // Area in mm² times strength in MPa gives N, hence the 0.001: two 8 mm legs at 200 MPa make 2 ·
  // 50.27 · 200 · 0.001 ≈ 20.1 kN.
  return (ds / 2) * (ds / 2) * fk::kPi * zone.Legs * StalRaStrzemion(design, context) * 0.001;
}

// What the search keeps between the steps for one candidate point.
struct ObliqueWork {
  double h = 0, b = 0, mN = 1;
  double t = 0;
  double k = 0.15;
  double rb = 0, rbz = 0;
};

double ObliqueAxialFactor(const DesignContext& context, const rcdesign::ZelbetRecord& design, double n, double b,
                          double h0) {
  const double nMN = n * 0.001;
  return AxialFactor(nMN, FloatSign(nMN) > 0, BetonRbz(design, context), b, h0);
}

// The c at which the concrete share k·mN·Rb·b·h0²/c equals the stirrup share qs·c, where their sum
// is smallest. With k·mN·Rb·1000·b = 450 kN/m, qs = 112.5 kN/m and h0 = 0.5 m it is 0.5/√0.25 =
// 1.0 m.
double OptimalProjection(const ObliqueWork& w, double v, double h0, double b, double qs) {
  return FloatSign(v) * h0 / std::sqrt(qs / (w.k * w.mN * w.rb * 1000 * b));
}

// Reads hA, bA and tC, so SetMomentAndDepths must have run. The squared slope shortens the
// projection whatever its sign.
double InclinedProjection(const ObliqueWork& w, const rcdesign::ZelbetRecord& design, const TPrzekUkos& u, double v) {
  return FloatSign(v) * (u.hA - design.Cover) / std::sqrt(u.qs / (w.k * w.mN * w.rb * 1000 * u.bA) + u.tC * u.tC);
}

// Right of P: a section of negative shear starts |c| beyond P; left of P:
// one of positive shear starts |c| before it.
void PlaceSection(TPrzekUkos& u, double p, double v, bool right) {
  // With P at 2.0 m and c = −0.8 m, a section to the right starts at 2.8 m and ends at P. In the
  // two cases not tested, starting at P already gives the wanted side.
  u.x0 = p;
  if (right && v < 0) u.x0 = p + std::fabs(u.c);
  if (!right && v > 0) u.x0 = p - std::fabs(u.c);
}

double SectionShearLimit2(const DesignContext& context, const rcdesign::ZelbetRecord& design, const ObliqueWork& w,
                          const TPrzekUkos& u, double n) {
  const double mN2 = ObliqueAxialFactor(context, design, n, u.bB, u.hB - design.Cover);
  return 0.75 * mN2 * w.rbz * 1000 * std::min(u.bA, u.bB) * (std::min(u.hA, u.hB) - design.Cover);
}

void TakeZone(const DesignContext& context, const rcdesign::ZelbetRecord& design, TPrzekUkos& u,
              const rcdesign::TStrefa& zone) {
  u.Nsw = ZoneStirrupForce(context, design, zone);
  u.qs = u.Nsw / zone.Spacing;
  u.zone = &zone;
}

// The first zone that covers P for a shear of the sign of v.
const rcdesign::TStrefa* ZoneCoversPoint(const DesignContext& context, const rcdesign::ZelbetRecord& design, double p,
                                         double v) {
  if (!design.StirrupZones) return nullptr;
  const double length = ObliqueLength(context);
  for (const auto& z : *design.StirrupZones) {
    // The test looks one spacing ahead of P in the direction of the shear's sign. In a zone from 0
    // to 2 m with 0.2 m spacing, positive shear at 1.9 m is not covered, as 2.1 m lies outside.
    const double s = z->Spacing;
    const bool covers = FloatSign(v) > 0 ? (z->Start * length - s <= p && p < z->End * length - s)
                                         : (z->Start * length + s < p && p <= z->End * length + s);
    if (covers) return z.get();
  }
  return nullptr;
}

// Places the section, sets its moment and depths and, with an inclined
// compressed edge, recomputes c with the edge's slope and places again.
void SettleSection(const DesignContext& context, const rcdesign::ZelbetRecord& design, const ObliqueWork& w,
                   TPrzekUkos& u, double p, double v, bool right) {
  PlaceSection(u, p, v, right);
  u.SetMomentAndDepths(context, design, w.t);
  // The new c needs the depths and slope found at the first placement, so the section is placed
  // twice. M and the depths are not refreshed here; ComputeStirrupShear reads them at the final
  // position.
  if (FloatSign(u.tC) != 0) {
    u.x0 = p;
    u.c = InclinedProjection(w, design, u, v);
    PlaceSection(u, p, v, right);
  }
}

void ObliqueSectionAtZone(DesignContext& context, rcdesign::ZelbetRecord& design, ObliqueWork& w,
                          const rcdesign::TStrefa& zone) {
  const double length = ObliqueLength(context);
  const double vs0 = ObliqueValueAt(fm::BarShearAt, context, -1, zone.Start * length);
  const double ve0 = ObliqueValueAt(fm::BarShearAt, context, 1, zone.End * length);
  double vs = vs0;
  double ve = ve0;
  // On equal shears the zone end nearer to its member end wins: a zone from 0.1 to 0.6 has 0.4
  // after it and 0.1 before it, so its start is taken. Halving only steers this choice, as v is
  // read afresh below.
  if (FloatSign(std::fabs(ve) - std::fabs(vs)) == 0) {
    if (1 - zone.End > zone.Start) {
      ve /= 2;
    } else {
      vs /= 2;
    }
  }
  const bool atStart = FloatSign(std::fabs(vs) - std::fabs(ve)) > 0;
  const double p = atStart ? zone.Start * length : zone.End * length;
  const int side = atStart ? -1 : 1;
  const double v = ObliqueValueAt(fm::BarShearAt, context, side, p);
  const SectionDepth d = SectionDepthAt(context, p);
  w.h = d.h;
  w.b = d.b;
  const double n = ObliqueValueAt(fm::BarAxialAt, context, side, p);
  w.mN = ObliqueAxialFactor(context, design, n, w.b, w.h - design.Cover);
  context.ObliqueSections.push_back(std::make_unique<TPrzekUkos>(p, 0, 0, v));
  TPrzekUkos& u = *context.ObliqueSections.back();
  TakeZone(context, design, u, zone);
  // This first c gives the span in which FindWeakestZone looks for weaker stirrups; a lower qs
  // lengthens the optimal projection, so c is computed again.
  u.c = OptimalProjection(w, v, w.h - design.Cover, w.b, u.qs);
  u.FindWeakestZone(context, design);
  u.c = OptimalProjection(w, v, w.h - design.Cover, w.b, u.qs);
  SettleSection(context, design, w, u, p, v, atStart);
  // The section stays only if its shear exceeds the concrete limit by at least 0.1 kN. Popping
  // destroys the object behind u, so nothing may use u afterwards.
  if (std::fabs(v) - SectionShearLimit2(context, design, w, u, n) < 0.1) context.ObliqueSections.pop_back();
}

TPrzekUkos& CreateObliqueSectionAt(DesignContext& context, const rcdesign::ZelbetRecord& design, const ObliqueWork& w,
                                   double v, double p) {
  context.ObliqueSections.push_back(std::make_unique<TPrzekUkos>(p, 0, 0, v));
  TPrzekUkos& u = *context.ObliqueSections.back();
  const rcdesign::TStrefa* zone = ZoneCoversPoint(context, design, p, v);
  // Without a covering zone c and qs stay 0, and OptimalProjection must not be called with that
  // qs.
  if (zone == nullptr) return u;
  TakeZone(context, design, u, *zone);
  u.c = OptimalProjection(w, v, w.h - design.Cover, w.b, u.qs);
  u.FindWeakestZone(context, design);
  u.c = OptimalProjection(w, v, w.h - design.Cover, w.b, u.qs);
  return u;
}

void SectionBesideBend(DesignContext& context, const rcdesign::ZelbetRecord& design, ObliqueWork& w, double p, double v,
                       int axialSide, bool right) {
  const SectionDepth d = SectionDepthAt(context, p);
  w.h = d.h;
  w.b = d.b;
  const double n = ObliqueValueAt(fm::BarAxialAt, context, axialSide, p);
  w.mN = ObliqueAxialFactor(context, design, n, w.b, w.h - design.Cover);
  TPrzekUkos& u = CreateObliqueSectionAt(context, design, w, v, p);
  SettleSection(context, design, w, u, p, v, right);
  if (FloatSign(std::fabs(v) - SectionShearLimit2(context, design, w, u, n)) < 0) context.ObliqueSections.pop_back();
}

void ObliqueSectionsAtBends(DesignContext& context, const rcdesign::ZelbetRecord& design, ObliqueWork& w,
                            const rcdesign::TPretGlb& g) {
  const double length = ObliqueLength(context);
  const double xgA = g.StartBendBegin, xdA = g.MainBegin, xdB = g.MainEnd, xgB = g.EndBendEnd;
  const double va = ObliqueValueAt(fm::BarShearAt, context, -1, xdA * length);
  const double vb = ObliqueValueAt(fm::BarShearAt, context, -1, xgA * length);
  // The bend end with the smaller shear is used, and the section runs away from the bend. With 80
  // kN at xgA = 1.0 m and 60 kN at xdA = 1.5 m it starts at 1.5 m and goes right; a tie also goes
  // to xdA.
  if (FloatSign(std::fabs(va) - std::fabs(vb)) <= 0) {
    if (FloatSign(xdA) > 0 && BentBarResists(context, g, 2, va)) {
      SectionBesideBend(context, design, w, xdA * length, va, -1, true);
    }
  } else if (FloatSign(xgA) > 0 && BentBarResists(context, g, 1, vb)) {
    SectionBesideBend(context, design, w, xgA * length, vb, 1, false);
  }
  const double v1 = ObliqueValueAt(fm::BarShearAt, context, 1, xdB * length);
  const double v2 = ObliqueValueAt(fm::BarShearAt, context, 1, xgB * length);
  if (FloatSign(std::fabs(v1) - std::fabs(v2)) <= 0) {
    if (FloatSign(xdB - 1) < 0 && BentBarResists(context, g, 3, v1)) {
      SectionBesideBend(context, design, w, xdB * length, v1, 1, false);
    }
  } else if (FloatSign(xgB - 1) < 0 && BentBarResists(context, g, 3, v2)) {
    SectionBesideBend(context, design, w, xgB * length, v2, 1, true);
  }
}

void SplitSectionsAtLoad(DesignContext& context, const rcdesign::ZelbetRecord& design, const ObliqueWork& w,
                         const fm::TObcPretaRec& load) {
  const fm::TPretRec& bar = context.MemberBar();
  const double xF = load.Ao;
  const double beta = fk::AngleDeg(bar.CosA, bar.SinA);
  const double h = std::cos((beta - load.Angle) * fk::kPi / 180) * load.P1;
  // Counting first keeps the pieces appended below from being split by the same load. The list
  // holds pointers, so s stays valid while it grows.
  const std::size_t count = context.ObliqueSections.size();
  for (std::size_t i = 0; i < count; ++i) {
    TPrzekUkos& s = *context.ObliqueSections[i];
    const int sc = FloatSign(s.c);
    if (!(sc * FloatSign(xF - s.x0) > 0 && sc * FloatSign(xF - s.x0 - s.c) < 0)) continue;
    const double v = ObliqueValueAt(fm::BarShearAt, context, -sc, s.x0);
    std::unique_ptr<TPrzekUkos> a;
    // For x0 = 1.0, c = 1.2 and a load at 1.5, positive h gives the piece 1.0 to 1.5, negative h
    // the piece 1.5 to 2.2. The piece must copy Q before the whole section's Q is reduced below.
    if (FloatSign(h) > 0) {
      a = std::make_unique<TPrzekUkos>(s.x0, xF - s.x0, 0, s.Q);
    } else if (FloatSign(h) < 0) {
      a = std::make_unique<TPrzekUkos>(xF, s.c - (xF - s.x0), 0, s.Q);
    } else {
      continue;
    }
    a->atLoad = 1;
    a->SetMomentAndDepths(context, design, w.t);
    s.Q -= FloatSign(s.Q) * std::fabs(h);
    // TakeZone has to come first: FindWeakestZone accepts only zones below the current qs, which
    // is still 0 in a new piece.
    if (const rcdesign::TStrefa* zone = ZoneCoversPoint(context, design, a->x0, v)) {
      TakeZone(context, design, *a, *zone);
      a->FindWeakestZone(context, design);
    }
    context.ObliqueSections.push_back(std::move(a));
  }
}

double DepthSlope(const DesignContext& context) {
  const double length = ObliqueLength(context);
  return (SectionDepthAt(context, length).h - SectionDepthAt(context, 0).h) / length;
}

}  // namespace

// Needs the results of ComputeStirrupShear. The moment term is the share of an inclined tension
// edge and drops out when tT is 0.
double TPrzekUkos::Capacity() const {
  return (std::fabs(M) - std::fabs(Ms) - std::fabs(Mo)) / (hB - std::fabs(ec)) * tT + Qsb + Qo;
}

void TPrzekUkos::SetMomentAndDepths(const DesignContext& context, const rcdesign::ZelbetRecord& design, double t) {
  const int sc = FloatSign(c);
  const double m1 = ObliqueValueAt(fm::BarMomentAt, context, -sc, x0);
  M = m1;
  xM = x0;
  const double m2 = ObliqueValueAt(fm::BarMomentAt, context, sc, x0 + c);
  if (std::fabs(m1) < std::fabs(m2)) {
    M = m2;
    xM = x0 + c;
  }
  if (context.Shared.Member.StartSection == context.Shared.Member.EndSection) t = 0;
  tC = tT = 0;
  // The slope as seen along the projection: 0.05 becomes −0.05 when c is negative. With c = 0 it
  // is 0, so SettleSection leaves c alone.
  const double v = sc * t;
  // At most one of tC and tT becomes nonzero. Positive M compresses the top edge; zero M is
  // handled like negative M.
  if (design.InclinedEdgeTop != 0) {
    (FloatSign(M) > 0 ? tC : tT) = v;
  } else {
    (FloatSign(M) > 0 ? tT : tC) = v;
  }
  const SectionDepth a = SectionDepthAt(context, x0);
  const SectionDepth b = SectionDepthAt(context, x0 + c);
  hA = a.h;
  bA = a.b;
  hB = b.h;
  bB = b.b;
  if (tT != 0) {
    const SectionDepth& smaller = b.h * b.b < a.h * a.b ? b : a;
    hA = hB = smaller.h;
    bA = bB = smaller.b;
  }
}

void TPrzekUkos::FindWeakestZone(const DesignContext& context, const rcdesign::ZelbetRecord& design) {
  if (!design.StirrupZones) return;
  const double length = ObliqueLength(context);
  for (const auto& z : *design.StirrupZones) {
    const double nsw = ZoneStirrupForce(context, design, *z);
    const double q = nsw / z->Spacing;
    if (!(q < qs)) continue;
    const double s = z->Spacing;
    bool take = false;
    // For a zone from 2 to 4 m with 0.2 m spacing and x0 = 1.5, c = 0.6 ends at 2.1 m, short of
    // the 2.2 m limit, while c = 0.8 passes it. With c = 0 no zone is taken.
    if (c > 0) {
      take = x0 + c > z->Start * length + s && z->End * length - s > x0;
    } else if (c < 0) {
      take = z->Start * length + s < x0 && x0 + c < z->End * length - s;
    }
    if (take) {
      qs = q;
      Nsw = nsw;
      zone = z.get();
    }
  }
}

double ObliqueSectionFactor(const rcdesign::ZelbetRecord& design) {
  switch (design.DirectSupport) {
    case 1:
      return 0.12;
    case 2:
      return 0.10;
    default:
      return 0.15;
  }
}

const char* DirectSupportText(int index) {
  switch (index) {
    case 0:
      return "0,15 - podparcie i obc.bezpośrednie";
    case 1:
      return "0,12 - podparcie lub obc.pośrednie";
    case 2:
      return "0,10 - podparcie i obc.pośrednie";
    default:
      return "";
  }
}

bool BentBarResists(const DesignContext& context, const rcdesign::TPretGlb& group, int which, double v) {
  // The codes 1 and 2 act alike, as do 3 and 4. At the start positive shear needs a group on side
  // −1, at the end negative shear does; otherwise, zero shear included, side 1 is needed.
  const bool bottom = ((which == 1 || which == 2) && v > 0) || ((which == 3 || which == 4) && v < 0);
  return BarGroupSide(context, group.Edge) == (bottom ? -1 : 1);
}

void FindCriticalObliqueSection(DesignContext& context, const SectionStateRec84& /*rec*/,
                                rcdesign::ZelbetRecord& design) {
  ObliqueWork w;
  w.t = DepthSlope(context);
  // Changes the caller's record, and must do so before the search because SetMomentAndDepths reads
  // the flag.
  if (FloatSign(w.t) == 0) design.InclinedEdgeTop = 0;
  w.k = ObliqueSectionFactor(design);
  w.rb = BetonRb(design, context);
  w.rbz = BetonRbz(design, context);
  context.ObliqueSections.clear();
  if (design.StirrupZones) {
    for (const auto& z : *design.StirrupZones) ObliqueSectionAtZone(context, design, w, *z);
  }
  for (const auto& g : design.BarGroups) ObliqueSectionsAtBends(context, design, w, *g);
  for (const fm::TObcPretaRec& load : context.MemberBar().Loads) {
    if (load.Kind != fm::kLoadForce || !fm::GroupSetHas(context.Shared.ActiveLoadSet.Id1, load.Group)) continue;
    SplitSectionsAtLoad(context, design, w, load);
  }
}

void ComputeStirrupShear(DesignContext& context, TPrzekUkos& u, const SectionStateRec84& rec,
                         rcdesign::ZelbetRecord& design) {
  const double length = ObliqueLength(context);
  const int sc = FloatSign(u.c);
  {
    // Read again because SettleSection may have moved the section after its moment was set; tC and
    // tT are kept as they were.
    const double m1 = ObliqueValueAt(fm::BarMomentAt, context, -sc, u.x0);
    u.M = m1;
    u.xM = u.x0;
    const double m2 = ObliqueValueAt(fm::BarMomentAt, context, sc, u.x0 + u.c);
    if (std::fabs(m1) < std::fabs(m2)) {
      u.M = m2;
      u.xM = u.x0 + u.c;
    }
  }
  u.ec = CompressionEdgeDistance(context, rec, design, u.xM / length);
  {
    const SectionDepth a = SectionDepthAt(context, u.x0);
    const SectionDepth b = SectionDepthAt(context, u.x0 + u.c);
    u.hA = a.h;
    u.bA = a.b;
    u.hB = b.h;
    u.bB = b.b;
    if (u.tT != 0) {
      const SectionDepth& smaller = b.h * b.b < a.h * a.b ? b : a;
      u.hA = u.hB = smaller.h;
      u.bA = u.bB = smaller.b;
    }
  }
  const double rb = BetonRb(design, context);
  const double rbz = BetonRbz(design, context);
  const double k = ObliqueSectionFactor(design);
  const double h0 = u.hB - design.Cover;
  const double n = ObliqueValueAt(fm::BarAxialAt, context, -sc, u.x0) * 0.001;
  // With n = 0.1 MN, Rbz = 0.9 MPa, b = 0.3 m and h0 = 0.5 m this is 1 − 0.02/0.135 ≈ 0.85.
  u.mN = n <= 0 ? 1 : 1 - 0.2 * n / (rbz * u.bB * h0);
  if (u.mN < 0.2) u.mN = 0.2;
  // At the optimal c both shares are equal, hence the doubled root, less one stirrup. With
  // k·mN·Rb·1000·b = 450, h0 = 0.5, qs = 112.5 and Nsw = 22.5 it gives 225 − 22.5 = 202.5 kN.
  u.Qsb = 2 * std::sqrt(k * u.mN * rb * 1000 * u.bB * (h0 * h0) * u.qs) - u.Nsw;

  u.Qo = u.Mo = 0;
  const double hm = SectionDepthAt(context, u.x0 + u.c / 2).h;
  const double ra = StalRa(design, context);
  for (const auto& gp : design.BarGroups) {
    const rcdesign::TPretGlb& g = *gp;
    const double f = 0.8 * ra * fk::kPi * (g.Diameter / 2) * (g.Diameter / 2) * 0.001;
    const double r = hm - (g.Cover + g.BentCover) * 0.001;
    const double xgA = g.StartBendBegin * length, xdA = g.MainBegin * length;
    const double xdB = g.MainEnd * length, xgB = g.EndBendEnd * length;
    const int side = BarGroupSide(context, g.Edge);
    const double end = u.x0 + u.c;
    const auto add = [&](double w, double arm) {
      // The vertical part of the bar force: a bend 0.4 m high and 0.3 m long contributes 0.4/0.5 =
      // 0.8 of f.
      u.Qo += f * r / std::sqrt(r * r + w * w);
      u.Mo += f * arm;
    };
    const auto lever = [&](double thetaDeg, double xBend, double arm) {
      const double th = thetaDeg * fk::kDegToRad;
      // Signed distance from the moment point to the bar's line, so contributions to Mo can cancel
      // before Capacity takes its magnitude.
      return -std::sin(th) * (u.xM - xBend) + std::cos(th) * arm;
    };
    // A bend counts if it overlaps the projection and its group lies on the side BentBarResists
    // expects for this sign of shear. For negative c, end lies left of x0, which reverses the
    // comparisons.
    if (u.c > 0) {
      if (FloatSign(g.MainBegin) > 0 && side == -1 && xgA < end && xdA > u.x0) {
        const double th = fk::AngleDeg(xgA - xdA, -r);
        add(xdA - xgA, lever(th, xgA, 0.001 * g.BentCover - u.ec));
      }
      if (FloatSign(g.MainEnd - 1) < 0 && side == 1 && xdB < end && xgB > u.x0) {
        const double th = fk::AngleDeg(xdB - xgB, -r);
        add(xdB - xgB, lever(th, xdB, 0.001 * g.BentCover - u.ec));
      }
    } else {
      if (FloatSign(g.MainEnd - 1) < 0 && side == -1 && xgB > end && xdB < u.x0) {
        const double th = fk::AngleDeg(xdB - xgB, r);
        add(xdB - xgB, lever(th, xdB, (hm - u.ec) - 0.001 * g.BentCover));
      }
      if (FloatSign(g.MainBegin) > 0 && side == 1 && xdA > end && xgA < u.x0) {
        const double th = fk::AngleDeg(xdA - xgA, r);
        add(xdA - xgA, lever(th, xgA, (hm - u.ec) - 0.001 * g.BentCover));
      }
    }
  }

  u.Ms = 0;
  if (!design.StirrupZones) return;
  for (const auto& z : *design.StirrupZones) {
    // A zone without spacing has no stirrups to count.
    if (!(z->Spacing > 0)) continue;
    // The spacing check above also guarantees that p advances and the loop ends. Stirrups exactly
    // at either end of the projection are counted.
    for (double p = z->Start * length + z->SpacingSo; p <= z->End * length; p += z->Spacing) {
      const bool inside = u.c > 0 ? FloatSign(p - u.x0) >= 0 && FloatSign(p - u.x0 - u.c) <= 0
                                  : FloatSign(p - u.x0) <= 0 && FloatSign(p - u.x0 - u.c) >= 0;
      if (inside) u.Ms += std::fabs(u.xM - p) * u.Nsw;
    }
  }
}

void DrawObliqueSection(const DesignContext& context, const TPrzekUkos& u, platform::Dc& dc, bool highlighted,
                        bool printing) {
  if (printing) return;
  const framecalc::sections::TPrzekroj* a = context.Shared.Member.StartSection;
  const framecalc::sections::TPrzekroj* b = context.Shared.Member.EndSection;
  if (a == nullptr || b == nullptr) return;
  const fm::TPretRec& bar = context.MemberBar();
  const double length = bar.Length;
  const fk::Parametry2DModel& options = fk::Parametry2D();
  const platform::Pen pen =
      platform::Pen::Solid(2, fk::ColorRGB(highlighted ? options.KolorWyroznione : options.KolorWykresy));
  fk::PointF origin{};
  if (bar.NodeA >= 1) origin = {context.TaskNode(bar.NodeA).X, context.TaskNode(bar.NodeA).Y};
  // Interpolates the fibre distance, then turns the point by the bar's direction. Distances of 30
  // and 50 cm over 4 m give 35 cm at s = 1 m, so off = 0.35 m.
  const auto face = [&](double s, bool upper) {
    const double da = upper ? a->OrdTop : a->OrdBottom;
    const double db = upper ? b->OrdTop : b->OrdBottom;
    // The section's extreme-fibre distances are kept in cm.
    const double off = (da + s * (db - da) / length) / 100;
    return fk::PointF{origin.x + s * bar.CosA - off * bar.SinA, origin.y + s * bar.SinA + off * bar.CosA};
  };
  const fk::PointF p0 = face(u.x0, false);
  const fk::PointF p1 = face(u.x0 + u.c, true);
  const platform::Pen previous = dc.State().pen;
  dc.SelectPen(pen);
  fk::WorldMoveTo(dc, p0.x, p0.y);
  fk::WorldLineTo(dc, p1.x, p1.y);
  dc.SelectPen(previous);
}

}  // namespace concdesold
