/*
 * Samples shear and axial force along a member, compares the shear with the crushing and concrete
 * limits, and builds or tidies the stirrup zones of the design record. Default zones come from
 * repeated searches for the next crossing of the shear line with the concrete limit. The panel
 * recomputes go through DesignStirrupZones, which leaves an existing list alone; where tidying
 * follows, short zones go first, then gaps are closed, kinds set and spacings capped.
 */
#include "concdesold/checks/stirrup_zones84.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "concdesold/checks/member_shear84.h"
#include "concdesold/checks/oblique_section84.h"
#include "concdesold/checks/strengths.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/model_tables.h"
#include "rcdesign/model/reinforcement_records.h"

namespace concdesold {

namespace fm = framecalc::model;

namespace {

// The crossing search's own dead band.
int ZoneSign01(double v) {
  // Axial force arrives here in MN, so tension up to 10 kN counts as none; shear differences in kN
  // must exceed 0.01 and positions 1 cm.
  if (std::fabs(v) <= 0.01) return 0;
  return v > 0 ? 1 : -1;
}

double ZoneShearAt(const DesignContext& context, const ShearGridPoint& p) {
  return std::fabs(fm::BarValueAt(context.Task(), fm::BarShearAt, context.Bar, p.side, p.x));
}

double ZoneAxialAt(const DesignContext& context, const ShearGridPoint& p) {
  return fm::BarValueAt(context.Task(), fm::BarAxialAt, context.Bar, p.side, p.x);
}

// Vconc at x with the tension test of the crossing search.
double ZoneConcreteLimit01(const DesignContext& context, const rcdesign::ZelbetRecord& design, double x, double n) {
  const SectionDepth d = SectionDepthAt(context, x);
  const double h0 = d.h - design.Cover;
  const double rbz = BetonRbz(design, context);
  const double nMN = n * 0.001;
  const double mN = AxialFactor(nMN, ZoneSign01(nMN) > 0, rbz, d.b, h0);
  return 0.75 * mN * rbz * d.b * h0 * 1000;
}

double ZoneRound2(double v) { return std::nearbyint(100 * v) / 100; }

}  // namespace

std::vector<ShearGridPoint> ShearGrid(const fm::TPretRec& rec) {
  const int n = rec.Segments.size() > 1 ? 8 : 16;
  std::vector<ShearGridPoint> grid;
  grid.reserve(rec.Segments.size() * static_cast<std::size_t>(n + 1));
  for (const fm::TPrzedzialRec& s : rec.Segments) {
    for (int i = 0; i <= n; ++i) {
      // A single segment of 4 m gives 17 points, 0.25 m apart. Where segments meet, the position
      // appears twice, as the last point of one and the first of the next, so a jump in shear is
      // seen from both segments.
      grid.push_back({s.XFrom + i * (s.XTo - s.XFrom) / n, i == 0 ? -1 : 1, i, s.XFrom, s.XTo, n});
    }
  }
  return grid;
}

ShearLimits ShearLimitsAt(const DesignContext& context, const rcdesign::ZelbetRecord& design, double x, double n) {
  const SectionDepth d = SectionDepthAt(context, x);
  const double h0 = d.h - design.Cover;
  const double rbz = BetonRbz(design, context);
  const double nMN = n * 0.001;
  const double mN = AxialFactor(nMN, FloatSign(nMN) > 0, rbz, d.b, h0);
  ShearLimits limits;
  limits.crush = 0.25 * mN * BetonRb(design, context) * d.b * h0 * 1000;
  limits.conc = 0.75 * mN * rbz * d.b * h0 * 1000;
  return limits;
}

StirrupCheck CheckStirrupZones(const DesignContext& context, const rcdesign::ZelbetRecord& design) {
  StirrupCheck check;
  for (const ShearGridPoint& p : ShearGrid(context.MemberBar())) {
    const double v = ZoneShearAt(context, p);
    const ShearLimits limits = ShearLimitsAt(context, design, p.x, ZoneAxialAt(context, p));
    if (FloatSign(v - limits.crush) > 0) check.crushOk = false;
    if (FloatSign(v - limits.conc) > 0) check.concreteOk = false;
  }
  return check;
}

bool DesignStirrupZones(const DesignContext& context, rcdesign::ZelbetRecord& design) {
  const StirrupCheck check = CheckStirrupZones(context, design);
  if (!check.crushOk) {
    // With the list gone, a later call that passes the crushing check builds default zones afresh.
    design.StirrupZones.reset();
    NotifyCheckMessage(kTextChangeSectionOrConcrete);
    return true;
  }
  if (design.StirrupZones) return false;
  const double length = context.MemberBar().Length;
  const double h = SectionDepthAt(context, length / 2).h;
  design.StirrupZones = std::make_unique<rcdesign::TStrefaList>();
  rcdesign::TStrefaList& zones = *design.StirrupZones;
  // The end zones must cover at least a sixth of the length, so x1 is rounded up and x2 down to
  // centimetres: for 5 m, 0.833 becomes 0.84 and 4.167 becomes 4.16.
  double x1 = ZoneRound2(length / 6);
  if (length / 6 > x1) x1 += 0.01;
  double x2 = ZoneRound2(5 * length / 6);
  if (5 * length / 6 < x2) x2 -= 0.01;
  const double s1 = std::min(0.3, h / 3);
  const double s2 = std::min(0.5, 0.75 * h);
  if (check.concreteOk) {
    // An end zone shorter than one spacing is avoided by giving the whole member a single zone.
    if (s1 > x1) {
      zones.push_back(NewStirrupZone(0, 0, 1, s1));
    } else {
      zones.push_back(NewStirrupZone(0, 0, x1 / length, s1));
      zones.push_back(NewStirrupZone(0, x1 / length, x2 / length, s2));
      zones.push_back(NewStirrupZone(0, x2 / length, 1, s1));
    }
    return false;
  }
  double xa = 0;
  double xb = 0;
  do {
    const ShearLimitCrossing crossing = FindShearLimitCrossing(context, design, xb);
    xb = crossing.X;
    const bool above = crossing.Above;
    // A zone that would end before x1 is stretched to it. A stretch below the limit is cut at x1
    // and x2, so that its middle part can take the wider spacing s2 while the ends keep s1. What
    // would end past x2 runs to the member's end.
    if (FloatSign(xa - x1) < 0 && FloatSign(xb - x1) < 0) xb = x1;
    if (FloatSign(xa - x1) < 0 && FloatSign(xb - x1) > 0 && !above) xb = x1;
    if (FloatSign(xa - x2) < 0 && FloatSign(xb - x2) > 0 && !above) xb = x2;
    if (FloatSign(xb - x2) > 0) xb = length;
    if (FloatSign(xb - length) > 0) xb = length;
    // A crossing that rounds back to the zone's start would be found again
    // and again: the last zone then runs to the member's end.
    if (FloatSign(xb - xa) <= 0) xb = length;
    const bool middle = !above && FloatSign(xa) != 0 && FloatSign(xb - length) != 0;
    zones.push_back(NewStirrupZone(above ? 1 : 0, xa / length, xb / length, middle ? s2 : s1));
    xa = xb;
  } while (FloatSign(xb - length) < 0);
  return false;
}

ShearLimitCrossing FindShearLimitCrossing(const DesignContext& context, const rcdesign::ZelbetRecord& design,
                                          double from) {
  const int bar = context.Bar;
  const double x0 = from;
  ShearLimitCrossing out;
  const double n0 = fm::BarValueAt(context.Task(), fm::BarAxialAt, bar, -1, x0);
  const double l0 = ZoneConcreteLimit01(context, design, x0, n0);
  // Shear and limit start out equal, which makes the first sign zero, so the crossing at which the
  // search begins is not reported again as a change of sign.
  double vp = l0;
  double lp = l0;
  double v = vp;
  double lc = lp;
  for (const ShearGridPoint& p : ShearGrid(context.MemberBar())) {
    if (ZoneSign01(p.x - x0) <= 0) continue;
    v = ZoneShearAt(context, p);
    lc = ZoneConcreteLimit01(context, design, p.x, ZoneAxialAt(context, p));
    const int s1 = ZoneSign01(vp - lp);
    const int s2 = ZoneSign01(v - lc);
    if (s1 * s2 < 0 || s2 == 0) {
      out.X = p.x;
      out.Above = s1 != 0 ? vp > lp : v < lc;
      // At a segment's first point the change is a jump, so the point itself is the crossing.
      // Elsewhere the shear is taken as linear over the step and the limit as constant: a fall
      // from 120 to 80 kN against 100 kN, over 0.25 m ending at 1.25 m, gives 1.125 m. Rounding
      // favours the stretch above the limit, here 1.13 m.
      if (p.index > 0) {
        const double xc = p.x - std::fabs((v - lc) / (v - vp)) * (p.to - p.from) / p.n;
        out.X = ZoneRound2(xc);
        if (out.Above && out.X < xc) out.X += 0.01;
        if (!out.Above && out.X > xc) out.X -= 0.01;
      }
      return out;
    }
    vp = v;
    lp = lc;
  }
  out.X = context.MemberBar().Length;
  out.Above = v > lc;
  return out;
}

bool ZoneShorterThanSpacing(const rcdesign::TStrefa& zone, double length) {
  return zone.Spacing / length > zone.End - zone.Start;
}

void ClassifyZone(const DesignContext& context, const rcdesign::ZelbetRecord& design, rcdesign::TStrefa& zone) {
  const double length = context.MemberBar().Length;
  zone.Kind = 0;
  for (const ShearGridPoint& p : ShearGrid(context.MemberBar())) {
    // Points on the zone's own ends are left out, so an excess that begins at a boundary does not
    // mark this zone. Without a grid point inside, the kind stays 0.
    if (FloatSign(p.x - zone.Start * length) <= 0 || FloatSign(p.x - zone.End * length) >= 0) continue;
    const double v = ZoneShearAt(context, p);
    if (v > ShearLimitsAt(context, design, p.x, ZoneAxialAt(context, p)).conc) {
      zone.Kind = 1;
      return;
    }
  }
}

void CapZoneSpacing(const DesignContext& context, rcdesign::TStrefa& zone) {
  const double length = context.MemberBar().Length;
  const double hmin = std::min(SectionDepthAt(context, zone.Start * length).h,
                               SectionDepthAt(context, zone.End * length).h);
  // For a smaller end depth of 0.5 m the cap is 0.375 m for kind 0 and 0.167 m otherwise, so Kind
  // must be up to date before the call.
  const double smax = zone.Kind != 0 ? std::min(0.3, hmin / 3) : std::min(0.5, 0.75 * hmin);
  if (zone.Spacing > smax) zone.Spacing = smax;
}

void RemoveEmptyZones(const DesignContext& context, rcdesign::ZelbetRecord& design) {
  if (!design.StirrupZones) return;
  rcdesign::TStrefaList& zones = *design.StirrupZones;
  const double length = context.MemberBar().Length;
  // Erasing invalidates the iterator, so the search starts again from the front after each
  // removal.
  for (;;) {
    const auto it = std::find_if(zones.begin(), zones.end(),
                                 [&](const auto& z) { return ZoneShorterThanSpacing(*z, length); });
    if (it == zones.end()) break;
    zones.erase(it);
  }
  // The earlier zone's end moves and the later one's start stays, so the length freed between two
  // zones goes to the first of them.
  for (std::size_t i = 0; i + 1 < zones.size(); ++i) {
    if (FloatSign(zones[i]->End - zones[i + 1]->Start) != 0) zones[i]->End = zones[i + 1]->Start;
  }
  for (auto& z : zones) ClassifyZone(context, design, *z);
  for (auto& z : zones) CapZoneSpacing(context, *z);
}

bool RecomputeStirrupPanel(const DesignContext& context, rcdesign::ZelbetRecord& design) {
  const bool needed = !CheckStirrupZones(context, design).concreteOk;
  // The switch is turned on here but not off when the concrete suffices, which leaves the record's
  // setting.
  if (needed) design.StirrupsOn = 1;
  if (!DesignStirrupZones(context, design)) RemoveEmptyZones(context, design);
  return needed;
}

void RecomputeObliqueSectionPanel(DesignContext& context, const SectionStateRec84& rec,
                                  rcdesign::ZelbetRecord& design) {
  if (DesignStirrupZones(context, design)) {
    context.ObliqueSections.clear();
    return;
  }
  // The search then receives the zones with gaps closed and spacings capped.
  RemoveEmptyZones(context, design);
  FindCriticalObliqueSection(context, rec, design);
}

void RecomputeCrackPanel(const DesignContext& context, rcdesign::ZelbetRecord& design) {
  // A shear that crushes the concrete has shown message 866 and left no
  // zones, which is what the panel then shows.
  static_cast<void>(DesignStirrupZones(context, design));
}

}  // namespace concdesold
