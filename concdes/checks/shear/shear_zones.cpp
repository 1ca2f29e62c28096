/*
 * Turns the shear stations of a member into stirrup zones and then into checked segments. Zones
 * start as the stretches where |V| stays below or rises above VRd1, split where V changes sign;
 * they are then fitted to the support edges, classified and given their spacing and leg limits.
 * Segments come from the zones, cut at groups of bent-up bars and into shorter pieces, and are
 * checked station by station for VRd1, VRd2 and VRd3. The stations must be filled first, and the
 * zones classified before segments are built, because the smallest depth and the distance a1 kept
 * in the shared check are read later. Zone ends are fractions of the bar length, segment ends are
 * metres.
 */
#include "concdes/checks/shear/shear_zones.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "concdes/checks/shear/shear_capacity.h"
#include "designkernel/property_functions.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/section.h"
#include "rcdesign/model/bar_groups.h"
#include "rcdesign/model/reinforcement_records.h"
#include "rcdesign/model/strengths.h"

namespace concdes {

namespace fk = framecalc::kernel;
namespace rc = rcdesign;

namespace fm = framecalc::model;

namespace {

double ZoneBarLength(const rc::MemberContext& member) { return member.Design.TaskBar(member.Bar).Length; }

bool DetailingRulesOn() {
  return framecalc::kernel::Parametry2D().UwzgledniajWarunkiKonstrukcyjneStrzemion.Checked();
}

double StirrupDiameterOf(const rc::MemberContext& member) {
  // An index beyond the diameter table falls back to its last entry instead of reading past the
  // end. The result is in mm.
  return rc::StirrupDiameters[std::min<std::size_t>(member.Record.StirrupDiameterIndex, rc::StirrupDiameters.size() - 1)];
}

// Refreshes hmin and bwmin of a zone from its ends.
ZoneLimits& RefreshZoneDepth(const rc::MemberContext& member, ShearCheck& check, const rc::TStrefa& zone) {
  const double length = ZoneBarLength(member);
  ZoneLimits& limits = check.LimitsOf(zone);
  // The depth and width are read at the two ends of the zone and not at stations between them, so
  // this has to be called again whenever a zone end moves.
  const DepthWidth a = SectionDepthAt(member, zone.Start * length);
  const DepthWidth b = SectionDepthAt(member, zone.End * length);
  limits.HMin = std::min(a.H, b.H);
  limits.BwMin = std::min(a.Bw, b.Bw);
  return limits;
}

bool ZoneTooShort(const rc::MemberContext& member, ShearCheck& check, const rc::TStrefa& zone) {
  const ZoneLimits& limits = RefreshZoneDepth(member, check, zone);
  // The least zone length is 0.9 of the effective depth, as a fraction of the bar. With hmin 0.5,
  // cover 0.03 and a 6 m bar it is 0.9 * 0.47 / 6 = 0.0705, or 0.423 m. The test also refreshes
  // the zone's stored hmin and bwmin.
  const double least = 0.9 * (limits.HMin - member.Record.Cover) / ZoneBarLength(member);
  return fk::FloatSign(zone.End - zone.Start - least) < 0;
}

double SafeRatio(double num, double den) {
  // A load with no capacity against it gives 1e20, which outranks an ordinary ratio, while no load
  // on no capacity gives 0, so neither case divides by zero.
  if (fk::FloatSign(den) <= 0) return fk::FloatSign(num) > 0 ? 1e20 : 0;
  return num / den;
}

// The scratch section's area (m²) at x.
double ConcreteAreaAt(const rc::MemberContext& member, double x) {
  const rc::MemberData& data = member.Design.Member;
  if (data.StartSection == nullptr || data.EndSection == nullptr) return 0;
  // A member with one section throughout needs no interpolation. The factor 1e-4 turns cm² into
  // m², so 1500 becomes 0.15.
  if (data.StartSection == data.EndSection) return data.StartSection->Area * 1e-4;
  rc::SectionSlot slot;
  rc::InterpolatedSectionAt(*data.StartSection, *data.EndSection, slot, x / ZoneBarLength(member));
  return slot.Section != nullptr ? slot.Section->Area * 1e-4 : 0;
}

}  // namespace

// Walks the stations right of x until the compared value crosses its limit: |V| against VRd1 in
// vrd1Mode, the signed V against 0 otherwise. Above describes the stretch between x and the
// boundary, not what follows it. The boundary lies beyond x, or at the bar end when no crossing is
// found, and the callers' loops depend on that to finish.
ZoneBoundary NextZoneBoundary(const rc::MemberContext& member, const ShearCheck& check, double x, bool vrd1Mode) {
  const double length = ZoneBarLength(member);
  const double a1 = member.Record.Cover;
  const TPrzekScList& list = *check.Sections;
  const int start = FindShearSectionIndex(member, check, -1, x);
  // The previous value g starts equal to the previous limit e, so the first station cannot count
  // as a crossing by itself; it ends the stretch just when its own value equals the limit.
  double e = vrd1Mode && start >= 0 ? StationVRd1(member, check, start, a1) : 0;
  double g = e;
  double v = 0, f = 0;
  int previous = -1;
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    const TPrzekSc& s = *list[static_cast<std::size_t>(i)];
    if (fk::FloatSign(s.X - x) <= 0) continue;
    v = vrd1Mode ? std::fabs(s.V) : s.V;
    f = vrd1Mode ? StationVRd1(member, check, i, a1) : 0;
    if (fk::FloatSign(g - e) * fk::FloatSign(v - f) < 0 || fk::FloatSign(v - f) == 0) {
      ZoneBoundary b{s.X, false};
      // The side comes from the previous station, which still belongs to the stretch. Right after
      // the start there is no previous difference, and the current station decides.
      b.Above = fk::FloatSign(g - e) != 0 ? g > e : v < f;
      // The part below the capacity ends at the last section below it; never
      // at x itself, so the zones always move on.
      if (fk::FloatSign(v - f) != 0 && !b.Above && previous >= 0) {
        const double back = list[static_cast<std::size_t>(previous)]->X;
        if (fk::FloatSign(back - x) > 0) b.X = back;
      }
      return b;
    }
    e = f;
    g = v;
    previous = i;
  }
  return {length, v > f};
}

bool CreateDefaultZones(rc::MemberContext& member, ShearCheck& check) {
  rc::ZelbetRecord& record = member.Record;
  // Zones that already exist are kept as they are, so defaults are made just for a missing or
  // empty list. Without stations the list is left empty.
  if (record.StirrupZones && !record.StirrupZones->empty()) return false;
  if (!record.StirrupZones) record.StirrupZones = std::make_unique<rc::TStrefaList>();
  if (!check.Sections || check.Sections->empty()) return false;
  rc::TStrefaList& zones = *record.StirrupZones;
  const double length = ZoneBarLength(member);
  check.Limits.clear();

  double x = 0;
  do {
    const ZoneBoundary b = NextZoneBoundary(member, check, x, true);
    // The spacing starts at the whole bar length. The detailing rules later take the minimum of it
    // and their own limit, so it acts as an open upper bound.
    zones.push_back(std::make_unique<rc::TStrefa>(b.Above ? 2 : 1, x / length, b.X / length, length));
    x = b.X;
  } while (fk::FloatSign(x - length) < 0);

  // The second pass splits the zones where V changes sign. On a 6 m bar with one zone and V
  // passing zero at a station at 3 m, the zone 0 to 1 becomes 0 to 0.5 and 0.5 to 1.
  for (std::size_t i = 0; i < zones.size(); ++i) {
    x = zones[i]->Start * length;
    for (;;) {
      const ZoneBoundary b = NextZoneBoundary(member, check, x, false);
      const double rel = b.X / length;
      rc::TStrefa& zone = *zones[i];
      if (fk::FloatSign(rel - zone.Start) > 0 && fk::FloatSign(rel - zone.End) < 0) {
        // The left part is a new zone and the existing object keeps the right part. The list holds
        // pointers, so the reference to the zone stays valid through the insert, and the index
        // moves on to keep pointing at the right part.
        auto before = std::make_unique<rc::TStrefa>(zone.Kind, zone.Start, rel, zone.Spacing);
        zone.Start = rel;
        zones.insert(zones.begin() + static_cast<std::ptrdiff_t>(i), std::move(before));
        ++i;
      }
      if (fk::FloatSign(rel - zones[i]->End) >= 0 || fk::FloatSign(b.X - x) <= 0) break;
      x = b.X;
    }
  }
  // Dividing by the bar length can leave the outer ends a rounding error away from 0 and 1, so
  // they are set exactly.
  if (zones.front()->Start != 0) zones.front()->Start = 0;
  if (zones.back()->End != 1) zones.back()->End = 1;
  return false;
}

void AdjustZonesToMember(rc::MemberContext& member, ShearCheck& check) {
  rc::ZelbetRecord& record = member.Record;
  if (!record.StirrupZones || record.StirrupZones->empty()) return;
  rc::TStrefaList& zones = *record.StirrupZones;
  const double length = ZoneBarLength(member);
  const double a1 = record.Cover;

  // The outer zones begin and end at the support edges, not at the bar ends. Moving an edge
  // inwards may leave too little length, in which case the zone's other end is pushed into the
  // span up to the least length. With a single zone both steps work on the same object.
  rc::TStrefa& first = *zones.front();
  first.Start = record.SupportEdgeA / length;
  {
    const ZoneLimits& l = RefreshZoneDepth(member, check, first);
    const double least = 0.9 * (l.HMin - a1) / length;
    if (first.End - first.Start < least) first.End = first.Start + least;
  }
  rc::TStrefa& last = *zones.back();
  last.End = 1 - record.SupportEdgeB / length;
  {
    const ZoneLimits& l = RefreshZoneDepth(member, check, last);
    const double least = 0.9 * (l.HMin - a1) / length;
    if (last.End - last.Start < least) last.Start = last.End - least;
  }

  for (;;) {
    // The search starts afresh after an erase, because erasing invalidates the iterators. The list
    // never becomes empty here: the last remaining zone is kept, and at worst gets zero length.
    auto shortZone = std::find_if(zones.begin(), zones.end(),
                                  [&](const auto& z) { return ZoneTooShort(member, check, *z); });
    if (shortZone == zones.end()) break;
    if (zones.size() >= 2) {
      zones.erase(shortZone);
      continue;
    }
    // The only zone stays, however short.
    if ((*shortZone)->End < (*shortZone)->Start) (*shortZone)->End = (*shortZone)->Start;
    break;
  }
  for (std::size_t i = 0; i + 1 < zones.size(); ++i) {
    // The end of a zone follows the start of its right neighbour, so the gap of an erased inner
    // zone goes to the zone on its left, and an overlap made by the widening above is cut back.
    if (zones[i]->End != zones[i + 1]->Start) zones[i]->End = zones[i + 1]->Start;
  }
  // Limits of zones that no longer exist.
  std::erase_if(check.Limits, [&](const auto& entry) {
    // Entries are matched by the zone's address. One left behind could be mistaken for the entry
    // of a later zone allocated at the same address.
    return std::none_of(zones.begin(), zones.end(), [&](const auto& z) { return z.get() == entry.first; });
  });
  // Classification has to run first, since it sets the kind, the smallest dimensions and a1 that
  // the detailing rules read.
  for (auto& z : zones) ClassifyZone(member, check, *z);
  for (auto& z : zones) ApplyStirrupDetailingRules(member, check, *z);
}

// Sets kind 2 when |V| exceeds VRd1 at either end or at a station strictly inside, and kind 1
// otherwise. The distance a1 is the largest one among the inside stations and is settled before
// the comparisons, since VRd1 is computed with it; a zone with no inside station has a1 = 0.
void ClassifyZone(const rc::MemberContext& member, ShearCheck& check, rc::TStrefa& zone) {
  const double length = ZoneBarLength(member);
  const TPrzekScList& list = *check.Sections;
  ZoneLimits& limits = RefreshZoneDepth(member, check, zone);
  const double xa = zone.Start * length;
  const double xb = zone.End * length;
  limits.A1 = 0;
  for (const auto& s : list) {
    if (fk::FloatSign(s->X - xa) > 0 && fk::FloatSign(s->X - xb) < 0) limits.A1 = std::max(limits.A1, s->A);
  }
  zone.Kind = 1;
  const auto exceeds = [&](int index, double v) {
    return index >= 0 && fk::FloatSign(std::fabs(v) - StationVRd1(member, check, index, limits.A1)) > 0;
  };
  // The left end is read with side -1 and the right end with side +1, so both forces are taken
  // from within the zone where V jumps at a load. V is interpolated at the end itself, while the
  // capacity comes from the station that governs there.
  if (exceeds(FindShearSectionIndex(member, check, -1, xa), ShearForceAt(member, check, -1, xa)) ||
      exceeds(FindShearSectionIndex(member, check, 1, xb), ShearForceAt(member, check, 1, xb))) {
    zone.Kind = 2;
    return;
  }
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    const TPrzekSc& s = *list[static_cast<std::size_t>(i)];
    if (fk::FloatSign(s.X - xa) > 0 && fk::FloatSign(s.X - xb) < 0 && exceeds(i, s.V)) {
      zone.Kind = 2;
      return;
    }
  }
}

// Gathers the strictest spacing and leg limits over the stations inside the zone. The limits are
// stored in any case, but the zone's own spacing and legs change only with the detailing rules
// switched on and the member not marked as a slab. Those changes go one way: legs are raised and
// spacing is reduced.
void ApplyStirrupDetailingRules(const rc::MemberContext& member, ShearCheck& check, rc::TStrefa& zone) {
  const double length = ZoneBarLength(member);
  ZoneLimits& limits = check.LimitsOf(zone);
  const double a1 = limits.A1;
  const double a1d = member.Record.Cover;
  const double stirrup = StirrupDiameterOf(member);
  limits.SMaxBeam = std::min(0.75 * (limits.HMin - a1), 0.4);
  limits.SMaxCol = std::min({limits.HMin, limits.BwMin, 0.4});
  limits.NMinCol = 1;
  int legs = 1;
  int nt = 0, nc = 0;
  const double xa = zone.Start * length;
  const double xb = zone.End * length;
  for (const auto& s : *check.Sections) {
    if (fk::FloatSign(s->X - xa) > 0 && fk::FloatSign(s->X - xb) < 0) {
      const bool topTension = fk::FloatSign(s->M) < 0;
      nt = topTension ? s->NTop : s->NBottom;
      nc = topTension ? s->NBottom : s->NTop;
      // The smallest bar on the compression face, converted from mm to m. A diameter left at its
      // default of 1e20 gives a limit too large to win the minimum below.
      const double phi2 = (topTension ? s->DminBottom : s->DminTop) / 1000;
      const double phiMax = std::max(s->DmaxBottom, s->DmaxTop);
      // The stirrup must be at least a fifth of the thickest longitudinal bar: 40 mm bars call for
      // 8 mm, so a 6 mm stirrup sets the message.
      if (fk::FloatSign(stirrup / 1000 - 0.2 * phiMax / 1000) < 0) check.SetStatus(kMsgStirrupTooThin);
      if (fk::FloatSign(limits.BwMin - 0.35) > 0 && nt > 3) legs = std::max(legs, 4);
      // Adds legs until the distance between them is small enough. With bwmin 2.0, cover 0.05,
      // hmin 0.7 and a1 0.05 the limit is 0.6; four legs give 1.9 / 3 = 0.63, five give 0.475. A
      // single leg skips the loop, which avoids a division by zero, and the loop relies on hmin
      // being larger than a1 to finish.
      if (legs > 1) {
        while ((limits.BwMin - 2 * a1d) / (legs - 1) > std::min(0.6, limits.HMin - a1)) ++legs;
      }
      if (nc > 2) limits.SMaxBeam = std::min(limits.SMaxBeam, 15 * phi2);
      const double ratio = s->Ac != 0 ? (s->AsTop + s->AsBottom) / s->Ac : 0;
      // The margin of 0.001 means that the tighter rule starts above 3.1% of reinforcement. For 16
      // mm bars the limit is then 10 * 0.016 = 0.16 m, against 0.24 m below it.
      if (ratio - 0.03 > 0.001) {
        limits.SMaxCol = std::min(limits.SMaxCol, 10 * phi2);
        limits.NMinCol = std::max(limits.NMinCol, 4);
      } else {
        limits.SMaxCol = std::min(limits.SMaxCol, 15 * phi2);
      }
    }
    if (s->H > 0.45 || s->Bw > 0.45) limits.NMinCol = std::max(limits.NMinCol, 4);
    if (nt > 4 || nc > 4) limits.NMinCol = 4;
  }
  limits.NMinBeam = legs;
  const bool detailing = DetailingRulesOn() && !check.SlabMark;
  // The legs are raised before the minimum-reinforcement spacing is worked out, because that
  // spacing grows with the stirrup area of all legs.
  if (detailing) zone.Legs = static_cast<std::uint8_t>(std::max<int>(zone.Legs, legs));
  if (zone.Kind == 2) {
    const double asw = zone.Legs * framecalc::kernel::kPi * (stirrup / 2) * (stirrup / 2) * 1e-6;
    // The spacing at which the stirrups just reach the least shear reinforcement ratio. With fck
    // 25 and fyk 500 the ratio is 0.08 * 5 / 500 = 0.0008; two legs of 8 mm (1.005e-4 m²) in a
    // width of 0.3 at 90 degrees then allow about 0.42 m.
    const double rhoMin = 0.08 * std::sqrt(rc::ConcreteFck(member.Record, member.Design)) /
                          rc::MainSteelFyk(member.Record, member.Design);
    const double alpha = zone.StirrupAngle > 90 ? 180 - zone.StirrupAngle : zone.StirrupAngle;
    limits.SMaxBeam =
        std::min(limits.SMaxBeam, asw / rhoMin / limits.BwMin / std::sin(alpha * framecalc::kernel::kDegToRad));
  }
  if (detailing) {
    zone.Spacing = std::min(zone.Spacing, limits.SMaxBeam);
    zone.Legs = static_cast<std::uint8_t>(std::max<int>(zone.Legs, legs));
  }
}

namespace {

// Files one bend, running from p1 to p2 in metres, under a bent-bar zone and a plane in it.
// firstEnd is 1 for the left bend and 3 for the right one, so firstEnd and firstEnd + 1 are the
// end numbers BendActs expects. A bend that works at neither of its ends under the local V is
// dropped.
void AddBendPlane(rc::MemberContext& member, ShearCheck& check, const rc::TPretGlb& bar, int firstEnd, double p1, double p2,
                  double angle) {
  const double length = ZoneBarLength(member);
  const double v1 = fm::BarValueAt(member.Design.TaskTables(), fm::BarShearAt, member.Bar, -1, p1);
  const double v2 = fm::BarValueAt(member.Design.TaskTables(), fm::BarShearAt, member.Bar, -1, p2);
  // The effective depth is the smaller depth at the two bend ends less the a1 of the stirrup zone
  // around the middle of the bend. Outside the stirrup zones the full depth is used.
  double d = std::min(SectionDepthAt(member, p1).H, SectionDepthAt(member, p2).H);
  const double mid = (p1 + p2) / 2;
  if (member.Record.StirrupZones) {
    for (const auto& z : *member.Record.StirrupZones) {
      if (fk::FloatSign(mid - z->Start * length) >= 0 && fk::FloatSign(mid - z->End * length) <= 0) {
        d -= check.LimitsOf(*z).A1;
        break;
      }
    }
  }
  if (!BendActs(member, bar, firstEnd, v1) && !BendActs(member, bar, firstEnd + 1, v2)) return;
  auto& zones = *check.BentZones;
  BentBarZone* zone = nullptr;
  for (auto& z : zones) {
    // A bend joins the first zone it overlaps or lies closer to than 0.9 d. With d = 0.45 the
    // reach is 0.405, so a bend from 1.30 to 1.70 joins a zone that ends at 1.00 and stretches it
    // to 1.70.
    if (fk::FloatSign(p1 - (z->End + 0.9 * d)) < 0 && fk::FloatSign(p2 - (z->Start - 0.9 * d)) > 0) {
      zone = z.get();
      zone->Start = std::min(zone->Start, p1);
      zone->End = std::max(zone->End, p2);
      break;
    }
  }
  if (zone == nullptr) {
    zones.push_back(std::make_unique<BentBarZone>());
    zone = zones.back().get();
    zone->Start = p1;
    zone->End = p2;
  }
  // Bars whose bends have the same middle form one plane, and their areas, diameters and angles
  // add up there. The extent is not summed but taken from the bar added last.
  auto plane = std::find_if(zone->Planes.begin(), zone->Planes.end(),
                            [&](const BendPlane& p) { return fk::FloatSign(p.X - mid) == 0; });
  if (plane == zone->Planes.end()) {
    zone->Planes.push_back(BendPlane{mid});
    plane = zone->Planes.end() - 1;
  }
  const double phi = std::fabs(bar.Diameter);
  // Dividing by 2000 turns a diameter in mm into a radius in m: a 16 mm bar adds 2.01e-4 m².
  plane->Area += framecalc::kernel::kPi * (phi / 2000) * (phi / 2000);
  plane->DiameterSum += phi;
  plane->AngleSum += angle * framecalc::kernel::kRadToDeg;
  plane->Bars += 1;
  plane->Extent = std::fabs(p2 - p1);
}

}  // namespace

// A bar bends at its start (its end) when the bend's fractions are not
// both 0 (both 1) and the bend has a length: a straight bar that begins
// inside the span keeps both points at its start, and read as a bend of
// angle 0 it made the bent-up share infinite.
bool StartBendIsBend(const rc::TPretGlb& bar) {
  return (bar.StartBendBegin > 0 || bar.MainBegin > 0) && fk::FloatSign(bar.MainBegin - bar.StartBendBegin) != 0;
}

bool EndBendIsBend(const rc::TPretGlb& bar) {
  return !(fk::FloatSign(bar.MainEnd - 1) >= 0 && fk::FloatSign(bar.EndBendEnd - 1) >= 0) &&
         fk::FloatSign(bar.EndBendEnd - bar.MainEnd) != 0;
}

namespace {

void CollectBendPlanes(rc::MemberContext& member, ShearCheck& check, rc::TPretGlb& bar) {
  const double length = ZoneBarLength(member);
  std::array<rc::Point2, 6> shape{};
  rc::BarShapeAlongMember(member.Design, bar, shape);
  if (StartBendIsBend(bar)) {
    AddBendPlane(member, check, bar, 1, bar.StartBendBegin * length, bar.MainBegin * length, bar.StartBendAngle);
  }
  if (EndBendIsBend(bar)) {
    AddBendPlane(member, check, bar, 3, bar.MainEnd * length, bar.EndBendEnd * length, bar.EndBendAngle);
  }
}

// Makes one segment of the zone and cuts it at the first bent-zone start and the first bent-zone
// end that lie inside, giving three segments at most. A zone from 0 to 3 m with d = 0.45 and bends
// from 1.0 to 1.8 yields 0 to 1.0, 1.0 to 1.8 and 1.8 to 3.
void SplitSegmentAtBends(const rc::MemberContext& member, ShearCheck& check, rc::TStrefa& zone) {
  const double length = ZoneBarLength(member);
  const ZoneLimits& limits = check.LimitsOf(zone);
  const double d = limits.HMin - limits.A1;
  const double xa = zone.Start * length;
  const double xb = zone.End * length;
  TOdcinekScList& segments = *check.Segments;
  segments.push_back(std::make_unique<TOdcinekSc>(zone.Kind, xa, xb));
  segments.back()->Zone = &zone;
  // A cut has to lie more than d away from both zone ends, so that no segment shorter than the
  // effective depth is split off at an end.
  const auto inside = [&](double p) { return fk::FloatSign(p - (xa + d)) > 0 && fk::FloatSign(p - (xb - d)) < 0; };
  const auto cutAt = [&](double p) {
    segments.back()->Xb = p;
    segments.push_back(std::make_unique<TOdcinekSc>(zone.Kind, p, xb));
    segments.back()->Zone = &zone;
  };
  for (const auto& b : *check.BentZones) {
    if (inside(b->Start)) {
      cutAt(b->Start);
      break;
    }
  }
  for (const auto& b : *check.BentZones) {
    if (inside(b->End)) {
      cutAt(b->End);
      break;
    }
  }
}

void CheckBendPlacement(const rc::MemberContext& member, ShearCheck& check, TOdcinekSc& segment, bool first, bool last) {
  segment.Bends = nullptr;
  for (auto& b : *check.BentZones) {
    // Touching at a point is not an overlap, so a segment that ends where the bends begin gets
    // none.
    if (fk::FloatSign(b->Start - segment.Xb) < 0 && fk::FloatSign(b->End - segment.Xa) > 0) {
      segment.Bends = b.get();
      break;
    }
  }
  segment.HMin = std::min(SectionDepthAt(member, segment.Xa).H, SectionDepthAt(member, segment.Xb).H);
  segment.BendsPlaced = 1;
  const BentBarZone* b = segment.Bends;
  if (b == nullptr) return;
  // The outermost bend may start at most this far from the end of the member's first or last
  // segment: 0.05 for a depth of 0.5, where a fifth would be 0.1, but 0.04 for a depth of 0.2.
  const double t = std::min(segment.HMin / 5, 0.05);
  if (first && b->Start - segment.Xa > t) segment.BendsPlaced = 0;
  if (last && segment.Xb - b->End > t) segment.BendsPlaced = 0;
  // The planes are stored in the order the bars came, not by position, so the nearest neighbour on
  // either side is found by comparing all pairs. The gap is the clear one: planes at 1.0 and 1.6
  // with extents of 0.4 leave 0.2, too much for a depth of 0.5, whose limit is 0.1.
  for (const BendPlane& pi : b->Planes) {
    double before = 1e20, after = 1e20;
    for (const BendPlane& pj : b->Planes) {
      const double gap = std::fabs(pi.X - pj.X) - (pi.Extent + pj.Extent) / 2;
      if (pi.X - pj.X > 0) before = std::min(before, gap);
      if (pj.X - pi.X > 0) after = std::min(after, gap);
    }
    if ((before < 1e20 && before > segment.HMin / 5) || (after < 1e20 && after > segment.HMin / 5)) {
      segment.BendsPlaced = 0;
    }
  }
}

}  // namespace

// Rebuilds the bent zones and then the segments, which point into them, so the bent zones must
// live as long as the segments do. The bend placement is judged before long segments are cut up:
// it concerns the first and last segment as a whole, and the pieces copy its outcome.
void BuildShearSegments(rc::MemberContext& member, ShearCheck& check) {
  check.BentZones = std::make_unique<std::vector<std::unique_ptr<BentBarZone>>>();
  for (auto& bar : member.Record.BarGroups) CollectBendPlanes(member, check, *bar);
  check.Segments = std::make_unique<TOdcinekScList>();
  if (member.Record.StirrupZones) {
    for (auto& zone : *member.Record.StirrupZones) SplitSegmentAtBends(member, check, *zone);
  }
  TOdcinekScList& segments = *check.Segments;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    CheckBendPlacement(member, check, *segments[i], i == 0, i + 1 == segments.size());
  }
  // Long segments are cut into parts about 1.5 depths long.
  auto cut = std::make_unique<TOdcinekScList>();
  for (const auto& s : segments) {
    const double hmin = s->Zone != nullptr ? check.LimitsOf(*s->Zone).HMin : s->HMin;
    const double span = s->Xb - s->Xa;
    // A span of 4 m with hmin 0.5 gives 4 / 0.5 / 1.5 = 5.33 and so five pieces of 0.8 m. Below 2
    // the segment stays whole, and a depth of zero counts as 0 instead of dividing.
    const double q = hmin > 0 ? span / hmin / 1.5 : 0;
    if (q < 2) {
      cut->push_back(std::make_unique<TOdcinekSc>(*s));
      continue;
    }
    const int n = static_cast<int>(q);
    for (int i = 1; i <= n; ++i) {
      auto piece = std::make_unique<TOdcinekSc>(*s);
      piece->Xa = i == 1 ? s->Xa : s->Xa + span * (i - 1) / n;
      piece->Xb = s->Xa + span * i / n;
      cut->push_back(std::move(piece));
    }
  }
  check.Segments = std::move(cut);
}

// Works out the reinforcement areas for one segment and, as a side effect, stores the mean bend
// angle in the bent zone, where the strut angle calculation reads it.
SegmentReinforcement SegmentShearReinforcement(const rc::MemberContext& member, const rc::TStrefa* zone, BentBarZone* bends) {
  SegmentReinforcement r;
  if (bends != nullptr && !bends->Planes.empty()) {
    double smallest = 1e20, angles = 0, lo = 1e20, hi = -1e20;
    for (const BendPlane& p : bends->Planes) {
      smallest = std::min(smallest, p.Area);
      angles += p.Bars > 0 ? p.AngleSum / p.Bars : 0;
      lo = std::min(lo, p.X);
      hi = std::max(hi, p.X);
    }
    const auto n = static_cast<double>(bends->Planes.size());
    bends->MeanAngle = angles / n;
    // Bent-up bars act only in two planes or more.
    if (bends->Planes.size() >= 2) {
      // The weakest plane stands for all of them, and the spacing is the mean one: planes at 1.0,
      // 1.3 and 1.6 give 0.6 / 2 = 0.3.
      r.Asw2 = smallest;
      r.S2 = (hi - lo) / (n - 1);
    }
  }
  if (zone != nullptr) {
    const double d = StirrupDiameterOf(member);
    const double ast = zone->Legs * framecalc::kernel::kPi * (d / 2000) * (d / 2000);
    // The whole stirrup area goes either to the inclined or to the perpendicular share, never to
    // both.
    if (fk::FloatSign(zone->StirrupAngle - 90) != 0) {
      r.AswIncl = ast;
    } else {
      r.AswPerp = ast;
    }
  }
  return r;
}

// One bend lying wholly in the segment that works at neither of its ends makes the result false,
// and the segment check then ignores the bent bars altogether. Bends that reach out of the segment
// are not judged, and a segment without bends gives true.
bool SegmentBendsAct(const rc::MemberContext& member, const ShearCheck& check, const TOdcinekSc& segment) {
  const double length = ZoneBarLength(member);
  const auto within = [&](double p1, double p2) {
    return fk::FloatSign(p1 - segment.Xa) >= 0 && fk::FloatSign(p2 - segment.Xb) <= 0;
  };
  for (const auto& bar : member.Record.BarGroups) {
    if (StartBendIsBend(*bar)) {
      const double p1 = bar->StartBendBegin * length, p2 = bar->MainBegin * length;
      if (within(p1, p2) && !BendActs(member, *bar, 1, ShearForceAt(member, check, -1, p1)) &&
          !BendActs(member, *bar, 2, ShearForceAt(member, check, -1, p2))) {
        return false;
      }
    }
    if (EndBendIsBend(*bar)) {
      const double p1 = bar->MainEnd * length, p2 = bar->EndBendEnd * length;
      if (within(p1, p2) && !BendActs(member, *bar, 3, ShearForceAt(member, check, -1, p1)) &&
          !BendActs(member, *bar, 4, ShearForceAt(member, check, -1, p2))) {
        return false;
      }
    }
  }
  return true;
}

namespace {

struct StationForce {
  double V = 0;
  ChordShear Chord;
};

// Checks one segment under the forces the stations hold at the moment, writing its results into
// the segment. The bent bars stay null until Run has decided that they act.
class SegmentCheck {
 public:
  SegmentCheck(rc::MemberContext& member, ShearCheck& check, TOdcinekSc& seg)
      : member_(member), check_(check), seg_(seg), length_(ZoneBarLength(member)),
        m_(ShearMaterialsFor(member, check.ShearKFactor)) {}

  void Run();

 private:
  StationForce ForceAt(const TPrzekSc& s, double p, int side, bool inner) {
    StationForce f;
    // An inside station sits exactly at p and gives its own V. A segment end may fall between
    // stations, so V is interpolated there for the given side.
    f.V = inner ? s.V : ShearForceAt(member_, check_, side, p);
    if (fk::FloatSign(check_.TopChordSlope + check_.BottomChordSlope) != 0) {
      f.Chord = ChordShearComponent(member_, check_, s.M, s.N, s.V, p);
    }
    return f;
  }
  // Where one check keeps its governing station: the largest design shear
  // with the chord components, moment and position that go with it.
  struct PeakFields {
    double TOdcinekSc::*VSd;
    double TOdcinekSc::*V;
    double TOdcinekSc::*DeltaV;
    double TOdcinekSc::*Fc;
    double TOdcinekSc::*Fs1;
    double TOdcinekSc::*Fs2;
    double TOdcinekSc::*M;
    double TOdcinekSc::*X;
    std::int32_t TOdcinekSc::*Side;
  };
  bool UpdatePeak(const PeakFields& k, const TPrzekSc& s, const StationForce& f, double p, int side) {
    const double v = f.V + f.Chord.DeltaV;
    // The comparison is strict, so the first of several equal stations is kept and a segment
    // without shear keeps its zeros. VSd is the size of the shear, while V keeps the sign; both
    // include the chord part.
    if (!(std::fabs(v) > seg_.*k.VSd)) return false;
    seg_.*k.VSd = std::fabs(v);
    seg_.*k.V = v;
    seg_.*k.DeltaV = f.Chord.DeltaV;
    seg_.*k.Fc = f.Chord.Fc;
    seg_.*k.Fs1 = f.Chord.Fs1;
    seg_.*k.Fs2 = f.Chord.Fs2;
    seg_.*k.M = s.M;
    seg_.*k.X = p;
    seg_.*k.Side = side;
    return true;
  }
  void UpdateVRd2(const TPrzekSc& s, const StationForce& f, double p, int side) {
    static constexpr PeakFields kVRd2{&TOdcinekSc::VSd2, &TOdcinekSc::V2,   &TOdcinekSc::DeltaV2,
                                      &TOdcinekSc::Fc2,  &TOdcinekSc::Fs12, &TOdcinekSc::Fs22,
                                      &TOdcinekSc::M2,   &TOdcinekSc::X2,   &TOdcinekSc::Side2};
    // The axial force of the segment is the one at the station with the largest VRd2 shear, and it
    // is then used for the capacities at all stations.
    if (UpdatePeak(kVRd2, s, f, p, side)) seg_.N = s.N;
  }
  void UpdateVRd13(const TPrzekSc& s, const StationForce& f, double p, int side) {
    static constexpr PeakFields kVRd13{&TOdcinekSc::VSd13, &TOdcinekSc::V13,   &TOdcinekSc::DeltaV13,
                                       &TOdcinekSc::Fc13,  &TOdcinekSc::Fs113, &TOdcinekSc::Fs213,
                                       &TOdcinekSc::M13,   &TOdcinekSc::X13,   &TOdcinekSc::Side13};
    UpdatePeak(kVRd13, s, f, p, side);
  }
  void LeverArm(const TPrzekSc& s) {
    // A station whose moment shows as zero at the display precision is passed over, so its lever
    // arm does not pull down the smallest one.
    if (fk::FloatSign(designkernel::RoundToDigits(member_.DisplayDecimals, s.M)) != 0) seg_.Z = std::min(seg_.Z, s.Z);
  }
  struct StationSection {
    double Ac = 0, H = 0, Bw = 0, As1 = 0, As2 = 0, AcTr = 0;
  };
  StationSection SectionAtStation(int index, double x) {
    StationSection r;
    r.Ac = ConcreteAreaAt(member_, x);
    const DepthWidth dw = SectionDepthAt(member_, x);
    r.H = dw.H;
    r.Bw = dw.Bw;
    TensionBarsOf(check_, index, r.As1, r.As2);
    // The transformed area: with a modular ratio of 7, 0.002 m² of bars and 0.15 m² of concrete it
    // is 0.164.
    r.AcTr = ModularRatio(member_) * (r.As1 + r.As2) + r.Ac;
    return r;
  }
  void VRd1At(int index, double x);
  void VRd2VRd3At(int index, double x);

  rc::MemberContext& member_;
  ShearCheck& check_;
  TOdcinekSc& seg_;
  double length_;
  ShearMaterials m_;
  const BentBarZone* bends_ = nullptr;
};

void SegmentCheck::VRd1At(int index, double x) {
  if (index < 0) return;
  const StationSection s = SectionAtStation(index, x);
  const double a1 = seg_.Zone != nullptr ? check_.LimitsOf(*seg_.Zone).A1 : 0;
  const ShearVRd1Result r = ShearCapacityVRd1(m_, a1, s.Bw, s.H, s.As1, s.AcTr, seg_.N);
  // The smallest capacity governs, and the inputs it came from are stored with it so that the
  // reported values belong together.
  if (r.VRd1 < seg_.VRd1) {
    seg_.VRd1 = r.VRd1;
    seg_.As11 = s.As1;
    seg_.AcTr1 = s.AcTr;
    seg_.H1 = s.H;
    seg_.Bw1 = s.Bw;
    seg_.SigmaCp = r.SigmaCp;
    seg_.RhoL = r.RhoL;
  }
}

void SegmentCheck::VRd2VRd3At(int index, double x) {
  if (index < 0) return;
  const StationSection s = SectionAtStation(index, x);
  // A zone without stirrups is checked on the concrete alone.
  const int kind = seg_.NoStirrups ? 1 : seg_.Kind;
  double vrd2 = ShearCapacityVRd2(kind, m_, seg_.Theta, seg_.Z, s.Bw);
  ShearVRd3Result r;
  if (kind == 2) {
    r = ShearCapacityVRd3(m_, seg_.Zone, bends_, seg_.S2, seg_.Asw2, seg_.AswIncl, seg_.AswPerp, seg_.Theta, seg_.Z,
                          s.Bw, seg_.V2);
    if (fk::FloatSign(seg_.VSd13 / 2 - r.VRd3s) > 0) {
      // Stirrups that carry less than half of VSd leave the bent-up bars out.
      seg_.Asw2 = 0;
      r = ShearCapacityVRd3(m_, seg_.Zone, bends_, 0, 0, seg_.AswIncl, seg_.AswPerp, seg_.Theta, seg_.Z, s.Bw,
                            seg_.V2);
    }
  } else {
    // A zero VRd3 marks a segment without a stirrup capacity, so ratios for such a segment have to
    // use VRd1.
    r.VRd3 = 0;
    r.VRd3s = 0;
    r.DeltaVRd2 = 0;
  }
  // The bonus from the reinforcement is added before the reduction for axial force, so it is
  // reduced too.
  vrd2 += r.DeltaVRd2;
  const double reduced = ApplyAxialCompressionFactor(m_, vrd2, seg_.N, s.AcTr);
  if (fk::FloatSign(seg_.VSd2 - std::min(seg_.VRd2Red, reduced)) > 0) check_.SetStatus(kMsgSectionTooSmall);
  if (reduced < seg_.VRd2Red) {
    seg_.VRd2Red = reduced;
    seg_.VRd2 = vrd2;
    seg_.DeltaVRd2 = r.DeltaVRd2;
    seg_.As22 = s.As2;
    seg_.AcTr2 = s.AcTr;
    seg_.Bw2 = s.Bw;
  }
  if (r.VRd3 < seg_.VRd3) {
    seg_.VRd3 = r.VRd3;
    seg_.VRd3s = r.VRd3s;
    seg_.Bw3 = s.Bw;
  }
}

// The order is fixed: peak forces and lever arm first, then VRd1, which decides the kind, then the
// reinforcement and the strut angle, and last VRd2 and VRd3, which need all of these.
void SegmentCheck::Run() {
  const rc::ZelbetRecord& record = member_.Record;
  // A nonzero DirectSupport is treated as an indirect support: VSd is then taken right up to the
  // bar end instead of at the distance d.
  const bool indirect = record.DirectSupport != 0;
  const TPrzekScList& list = *check_.Sections;
  seg_.HMin = std::min(SectionDepthAt(member_, seg_.Xa).H, SectionDepthAt(member_, seg_.Xb).H);
  // The same segment is run once per force set in envelope mode, so peaks left from the previous
  // set must be cleared.
  seg_.N = seg_.VSd2 = seg_.VSd13 = 0;
  seg_.V2 = seg_.V13 = seg_.DeltaV2 = seg_.DeltaV13 = 0;
  seg_.Fc2 = seg_.Fs12 = seg_.Fs22 = seg_.Fc13 = seg_.Fs113 = seg_.Fs213 = 0;
  seg_.Z = 1e20;
  const double a1 = seg_.Zone != nullptr ? check_.LimitsOf(*seg_.Zone).A1 : 0;
  const double d = seg_.HMin - a1;

  const int ia = FindShearSectionIndex(member_, check_, -1, seg_.Xa);
  const int ib = FindShearSectionIndex(member_, check_, 1, seg_.Xb);
  const auto endStation = [&](int index, double x, int side, bool atBarEnd, double pd) {
    if (index < 0) return;
    const TPrzekSc& s = *list[static_cast<std::size_t>(index)];
    LeverArm(s);
    const StationForce f = ForceAt(s, x, side, false);
    UpdateVRd2(s, f, x, side);
    if (indirect || !atBarEnd) {
      UpdateVRd13(s, f, x, side);
      return;
    }
    // At a direct support VSd is read at the distance d from it.
    const int id = FindShearSectionIndex(member_, check_, side, pd);
    if (id < 0) return;
    const TPrzekSc& sd = *list[static_cast<std::size_t>(id)];
    UpdateVRd13(sd, ForceAt(sd, pd, side, false), pd, side);
  };
  endStation(ia, seg_.Xa, -1, fk::FloatSign(seg_.Xa) == 0, d);
  endStation(ib, seg_.Xb, 1, fk::FloatSign(seg_.Xb - length_) == 0, length_ - d);
  std::vector<int> inner;
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    const TPrzekSc& s = *list[static_cast<std::size_t>(i)];
    if (fk::FloatSign(s.X - seg_.Xa) <= 0 || fk::FloatSign(s.X - seg_.Xb) >= 0) continue;
    inner.push_back(i);
    const StationForce f = ForceAt(s, s.X, s.Side, true);
    UpdateVRd2(s, f, s.X, s.Side);
    // Stations within d of a bar end are left out here for the same reason, or they would bring
    // back the larger shear near the support.
    if (indirect || (fk::FloatSign(s.X - d) > 0 && fk::FloatSign(s.X - (length_ - d)) < 0)) UpdateVRd13(s, f, s.X, s.Side);
    LeverArm(s);
  }
  // Every station's moment rounds to 0: the lever arm of the stations'
  // own rule instead of none.
  if (seg_.Z >= 1e20) seg_.Z = 0.9 * d;

  bends_ = SegmentBendsAct(member_, check_, seg_) ? seg_.Bends : nullptr;
  seg_.VRd1 = 1e20;
  VRd1At(ia, seg_.Xa);
  VRd1At(ib, seg_.Xb);
  for (int i : inner) VRd1At(i, list[static_cast<std::size_t>(i)]->X);
  // The kind taken over from the zone is replaced by the segment's own result, so a zone of kind 2
  // can contain segments of kind 1.
  seg_.Kind = fk::FloatSign(seg_.VSd13 - seg_.VRd1) > 0 ? 2 : 1;

  const SegmentReinforcement r = SegmentShearReinforcement(member_, seg_.Zone, const_cast<BentBarZone*>(bends_));
  seg_.AswPerp = r.AswPerp;
  seg_.AswIncl = r.AswIncl;
  seg_.Asw2 = r.Asw2;
  seg_.S2 = r.S2;

  // The strut angle from VSd13 = VRd3, with the stirrup angle as stored.
  const double alpha = (seg_.Zone != nullptr ? seg_.Zone->StirrupAngle : 90) * framecalc::kernel::kDegToRad;
  const double s = seg_.Zone != nullptr ? seg_.Zone->Spacing : 0;
  const double z = seg_.Z;
  // Kilonewtons become meganewtons to match the strengths. The cotangent of the strut angle is n /
  // t: n is the shear less the part that inclined bars carry through their cosine, t the force of
  // the bars across the member.
  double n = seg_.VSd13 * 0.001;
  double t = 0;
  if (s != 0) {
    n -= m_.Fywd * seg_.AswIncl * z * std::cos(alpha) / s;
    t = m_.Fywd * seg_.AswIncl * z * std::sin(alpha) / s + m_.Fywd * seg_.AswPerp * z / s;
    if (bends_ != nullptr && seg_.S2 != 0 &&
        seg_.VSd13 * 0.001 / 2 <= m_.Fywd * seg_.AswIncl * z * std::cos(alpha) / s) {
      const double ab = bends_->MeanAngle * framecalc::kernel::kDegToRad;
      n -= m_.Fyd * seg_.Asw2 * z * std::cos(ab) / seg_.S2;
      t += m_.Fyd * seg_.Asw2 * z * std::sin(ab) / seg_.S2;
    }
  }
  seg_.NoStirrups = fk::FloatSign(t) == 0;
  if (!seg_.NoStirrups) {
    // The cotangent is held between 1 and 2, so the angle lies between 45 and about 26.6 degrees.
    // For n = 0.3 and t = 0.2 it is 1.5, or 33.7 degrees.
    const double cot = std::clamp(n / t, 1.0, 2.0);
    seg_.Theta = std::atan(1 / cot) * 57.29577951308232;
  }
  // An axial force above 1 kN in the positive sense overrides the angle found above.
  if (fk::FloatSign(seg_.N - 1) > 0) seg_.Theta = 45;

  seg_.VRd2Red = 1e20;
  seg_.VRd3 = 1e20;
  VRd2VRd3At(ia, seg_.Xa);
  VRd2VRd3At(ib, seg_.Xb);
  for (int i : inner) VRd2VRd3At(i, list[static_cast<std::size_t>(i)]->X);
  if (seg_.NoStirrups) {
    // If no station was found for the segment, the start value of 1e20 would otherwise remain as
    // its capacity.
    seg_.VRd3 = 0;
    seg_.VRd3s = 0;
  }
}

// The number of a force set (1 max M, 2 min M, 3 max V, 4 min V, 5 max N,
// 6 min N) to its record.
ShearForceSet SetOfNumber(int number) {
  // These numbers run in pairs of maximum and minimum, unlike the enumeration, which lists the
  // maxima first: number 2 is the minimum M, whose enumeration value is 3. The number must be 1 to
  // 6.
  constexpr std::array<ShearForceSet, 6> kSets{kSetMaxM, kSetMinM, kSetMaxV, kSetMinV, kSetMaxN, kSetMinN};
  return kSets[static_cast<std::size_t>(number - 1)];
}

// Overwrites the working forces of all stations of the member, not just those of one segment. The
// governing record is written just for the set finally chosen.
void UseForceSet(ShearCheck& check, int number, bool governing) {
  for (auto& s : *check.Sections) {
    const ShearForceRecord& r = s->Extremes[SetOfNumber(number)];
    s->M = r.M;
    s->V = r.V;
    s->N = r.N;
    if (governing) s->Governing = r;
  }
}

}  // namespace

void CheckForceSet(rc::MemberContext& member, ShearCheck& check, TOdcinekSc& segment) {
  if (!check.Sections) return;
  SegmentCheck(member, check, segment).Run();
}

// In envelope mode the six force sets are tried in turn and the one with the largest ratio is run
// once more, so that the segment's fields belong to it. The stations are left holding that set, so
// after several segments they show the one for the segment checked last.
void CheckAllCases(rc::MemberContext& member, ShearCheck& check, TOdcinekSc& segment) {
  if (member.Design.Options.EnvelopeMode == 0) {
    CheckForceSet(member, check, segment);
    return;
  }
  double kept = 0;
  int keptNumber = 0;
  bool keptAtVRd2 = false;  // the ratio came from the VRd2 station, not the VRd1/VRd3 one
  // A later set must give a strictly larger ratio, so on a tie the sets of extreme V, which come
  // first, win.
  for (int number : {3, 4, 1, 2, 5, 6}) {
    UseForceSet(check, number, false);
    CheckForceSet(member, check, segment);
    const bool plain = segment.Kind == 1 || segment.NoStirrups;
    const std::pair at13{SafeRatio(segment.VSd13, plain ? segment.VRd1 : segment.VRd3), false};
    const std::pair at2{SafeRatio(segment.VSd2, segment.VRd2Red), true};
    for (const auto& [ratio, atVRd2] : plain ? std::array{at13, at2} : std::array{at2, at13}) {
      if (fk::FloatSign(ratio - kept) > 0) {
        kept = ratio;
        keptNumber = number;
        keptAtVRd2 = atVRd2;
      }
    }
  }
  if (keptNumber != 0) UseForceSet(check, keptNumber, true);
  CheckForceSet(member, check, segment);
  segment.Governing = {};
  // No set gave a ratio above zero, so no combination governs and the record stays cleared.
  if (keptNumber == 0) return;
  const TPrzekSc* station = keptAtVRd2 ? FindShearSection(member, check, segment.Side2, segment.X2)
                                       : FindShearSection(member, check, segment.Side13, segment.X13);
  if (station != nullptr) segment.Governing = station->Governing;
}

// Finds the largest ratio over the segments and reports it at the middle of its segment, not at
// the station it came from. With VSd13 60 against VRd1 80 and VSd2 70 against VRd2Red 400, the
// ratios are 0.75 and 0.175, and 0.75 counts.
ShearUtilisationResult ShearUtilisation(const ShearCheck& check) {
  ShearUtilisationResult r;
  if (!check.Segments) return r;
  for (const auto& s : *check.Segments) {
    const double xm = (s->Xa + s->Xb) / 2;
    const auto take = [&](double ratio, int side) {
      if (ratio > r.Ratio) {
        r.Ratio = ratio;
        r.X = xm;
        r.Side = side;
      }
    };
    if (s->Kind == 1 || s->NoStirrups) {
      take(SafeRatio(s->VSd13, s->VRd1), s->Side13);
      if (fk::FloatSign(s->VRd2Red) <= 0) {
        // A concrete capacity of zero or less replaces whatever was found so far, and no ordinary
        // ratio of a later segment can exceed 1e20.
        r = {1e20, xm, s->Side13};
        continue;
      }
      take(s->VSd2 / s->VRd2Red, s->Side2);
    } else {
      if (fk::FloatSign(s->VRd2Red) <= 0) {
        r = {1e20, xm, s->Side2};
        continue;
      }
      take(s->VSd2 / s->VRd2Red, s->Side2);
      take(SafeRatio(s->VSd13, s->VRd3), s->Side13);
    }
  }
  return r;
}

}  // namespace concdes
